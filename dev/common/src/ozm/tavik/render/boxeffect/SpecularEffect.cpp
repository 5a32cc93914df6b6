/*
 * Draws a texture box layer with a masked light effect: the layer goes once into a scratch buffer
 * at the light set's on intensity, once plainly to the caller's target, and the lit picture is
 * then blended over the plain one through a mask. Init builds the quad and effect for that blend,
 * and DeInit drops them. Render expects the scratch buffer as the first entry of its texture list.
 */
#include <ozm_tavik/SpecularEffect.h>

#include "render/RenderSteps.h"
#include "render/aftereffect/FullScreenPass.h"
#include "render/boxeffect/BoxEffectSteps.h"

#include <ozm_tavik/AfterEffectManager.h>
#include <ozm_tavik/LightsetResource.h>
#include <ozm_tavik/TextureResource.h>
#include <ozm_tavik/Video.h>
#include <ozm_tavik/VideoTexture.h>

#include <nevra/Node.h>

#include <orvo/Device.h>
#include <orvo/Effect.h>
#include <orvo/Texture.h>

namespace tavik {

SpecularEffect::SpecularEffect() = default;

SpecularEffect::~SpecularEffect()
{
    DeInit();
}

// The lit picture.
uint32_t SpecularEffect::GetNbrOfScratchBuffers() const
{
    return 1;
}

void SpecularEffect::GetScratchBuffersSizes(float (&sizes)[kMaxScratchBuffers]) const
{
    sizes[0] = 1.0f;
}

void SpecularEffect::Init()
{
    m_BlendEffect = boxeffect::MakeBlendWithMaskEffect();
    if (AfterEffectManager* manager = AfterEffectManager::GetSingletonInstance())
        m_BlendQuad = manager->CreateQuad(false, true);
    fullscreen::SetQuadEffect(m_BlendQuad.Get(), m_BlendEffect.Get());
}

void SpecularEffect::DeInit()
{
    m_BlendQuad.Reset();
    m_BlendEffect.Reset();
}

void SpecularEffect::SetMaskTexture(orvo::Texture* texture)
{
    m_Mask = texture;
}

// Resolves the video to its texture at the time of the call; a gap anywhere in the chain sets the
// mask to null.
void SpecularEffect::SetMaskVideo(Video* video)
{
    VideoTexture* videoTexture = video ? video->Texture() : nullptr;
    TextureResource* texture = videoTexture ? videoTexture->Texture() : nullptr;
    SetMaskTexture(texture ? texture->Get() : nullptr);
}

void SpecularEffect::Render(TextureBox*, uint32_t layer, orvo::Texture* const* textures, uint32_t textureCount,
                            nevra::Node* cameraNode, nevra::NodeVisitorRender& visitor)
{
    orvo::Device* device = orvo::Device::GetCurrentDevice();
    if (!device)
        return;
    // Only the off-screen pass uses this camera; the plain draw and the blend keep the caller's.
    nevra::Node* renderCamera = fullscreen::FullViewportCamera();
    if (!renderCamera)
        renderCamera = cameraNode;
    // Without the scratch buffer (not served yet) the layer is drawn plain.
    if (textureCount < 1 || !textures[0]) {
        boxeffect::DrawTextureBox(nullptr, layer, cameraNode, visitor);
        return;
    }
    {
        // The scope ends before the plain draw, so the caller's render targets are back in place
        // by then.
        SavedRenderTargets saved(*device);
        if (m_Lightset)
            m_Lightset->SetIntensity(m_IntensityOn);
        boxeffect::TargetAndClearColor(*device, textures[0], saved.GetDepth(), 0.0f, 0.0f, 0.0f, 0.0f);
        boxeffect::DrawTextureBox(nullptr, layer, renderCamera, visitor);
        // The plain draw below uses the same light set, so the intensity has to drop before it.
        if (m_Lightset)
            m_Lightset->SetIntensity(m_IntensityOff);
    }
    boxeffect::DrawTextureBox(nullptr, layer, cameraNode, visitor);
    boxeffect::BlendThroughMask(m_BlendQuad.Get(), m_BlendEffect.Get(), textures[0], m_Mask.Get(), cameraNode);
}

} // namespace tavik
