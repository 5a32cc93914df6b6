/*
 * Holds the drawing steps from which the box effects build their passes: clear a target, draw the
 * box into it, lay a picture over the result through a mask. Depth, clear colour and write mask
 * are changed through local objects, which must stay alive until the drawing is done.
 */
#include "render/boxeffect/BoxEffectSteps.h"

#include "render/RenderSteps.h"
#include "render/aftereffect/FullScreenPass.h"

#include <ozm_tavik/Node.h>
#include <ozm_tavik/TextureBox.h>

#include <ozm_shaderlib/BasicColorEffects.h>

#include <nevra/Node.h>
#include <nevra/NodeVisitorRender.h>

#include <orvo/Device.h>
#include <orvo/RenderState.h>

#include <base/ColorPacked.h>

namespace tavik::boxeffect {

namespace {

// Colour channels written, alpha kept.
const oxa::ColorPacked kColorWritesWithoutAlpha(0xFFFFFF00u);

} // namespace

oxa::RefPtr<orvo::Effect> MakeBlendWithMaskEffect()
{
    return oxa::RefPtr<orvo::Effect>(static_cast<orvo::Effect*>(ozm_shaderlib::Effect_BlendWithMask::Create()));
}

void TargetAndClearColor(orvo::Device& device, orvo::Texture* target, orvo::Texture* depth, float red, float green,
                         float blue, float alpha)
{
    device.SetRenderTarget(target, depth);
    // Saved before the new colour is set and put back when `saved` leaves scope after the clear.
    // Only the colour buffer is cleared, so the depth contents survive.
    SavedClearColor saved(device);
    device.SetClearColor(red, green, blue, alpha);
    device.Clear(orvo::Device::COLOR_BUFFER);
}

void DrawTextureBox(TextureBox* box, uint32_t layer, nevra::Node* cameraNode, nevra::NodeVisitorRender& visitor)
{
    if (orvo::Device* device = orvo::Device::GetCurrentDevice())
        device->SetPixelAspectRatioCorrection(true);
    NoDepthStep noDepth;
    visitor.SetCamera(cameraNode);
    Node::RootLayerAccept(layer, Node::LAYER_NODE_TEXTURE_BOX, &visitor);
    if (box)
        box->Render(cameraNode);
    // Flushed while noDepth is still alive.
    FlushCamera(visitor);
}

void BlendThroughMask(nevra::Node* quad, orvo::Effect* blend, orvo::Texture* color, orvo::Texture* mask,
                      nevra::Node* cameraNode)
{
    // The class ID is compared first because the downcast below is unchecked; another effect, or a
    // missing quad, draws nothing.
    if (!quad || !blend || blend->GetClassID() != ozm_shaderlib::Effect_BlendWithMask::kClassID)
        return;
    auto& effect = static_cast<ozm_shaderlib::Effect_BlendWithMask&>(*blend);
    effect.m_colorTexture.Set(color);
    effect.m_maskTexture.Set(mask);
    orvo::RenderState_ColorWriteMask colorWrites(kColorWritesWithoutAlpha);
    NoDepthStep noDepth;
    fullscreen::DrawQuad(quad, cameraNode);
}

} // namespace tavik::boxeffect
