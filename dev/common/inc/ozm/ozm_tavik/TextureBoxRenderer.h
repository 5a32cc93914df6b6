#pragma once

#include <ozm_tavik/AfterEffectManager.h>
#include <ozm_tavik/MaterialResource.h>
#include <ozm_tavik/ScratchBufferRequester.h>
#include <ozm_tavik/TextureBoxRenderEffect.h>
#include <ozm_tavik/TextureBoxRenderMethod.h>

#include <base/Matrix44.h>
#include <base/RefPtr.h>

#include <array>
#include <cstdint>
#include <memory>
#include <set>
#include <vector>

namespace orvo {
class Effect;
class Texture;
} // namespace orvo

namespace nevra {
class Node;
class NodeVisitorRender;
} // namespace nevra

namespace tavik {

class LayerExtractResource;
class LightmapModAddResource;
class ProjectorEffect;
class ShadowEffect;
class SpecularEffect;
class TextureBox;

// Draws, per root layer, the layer's texture box, its z-box and its layer
// mask. It keeps the active texture boxes (registration order), the visible
// layer-extract and light-map materials that need the box's colour image,
// the mask image or the light-map image, and the box effects (shadow,
// projector, specular) of which at most one is current.
//
// The images are scratch buffers of the after-effect manager, held exactly
// while someone needs them: the colour buffer while an effect is set or a
// layer-extract or light-map material is registered, the mask buffer while
// a non-projecting layer-extract material is, the light-map buffer while a
// light-map material is, the effect buffers while their effect is current.
// With a colour buffer, the layer's box is drawn into it and then copied to
// the screen; without, straight into the current target.
//
// The render module owns one and installs it while it runs (Set): boxes
// register with the installed renderer, and materials with it as their
// TextureBoxMaterialRegistry. Main thread only.
class TextureBoxRenderer : public TextureBoxMaterialRegistry {
public:
    enum eTextureBoxEffectType : uint32_t {
        EFFECT_NONE = 0,
        EFFECT_SHADOW = 1,
        EFFECT_PROJECTOR = 2,
        EFFECT_SPECULAR = 3,
    };
    static constexpr uint32_t kMaxEffectBuffers = TextureBoxRenderEffect::kMaxScratchBuffers;

    // The renderer's claim on the after-effect manager's scratch buffers.
    class ScratchRequester : public ScratchBufferRequester {
    public:
        const char* Name() const override { return "TextureBoxRenderer::ScratchRequester"; }

        AfterEffectManager::Request* m_ColorRequest = nullptr;
        AfterEffectManager::Request* m_LightmapRequest = nullptr;
        AfterEffectManager::Request* m_MaskRequest = nullptr;
        std::array<AfterEffectManager::Request*, kMaxEffectBuffers> m_EffectRequests{};
        std::array<orvo::Texture*, kMaxEffectBuffers> m_EffectTextures{};
        uint32_t m_EffectBufferCount = 0;
    };

    TextureBoxRenderer();
    TextureBoxRenderer(const TextureBoxRenderer&) = delete;
    TextureBoxRenderer& operator=(const TextureBoxRenderer&) = delete;
    // Shuts down what is still started.
    ~TextureBoxRenderer() override;

    // The copy effect and quad, and the three box effects.
    void Init();
    // No current effect; every effect, quad and held buffer let go.
    void Shutdown();

    // 0 none, 1 shadow, 2 projector, 3 specular; any other value leaves no
    // current effect. Takes the effect's scratch buffers and the colour
    // buffer, and gives back those of the effect it replaces.
    void SetEffect(uint32_t type);
    uint32_t GetEffectType() const { return m_EffectType; }
    TextureBoxRenderEffect* GetCurrentEffect() const { return m_CurrentEffect; }

    // On: layers blend over what lies behind (SRCALPHA, INVSRCALPHA); off:
    // the boxes' colour effects replace it (ONE, ZERO), set again after any
    // box changes its state.
    void SetOldMaskBlendMode(bool on) { m_OldMaskBlendMode = on; }
    bool GetOldMaskBlendMode() const { return m_OldMaskBlendMode; }
    void NotifyNewLayerState() { m_LayerStateChanged = true; }
    bool HasLayerStateChanged() const { return m_LayerStateChanged; }

    // Appends (no duplicate check).
    void RegisterTextureBox(TextureBox* box) { m_TextureBoxes.push_back(box); }
    // Removes every occurrence; nothing for a box that is not registered.
    void UnRegisterTextureBox(TextureBox* box);
    // The first registered box of that layer node type and layer index that
    // is not paused, or null.
    TextureBox* GetTextureBox(uint32_t layerNodeType, uint32_t layer) const;
    bool HasTextureBoxToRender(uint32_t layerNodeType, uint32_t layer) const
    {
        return GetTextureBox(layerNodeType, layer) != nullptr;
    }
    const std::vector<TextureBox*>& GetTextureBoxes() const { return m_TextureBoxes; }

    // TextureBoxMaterialRegistry. Unregistering a material that is not
    // registered changes nothing.
    void RegisterLayerExtractResource(LayerExtractResource* material) override;
    void UnRegisterLayerExtractResource(LayerExtractResource* material) override;
    void RegisterLighmapModAddNoRenderToTexResource(LightmapModAddResource* material) override;
    void UnRegisterLighmapModAddNoRenderToTexResource(LightmapModAddResource* material) override;
    ShadowEffect* GetShadowEffect() override { return m_ShadowEffect.get(); }
    ProjectorEffect* GetProjectorEffect() const { return m_ProjectorEffect.get(); }
    SpecularEffect* GetSpecularEffect() const { return m_SpecularEffect.get(); }
    const std::set<LayerExtractResource*>& GetLayerExtractResources() const { return m_LayerExtractResources; }
    const std::set<LightmapModAddResource*>& GetLightmapResources() const { return m_LightmapResources; }

