/*
 * Draws the texture boxes of a layer, the panorama and nodes around it, into a scratch colour
 * image and then copies that image to the current target with a full-screen quad. Boxes and
 * materials register here; a registration, or an effect picked through SetEffect, asks the
 * after-effect manager for the scratch buffers it needs, and they go back when no user is left.
 * Init must come before SetEffect, and RenderTextureBox before RenderLayerMask for the same layer,
 * since the mask pass reads the colour image the former fills. Holding a request and having its
 * texture are two states, and the drawing code checks for both.
 */
#include <ozm_tavik/TextureBoxRenderer.h>

#include "material/MaterialEffects.h"
#include "render/RenderSteps.h"

#include <ozm_tavik/EffectParameters.h>
#include <ozm_tavik/LayerExtractResource.h>
#include <ozm_tavik/LightmapModAddResource.h>
#include <ozm_tavik/Node.h>
#include <ozm_tavik/OrvoModuleBase.h>
#include <ozm_tavik/ProjectorEffect.h>
#include <ozm_tavik/ShadowEffect.h>
#include <ozm_tavik/SpecularEffect.h>
#include <ozm_tavik/TextureBox.h>
#include <ozm_tavik/TextureBoxRenderMethod.h>

#include <ozm_shaderlib/EffectMultiTexture.h>
#include <ozm_shaderlib/Effect_ColorBlendLightmapModulateAdd.h>
#include <ozm_shaderlib/ShadowProjection.h>
#include <orvo_shaderlib/Effect_1Tex_Modulate.h>

#include <nevra/Camera.h>
#include <nevra/GeometricInstance.h>
#include <nevra/GeometricInstanceLOD.h>
#include <nevra/Node.h>
#include <nevra/NodeVisitor.h>
#include <nevra/NodeVisitorRefresh.h>
#include <nevra/NodeVisitorRender.h>

#include <orvo/Device.h>
#include <orvo/Effect.h>
#include <orvo/RenderState.h>
#include <orvo/RenderTask.h>

#include <base/ColorPacked.h>

#include <algorithm>

namespace tavik {

namespace {

// The scale of the screen-sized buffers, and of the light-map image.
constexpr float kFullScale = 1.0f;
constexpr float kLightmapScale = 0.5f;

// The blend-mask pass writes colour only: the screen keeps its alpha.
const oxa::ColorPacked kColorWritesWithoutAlpha(1.0f, 1.0f, 1.0f, 0.0f);

// Projected coordinates to texture coordinates: x and y from [-1, 1] to
// [0, 1], y downwards.
const oxa::Matrix44 kTextureSpaceBias(0.5f, 0.0f, 0.0f, 0.5f, 0.0f, -0.5f, 0.0f, 0.5f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f,
                                      0.0f, 0.0f, 1.0f);

// The first render task of level 0 of the node's geometric instance.
orvo::RenderTask* FirstTaskOf(nevra::Node* node)
{
    // Each step tolerates a missing link, so a null node, an object without an instance or an
    // instance without levels gives null, which callers test before they set an effect.
    nevra::Object* object = node ? node->GetObject() : nullptr;
    nevra::GeometricInstance* instance = object ? object->GetGeometricInstance() : nullptr;
    nevra::GeometricInstanceLOD* lod = instance && instance->GetNumberOfLOD() > 0 ? instance->GetLOD(0) : nullptr;
    return lod && lod->GetNumberOfRenderTask() > 0 ? lod->GetRenderTask(0) : nullptr;
}

void FlushCameraOf(nevra::Node* cameraNode)
{
    if (nevra::Camera* camera = nevra::Camera::FromNode(cameraNode))
        camera->Flush();
}

// Draws a full-screen quad over the current target through `cameraNode`.
void DrawQuad(nevra::Node* quad, nevra::Node* cameraNode, nevra::NodeVisitorRender& visitor)
{
    // The camera is set first and the quad refreshed before the visitor renders it. Depth and
    // colour-write settings are left to the caller, who holds them for the length of this call.
    visitor.SetCamera(cameraNode);
    nevra::NodeVisitorRefresh refresh;
    quad->Accept(&refresh);
    // The quad lies in screen space: no frustum of the scene applies.
    UnculledStep unculled(visitor);
    quad->Accept(&visitor);
    // The flush stays inside the scope of `unculled` and of the caller's own steps, so that what
    // the visitor has gathered goes out while they still apply.
    FlushCamera(visitor);
}

// The camera the images of the boxes are drawn through: the module's full
// camera, whose viewport covers the whole of a scratch buffer; without a
// module, the camera given.
nevra::Node* ImageCamera(nevra::Node* cameraNode)
{
    OrvoModuleBase* module = OrvoModuleBase::GetSingletonInstanceFast();
    nevra::Node* full = module ? module->GetCameraFull() : nullptr;
    return full ? full : cameraNode;
}

} // namespace

// Sets the output blend of the colour slices' light-map and shadow effects,
// the effects a layer's image is blended with.
class TextureBoxRenderer::BlendVisitor : public nevra::NodeVisitorAll {
public:
    BlendVisitor(orvo::_OUTPUTBLENDARG src, orvo::_OUTPUTBLENDARG dst) : m_Src(src), m_Dst(dst) {}

