#pragma once

#include <ozm_tavik/TextureBoxRenderEffect.h>

#include <base/Color.h>
#include <base/ColorPacked.h>
#include <base/Matrix44.h>
#include <base/RefPtr.h>
#include <base/Signal.h>
#include <base/Vector3.h>

#include <array>
#include <cstdint>
#include <set>

namespace orvo {
class Effect;
} // namespace orvo

namespace tavik {

class GeometryResource;
class LightsetResource;
class Resource;
class ShadowMaterialResource;

// Shadows of one geometry, the caster, on the texture boxes. The caster's
// depth is drawn into a mask, blurred twice, and then either handed to the
// shadow materials of the scenery (techniques 0 and 1, which project it) or
// used to blend a lit over an unlit picture of the box (technique 2).
// Shadow materials register with it while they are visible; it owns the
// technique they build their effects for and the constant colours of the
// shadow passes, which their effect parameters read in place (so the
// colours stay where they are for the effect's life).
class ShadowEffect : public TextureBoxRenderEffect {
public:
    // 0 and 1 draw through the shadow materials with a projected mask (1
    // also with a projected light map); 2 blends a lit and an unlit picture
    // through the blurred mask; 4 sets up a variant that is not projected
    // and draws only the mask.
    enum eTechniqueType : uint32_t {
        TECHNIQUE_PROJECTED_MASK = 0,
        TECHNIQUE_PROJECTED_LIGHTMAP = 1,
        TECHNIQUE_BLEND = 2,
        TECHNIQUE_NOT_PROJECTED = 4,
    };
    // The technique of materials drawn without a shadow effect.
    static constexpr uint32_t kDefaultTechnique = TECHNIQUE_BLEND;
    static constexpr uint32_t kBlurPasses = 2;

    ShadowEffect();
    ~ShadowEffect() override;

    const char* Name() const override { return "ShadowEffect"; }
    void Init() override;
    void DeInit() override;
    uint32_t GetNbrOfScratchBuffers() const override;
    void GetScratchBuffersSizes(float (&sizes)[kMaxScratchBuffers]) const override;
    void Render(TextureBox* box, uint32_t layer, orvo::Texture* const* textures, uint32_t textureCount,
                nevra::Node* cameraNode, nevra::NodeVisitorRender& visitor) override;

    // The caster is forgotten when it is destroyed; it leaves its layer for
    // the effect's own drawing.
    void SetGeometry(GeometryResource* caster);
    // The previous lightset gets its intensity back; this one's is saved.
    void SetLightset(LightsetResource* lightset);
    GeometryResource* GetGeometry() const { return m_Caster; }
    LightsetResource* GetLightset() const { return m_Lightset; }

    void SetIntensityOn(const oxa::Vector3& intensity);
    void SetIntensityOff(const oxa::Vector3& intensity);
    void GetIntensityOn(oxa::Vector3& intensity) const { intensity = m_IntensityOn; }
    void GetIntensityOff(oxa::Vector3& intensity) const { intensity = m_IntensityOff; }
    // 1 - off per channel, alpha 1.
    const oxa::Color& GetCstOff() const { return m_CstOff; }
    const oxa::ColorPacked& GetCstDiff() const { return m_CstDiff; }
    const oxa::ColorPacked& GetCstBlur() const { return m_CstBlur; }
    // The off constant and its packed form, where effect parameters read
    // them in place.
    oxa::Color* GetConstantColor() { return &m_CstOff; }
    oxa::ColorPacked* GetConstantColorPacked() { return &m_CstOffPacked; }

    // Refused when the technique is not 2 and no material is registered, or
    // when it is below the preferred one (the hardware cannot do it).
    void SetTechnique(uint32_t technique);
    uint32_t GetCurrentTechnique() const { return m_CurrentTechnique; }
    uint32_t GetTechnique() const { return m_CurrentTechnique; }
    // The requested technique: the preferred one until another is accepted.
    uint32_t GetPreferedTechnique() const { return m_RequestedTechnique; }
    // What the device's capabilities allow best.
    static uint32_t PreferredTechnique();