    // The layer's texture box with the layer's type-1 nodes, through the
    // colour buffer when one is held.
    void RenderTextureBox(uint32_t layer, nevra::Node* cameraNode, nevra::NodeVisitorRender& visitor);
    // The layer's z-box with the layer's type-14 nodes, without depth.
    void RenderZBox(uint32_t layer, nevra::Node* cameraNode, nevra::NodeVisitorRender& visitor);
    // The layer's mask boxes, then the mask blended into the colour buffer;
    // only while a colour buffer is held.
    void RenderLayerMask(uint32_t layer, nevra::Node* cameraNode);

    // The render method slice tasks are given; null while there is none.
    TextureBoxRenderMethod* GetRenderMethod() const { return m_RenderMethod; }
    void SetRenderMethod(TextureBoxRenderMethod* method) { m_RenderMethod = method; }

    // The held buffers' textures; null for a buffer not held or not served
    // yet.
    orvo::Texture* GetColorBuffer() const;
    orvo::Texture* GetLightmapBuffer() const;
    orvo::Texture* GetMaskBuffer() const;
    bool HoldsColorBuffer() const { return m_ScratchRequester.m_ColorRequest != nullptr; }
    bool HoldsLightmapBuffer() const { return m_ScratchRequester.m_LightmapRequest != nullptr; }
    bool HoldsMaskBuffer() const { return m_ScratchRequester.m_MaskRequest != nullptr; }
    uint32_t GetEffectBufferCount() const { return m_ScratchRequester.m_EffectBufferCount; }
    bool HoldsEffectBuffer(uint32_t index) const
    {
        return index < kMaxEffectBuffers && m_ScratchRequester.m_EffectRequests[index] != nullptr;
    }
    const ScratchRequester& GetScratchRequester() const { return m_ScratchRequester; }

    // The projections last given to the materials.
    const oxa::Matrix44& GetMaskProjection() const { return m_MaskProjection; }
    const oxa::Matrix44& GetLightmapProjection() const { return m_LightmapProjection; }
    orvo::Effect* GetCopyEffect() const { return m_CopyEffect.Get(); }
    orvo::Effect* GetBlendMaskEffect() const { return m_BlendMaskEffect.Get(); }

    // The installed renderer, or null. Installing one also makes it the
    // materials' registry; installing null clears both.
    static TextureBoxRenderer* Get() { return ms_Instance; }
    static void Set(TextureBoxRenderer* renderer);

private:
    using FrustumCache = std::array<float, 8>;
    class BlendVisitor;

    void RenderTextureBoxes(uint32_t layerNodeType, uint32_t layer, nevra::Node* cameraNode);
    void RenderTextureBoxHelper(TextureBox* box, uint32_t layer, nevra::Node* cameraNode,
                                nevra::NodeVisitorRender& visitor);
    void SetTextureBoxBlendMode(TextureBox* box, uint32_t layer);
    void SetLightmapRenderTarget(orvo::Texture* texture);
    void UpdateMaskProjectionMatrices(nevra::Node* cameraNode);
    void UpdateLightmapProjectionMatrices(nevra::Node* cameraNode);
    void InitBlendMask();

    // Takes a buffer of the screen's size times `scale` when `request` holds
    // none; gives it back when it holds one.
    void AllocBuffer(AfterEffectManager::Request*& request, float scale);
    void ReleaseBuffer(AfterEffectManager::Request*& request);
    void ReleaseColorBufferWhenUnused();
    orvo::Texture* TextureOf(const AfterEffectManager::Request* request) const;

    uint32_t m_EffectType = EFFECT_NONE;
    std::unique_ptr<ShadowEffect> m_ShadowEffect;
    std::unique_ptr<SpecularEffect> m_SpecularEffect;
    std::unique_ptr<ProjectorEffect> m_ProjectorEffect;
    TextureBoxRenderEffect* m_CurrentEffect = nullptr;
    ScratchRequester m_ScratchRequester;
    std::set<LayerExtractResource*> m_LayerExtractResources;
    std::set<LightmapModAddResource*> m_LightmapResources;
    oxa::RefPtr<orvo::Effect> m_CopyEffect;
    oxa::RefPtr<nevra::Node> m_CopyQuad;
    oxa::RefPtr<orvo::Effect> m_BlendMaskEffect;
    oxa::RefPtr<nevra::Node> m_BlendMaskQuad;
    FrustumCache m_LightmapFrustum{};
    oxa::Matrix44 m_LightmapProjection = oxa::Matrix44::Identity;
    FrustumCache m_MaskFrustum{};
    oxa::Matrix44 m_MaskProjection = oxa::Matrix44::Identity;
    bool m_OldMaskBlendMode = true;
    bool m_LayerStateChanged = false;
    bool m_BlendApplied = false;
    std::vector<TextureBox*> m_TextureBoxes;
    TextureBoxRenderMethod* m_RenderMethod = nullptr;

    static inline TextureBoxRenderer* ms_Instance = nullptr;
};

} // namespace tavik
