/*
 * Draws a texture box with the shadow of one caster. On each Render, RenderMask draws the caster
 * into a scratch texture and blurs it into smaller ones; the current technique then decides
 * whether registered materials project that mask during the box draw, or the lit box is blended
 * over the dimmed one through it. Init builds quads and effects for the technique and DeInit drops
 * them, while materials, caster and lightset stay set across both. Materials receive mask,
 * lightmap and projection only when these change, so the cached values must be reset with the
 * effects.
 */
#include <ozm_tavik/ShadowEffect.h>

#include "render/RenderSteps.h"
#include "render/aftereffect/FullScreenPass.h"
#include "render/boxeffect/BoxEffectSteps.h"

#include <ozm_tavik/AfterEffectManager.h>
#include <ozm_tavik/GeometryResource.h>
#include <ozm_tavik/LightsetResource.h>
#include <ozm_tavik/Node.h>
#include <ozm_tavik/ShadowMaterialResource.h>
#include <ozm_tavik/TextureBoxRenderMethod.h>
#include <ozm_tavik/TextureBoxRenderer.h>

#include <ozm_shaderlib/BlurEffects.h>
#include <ozm_shaderlib/ShadowProjection.h>

#include <nevra/Camera.h>
#include <nevra/CameraPerspective.h>
#include <nevra/Node.h>
#include <nevra/NodeVisitorRefresh.h>
#include <nevra/NodeVisitorRender.h>

#include <orvo/Configuration.h>
#include <orvo/Device.h>
#include <orvo/RenderState.h>
#include <orvo/Texture.h>

#include <vector>