    void SetMaxNbBlurStages(int32_t stages);
    // Kept for the logic that sets it; the mask buffers follow the screen.
    void SetDownscaleCount(uint32_t count) { m_DownscaleCount = count; }
    uint32_t GetDownscaleCount() const { return m_DownscaleCount; }
    void SetDebugMode(bool debug);
    bool IsDebugMode() const { return m_Debug; }

    // Registering twice keeps one entry; unregistering an unknown material
    // changes nothing.
    void RegisterMaterial(ShadowMaterialResource* material);
    void UnregisterMaterial(ShadowMaterialResource* material);
    bool IsRegistered(const ShadowMaterialResource* material) const;
    size_t GetMaterialCount() const { return m_Materials.size(); }

    bool IsInitialized() const { return m_Initialized; }
    const oxa::Matrix44& GetProjection() const { return m_Projection; }
    orvo::Texture* GetCurrentMask() const { return m_CurrentMask; }
    orvo::Texture* GetCurrentLightmap() const { return m_CurrentLightmap; }
    orvo::Effect* GetBlendEffect() const { return m_BlendEffect.Get(); }
    orvo::Effect* GetSecondEffect() const { return m_SecondEffect.Get(); }
    orvo::Effect* GetBlurEffect(uint32_t index) const
    {
        return index < kBlurPasses ? m_BlurEffects[index].Get() : nullptr;
    }
    nevra::Node* GetTechnique4Camera() const { return m_Technique4Camera.Get(); }

private:
    using DeleteSlot = oxa::DescArg1<void, Resource*>::FunctionMember<ShadowEffect>;
    using FrustumCache = std::array<float, 8>;

    void OnCasterDeleted(Resource* caster);
    void OnLightsetDeleted(Resource* lightset);
    void UpdateConstants();
    void RestoreLightsetIntensity();
    void SetLightsetIntensity(const oxa::Vector3& intensity);
    // The mask from scratch `base` on; null when the buffers are missing.
    orvo::Texture* RenderMask(orvo::Texture* const* textures, uint32_t textureCount, uint32_t base,
                              nevra::Node* cameraNode);
    void SetBlurMatrices(uint32_t blur, orvo::Texture* source);
    void UpdateProjection(nevra::Node* cameraNode);
    void RecreateMaterialEffects(bool plain);

    GeometryResource* m_Caster = nullptr;
    LightsetResource* m_Lightset = nullptr;
    DeleteSlot m_CasterSlot;
    DeleteSlot m_LightsetSlot;
    oxa::Vector3 m_IntensityOn{1.0f, 1.0f, 1.0f};
    oxa::Vector3 m_IntensityOff{0.0f, 0.0f, 0.0f};
    uint32_t m_BlurPasses = kBlurPasses;
    uint32_t m_DownscaleCount = 0;
    bool m_Debug = false;
    oxa::RefPtr<nevra::Node> m_BlendQuad;
    oxa::RefPtr<orvo::Effect> m_BlendEffect;
    oxa::RefPtr<nevra::Node> m_SecondQuad;
    oxa::RefPtr<orvo::Effect> m_SecondEffect;
    oxa::ColorPacked m_CstDiff{0xFFFFFFFFu};
    oxa::Color m_CstOff{1.0f, 1.0f, 1.0f, 1.0f};
    oxa::ColorPacked m_CstBlur{0xFFFFFF54u};
    oxa::ColorPacked m_CstOffPacked{0xFFFFFFFFu};
    uint32_t m_CurrentTechnique;
    uint32_t m_RequestedTechnique;
    std::set<ShadowMaterialResource*> m_Materials;
    FrustumCache m_FrustumCache{};
    oxa::Matrix44 m_Projection = oxa::Matrix44::Zero;
    orvo::Texture* m_CurrentMask = nullptr;
    orvo::Texture* m_CurrentLightmap = nullptr;
    oxa::Vector3 m_SavedIntensity{1.0f, 1.0f, 1.0f};
    bool m_Initialized = false;
    oxa::RefPtr<nevra::Node> m_Technique4Camera;
    std::array<oxa::RefPtr<nevra::Node>, kBlurPasses> m_BlurQuads;
    std::array<oxa::RefPtr<orvo::Effect>, kBlurPasses> m_BlurEffects;
    std::array<uint16_t, kBlurPasses> m_BlurWidths{};
    std::array<uint16_t, kBlurPasses> m_BlurHeights{};
};

} // namespace tavik
