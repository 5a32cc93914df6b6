/*
 * Writes depth for a stack of planes, pixel by pixel, according to an alpha threshold that each
 * plane carries. Render gives each plane task the next free scene manager and stores its threshold
 * under the same index; FlushOpaque sets the render states and flushes the managers one by one.
 * The task count links the two, being both the number of planes collected and the next index, and
 * it starts again from zero after each flush.
 */
#include <ozm_tavik/ZPlanesRenderMethod.h>

#include <ozm_tavik/ZPlanesExternalData.h>

#include <orvo/ExternalDataContainer.h>
#include <orvo/ParameterRenderEnum.h>
#include <orvo/RenderGroup.h>
#include <orvo/RenderState.h>
#include <orvo/RenderTask.h>
#include <orvo/ResourceParameterizedFactory.h>
#include <orvo/SceneManager.h>

#include <base/ColorPacked.h>

namespace tavik {
namespace {

// Tasks in arrival order: one plane per manager.
constexpr uint32_t kPlaneSortMode = 3;
constexpr oxa::ColorPacked kRedOnly(0xFF000000u);
constexpr oxa::ColorPacked kNoColor(0x00000000u);

} // namespace

void ZPlanesRenderMethod::Register(bool listed)
{
    orvo::ResourceParameterizedFactory::Register(kClassID, GetEditionClassName(), &Create, listed, 1);
    OnRegister();
}

void ZPlanesRenderMethod::Unregister()
{
    orvo::ResourceParameterizedFactory::Unregister(kClassID);
    ms_parameterList.ClearParameterList();
}

ZPlanesRenderMethod::ZPlanesRenderMethod()
{
    DefineParameters();
    ms_parameterList.IsInitialized() = true;
}

void ZPlanesRenderMethod::CreateSceneManagers(orvo::RenderGroup* group)
{
    const orvo::SceneManagerFactory* factory = orvo::SceneManagerFactory::GetSingletonInstance();
    for (uint32_t i = 0; i < kMaxPlanes; ++i)
        group->SetSceneManager(factory->Create(group->GetCamera(), kPlaneSortMode, true), i);
    m_TaskCount = 0;
    m_ShowPlanes = false;
}

void ZPlanesRenderMethod::Render(orvo::RenderGroup* group, orvo::RenderGroup* source)
{
    if (orvo::SceneManager* manager = group->GetSceneManager(0))
        manager->Render(source);
}

void ZPlanesRenderMethod::Render(orvo::RenderGroup* group, orvo::RenderTask* task)
{
    // Each plane needs a manager of its own to carry its own reference: a
    // plane beyond the last manager, or a task that is no plane, is dropped.
    if (m_TaskCount >= kMaxPlanes || m_TaskCount >= group->GetNumberOfSceneManagers())
        return;
    const orvo::ExternalDataContainer* container = task->GetExternalDataContainer();
    // The cast relies on the class id: data found under it is taken to be a ZPlanesExternalData.
    const auto* data =
        container ? static_cast<const ZPlanesExternalData*>(container->GetExternalDataFromId(ZPlanesExternalData::kClassID))
                  : nullptr;
    if (!data)
        return;
    orvo::SceneManager* manager = group->GetSceneManager(m_TaskCount);
    if (!manager)
        return;
    // Reference, task and count advance together. The returns above change none of them, so the
    // used indices stay without gaps.
    m_DepthAlphaRefs[m_TaskCount] = data->GetDepthAlphaRef();
    manager->Render(task);
    ++m_TaskCount;
    AddCenterPositionToGroup(group, task);
}

void ZPlanesRenderMethod::FlushOpaque(orvo::RenderGroup* group, void* pass)
{
    {
        orvo::RenderState_ZWriteEnable depthWrites(true);
        orvo::RenderState_ZEnable depthTest(true);
        // Depth is written in either case; showing the planes only adds the red channel.
        orvo::RenderState_ColorWriteMask colorWrites(m_ShowPlanes ? kRedOnly : kNoColor);
        // A pixel has to exceed the reference: at 128, alpha 129 passes and 128 does not, and at
        // 255 nothing passes.
        orvo::RenderState_AlphaFunc alphaFunction(orvo::COMPAREFUNC_GREATER);
        for (uint32_t i = 0; i < m_TaskCount; ++i) {
            // Set before the flush, because the manager's tasks are drawn with the states in force
            // at that moment.
            orvo::RenderState_AlphaRef reference(m_DepthAlphaRefs[i]);
            if (orvo::SceneManager* manager = group->GetSceneManager(i))
                manager->Flush(pass);
        }
    }
    m_TaskCount = 0;
}

} // namespace tavik
