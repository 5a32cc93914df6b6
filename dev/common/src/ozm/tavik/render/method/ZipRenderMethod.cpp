#include <ozm_tavik/ZipExternalData.h>
#include <ozm_tavik/ZipRenderMethod.h>

#include <orvo/Device.h>
#include <orvo/ExternalDataContainer.h>
#include <orvo/ParameterRenderEnum.h>
#include <orvo/RenderGroup.h>
#include <orvo/RenderState.h>
#include <orvo/RenderTask.h>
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

uint32_t ZipRenderMethod::GetExternalDataType(const orvo::RenderTask* task)
{
    const orvo::ExternalDataContainer* container = task ? task->GetExternalDataContainer() : nullptr;
    const orvo::ExternalData* data = container ? container->GetExternalDataFromId(ZipExternalData::kClassID) : nullptr;
    return data ? static_cast<const ZipExternalData*>(data)->GetType() : kUntagged;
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
    // them; an untagged task is drawn by none, the mask only while the
    // strip moves.
    const uint32_t type = GetExternalDataType(task);
    uint32_t slot = kUntagged;
    switch (type) {
    case ZipExternalData::SlotImage:
        slot = kSlotImages;
        break;
    case ZipExternalData::StencilMask:
        slot = m_Scrolling ? kStencilMask : kUntagged;
        break;
    case ZipExternalData::Spare:
        slot = kSpare;
        break;
    case ZipExternalData::OverlayImage:
        slot = kOverlays;
        break;
    default:
        break;
    }
    if (slot != kUntagged) {
        if (orvo::SceneManager* manager = group->GetSceneManager(slot))
            manager->Render(task);
    }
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
    if (!m_Scrolling) {
        flush(kSlotImages);
        flush(kOverlays);
        return;
    }
    // The mask raises the stencil where it lies; the slot images then pass
    // only where the reference, which the device keeps at 0, is below it.
    if (orvo::Device* device = orvo::Device::GetCurrentDevice())
        device->Clear(orvo::Device::STENCIL_BUFFER);
    orvo::RenderState_StencilEnable stencil(true);
    orvo::RenderState_StencilFunc function(orvo::COMPAREFUNC_ALWAYS);
    orvo::RenderState_StencilPass increment(orvo::STENCILOP_INCRSAT);
    flush(kStencilMask);
    {
        orvo::RenderState_StencilFunc inside(orvo::COMPAREFUNC_LESS);
        orvo::RenderState_StencilPass keep(orvo::STENCILOP_KEEP);
        flush(kSlotImages);
    }
    flush(kOverlays);
}

} // namespace tavik