namespace tavik {

namespace {

using HazeBlur = ozm_shaderlib::Effect_HazeBlur;
using LightmapWithColor = ozm_shaderlib::Effect_ShadowProjectedLightmapWithColor;
using MaskWithLightset = ozm_shaderlib::Effect_ShadowProjectedMaskWithLightset;

// The blur constant's alpha: a third of the way to opaque per pass.
constexpr uint8_t kBlurAlpha = 0x54;


// A channel as a byte: value x 255 truncated, clamped to the byte.
uint32_t Channel(float value)
{
    const float scaled = value * 255.0f;
    // Written as a negated test so that NaN gives 0 as well as negatives. 0.5 scales to 127.5 and
    // becomes 127.
    if (!(scaled > 0.0f))
        return 0;
    return scaled >= 255.0f ? 255u : static_cast<uint32_t>(scaled);
}

// Red goes into the top byte and alpha into the lowest: (1, 0.5, 0) with alpha 0x54 gives
// 0xFF7F0054.
oxa::ColorPacked Pack(const oxa::Vector3& rgb, uint8_t alpha)
{
    return oxa::ColorPacked((Channel(rgb.x) << 24) | (Channel(rgb.y) << 16) | (Channel(rgb.z) << 8) | alpha);
}

// Checked downcast by class ID: null for no effect or for one of another class, so callers can
// skip its settings.
template <class E>
E* As(orvo::Effect* effect)
{
    return effect && effect->GetClassID() == E::kClassID ? static_cast<E*>(effect) : nullptr;
}

template <class E>
oxa::RefPtr<orvo::Effect> NewEffect()
{
    return oxa::RefPtr<orvo::Effect>(static_cast<orvo::Effect*>(E::Create()));
}

oxa::RefPtr<nevra::Node> NewQuad()
{
    AfterEffectManager* manager = AfterEffectManager::GetSingletonInstance();
    return manager ? oxa::RefPtr<nevra::Node>(manager->CreateQuad(false, true)) : oxa::RefPtr<nevra::Node>();
}

// The full-viewport camera is preferred for drawing into scratch textures; the caller's camera
// stands in when there is none.
nevra::Node* RenderingCamera(nevra::Node* fallback)
{
    nevra::Node* camera = fullscreen::FullViewportCamera();
    return camera ? camera : fallback;
}

} // namespace

ShadowEffect::ShadowEffect()
    : m_CurrentTechnique(PreferredTechnique()), m_RequestedTechnique(PreferredTechnique())
{
    m_CasterSlot.Set(this, &ShadowEffect::OnCasterDeleted);
    m_LightsetSlot.Set(this, &ShadowEffect::OnLightsetDeleted);
    UpdateConstants();
}

ShadowEffect::~ShadowEffect()
{
    DeInit();
    // DeInit returns early when the effect is not initialized, so the intensity is restored here
    // as well.
    RestoreLightsetIntensity();
}

// The mask technique is taken from four texture stages up, the lightmap one below that, and both
// need per-pixel projection; without it blending is preferred. With 3 stages the result is
// TECHNIQUE_PROJECTED_LIGHTMAP.
uint32_t ShadowEffect::PreferredTechnique()
{
    const orvo::Configuration* configuration = orvo::Configuration::Get();
    if (!configuration || !configuration->caps.directx.per_pixel_projected_textures)
        return TECHNIQUE_BLEND;
    return configuration->caps.min_max.max_texture_stages < 4 ? TECHNIQUE_PROJECTED_LIGHTMAP
                                                              : TECHNIQUE_PROJECTED_MASK;
}

// Technique 2 draws the lit picture into scratch 0 and its mask from
// scratch 1 on; the others start the mask at scratch 0. Each mask is drawn
// at full size and blurred into a half and a quarter.
uint32_t ShadowEffect::GetNbrOfScratchBuffers() const
{
    return m_CurrentTechnique == TECHNIQUE_BLEND ? 4 : 3;
}

// The order must match Render: the lit picture's slot comes first for the blend technique, giving
// 1, 1, 0.5, 0.25; the others get 1, 0.5, 0.25.
void ShadowEffect::GetScratchBuffersSizes(float (&sizes)[kMaxScratchBuffers]) const
{
    uint32_t i = 0;
    if (m_CurrentTechnique == TECHNIQUE_BLEND)
        sizes[i++] = 1.0f;
    sizes[i++] = 1.0f;
    sizes[i++] = 0.5f;
    sizes[i] = 0.25f;
}

// --- Caster and lightset.

void ShadowEffect::SetGeometry(GeometryResource* caster)
{
    m_CasterSlot.Disconnect();
    m_Caster = caster;
    if (!caster)
        return;
    caster->GetDeleteSignal().Connect(m_CasterSlot);
    // Drawn only by the mask pass, not with the scene's layers.
    caster->SetLayerNodeType(Node::LAYER_NODE_NONE);
    caster->Visible(true);
    if (nevra::Node* node = caster->GetNode()) {
        nevra::NodeVisitorRefresh refresh;
        node->Accept(&refresh);
    }
}

void ShadowEffect::SetLightset(LightsetResource* lightset)
{
    m_LightsetSlot.Disconnect();
    // The old lightset gets its own intensity back before the new one is read. Setting the same
    // lightset again therefore saves its original intensity, not the one Render left on it.
    RestoreLightsetIntensity();
    m_Lightset = lightset;
    if (!lightset)
        return;
    lightset->GetDeleteSignal().Connect(m_LightsetSlot);
    m_SavedIntensity = lightset->GetIntensity();
}

void ShadowEffect::OnCasterDeleted(Resource*)
{
    m_CasterSlot.Disconnect();
    m_Caster = nullptr;
}

void ShadowEffect::OnLightsetDeleted(Resource*)
{
    m_LightsetSlot.Disconnect();
    m_Lightset = nullptr;
}

void ShadowEffect::RestoreLightsetIntensity()
{
    if (m_Lightset)
        m_Lightset->SetIntensity(m_SavedIntensity);
}

// The blend technique changes the intensity through here and leaves it changed between frames;
// m_SavedIntensity stays untouched for the restore.
void ShadowEffect::SetLightsetIntensity(const oxa::Vector3& intensity)
{
    if (m_Lightset)
        m_Lightset->SetIntensity(intensity);
}

// --- Constants.

void ShadowEffect::SetIntensityOn(const oxa::Vector3& intensity)
{
    m_IntensityOn = intensity;
    UpdateConstants();
}

void ShadowEffect::SetIntensityOff(const oxa::Vector3& intensity)
{
    m_IntensityOff = intensity;
    UpdateConstants();
}

// `off` is the complement of the off intensity, and `difference` reduces to on minus off. With on
// 1.0 and off 0.25 both are 0.75, packed as 191; where on is darker than off the difference is
// negative and Pack clamps it to 0.
void ShadowEffect::UpdateConstants()
{
    const oxa::Vector3 off(1.0f - m_IntensityOff.x, 1.0f - m_IntensityOff.y, 1.0f - m_IntensityOff.z);
    // (1 - off) - (1 - on): what the light adds where it is not shadowed.
    const oxa::Vector3 difference(off.x - (1.0f - m_IntensityOn.x), off.y - (1.0f - m_IntensityOn.y),
                                  off.z - (1.0f - m_IntensityOn.z));
    m_CstOff.Set(off.x, off.y, off.z, 1.0f);
    m_CstDiff = Pack(difference, 0xFF);
    m_CstBlur = Pack(difference, kBlurAlpha);
    m_CstOffPacked = Pack(off, 0xFF);
}

// --- Technique.

void ShadowEffect::SetTechnique(uint32_t technique)
{
    // Without materials only the blend technique is accepted, as Init would fall back to it
    // anyway.
    if (technique != TECHNIQUE_BLEND && m_Materials.empty())
        return;
    if (technique < PreferredTechnique())
        return;
    m_RequestedTechnique = technique;
    // While current, the renderer selects the effect again so that it also
    // lends the scratch buffers the new technique counts (three or four).
    TextureBoxRenderer* renderer = TextureBoxRenderer::Get();
    if (m_Initialized && renderer && renderer->GetCurrentEffect() == this) {
        renderer->SetEffect(TextureBoxRenderer::EFFECT_NONE);
        renderer->SetEffect(TextureBoxRenderer::EFFECT_SHADOW);
    } else {
        DeInit();
        Init();
    }
    RecreateMaterialEffects(false);
    for (ShadowMaterialResource* material : std::vector<ShadowMaterialResource*>(m_Materials.begin(), m_Materials.end()))
        if (m_Materials.count(material))
            material->SetDebug(m_Debug);
}

void ShadowEffect::RecreateMaterialEffects(bool plain)
{
    // A material may leave or join while it builds its effects again: walk
    // a copy.
    const std::vector<ShadowMaterialResource*> materials(m_Materials.begin(), m_Materials.end());
    for (ShadowMaterialResource* material : materials) {
        // A material that left during an earlier step of the walk is no longer in the set and is
        // skipped, since its pointer may be stale.
        if (m_Materials.count(material))
            material->CreateEffect(plain);
    }
}

void ShadowEffect::Init()
{
    // m_RequestedTechnique is kept when blending is taken for lack of materials, so
    // RegisterMaterial can have Init run again with it.
    m_CurrentTechnique = m_Materials.empty() ? static_cast<uint32_t>(TECHNIQUE_BLEND) : m_RequestedTechnique;

    if (m_CurrentTechnique == TECHNIQUE_BLEND) {
        m_BlendEffect = boxeffect::MakeBlendWithMaskEffect();
        m_BlendQuad = NewQuad();
        fullscreen::SetQuadEffect(m_BlendQuad.Get(), m_BlendEffect.Get());
    } else if (m_CurrentTechnique == TECHNIQUE_NOT_PROJECTED) {
        m_BlendEffect = NewEffect<LightmapWithColor>();
        if (auto* lightmap = As<LightmapWithColor>(m_BlendEffect.Get())) {
            lightmap->m_isProjecting.Set(false);
            lightmap->m_isScalingLightmap.Set(true);
        }
        m_BlendQuad = NewQuad();
        fullscreen::SetQuadEffect(m_BlendQuad.Get(), m_BlendEffect.Get());
        m_SecondEffect = NewEffect<MaskWithLightset>();
        if (auto* mask = As<MaskWithLightset>(m_SecondEffect.Get())) {
            mask->m_isProjecting.Set(false);
            mask->m_cstOff.Set(&m_CstOffPacked);
        }
        m_SecondQuad = NewQuad();
        fullscreen::SetQuadEffect(m_SecondQuad.Get(), m_SecondEffect.Get());
    }

    for (uint32_t i = 0; i < kBlurPasses; ++i) {
        m_BlurEffects[i] = NewEffect<HazeBlur>();
        m_BlurQuads[i] = NewQuad();
        fullscreen::SetQuadEffect(m_BlurQuads[i].Get(), m_BlurEffects[i].Get());
        if (auto* blur = As<HazeBlur>(m_BlurEffects[i].Get())) {
            // The blend technique works through the mask's alpha, so by default the passes blur
            // alpha and use no constant colour.
            blur->m_blurAlpha.Set(true);
            blur->m_useSuppliedConstant.Set(false);
            blur->m_resultInColor.Set(false);
            blur->m_maxStages.Set(4);
            if (i == 0)
                blur->m_blitOnMultiPass.Set(true);
        }
    }
    if (m_CurrentTechnique != TECHNIQUE_BLEND) {
        // The materials read the mask's colour: the second blur turns the
        // blurred alpha into the shadow's colour.
        if (auto* second = As<HazeBlur>(m_BlurEffects[1].Get()))
            second->m_blurAlpha.Set(false);
        if (auto* first = As<HazeBlur>(m_BlurEffects[0].Get())) {
            first->m_resultInColor.Set(true);
            first->m_useSuppliedConstant.Set(true);
            first->m_constant.Set(&m_CstBlur);
        }
    }

    // These caches belong to the effects just replaced. Cleared, they make the next Render set the
    // blur matrices, the projection and the mask again, even when sizes and textures are the same
    // as before.
    m_BlurWidths.fill(0);
    m_BlurHeights.fill(0);
    m_FrustumCache.fill(0.0f);
    m_Projection = oxa::Matrix44::Zero;
    m_CurrentMask = nullptr;
    m_CurrentLightmap = nullptr;

    if (m_CurrentTechnique == TECHNIQUE_NOT_PROJECTED) {
        orvo::Device* device = orvo::Device::GetCurrentDevice();
        nevra::CameraPerspective* camera =
            device ? nevra::CameraPerspective::Create(device, 90.0f, orvo::Camera::APERTURE_HORIZONTAL, 0.1f,
                                                      1000.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f,
                                                      orvo::Camera::PROJECTION_CENTER_CAMERA_SPACE, 0.5f, 0.5f, 1.0f,
                                                      1.0f, 0, 0)
                   : nullptr;
        if (camera) {
            m_Technique4Camera = nevra::Node::Create();
            m_Technique4Camera->SetObject(camera);
            nevra::NodeVisitorRefresh refresh;
            m_Technique4Camera->Accept(&refresh);
        }
    }

    // Set before the materials build their effects, so that one registering meanwhile is treated
    // as joining a running effect.
    m_Initialized = true;
    RecreateMaterialEffects(false);
}

void ShadowEffect::DeInit()
{
    // A second DeInit does nothing, which lets the destructor call it in either state.
    if (!m_Initialized)
        return;
    RestoreLightsetIntensity();
    m_BlendQuad.Reset();
    m_BlendEffect.Reset();
    m_SecondQuad.Reset();
    m_SecondEffect.Reset();
    for (uint32_t i = 0; i < kBlurPasses; ++i) {
        m_BlurQuads[i].Reset();
        m_BlurEffects[i].Reset();
    }
    m_Technique4Camera.Reset();
    // Cleared before the materials rebuild: they get plain effects, and one registering meanwhile
    // gets a plain one too.
    m_Initialized = false;
    RecreateMaterialEffects(true);
}

// --- Materials.

void ShadowEffect::RegisterMaterial(ShadowMaterialResource* material)
{
    if (!material || !m_Materials.insert(material).second)
        return;
    if (m_Initialized && m_Materials.size() == 1) {
        // Init ran for lack of materials with technique 2: selecting the
        // effect again lets it take the requested one.
        TextureBoxRenderer* renderer = TextureBoxRenderer::Get();
        if (renderer && renderer->GetCurrentEffect() == this) {
            renderer->SetEffect(TextureBoxRenderer::EFFECT_NONE);
            renderer->SetEffect(TextureBoxRenderer::EFFECT_SHADOW);
        }
    }
    if (!m_Materials.count(material))
        return;
    material->CreateEffect(!m_Initialized);
    if (m_Initialized) {
        // Render and UpdateProjection send these only on a change, so a late joiner would
        // otherwise wait for the next one. Before the first Render the mask is null and the
        // projection zero, as Init left them.
        material->SetShadowMask(m_CurrentMask);
        material->SetProjectionMatrix(m_Projection);
        if (m_CurrentTechnique == TECHNIQUE_PROJECTED_LIGHTMAP)
            material->SetProjectedLightmap(m_CurrentLightmap);
    }
}

// The current technique stays as it is even when the last material leaves; the next Init then
// falls back to blending.
void ShadowEffect::UnregisterMaterial(ShadowMaterialResource* material)
{
    m_Materials.erase(material);
}

bool ShadowEffect::IsRegistered(const ShadowMaterialResource* material) const
{
    return m_Materials.count(const_cast<ShadowMaterialResource*>(material)) != 0;
}

// Reaches the blur effects that exist at the moment; Init gives new ones a limit of 4.
void ShadowEffect::SetMaxNbBlurStages(int32_t stages)
{
    for (const oxa::RefPtr<orvo::Effect>& effect : m_BlurEffects) {
        if (auto* blur = As<HazeBlur>(effect.Get()))
            blur->m_maxStages.Set(stages);
    }
}

// The flag is stored under every technique: blending reads it in Render, and SetTechnique passes
// it to the materials.
void ShadowEffect::SetDebugMode(bool debug)
{
    m_Debug = debug;
    if (m_CurrentTechnique != TECHNIQUE_PROJECTED_MASK)
        return;
    for (ShadowMaterialResource* material : m_Materials)
        material->SetDebug(debug);
}

// --- Drawing.

void ShadowEffect::SetBlurMatrices(uint32_t blur, orvo::Texture* source)
{
    uint16_t width = 0;
    uint16_t height = 0;
    uint16_t depth = 0;
    source->GetTextureDimensions(width, height, depth);
    // A zero size would divide by zero below, and an unchanged size already has its matrices.
    if (width == 0 || height == 0 || (width == m_BlurWidths[blur] && height == m_BlurHeights[blur]))
        return;
    m_BlurWidths[blur] = width;
    m_BlurHeights[blur] = height;
    auto* effect = As<HazeBlur>(m_BlurEffects[blur].Get());
    if (!effect)
        return;
    const float u = 1.0f / static_cast<float>(width);
    const float v = 1.0f / static_cast<float>(height);
    // The three offsets add up to zero, so they stay centred on the texel and do not shift the
    // mask. For a 512 x 256 source u is 1/512 and v is 1/256, one texel each.
    const oxa::Vector3 taps[3] = {oxa::Vector3(-u, -v, 0.0f), oxa::Vector3(0.0f, v, 0.0f), oxa::Vector3(u, 0.0f, 0.0f)};
    for (uint32_t k = 0; k < 3; ++k) {
        oxa::Matrix44 tap;
        tap.SetTranslation(taps[k]);
        effect->m_matrix[k].Set(tap);
    }
}

// Leaves a scratch texture as the render target, so the caller saves and restores the targets
// around it. Null means that the device or a buffer was missing and nothing was drawn.
orvo::Texture* ShadowEffect::RenderMask(orvo::Texture* const* textures, uint32_t textureCount, uint32_t base,
                                        nevra::Node* cameraNode)
{
    nevra::Node* camera = RenderingCamera(cameraNode);
    orvo::Device* device = orvo::Device::GetCurrentDevice();
    // The mask and each blur result take a texture: with base 1 and two passes these are indices 1
    // to 3, so four textures are needed.
    if (!device || textureCount < base + kBlurPasses + 1)
        return nullptr;
    for (uint32_t i = base; i <= base + kBlurPasses; ++i)
        if (!textures[i])
            return nullptr;

    orvo::Texture* depth = nullptr;
    {
        orvo::Texture* color = nullptr;
        device->GetRenderTarget(color, depth);
    }
    boxeffect::TargetAndClearColor(*device, textures[base], depth, 0.0f, 0.0f, 0.0f, 0.0f);
    if (m_Caster) {
        orvo::RenderState_Lighting lighting(false);
        if (camera) {
            m_Caster->RenderZMesh(camera);
            if (nevra::Camera* c = nevra::Camera::FromNode(camera))
                c->Flush();
        }
        // The caster was drawn with the caller's depth buffer; its depth would otherwise affect
        // what is drawn later.
        device->Clear(orvo::Device::DEPTH_BUFFER | orvo::Device::STENCIL_BUFFER);
    }

    NoDepthStep noDepth;
    for (uint32_t i = 0; i < m_BlurPasses && i < kBlurPasses; ++i) {
        auto* blur = As<HazeBlur>(m_BlurEffects[i].Get());
        if (!blur)
            continue;
        // Each pass reads the texture the one before it wrote: full size into half, half into a
        // quarter.
        orvo::Texture* source = textures[base + i];
        blur->m_texture.Set(source);
        SetBlurMatrices(i, source);
        boxeffect::TargetAndClearColor(*device, textures[base + i + 1], depth, 0.0f, 0.0f, 0.0f, 0.0f);
        fullscreen::DrawQuad(m_BlurQuads[i].Get(), camera);
    }
    return textures[base + kBlurPasses];
}

void ShadowEffect::UpdateProjection(nevra::Node* cameraNode)
{
    nevra::Camera* camera = nevra::Camera::FromNode(cameraNode);
    if (!camera)
        return;
    FrustumCache frustum{};
    camera->GetFrustum(frustum[0], frustum[1], frustum[2], frustum[3], frustum[4], frustum[5]);
    // Materials keep their matrix while these two frustum entries hold, which saves rebuilding it
    // each frame.
    if (frustum[0] == m_FrustumCache[0] && frustum[2] == m_FrustumCache[2])
        return;
    m_FrustumCache = frustum;
    oxa::Matrix44 projection;
    camera->GetProjectionMatrix(projection);
    m_Projection = boxeffect::kProjectionBias * projection;
    for (ShadowMaterialResource* material : m_Materials)
        material->SetProjectionMatrix(m_Projection);
}

void ShadowEffect::Render(TextureBox* box, uint32_t layer, orvo::Texture* const* textures, uint32_t textureCount,
                          nevra::Node* cameraNode, nevra::NodeVisitorRender& visitor)
{
    orvo::Device* device = orvo::Device::GetCurrentDevice();
    if (!device)
        return;
    const uint32_t base = m_CurrentTechnique == TECHNIQUE_BLEND ? 1 : 0;
    orvo::Texture* mask = nullptr;
    {
        // The block ends before the box is drawn so that the caller's targets are back by then.
        SavedRenderTargets saved(*device);
        mask = RenderMask(textures, textureCount, base, cameraNode);
    }
    // Buffers not served yet: the box is drawn without its shadow.
    if (!mask) {
        boxeffect::DrawTextureBox(box, layer, cameraNode, visitor);
        return;
    }

    switch (m_CurrentTechnique) {
    case TECHNIQUE_PROJECTED_MASK:
    case TECHNIQUE_PROJECTED_LIGHTMAP: {
        if (mask != m_CurrentMask) {
            m_CurrentMask = mask;
            for (ShadowMaterialResource* material : m_Materials)
                material->SetShadowMask(mask);
        }
        UpdateProjection(cameraNode);
        if (m_CurrentTechnique == TECHNIQUE_PROJECTED_MASK) {
            boxeffect::DrawTextureBox(box, layer, cameraNode, visitor);
            break;
        }
        // The half-size buffer is free again once the second blur has read it, so it serves as the
        // lightmap. The mask lies in textures[2].
        orvo::Texture* lightmap = textures[1];
        if (lightmap != m_CurrentLightmap) {
            m_CurrentLightmap = lightmap;
            for (ShadowMaterialResource* material : m_Materials)
                material->SetProjectedLightmap(lightmap);
        }
        TextureBoxRenderer* renderer = TextureBoxRenderer::Get();
        TextureBoxRenderMethod* method = renderer ? renderer->GetRenderMethod() : nullptr;
        // The method has the lightmap as its target only during this draw; afterwards it is taken
        // away again.
        if (method)
            method->SetLightmapRenderTarget(lightmap);
        boxeffect::DrawTextureBox(box, layer, cameraNode, visitor);
        if (method)
            method->SetLightmapRenderTarget(nullptr);
        break;
    }
    case TECHNIQUE_BLEND: {
        {
            // The lit picture goes first, at the on intensity, into scratch 0; the off intensity
            // set afterwards then applies to the draw into the caller's target.
            SavedRenderTargets saved(*device);
            SetLightsetIntensity(m_IntensityOn);
            boxeffect::TargetAndClearColor(*device, textures[0], saved.GetDepth(), 0.0f, 0.0f, 0.0f, 0.0f);
            boxeffect::DrawTextureBox(box, layer, RenderingCamera(cameraNode), visitor);
            SetLightsetIntensity(m_IntensityOff);
        }
        boxeffect::DrawTextureBox(box, layer, cameraNode, visitor);
        // Debug view: the lit picture becomes white and the target black, so the blend shows the
        // mask's alpha as grey levels.
        if (m_Debug) {
            SavedRenderTargets saved(*device);
            boxeffect::TargetAndClearColor(*device, textures[0], saved.GetDepth(), 1.0f, 1.0f, 1.0f, 1.0f);
        }
        if (m_Debug) {
            SavedClearColor clear(*device);
            device->SetClearColor(0.0f, 0.0f, 0.0f, 1.0f);
            device->Clear(orvo::Device::COLOR_BUFFER);
        }
        boxeffect::BlendThroughMask(m_BlendQuad.Get(), m_BlendEffect.Get(), textures[0], mask, cameraNode);
        break;
    }
    default:
        // The not-projected variant is set up but draws only the mask.
        break;
    }
}

} // namespace tavik
