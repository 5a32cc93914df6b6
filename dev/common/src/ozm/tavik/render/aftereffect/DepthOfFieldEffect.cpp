#include <ozm_tavik/DepthOfFieldEffect.h>

#include "FullScreenPass.h"

#include <ozm_tavik/Node.h>
#include <ozm_tavik/OrvoModuleBase.h>
#include <ozm_tavik/TextureBoxRenderer.h>
#include <ozm_tavik/ZBoxRenderMethod.h>

#include <orvo/Texture.h>

#include <utility>

namespace tavik {

namespace {

ZBoxRenderMethod* ZBox()
{
    OrvoModuleBase* module = OrvoModuleBase::GetSingletonInstanceFast();
    return module ? module->GetZBoxRenderMethod() : nullptr;
}

oxa::RefPtr<orvo::Texture> RenderTarget(uint16_t width, uint16_t height, orvo::ResourceUpdater* updater = nullptr)
{
    return oxa::RefPtr<orvo::Texture>(orvo::Texture::Create(gfx_tools::PIXELFORMAT_ARGB_8888, width, height, 1, 1,
                                                            orvo::ACCESS_RENDER_TARGET, updater));
}

} // namespace

void CurveSelectorAlphaUpdater::Update(orvo::Resource*)
{
    m_Effect.SetCurveSelectorAlphaDirty();
}

DepthOfFieldEffect::DepthOfFieldEffect() : m_AlphaUpdater(new CurveSelectorAlphaUpdater(*this)) {}

DepthOfFieldEffect::~DepthOfFieldEffect()
{
    Enable(false);
}

void DepthOfFieldEffect::Init()
{
    RegisterDepthOfFieldEffects();
    m_ResetReferences = true;
    m_ResampleTarget = false;
    m_AlphaDirty = true;
    m_Scratch = AfterEffectManager::GetSingletonInstance()->AllocScratchBuffer(AfterEffectManager::BUFFER_SHARED,
                                                                               this, 1.0f);
    CreateTextures();
    m_BlurRenderer.Initialize(this);
    m_ZRefRenderer.Initialize();
    m_ZLerpRenderer.Initialize();
    m_ZConstRenderer.Initialize();
    m_AlphaLUTRenderer.Initialize();
    m_OutFocusRenderer.Initialize();
    // The focus colour runs from reference A (1) to reference B (0).
    m_FocusInterpolator.Initialize(1.0f, 0.0f);
    m_FocusInterpolator.Duration(kFocusDuration);
    // Every after effect draws its passes through the full-viewport camera.
    m_PassCamera = fullscreen::FullViewportCamera();
    if (ZBoxRenderMethod* zbox = ZBox())
        zbox->IncRequestCount();
    m_Initialised = true;
}

void DepthOfFieldEffect::CreateTextures()
{
    m_ReferenceA = RenderTarget(kReferenceSize, kReferenceSize);
    m_ReferenceB = RenderTarget(kReferenceSize, kReferenceSize);
    m_FocusTexture = RenderTarget(kFocusWidth, kFocusHeight, m_AlphaUpdater.Get());
    m_LookUpResult = RenderTarget(kFocusWidth, kFocusHeight);
}

void DepthOfFieldEffect::DeInit()
{
    UnregisterDepthOfFieldEffects();
    if (m_Scratch) {
        if (AfterEffectManager* manager = AfterEffectManager::GetSingletonInstanceFast())
            manager->ReleaseScratchBuffer(m_Scratch, this);
        m_Scratch = nullptr;
    }
    m_ReferenceA.Reset();
    m_ReferenceB.Reset();
    m_FocusTexture.Reset();
    m_LookUpResult.Reset();
    m_BlurRenderer.Uninitialize();
    m_ZRefRenderer.Uninitialize();
    m_ZLerpRenderer.Uninitialize();
    m_ZConstRenderer.Uninitialize();
    m_AlphaLUTRenderer.Uninitialize();
    m_OutFocusRenderer.Uninitialize();
    if (ZBoxRenderMethod* zbox = ZBox())
        zbox->DecRequestCount();
    m_PassCamera = nullptr;
    m_Initialised = false;
}

void DepthOfFieldEffect::RecreateTextures()
{
    if (!m_Initialised)
        return;
    m_AlphaLUTRenderer.GetGenerator().GenerateCurveArray();
    m_AlphaDirty = true;
}

orvo::Texture* DepthOfFieldEffect::GetBlurredTexture() const
{
    const AfterEffectManager* manager = AfterEffectManager::GetSingletonInstanceFast();
    return manager ? manager->GetTexture(m_Scratch) : nullptr;
}

bool DepthOfFieldEffect::PassesPictureThrough() const
{
    // Nothing else of Render runs on this path (the focus move, the
    // references and the ramp wait for depth images), so skipping the copy
    // loses nothing.
    return m_Initialised && !HasDepthImages();
}

bool DepthOfFieldEffect::HasDepthImages()
{
    // The depth image holds the node's z-box (its depth layer, drawn by the
    // texture-box renderer) and the depth copies of its panels (hung in the
    // z-box layer): either is something to focus on.
    if (Node::IsRootLayerNodeUsed(0, Node::LAYER_NODE_ZBOX))
        return true;
    const TextureBoxRenderer* boxes = TextureBoxRenderer::Get();
    return boxes && boxes->HasTextureBoxToRender(Node::LAYER_NODE_ZBOX, 0);
}

void DepthOfFieldEffect::Render(orvo::Texture* in, orvo::Texture* out, nevra::Node* camera)
{
    AfterEffectManager* manager = AfterEffectManager::GetSingletonInstanceFast();
    if (!manager || !m_Initialised)
        return;
    orvo::Texture* blurred = manager->GetTexture(m_Scratch);
    const ZBoxRenderMethod* zbox = ZBox();
    orvo::Texture* depthImage = zbox ? zbox->GetRenderTarget() : nullptr;

    // A node without depth images has nothing to focus on. The copy goes
    // through the chain's camera, as the mix does: the last effect draws the
    // picture into the wide viewport of the back buffer. The render module
    // skips the chain instead while this is the only effect enabled.
    if (PassesPictureThrough()) {
        manager->Blit(out, in, camera, 0xFFFFFFFFu);
        return;
    }

    m_BlurRenderer.Render(blurred, in, m_PassCamera, m_BlurIntensity);

    if (m_ResetReferences) {
        m_ZRefRenderer.Render(m_ReferenceA.Get(), depthImage, m_PassCamera);
        m_ZRefRenderer.Render(m_ReferenceB.Get(), depthImage, m_PassCamera);
        m_ResetReferences = false;
        m_FocusInterpolator.Play();
    }
    if (m_ResampleTarget) {
        if (m_ConstantDepthMode)
            m_ZConstRenderer.Render(m_ReferenceB.Get(), depthImage, m_ConstantDepth, m_PassCamera);
        else
            m_ZRefRenderer.Render(m_ReferenceB.Get(), depthImage, m_PassCamera);
        m_ResampleTarget = false;
    }
    if (m_AlphaDirty) {
        m_ZLerpRenderer.RenderAlpha(m_FocusTexture.Get(), m_PassCamera);
        m_AlphaDirty = false;
    }
    m_ZLerpRenderer.Render(m_FocusTexture.Get(), m_ReferenceA.Get(), m_ReferenceB.Get(), m_FocusInterpolator.Value(),
                           m_PassCamera);
    m_AlphaLUTRenderer.Render(m_LookUpResult.Get(), m_FocusTexture.Get(), m_PassCamera);
    m_OutFocusRenderer.Render(out, in, blurred, depthImage, m_LookUpResult.Get(), camera);

    // The move is over: its target is the next move's start.
    if (m_FocusInterpolator.IsFinished()) {
        std::swap(m_ReferenceA, m_ReferenceB);
        m_ResampleTarget = true;
        m_FocusInterpolator.Play();
    }
}

void DepthOfFieldEffect::ModifyUVSamplingBegin(float u, float v)
{
    if (IsEnabled())
        m_ZRefRenderer.ModifyUVSamplingBegin(u, v);
}

void DepthOfFieldEffect::ModifyUVSamplingEnd()
{
    if (IsEnabled())
        m_ZRefRenderer.ModifyUVSamplingEnd();
}

void DepthOfFieldEffect::SetDebugMode(DepthOfFieldDebugMode mode)
{
    m_OutFocusRenderer.SetDebugMode(static_cast<int32_t>(mode));
}

void DepthOfFieldEffect::ModifyCurrentZBegin(uint8_t depth)
{
    m_ConstantDepthMode = true;
    m_ConstantDepth = depth;
}

void DepthOfFieldEffect::ModifyCurrentZEnd()
{
    m_ConstantDepthMode = false;
}

void DepthOfFieldEffect::OnFocusChanged(Resource*, float depth)
{
    m_ConstantDepthMode = true;
    // A depth outside 0..1 (or no number) would not fit the byte.
    const float scaled = depth * 255.0f;
    m_ConstantDepth = !(scaled > 0.0f) ? 0 : !(scaled < 255.0f) ? 255 : static_cast<uint8_t>(scaled);
}

void DepthOfFieldEffect::ModifyFocusEnd()
{
    m_ConstantDepthMode = false;
    m_FocusConnections.DisconnectAll();
}

EffectCurve& DepthOfFieldEffect::GetEffectCurve(uint8_t index)
{
    return m_AlphaLUTRenderer.GetGenerator().GetCurve(index);
}

uint8_t DepthOfFieldEffect::AddEffectCurve(const EffectCurve& curve)
{
    return m_AlphaLUTRenderer.GetGenerator().AddCurve(curve);
}

void DepthOfFieldEffect::ActivateCurve(uint8_t index)
{
    m_AlphaLUTRenderer.GetGenerator().ActivateCurve(index);
}

} // namespace tavik
