#include <ozm_tavik/ZipRenderMethod.h>

#include <orvo/ParameterRenderEnum.h>
#include <orvo/RenderGroup.h>
#include <orvo/RenderState.h>
#include <orvo/ResourceParameterizedFactory.h>
#include <orvo/SceneManager.h>

namespace tavik {
namespace {

// The managers: slot images, stencil mask, spare, overlays; each in arrival
// order.
constexpr uint32_t kSlotImages = 0;
constexpr uint32_t kStencilMask = 1;
constexpr uint32_t kSpare = 2;
constexpr uint32_t kOverlays = 3;
constexpr uint32_t kSortMode = 3;

} // namespace

void ZipRenderMethod::Register(bool listed)
{
    orvo::ResourceParameterizedFactory::Register(kClassID, GetEditionClassName(), &Create, listed, 1);
    OnRegister();
}

void ZipRenderMethod::Unregister()
{
    orvo::ResourceParameterizedFactory::Unregister(kClassID);
    ms_parameterList.ClearParameterList();
}

ZipRenderMethod::ZipRenderMethod()
{
    DefineParameters();
    ms_parameterList.IsInitialized() = true;
}

void ZipRenderMethod::CreateSceneManagers(orvo::RenderGroup* group)
{
    const orvo::SceneManagerFactory* factory = orvo::SceneManagerFactory::GetSingletonInstance();
    for (uint32_t slot : {kStencilMask, kSlotImages, kSpare, kOverlays})
        group->SetSceneManager(factory->Create(group->GetCamera(), kSortMode, true), slot);
}

void ZipRenderMethod::Render(orvo::RenderGroup* group, orvo::RenderGroup* source)
{
    for (uint32_t slot : {kStencilMask, kSlotImages, kSpare, kOverlays}) {
        if (orvo::SceneManager* manager = group->GetSceneManager(slot))
            manager->Render(source);
    }
}

void ZipRenderMethod::Render(orvo::RenderGroup* group, orvo::RenderTask* task)
{
    // Tasks reach their manager by the zip bar's tag, which the bar sets on
    // them; an untagged task is drawn by none.
    AddCenterPositionToGroup(group, task);
}

void ZipRenderMethod::FlushTransparent(orvo::RenderGroup* group, void* pass)
{
    auto flush = [group, pass](uint32_t slot) {
        if (orvo::SceneManager* manager = group->GetSceneManager(slot))
            manager->Flush(pass);
    };
    flush(kSpare);
    orvo::RenderState_AlphaFunc alphaFunction(orvo::COMPAREFUNC_ALWAYS);
    flush(kSlotImages);
    flush(kOverlays);
}

} // namespace tavik