    using nevra::NodeVisitorAll::Visit;
    // Goes through each level of detail, not just level 0, so the blend stays the same whichever
    // level is drawn.
    void Visit(nevra::Node* node, nevra::GeometricInstance* instance) override
    {
        for (uint32_t l = 0; l < instance->GetNumberOfLOD(); ++l) {
            nevra::GeometricInstanceLOD* lod = instance->GetLOD(l);
            for (uint32_t t = 0; lod && t < lod->GetNumberOfRenderTask(); ++t)
                Apply(lod->GetRenderTask(t));
        }
        nevra::NodeVisitorAll::Visit(node, instance);
    }

private:
    void Apply(orvo::RenderTask* task) const
    {
        // Tasks without slice data, and slices other than the colour ones, keep their blend.
        orvo::Effect* effect = task ? task->GetEffect() : nullptr;
        const TextureBoxSliceExternalData* data = task ? TextureBoxSliceExternalData::Of(task) : nullptr;
        if (!effect || !data || data->GetSliceType() != TEXTURE_BOX_SLICE_COLOR)
            return;
        // The class identifier is what justifies each static_cast below. An effect class not
        // listed keeps its own blend, so a new light-map or shadow effect needs a case here.
        switch (effect->GetClassID()) {
        case ozm_shaderlib::Effect_ColorBlendLightmapModulateAdd::kClassID:
            SetOutputBlend(static_cast<ozm_shaderlib::Effect_ColorBlendLightmapModulateAdd&>(*effect));
            break;
        case ozm_shaderlib::Effect_ShadowProjection::kClassID:
            SetOutputBlend(static_cast<ozm_shaderlib::Effect_ShadowProjection&>(*effect));
            break;
        case ozm_shaderlib::Effect_ShadowProjectedLightmapWithColor::kClassID:
            SetOutputBlend(static_cast<ozm_shaderlib::Effect_ShadowProjectedLightmapWithColor&>(*effect));
            break;
        default:
            break;
        }
    }

    // A template because the effects are reached through their own types; all it needs of E is the
    // two output blend parameters.
    template <class E>
    void SetOutputBlend(E& effect) const
    {
        effect.m_outputBlendSrc.Set(m_Src);
        effect.m_outputBlendDst.Set(m_Dst);
    }

