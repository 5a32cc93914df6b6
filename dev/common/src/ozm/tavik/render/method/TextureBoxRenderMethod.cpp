/*
 * Distributes texture box tasks over one scene manager per slice type and flushes them in a fixed
 * order: lightmap, colour, panel, mask. The slice type doubles as the manager's index, so
 * creation, Render and flush depend on the same numbering. Lightmap and mask slices go to render
 * targets of their own when these are set, and otherwise to the current target.
 */
#include <ozm_tavik/TextureBoxRenderMethod.h>

#include "render/RenderSteps.h"

#include <orvo/Device.h>
#include <orvo/RenderGroup.h>
#include <orvo/RenderState.h>
#include <orvo/RenderTask.h>
#include <orvo/SceneManager.h>

#include <base/ColorPacked.h>

namespace tavik {
namespace {

// Mask slices keep their arrival order; the others sort by depth and
// priority.
constexpr uint32_t kSortedMode = 4;
constexpr uint32_t kUnsortedMode = 3;

// Colour writes without alpha: a panel drawn into a slice keeps the
// slice's alpha, which the layer's blending reads.
const oxa::ColorPacked kColorWritesWithoutAlpha(1.0f, 1.0f, 1.0f, 0.0f);

void FlushIfNotEmpty(orvo::SceneManager* manager, void* pass)
{
    if (manager && !manager->IsEmpty())
        manager->Flush(pass);
}

} // namespace

void TextureBoxRenderMethod::CreateSceneManagers(orvo::RenderGroup* group)
{
    const orvo::SceneManagerFactory* factory = orvo::SceneManagerFactory::GetSingletonInstance();
    for (uint32_t type = 0; type < kSceneManagerCount; ++type) {
        const uint32_t mode = type == TEXTURE_BOX_SLICE_MASK ? kUnsortedMode : kSortedMode;
        group->SetSceneManager(factory->Create(group->GetCamera(), mode, true), type);
    }
}

// A group is offered to every manager, whereas a single task goes to the one for its slice type.
void TextureBoxRenderMethod::Render(orvo::RenderGroup* group, orvo::RenderGroup* source)
{
    for (uint32_t type = 0; type < kSceneManagerCount; ++type) {
        if (orvo::SceneManager* manager = group->GetSceneManager(type))
            manager->Render(source);
    }
}

void TextureBoxRenderMethod::Render(orvo::RenderGroup* group, orvo::RenderTask* task)
{
    const TextureBoxSliceExternalData* data = TextureBoxSliceExternalData::Of(task);
    // A task without slice data counts as a colour slice; a type beyond the last manager falls
    // back to manager 0.
    const uint32_t type = data ? data->GetSliceType() : TEXTURE_BOX_SLICE_COLOR;
    if (orvo::SceneManager* manager = group->GetSceneManager(type < kSceneManagerCount ? type : 0))
        manager->Render(task);
    AddCenterPositionToGroup(group, task);
}

void TextureBoxRenderMethod::FlushTransparent(orvo::RenderGroup* group, void* pass)
{
    FlushToRenderTarget(TEXTURE_BOX_SLICE_LIGHTMAP, m_LightmapRenderTarget.Get(), group, pass);
    FlushIfNotEmpty(group->GetSceneManager(TEXTURE_BOX_SLICE_COLOR), pass);
    orvo::SceneManager* panels = group->GetSceneManager(TEXTURE_BOX_SLICE_PANEL);
    if (panels && !panels->IsEmpty()) {
        orvo::RenderState_ColorWriteMask colorWrites(kColorWritesWithoutAlpha);
        panels->Flush(pass);
    }
    // The mask target starts transparent: what no mask slice covers is not
    // extracted.
    orvo::Device* device = orvo::Device::GetCurrentDevice();
    if (!device) {
        FlushToRenderTarget(TEXTURE_BOX_SLICE_MASK, nullptr, group, pass);
        return;
    }
    // FlushToRenderTarget clears with the device's current clear colour, so it is set before the
    // call. The lightmap target above is cleared with whatever colour the device already had.
    SavedClearColor clearColor(*device);
    device->SetClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    FlushToRenderTarget(TEXTURE_BOX_SLICE_MASK, m_MaskRenderTarget.Get(), group, pass);
}

void TextureBoxRenderMethod::FlushToRenderTarget(eTextureBoxSliceType type, orvo::Texture* target,
                                                 orvo::RenderGroup* group, void* pass)
{
    orvo::SceneManager* manager = group->GetSceneManager(type);
    orvo::Device* device = orvo::Device::GetCurrentDevice();
    if (!target || !device) {
        FlushIfNotEmpty(manager, pass);
        return;
    }
    SavedRenderTargets saved(*device);
    device->SetRenderTarget(target, nullptr);
    // Cleared even when there is nothing to flush, so slices from an earlier flush do not linger
    // in the target.
    device->Clear(orvo::Device::COLOR_BUFFER);
    if (manager && !manager->IsEmpty()) {
        manager->Flush(pass);
        // Raised only when mask slices were flushed into the mask target, not on the fallback path
        // above or for an empty manager.
        if (type == TEXTURE_BOX_SLICE_MASK)
            m_MasksWereRendered = true;
    }
}

} // namespace tavik
