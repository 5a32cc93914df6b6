/*
 * Draws the separate steps of the depth-of-field chain: blur the picture, fill a reference with
 * one depth, interpolate two references, look the result up in the curves, and mix sharp with
 * blurred. A renderer pairs an effect with a full-screen quad, sets the effect's parameters and
 * hands the quad to DrawPass. Initialize has to come first, since the draws return early while the
 * effect is null; RenderAlpha alone needs just the manager. Uninitialize drops quad and effect,
 * and the blur also returns its scratch buffers.
 */
#include <ozm_tavik/AlphaLUTRenderer.h>
#include <ozm_tavik/DepthOfFieldRenderers.h>

#include "FullScreenPass.h"

#include <ozm_tavik/AfterEffect.h>
#include <ozm_tavik/Camera.h>

#include <orvo/EditablePrimitive.h>
#include <orvo/RenderTask.h>
#include <orvo/Texture.h>

#include <cstring>

namespace tavik {

namespace {

AfterEffectManager* Manager()
{
    return AfterEffectManager::GetSingletonInstanceFast();
}

// A quad of the manager, drawing with `effect`.
template <class E>
oxa::RefPtr<nevra::Node> MakeQuad(E* effect, bool colored = false)
{
    AfterEffectManager* manager = AfterEffectManager::GetSingletonInstance();
    oxa::RefPtr<nevra::Node> quad(manager->CreateQuad(colored, true));
    fullscreen::SetQuadEffect(quad.Get(), effect);
    return quad;
}

// One pass: `target` (null: the back buffer) becomes the render target and
// the quad is drawn over all of it.
void DrawPass(nevra::Node* quad, orvo::Texture* target, nevra::Node* camera)
{
    orvo::Device* device = fullscreen::CurrentDevice();
    if (!device)
        return;
    device->SetRenderTarget(target, nullptr);
    // The states object is named so that it lives to the end of the function and spans the draw.
    // An unnamed temporary would be destroyed before DrawQuad runs.
    const fullscreen::PassStates states;
    fullscreen::DrawQuad(quad, camera);
}

} // namespace

// --- BlurRenderer ----------------------------------------------------------

void BlurRenderer::Initialize(AfterEffect* owner)
{
    m_Owner = owner;
    m_Effect = fullscreen::MakeEffect<EffectBlur>();
    m_Quad = MakeQuad(m_Effect.Get(), true);
    AfterEffectManager* manager = AfterEffectManager::GetSingletonInstance();
    // Two intermediate targets are enough for the highest intensity, 3, whose last pass writes
    // straight into the caller's target.
    m_First = manager->AllocScratchBuffer(AfterEffectManager::BUFFER_SHARED, owner, 1.0f);
    m_Second = manager->AllocScratchBuffer(AfterEffectManager::BUFFER_SHARED, owner, 1.0f);
}

void BlurRenderer::Uninitialize()
{
    // The manager may already be gone at shutdown. The requests are then just forgotten, and the
    // pointers are cleared in both cases.
    if (AfterEffectManager* manager = Manager()) {
        for (AfterEffectManager::Request* request : {m_First, m_Second})
            if (request)
                manager->ReleaseScratchBuffer(request, m_Owner);
    }
    m_First = m_Second = nullptr;
    m_Quad.Reset();
    m_Effect.Reset();
}

void BlurRenderer::Blur(orvo::Texture* target, orvo::Texture* source, nevra::Node* camera)
{
    m_Effect->m_texture.Set(source);
    DrawPass(m_Quad.Get(), target, camera);
}

// Runs as many passes as the intensity says, the last one into the target. Intensity 1 is source
// to target, 2 is source, first, target, and 3 is source, first, second, target. Other values draw
// nothing and leave the target as it was; the upper limit also keeps scratch[pass - 1] within its
// two entries.
void BlurRenderer::Render(orvo::Texture* target, orvo::Texture* source, nevra::Node* camera, uint32_t intensity)
{
    const AfterEffectManager* manager = Manager();
    if (!m_Effect || !manager || intensity < 1 || intensity > 3)
        return;
    orvo::Texture* const scratch[2] = {manager->GetTexture(m_First), manager->GetTexture(m_Second)};
    orvo::Texture* from = source;
    for (uint32_t pass = 1; pass < intensity; ++pass) {
        Blur(scratch[pass - 1], from, camera);
        from = scratch[pass - 1];
    }
    Blur(target, from, camera);
}

// --- ZRefRenderer ----------------------------------------------------------

ZRefRenderer::ZRefRenderer()
{
    m_PositionSlot.Set(this, &ZRefRenderer::OnCursorPos);
}

ZRefRenderer::~ZRefRenderer()
{
    // The signal must not keep a slot that calls into a destroyed object.
    m_PositionSlot.Disconnect();
}

void ZRefRenderer::Initialize()
{
    m_PositionSlot.Disconnect();
    CCursorManager::GetSingletonInstance()->GetSignalPositionChanged().Connect(m_PositionSlot);
    m_Effect = fullscreen::MakeCopyEffect(1.0f, orvo::OUTPUTBLENDARG_ONE, orvo::OUTPUTBLENDARG_ZERO);
    m_Quad = MakeQuad(m_Effect.Get());
    m_SavedU = m_SavedV = 0.5f;
    WriteSamplingPoint(0.5f, 0.5f);
}

void ZRefRenderer::Uninitialize()
{
    m_Quad.Reset();
    m_Effect.Reset();
    m_PositionSlot.Disconnect();
}

void ZRefRenderer::WriteSamplingPoint(float u, float v)
{
    m_U = u;
    m_V = v;
    orvo::RenderTask* task = fullscreen::QuadTask(m_Quad.Get());
    auto* primitive = task ? dynamic_cast<orvo::EditablePrimitive*>(task->GetPrimitive()) : nullptr;
    if (!primitive)
        return;
    // Every corner reads the same texel: the whole target takes its value.
    const oxa::Vector2 texCoords[2] = {oxa::Vector2(u, v), oxa::Vector2(u, v)};
    primitive->SetArrayVertexTexCoordById(0, orvo::ArrayVertexTexCoord::Create(2, texCoords));
}

void ZRefRenderer::OnCursorPos(oxa::Vector2& position)
{
    oxa::Vector2 wide = position;
    if (Camera* camera = Camera::GetSingletonInstanceFast())
        camera->FullViewportToWideViewport(wide, position);
    // Values beyond a limit jump to the edge itself, 0 or 1, not to the limit, so the border of
    // the depth image stays reachable.
    auto clamp = [](float value) {
        if (value < kLowClamp)
            return 0.0f;
        if (value > kHighClamp)
            return 1.0f;
        return value;
    };
    WriteSamplingPoint(clamp(wide.x), clamp(wide.y));
}

void ZRefRenderer::ModifyUVSamplingBegin(float u, float v)
{
    // There is room for one saved point: a second Begin before End would replace it with the point
    // of the first.
    m_SavedU = m_U;
    m_SavedV = m_V;
    WriteSamplingPoint(u, v);
}

void ZRefRenderer::ModifyUVSamplingEnd()
{
    WriteSamplingPoint(m_SavedU, m_SavedV);
}

void ZRefRenderer::Render(orvo::Texture* target, orvo::Texture* depthImage, nevra::Node* camera)
{
    if (!m_Effect)
        return;
    m_Effect->m_texture.Set(depthImage);
    DrawPass(m_Quad.Get(), target, camera);
}

// --- ZConstRenderer --------------------------------------------------------

void ZConstRenderer::Initialize()
{
    m_Effect = fullscreen::MakeEffect<EffectZConst>();
    m_Quad = MakeQuad(m_Effect.Get());
}

void ZConstRenderer::Uninitialize()
{
    m_Quad.Reset();
    m_Effect.Reset();
}

void ZConstRenderer::Render(orvo::Texture* target, orvo::Texture*, uint8_t depth, nevra::Node* camera)
{
    if (!m_Effect)
        return;
    // The multiplication copies the byte into all four channels: depth 0x80 becomes 0x80808080.
    m_Effect->m_constant.Set(oxa::ColorPacked(depth * 0x01010101u));
    DrawPass(m_Quad.Get(), target, camera);
}

// --- ZLerpRenderer ---------------------------------------------------------

void ZLerpRenderer::Initialize()
{
    m_Effect = fullscreen::MakeEffect<EffectZLerp>();
    m_Quad = MakeQuad(m_Effect.Get());
}

void ZLerpRenderer::Uninitialize()
{
    m_Quad.Reset();
    m_Effect.Reset();
}

// Writes the ramp 0 to 255 into the target's alpha and leaves its colour alone, so the focus
// texture carries the ramp beside the interpolated reference. The ramp is a temporary 256 by 1
// texture that the blit stretches over the target.
void ZLerpRenderer::RenderAlpha(orvo::Texture* target, nevra::Node* camera)
{
    AfterEffectManager* manager = Manager();
    if (!manager)
        return;
    oxa::RefPtr<orvo::Texture> ramp(
        orvo::Texture::Create(gfx_tools::PIXELFORMAT_ARGB_8888, 256, 1, 1, 1, orvo::ACCESS_DEFAULT, nullptr));
    if (!ramp)
        return;
    ramp->ModifyBegin(false);
    uint8_t* data = nullptr;
    uint32_t pitch = 0;
    uint32_t slicePitch = 0;
    ramp->GetImageLODAddress(0, data, pitch, slicePitch);
    uint16_t width = 0, height = 0, depth = 0;
    ramp->GetTextureDimensions(width, height, depth);
    // The row is filled only if it really has 256 texels of 4 bytes, 1024 bytes in all; otherwise
    // the copy could run past its end.
    if (data && width >= 256 && pitch >= 256 * 4) {
        for (uint32_t x = 0; x < 256; ++x) {
            // Texel 3 becomes 0x03030303. With four equal bytes the channel order in memory does
            // not matter.
            const uint32_t texel = x * 0x01010101u;
            std::memcpy(data + x * 4, &texel, sizeof texel);
        }
    }
    ramp->ModifyEnd();
    manager->Blit(target, ramp.Get(), camera, 0x000000FFu);
}

void ZLerpRenderer::Render(orvo::Texture* target, orvo::Texture* from, orvo::Texture* to, float t,
                           nevra::Node* camera)
{
    if (!m_Effect)
        return;
    m_Effect->m_from.Set(from);
    m_Effect->m_to.Set(to);
    // The weight belongs to the first texture: t = 1 shows the from reference, t = 0 the to
    // reference, matching the interpolator's run from 1 to 0.
    const uint8_t weight = fullscreen::ColorByte(t);
    m_Effect->m_constant.Set(oxa::ColorPacked(weight, weight, weight, 0xFF));
    // Masks alpha out until the function returns, because the ramp from RenderAlpha lives there
    // and is redrawn only when marked dirty.
    const orvo::RenderState_ColorWriteMask colourOnly(oxa::ColorPacked(0xFFFFFF00u));
    DrawPass(m_Quad.Get(), target, camera);
}

// --- AlphaLUTRenderer ------------------------------------------------------

AlphaLUTRenderer::AlphaLUTRenderer() = default;
AlphaLUTRenderer::~AlphaLUTRenderer() = default;

void AlphaLUTRenderer::Initialize()
{
    m_Generator.Initialize();
    m_Effect = fullscreen::MakeEffect<EffectAlphaLUT>();
    m_Quad = MakeQuad(m_Effect.Get());
}

void AlphaLUTRenderer::Uninitialize()
{
    m_Generator.Uninitialize();
    m_Quad.Reset();
    m_Effect.Reset();
}

void AlphaLUTRenderer::Render(orvo::Texture* target, orvo::Texture* focusTexture, nevra::Node* camera)
{
    if (!m_Effect)
        return;
    m_Effect->m_focusTexture.Set(focusTexture);
    // Fetched on every draw, so a curve texture the generator has replaced since the last one is
    // picked up.
    m_Effect->m_curveArray.Set(m_Generator.GetCurveArrayTexture());
    DrawPass(m_Quad.Get(), target, camera);
}

// --- OutFocusRenderer ------------------------------------------------------

void OutFocusRenderer::Initialize()
{
    m_Effect = fullscreen::MakeEffect<EffectOutFocus>();
    m_Quad = MakeQuad(m_Effect.Get());
}

void OutFocusRenderer::Uninitialize()
{
    m_Quad.Reset();
    m_Effect.Reset();
}

void OutFocusRenderer::Render(orvo::Texture* target, orvo::Texture* sharp, orvo::Texture* blurred,
                              orvo::Texture* depthImage, orvo::Texture* lookUp, nevra::Node* camera)
{
    if (!m_Effect)
        return;
    m_Effect->m_textureZ.Set(depthImage);
    m_Effect->m_textureAlphaLUT.Set(lookUp);
    m_Effect->m_sharp.Set(sharp);
    m_Effect->m_blurred.Set(blurred);
    DrawPass(m_Quad.Get(), target, camera);
}

void OutFocusRenderer::SetDebugMode(int32_t mode)
{
    // The mode is stored in the effect, so a call before Initialize or after Uninitialize has no
    // result.
    if (m_Effect)
        m_Effect->m_debugMode.Set(mode);
}

} // namespace tavik
