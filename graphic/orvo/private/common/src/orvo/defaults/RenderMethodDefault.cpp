/*
 * Sorts the render work of a group between two scene managers, one for opaque and one for blended
 * tasks, and flushes each on request. CreateSceneManagers fills the two slots; the Render and
 * Flush methods later look them up by the same indices, so both sides must agree on the constants.
 * Work aimed at a slot that holds no manager is silently skipped.
 */
#include <orvo/DefaultResources.h>

#include <orvo/RenderGroup.h>
#include <orvo/ResourceParameterizedFactory.h>
#include <orvo/SceneManager.h>

namespace orvo {

namespace {

// The two managers of every group of the default method.
constexpr uint32_t kOpaqueManager = 0;
constexpr uint32_t kTransparentManager = 1;

} // namespace

void RenderMethodDefault::Register(bool listed)
{
    ResourceParameterizedFactory::Register(kClassID, GetEditionClassName(), &Create, listed, 1);
}

void RenderMethodDefault::Unregister()
{
    ResourceParameterizedFactory::Unregister(kClassID);
    ms_parameterList.ClearParameterList();
}

RenderMethodDefault::RenderMethodDefault()
{
    DefineParameters();
    ms_parameterList.IsInitialized() = true;
}

void RenderMethodDefault::CreateSceneManagers(RenderGroup* group)
{
    // Both managers are created with the camera the group has at this moment; a camera given to
    // the group later is not passed on from here.
    const SceneManagerFactory* factory = SceneManagerFactory::GetSingletonInstance();
    group->SetSceneManager(factory->Create(group->GetCamera(), SceneManager::GetDefaultSceneManagerOpaque(), true),
                           kOpaqueManager);
    group->SetSceneManager(
        factory->Create(group->GetCamera(), SceneManager::GetDefaultSceneManagerTransparent(), true),
        kTransparentManager);
}

[[gnu::hot]] void RenderMethodDefault::Render(RenderGroup* group, RenderTask* task)
{
    const uint32_t index = task->IsBlended() ? kTransparentManager : kOpaqueManager;
    if (SceneManager* manager = group->GetSceneManager(index))
        manager->Render(task);
}

void RenderMethodDefault::Render(RenderGroup* group, RenderGroup* source)
{
    // A nested group is drawn in both passes: its opaque part with the
    // immediate manager's groups, its transparent part in depth order.
    if (SceneManager* manager = group->GetSceneManager(kTransparentManager))
        manager->Render(source);
    if (SceneManager* manager = group->GetSceneManager(kOpaqueManager))
        manager->Render(source);
}

// Opaque and transparent work is flushed through separate calls, so the order of the two is the
// caller's to keep.
void RenderMethodDefault::FlushOpaque(RenderGroup* group, void* pass)
{
    if (SceneManager* manager = group->GetSceneManager(kOpaqueManager))
        manager->Flush(pass);
}

void RenderMethodDefault::FlushTransparent(RenderGroup* group, void* pass)
{
    if (SceneManager* manager = group->GetSceneManager(kTransparentManager))
        manager->Flush(pass);
}

} // namespace orvo