    orvo::_OUTPUTBLENDARG m_Src;
    orvo::_OUTPUTBLENDARG m_Dst;
};

TextureBoxRenderer::TextureBoxRenderer() = default;

TextureBoxRenderer::~TextureBoxRenderer()
{
    // Only the current instance withdraws itself: destroying a renderer that has already been
    // replaced must not unset its successor. This comes before Shutdown, so nobody finds this
    // object through the singleton while it is being emptied.
    if (ms_Instance == this)
        Set(nullptr);
    Shutdown();
}

// Keeps the singleton and the material registry pointing at the same object; null clears both. No
// ownership is taken.
void TextureBoxRenderer::Set(TextureBoxRenderer* renderer)
{
    ms_Instance = renderer;
    TextureBoxMaterialRegistry::Set(renderer);
}

void TextureBoxRenderer::Init()
{
    AfterEffectManager* manager = AfterEffectManager::GetSingletonInstance();

    auto copy = NewEffect<orvo_shader::Effect_1Tex_Modulate>();
    if (copy) {
        // A white emissive with alpha 1 leaves the modulated texture as it is: a texel of 0.6
        // gives 0.6 * 1 = 0.6. The quad thus copies the layer's image with its own colours and
        // alpha.
        SetEmissiveAlphaBlended(*copy, 1.0f, 1.0f, 1.0f, 1.0f);
        copy->m_texCoordId.Set(0);
    }
    m_CopyEffect = copy.Get();
    m_CopyQuad = manager->CreateQuad(false, true);
    if (orvo::RenderTask* task = FirstTaskOf(m_CopyQuad.Get()))
        task->SetEffect(m_CopyEffect.Get());

    // The three effects are only constructed here; SetEffect calls their Init when one is chosen.
    // If SetEffect ran before this, it would store the type with no effect behind it, and asking
    // for the same type again would return at once.
    m_ShadowEffect = std::make_unique<ShadowEffect>();
    m_ProjectorEffect = std::make_unique<ProjectorEffect>();
    m_SpecularEffect = std::make_unique<SpecularEffect>();
}

void TextureBoxRenderer::Shutdown()
{
    // Has to come first: it calls DeInit on the current effect, which the resets below destroy,
    // and hands back that effect's buffers. The colour buffer may survive it while materials are
    // registered, hence the explicit release further down. A second Shutdown finds only null
    // handles and does nothing more.
    SetEffect(EFFECT_NONE);
    m_CopyEffect.Reset();
    m_CopyQuad.Reset();
    m_BlendMaskEffect.Reset();
    m_BlendMaskQuad.Reset();
    ReleaseBuffer(m_ScratchRequester.m_ColorRequest);
    ReleaseBuffer(m_ScratchRequester.m_LightmapRequest);
    ReleaseBuffer(m_ScratchRequester.m_MaskRequest);
    m_ShadowEffect.reset();
    m_ProjectorEffect.reset();
    m_SpecularEffect.reset();
    m_EffectType = EFFECT_NONE;
    m_CurrentEffect = nullptr;
}

// --- Scratch buffers.

void TextureBoxRenderer::AllocBuffer(AfterEffectManager::Request*& request, float scale)
{
    // A request already held is kept as it is, whatever `scale` says, so several users can share
    // one buffer. To get another size the request must be released first, as SetEffect does for
    // the effect buffers.
    if (request)
        return;
    request = AfterEffectManager::GetSingletonInstance()->AllocScratchBuffer(AfterEffectManager::BUFFER_SHARED,
                                                                             &m_ScratchRequester, scale);
}

void TextureBoxRenderer::ReleaseBuffer(AfterEffectManager::Request*& request)
{
    if (!request)
        return;
    // Without a manager the requester's own destruction hands it back.
    if (AfterEffectManager* manager = AfterEffectManager::GetSingletonInstanceFast())
        manager->ReleaseScratchBuffer(request, &m_ScratchRequester);
    // The caller's own pointer is cleared, with or without a manager, so that a later AllocBuffer
    // asks anew instead of taking the old request for a live one.
    request = nullptr;
}

// Null when there is no request, no manager, or no texture behind the request yet. A held request
// is therefore no proof that there is something to draw into.
orvo::Texture* TextureBoxRenderer::TextureOf(const AfterEffectManager::Request* request) const
{
    const AfterEffectManager* manager = AfterEffectManager::GetSingletonInstanceFast();
    return request && manager ? manager->GetTexture(request) : nullptr;
}

orvo::Texture* TextureBoxRenderer::GetColorBuffer() const
{
    return TextureOf(m_ScratchRequester.m_ColorRequest);
}

orvo::Texture* TextureBoxRenderer::GetLightmapBuffer() const
{
    return TextureOf(m_ScratchRequester.m_LightmapRequest);
}

orvo::Texture* TextureBoxRenderer::GetMaskBuffer() const
{
    return TextureOf(m_ScratchRequester.m_MaskRequest);
}

// The colour buffer serves the current effect and the registered layer-
// extract and light-map materials; it goes with the last of them.
void TextureBoxRenderer::ReleaseColorBufferWhenUnused()
{
    if (!m_CurrentEffect && m_LayerExtractResources.empty() && m_LightmapResources.empty())
        ReleaseBuffer(m_ScratchRequester.m_ColorRequest);
}

void TextureBoxRenderer::SetEffect(uint32_t type)
{
    // Choosing the running effect again is free: it is not initialised twice and keeps its
    // buffers.
    if (type == m_EffectType)
        return;
    // The old effect is wound up completely before the new one starts. Its requests must go
    // because AllocBuffer would otherwise keep them at the old effect's scales.
    if (m_CurrentEffect) {
        m_CurrentEffect->DeInit();
        m_CurrentEffect = nullptr;
        for (AfterEffectManager::Request*& request : m_ScratchRequester.m_EffectRequests)
            ReleaseBuffer(request);
        // The cached texture pointers belong to the requests just released, so they may not
        // outlive them.
        m_ScratchRequester.m_EffectTextures.fill(nullptr);
        m_ScratchRequester.m_EffectBufferCount = 0;
    }
    // Stored even for a type the switch does not know, which leaves the renderer without an effect
    // and drawing layers plainly.
    m_EffectType = type;
    switch (type) {
    case EFFECT_SHADOW:
        m_CurrentEffect = m_ShadowEffect.get();
        break;
    case EFFECT_PROJECTOR:
        m_CurrentEffect = m_ProjectorEffect.get();
        break;
    case EFFECT_SPECULAR:
        m_CurrentEffect = m_SpecularEffect.get();
        break;
    default:
        break;
    }
    if (!m_CurrentEffect) {
        // No effect: the colour buffer stays only for the materials (an
        // unknown type leaves it as it was).
        if (type == EFFECT_NONE)
            ReleaseColorBufferWhenUnused();
        return;
    }

    m_CurrentEffect->Init();
    // The effect fills this array itself, so it may write at most kMaxEffectBuffers entries; the
    // clamp below limits only the number of requests.
    float sizes[kMaxEffectBuffers] = {};
    m_CurrentEffect->GetScratchBuffersSizes(sizes);
    const uint32_t count = std::min(m_CurrentEffect->GetNbrOfScratchBuffers(), kMaxEffectBuffers);
    // Requests fill the slots from 0 without gaps. With a count of 2, slots 0 and 1 are allocated
    // and the rest released.
    for (uint32_t i = 0; i < kMaxEffectBuffers; ++i) {
        if (i < count)
            AllocBuffer(m_ScratchRequester.m_EffectRequests[i], sizes[i]);
        else
            ReleaseBuffer(m_ScratchRequester.m_EffectRequests[i]);
    }
    m_ScratchRequester.m_EffectBufferCount = count;
    // An effect draws its result into the colour image, so it needs this buffer even when no
    // material is registered.
    AllocBuffer(m_ScratchRequester.m_ColorRequest, kFullScale);
}

// --- Boxes.

void TextureBoxRenderer::UnRegisterTextureBox(TextureBox* box)
{
    // Takes out every entry for the box, should it be listed more than once; a box not listed
    // changes nothing.
    m_TextureBoxes.erase(std::remove(m_TextureBoxes.begin(), m_TextureBoxes.end(), box), m_TextureBoxes.end());
}

// Returns the first match in list order, or null. Paused boxes are passed over, so a second box of
// the same kind and layer can stand in for a paused one.
TextureBox* TextureBoxRenderer::GetTextureBox(uint32_t layerNodeType, uint32_t layer) const
{
    for (TextureBox* box : m_TextureBoxes) {
        if (static_cast<uint32_t>(box->GetLayerNodeType()) == layerNodeType && box->GetLayerIndex() == layer &&
            !box->IsPaused())
            return box;
    }
    return nullptr;
}

// Unlike GetTextureBox, which stops at the first match, this draws all matching boxes that are not
// paused.
void TextureBoxRenderer::RenderTextureBoxes(uint32_t layerNodeType, uint32_t layer, nevra::Node* cameraNode)
{
    // A box drawn may not change the list, but walk a copy all the same.
    const std::vector<TextureBox*> boxes = m_TextureBoxes;
    for (TextureBox* box : boxes) {
        if (static_cast<uint32_t>(box->GetLayerNodeType()) == layerNodeType && box->GetLayerIndex() == layer &&
            !box->IsPaused())
            box->Render(cameraNode);
    }
}

// --- Materials.

void TextureBoxRenderer::RegisterLayerExtractResource(LayerExtractResource* material)
{
    if (!material)
        return;
    AllocBuffer(m_ScratchRequester.m_ColorRequest, kFullScale);
    // A projecting material gets the current matrix at once, because UpdateMaskProjectionMatrices
    // hands out matrices only when the frustum changes: under a still camera a newcomer would
    // otherwise wait indefinitely. The others read the mask image and need its buffer instead.
    if (material->IsProjecting())
        material->SetProjectionMatrix(m_MaskProjection);
    else
        AllocBuffer(m_ScratchRequester.m_MaskRequest, kFullScale);
    m_LayerExtractResources.insert(material);
}

void TextureBoxRenderer::UnRegisterLayerExtractResource(LayerExtractResource* material)
{
    // A material that was not registered, null included, must not release buffers that others use.
    if (m_LayerExtractResources.erase(material) == 0)
        return;
    // The mask image is drawn for the materials that do not project.
    const bool maskNeeded = std::any_of(m_LayerExtractResources.begin(), m_LayerExtractResources.end(),
                                        [](const LayerExtractResource* m) { return !m->IsProjecting(); });
    // With one projecting and one non-projecting material, removing the latter frees the mask
    // buffer, while the colour buffer stays for the former.
    if (!maskNeeded)
        ReleaseBuffer(m_ScratchRequester.m_MaskRequest);
    ReleaseColorBufferWhenUnused();
}

void TextureBoxRenderer::RegisterLighmapModAddNoRenderToTexResource(LightmapModAddResource* material)
{
    if (!material)
        return;
    AllocBuffer(m_ScratchRequester.m_LightmapRequest, kLightmapScale);
    AllocBuffer(m_ScratchRequester.m_ColorRequest, kFullScale);
    m_LightmapResources.insert(material);
    // Given here for the same reason as with the layer-extract materials: later updates come only
    // with a changed frustum.
    material->SetProjectionMatrix(m_LightmapProjection);
}

void TextureBoxRenderer::UnRegisterLighmapModAddNoRenderToTexResource(LightmapModAddResource* material)
{
    if (m_LightmapResources.erase(material) == 0)
        return;
    // The light-map buffer depends on these materials alone, whereas the colour buffer may still
    // serve an effect or a layer-extract material.
    if (m_LightmapResources.empty())
        ReleaseBuffer(m_ScratchRequester.m_LightmapRequest);
    ReleaseColorBufferWhenUnused();
}

// --- Projections.

namespace {

// Reads the camera's frustum; true when it differs from `cache`, which then
// takes it, and `projection` the camera's projection in texture space.
bool RefreshProjection(nevra::Node* cameraNode, std::array<float, 8>& cache, oxa::Matrix44& projection)
{
    nevra::Camera* camera = nevra::Camera::FromNode(cameraNode);
    if (!camera)
        return false;
    // GetFrustum fills the first six values; the last two stay zero.
    std::array<float, 8> frustum{};
    camera->GetFrustum(frustum[0], frustum[1], frustum[2], frustum[3], frustum[4], frustum[5]);
    // An exact comparison: any change of a value renews the matrix, and an unchanged camera costs
    // no more than this test.
    if (frustum == cache)
        return false;
    cache = frustum;
    oxa::Matrix44 cameraProjection;
    camera->GetProjectionMatrix(cameraProjection);
    // The bias stands on the left, so it acts on already projected points. Its offsets multiply w,
    // which makes it valid before the perspective divide: x = -2 with w = 2 gives -1 + 1 = 0, the
    // left edge, and y = 2 gives -1 + 1 = 0, the top.
    projection = kTextureSpaceBias * cameraProjection;
    return true;
}

} // namespace

void TextureBoxRenderer::UpdateMaskProjectionMatrices(nevra::Node* cameraNode)
{
    if (!RefreshProjection(cameraNode, m_MaskFrustum, m_MaskProjection))
        return;
    for (LayerExtractResource* material : m_LayerExtractResources)
        material->SetProjectionMatrix(m_MaskProjection);
}

void TextureBoxRenderer::UpdateLightmapProjectionMatrices(nevra::Node* cameraNode)
{
    // The buffer test comes first on purpose: while it fails, the cached frustum is not touched,
    // so a change of camera in the meantime is still noticed once the buffer is held.
    if (!HoldsLightmapBuffer() || !RefreshProjection(cameraNode, m_LightmapFrustum, m_LightmapProjection))
        return;
    for (LightmapModAddResource* material : m_LightmapResources)
        material->SetProjectionMatrix(m_LightmapProjection);
}

void TextureBoxRenderer::SetLightmapRenderTarget(orvo::Texture* texture)
{
    // The materials and the render method must be given the same texture, and null detaches it
    // from both.
    for (LightmapModAddResource* material : m_LightmapResources)
        material->SetCumulModulateLightmapTex(texture);
    if (m_RenderMethod)
        m_RenderMethod->SetLightmapRenderTarget(texture);
}

// --- Drawing.

void TextureBoxRenderer::SetTextureBoxBlendMode(TextureBox* box, uint32_t layer)
{
    // Covers the nodes of the root layer as well as the box's own node, as both are drawn into the
    // same image.
    auto apply = [box, layer](orvo::_OUTPUTBLENDARG src, orvo::_OUTPUTBLENDARG dst) {
        BlendVisitor visitor(src, dst);
        Node::RootLayerAccept(layer, Node::LAYER_NODE_TEXTURE_BOX, &visitor);
        if (nevra::Node* node = box->GetNode())
            node->Accept(&visitor);
    };
    // The old mode goes back to ordinary alpha blending, once, and only if the other blend had
    // been applied.
    if (m_OldMaskBlendMode) {
        if (m_BlendApplied) {
            apply(orvo::OUTPUTBLENDARG_SRCALPHA, orvo::OUTPUTBLENDARG_INVSRCALPHA);
            m_BlendApplied = false;
        }
    } else if (m_LayerStateChanged || !m_BlendApplied) {
        // ONE and ZERO write the source unblended, alpha included. A source of 0.6 with alpha 0.5
        // over 0.2 stores 0.6, where alpha blending would give 0.3 + 0.1 = 0.4. The flags spare
        // the walk over the nodes on later frames until the layer's state changes.
        apply(orvo::OUTPUTBLENDARG_ONE, orvo::OUTPUTBLENDARG_ZERO);
        m_LayerStateChanged = false;
        m_BlendApplied = true;
    }
}

void TextureBoxRenderer::RenderTextureBoxHelper(TextureBox* box, uint32_t layer, nevra::Node* cameraNode,
                                                nevra::NodeVisitorRender& visitor)
{
    UpdateLightmapProjectionMatrices(cameraNode);
    if (m_CurrentEffect) {
        ScratchRequester& scratch = m_ScratchRequester;
        // Looked up anew for each draw, since a request can be held before its texture exists.
        // Slots past the effect's count are null.
        for (uint32_t i = 0; i < kMaxEffectBuffers; ++i)
            scratch.m_EffectTextures[i] = i < scratch.m_EffectBufferCount ? TextureOf(scratch.m_EffectRequests[i])
                                                                          : nullptr;
        // The effect takes over the whole drawing of the layer, box included, so the plain path
        // below is skipped. `box` may be null here.
        m_CurrentEffect->Render(box, layer, scratch.m_EffectTextures.data(), scratch.m_EffectBufferCount, cameraNode,
                                visitor);
        return;
    }
    NoDepthStep noDepth;
    visitor.SetCamera(cameraNode);
    Node::RootLayerAccept(layer, Node::LAYER_NODE_TEXTURE_BOX, &visitor);
    if (box)
        box->Render(cameraNode);
    FlushCamera(visitor);
}

void TextureBoxRenderer::RenderTextureBox(uint32_t layer, nevra::Node* cameraNode, nevra::NodeVisitorRender& visitor)
{
    // May be null: the layer's nodes are then drawn without a panorama.
    TextureBox* box = GetTextureBox(Node::LAYER_NODE_TEXTURE_BOX, layer);
    // Set before any drawing and taken back at the end, so neither the materials nor the render
    // method keep the scratch texture after this call.
    if (HoldsLightmapBuffer())
        SetLightmapRenderTarget(GetLightmapBuffer());

    orvo::Device* device = orvo::Device::GetCurrentDevice();
    orvo::Texture* color = GetColorBuffer();
    // A buffer the manager has not served yet (it serves them as the frame
    // starts) cannot be drawn into: the layer goes straight to the target.
    if (device && color && m_CopyQuad) {
        {
            // The scope ends before the copy below: the colour image must no longer be the render
            // target when the quad reads it as a texture.
            SavedRenderTargets saved(*device);
            // The depth buffer in use stays bound, and the clear that follows touches colour only,
            // so its contents survive.
            device->SetRenderTarget(color, saved.GetDepth());
            {
                SavedClearColor clearColor(*device);
                // Transparent black: pixels the layer does not cover keep alpha 0 in the image.
                device->SetClearColor(0.0f, 0.0f, 0.0f, 0.0f);
                device->Clear(orvo::Device::COLOR_BUFFER);
            }
            if (box)
                SetTextureBoxBlendMode(box, layer);
            RenderTextureBoxHelper(box, layer, ImageCamera(cameraNode), visitor);
        }
        SetEffectTexture(m_CopyEffect.Get(), 0, color);
        {
            NoDepthStep noDepth;
            // The copy goes through the caller's camera, not the image camera, because it lands on
            // the caller's target.
            DrawQuad(m_CopyQuad.Get(), cameraNode, visitor);
        }
        // Without a mask buffer, RenderLayerMask makes no combined picture; the materials take the
        // colour image directly and project it themselves.
        if (!HoldsMaskBuffer()) {
            for (LayerExtractResource* material : m_LayerExtractResources)
                material->SetColorTBoxRender(color);
        }
    } else {
        RenderTextureBoxHelper(box, layer, cameraNode, visitor);
    }

    if (HoldsLightmapBuffer())
        SetLightmapRenderTarget(nullptr);
}

void TextureBoxRenderer::RenderZBox(uint32_t layer, nevra::Node* cameraNode, nevra::NodeVisitorRender& visitor)
{
    TextureBox* box = GetTextureBox(Node::LAYER_NODE_ZBOX, layer);
    // Without a box nothing is drawn, not even the layer's nodes, which differs from
    // RenderTextureBox.
    if (!box)
        return;
    NoDepthStep noDepth;
    // The box comes before the layer's nodes, and the flush closes the pass while depth is still
    // off.
    box->Render(cameraNode);
    Node::RootLayerAccept(layer, Node::LAYER_NODE_ZBOX, &visitor);
    FlushCameraOf(cameraNode);
}

void TextureBoxRenderer::InitBlendMask()
{
    // Built on first need and then kept. If the effect could not be created, the next call tries
    // again.
    if (m_BlendMaskEffect)
        return;
    auto effect = NewEffect<ozm_shaderlib::EffectMultiTexture_2Texture>();
    if (!effect)
        return;
    SetEmissiveAlphaBlended(*effect, 0.0f, 1.0f, 0.0f, 0.0f);
    // Stage 0 takes the mask's alpha, stage 1 the colour image modulated by
    // it: the layer's colours where the mask lets them through.
    const orvo::_TEXTUREOP colorOps[2] = {orvo::TEXTUREOP_SELECTARG2, orvo::TEXTUREOP_SELECTARG1};
    // Only alpha is multiplied: a mask of 0.5 and an image alpha of 0.8 give 0.4, while the colour
    // passes stage 1 unchanged.
    const orvo::_TEXTUREOP alphaOps[2] = {orvo::TEXTUREOP_SELECTARG1, orvo::TEXTUREOP_MODULATE};
    for (uint32_t stage = 0; stage < 2; ++stage) {
        effect->m_uvChannel[stage].Set(0);
        effect->m_colorOp[stage].Set(colorOps[stage]);
        effect->m_alphaOp[stage].Set(alphaOps[stage]);
        effect->m_texCoordMatrix[stage].Set(oxa::Matrix44::Identity);
    }
    m_BlendMaskEffect = effect.Get();
    m_BlendMaskQuad = AfterEffectManager::GetSingletonInstance()->CreateQuad(false, true);
    if (orvo::RenderTask* task = FirstTaskOf(m_BlendMaskQuad.Get()))
        task->SetEffect(m_BlendMaskEffect.Get());
}

void TextureBoxRenderer::RenderLayerMask(uint32_t layer, nevra::Node* cameraNode)
{
    // Without a colour buffer there is no layer image for a mask to cut out.
    if (!HoldsColorBuffer())
        return;
    TextureBoxRenderMethod* method = m_RenderMethod;
    // Drawing the mask as an image takes both the buffer and a render method to direct the boxes
    // into it. Otherwise the boxes are drawn through the caller's camera, and the projecting
    // materials need matrices that match it.
    const bool maskBuffer = HoldsMaskBuffer() && method;
    nevra::Node* maskCamera = cameraNode;
    if (maskBuffer) {
        maskCamera = ImageCamera(cameraNode);
        method->SetMaskRenderTarget(GetMaskBuffer());
    } else {
        UpdateMaskProjectionMatrices(cameraNode);
    }
    {
        NoDepthStep noDepth;
        // Cleared just before the boxes are drawn, so that the answer read afterwards speaks for
        // this layer and not for an earlier one.
        if (method)
            method->ClearMasksWereRendered();
        RenderTextureBoxes(Node::LAYER_NODE_LAYER_MASK, layer, maskCamera);
        // Comes before MasksWereRendered is asked and before the mask image is read, so the boxes'
        // drawing is out by then.
        FlushCameraOf(maskCamera);
    }
    if (!maskBuffer)
        return;
    // If no box drew a mask, the buffer holds nothing for this layer and the blend is left out.
    if (method->MasksWereRendered()) {
        InitBlendMask();
        if (m_BlendMaskEffect && m_BlendMaskQuad) {
            // The stage numbers must agree with InitBlendMask: mask in stage 0, colour image in
            // stage 1.
            SetEffectTexture(m_BlendMaskEffect.Get(), 0, GetMaskBuffer());
            SetEffectTexture(m_BlendMaskEffect.Get(), 1, GetColorBuffer());
            {
                orvo::RenderState_ColorWriteMask colorWrites(kColorWritesWithoutAlpha);
                // This method is handed no visitor, so the quad gets one of its own; DrawQuad sets
                // its camera and flushes it.
                nevra::NodeVisitorRender visitor;
                DrawQuad(m_BlendMaskQuad.Get(), cameraNode, visitor);
            }
            // The effect lives on between frames, so it must let go of textures that belong to
            // shared scratch buffers.
            SetEffectTexture(m_BlendMaskEffect.Get(), 0, nullptr);
            SetEffectTexture(m_BlendMaskEffect.Get(), 1, nullptr);
        }
    }
    // Reached whether or not a mask was drawn, so the target set above is withdrawn in both cases.
    method->SetMaskRenderTarget(nullptr);
}

} // namespace tavik
