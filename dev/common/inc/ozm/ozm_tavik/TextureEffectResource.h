#pragma once

#include <ozm_tavik/Engine.h>
#include <ozm_tavik/Interpolator.h>
#include <ozm_tavik/PixelEffectResource.h>

#include <base/Matrix44.h>
#include <base/RefPtr.h>
#include <base/Vector3.h>

#include <ozm_base/Any.h>
#include <ozm_shaderlib/EffectMultiTexture.h>
#include <ozm_shaderlib/ProjectorEffects.h>

#include <cstdint>

namespace orvo {
class Texture;
}

namespace tavik {

class Video;

// A pixel effect whose effect has textured stages: each stage's texture,
// texture-coordinate matrix and coordinate mode can be set, and the
// coordinates scrolled and turned at a speed, by hand or by interpolators,
// once per engine frame. A stage index at or past the texture count is
// ignored by the setters; the getters then answer null or the identity.
class TextureEffectBaseResource : public PixelEffectResource {
public:
    static const ozm_base::Class ms_class;
    static constexpr uint32_t kMaxStages = 4;
    // The engine frame level the coordinates move at.
    static constexpr uint32_t kFrameLevel = 5;

    // How one stage's coordinates move by themselves.
    struct UvUpdateSpeed {
        using ValueSlot = Interpolator::ValueSignal::Descriptor::FunctionMember<UvUpdateSpeed>;

        UvUpdateSpeed();
        UvUpdateSpeed(const UvUpdateSpeed&) = delete;
        UvUpdateSpeed& operator=(const UvUpdateSpeed&) = delete;

        // Each stores a value of its type from an interpolator and ignores
        // any other.
        void OnScrollSpeed(Resource* sender, ozm_base::Any& value);
        void OnRotateSpeed(Resource* sender, ozm_base::Any& value);
        void OnScrollFactor(Resource* sender, ozm_base::Any& value);
        void OnRotateFactor(Resource* sender, ozm_base::Any& value);
        bool IsMoving() const;

        oxa::Vector3 m_ScrollSpeed{0.0f, 0.0f, 0.0f}; // u, v, w per second
        float m_RotateSpeed = 0.0f;                    // degrees per second
        float m_CenterU = 0.5f;
        float m_CenterV = 0.5f;
        bool m_ScrollToU = false;
        bool m_ScrollToV = false;
        float m_TargetU = 0.0f;
        float m_TargetV = 0.0f;
        float m_ScrollFactor = 1.0f;
        float m_RotateFactor = 1.0f;
        ValueSlot m_ScrollSpeedSlot;
        ValueSlot m_RotateSpeedSlot;
        ValueSlot m_ScrollFactorSlot;
        ValueSlot m_RotateFactorSlot;
    };

    TextureEffectBaseResource(const char* name, orvo::Effect* effect);
    ~TextureEffectBaseResource() override;

    const ozm_base::Class* GetType() const override { return &ms_class; }
    static const ozm_base::Class* GetStaticType() { return &ms_class; }

    // The base's pause, then the coordinates stop moving.
    void ResPause() override;
    // The base's resume, then the coordinates move again where they should.
    void ResResume() override;

    virtual orvo::Texture* GetTexture(uint32_t index) const = 0;
    virtual void SetTexture(uint32_t index, orvo::Texture* texture) = 0;
    virtual void GetTexCoordMatrix(uint32_t index, oxa::Matrix44& matrix) const = 0;
    virtual void SetTexCoordMatrix(uint32_t index, const oxa::Matrix44& matrix) = 0;
    virtual uint32_t GetNumberOfTextures() const = 0;
    virtual void SetTexCoordMode(uint32_t index, uint32_t mode) = 0;

    // The video's texture, once it has one, becomes stage `index`'s.
    void SetVideo(uint32_t index, Video* video);
    // Each applied after the stage's current coordinate matrix.
    void UVTranslate(uint32_t index, float du, float dv);
    void UVScale(uint32_t index, float su, float sv);
    // A turn by `degrees` about (cu, cv).
    void UVRotate(uint32_t index, float degrees, float cu, float cv);
    void UVReset(uint32_t index);

    // A fixed speed replaces the interpolator driving it; an interpolator
    // (null: none) drives it from its next value on.
    void SetUVScrollSpeed(uint32_t index, const oxa::Vector3& speed);
    void SetUVScrollSpeed(uint32_t index, Interpolator* interpolator);
    void SetUVRotateSpeed(uint32_t index, float degreesPerSecond, float cu, float cv);
    void SetUVRotateSpeed(uint32_t index, Interpolator* interpolator, float cu, float cv);
    // The factors the speeds are multiplied by, from an interpolator (null:
    // none; the factor keeps its last value).
    void ModulateUVScrollSpeed(uint32_t index, Interpolator* interpolator);
    void ModulateUVRotateSpeed(uint32_t index, Interpolator* interpolator);
    // Scrolls the chosen axes to their targets in `durationMs` and stops
    // there exactly; an axis not chosen keeps its speed, and so does w.
    void ScrollUvTo(uint32_t index, bool u, bool v, float targetU, float targetV, uint32_t durationMs);

    const UvUpdateSpeed* GetUvUpdateSpeed(uint32_t index) const;
    // Whether the per-frame update runs.
    bool IsMovingEachFrame() const { return m_FrameSlot.IsEnabled(); }

private:
    using FrameSlot = Engine::DoFrameSignalType::Descriptor::FunctionMember<TextureEffectBaseResource>;

    bool IsStage(uint32_t index) const { return index < GetNumberOfTextures() && index < kMaxStages; }
    // Applies `transform` after stage `index`'s matrix.
    void ApplyAfter(uint32_t index, const oxa::Matrix44& transform);
    void UpdateFrameConnection();
    void OnEngineDoFrame(uint32_t elapsedMs, uint32_t frame);

    UvUpdateSpeed m_Speeds[kMaxStages];
    FrameSlot m_FrameSlot;
    // Between ResPause and ResResume: nothing moves.
    bool m_Paused = false;
};

// The texture resource over one effect class (`Traits::EffectType`) of
// `Traits::kStages` stages, each with its texture, coordinate matrix
// (`Traits::Matrix`) and coordinate mode.
template <class Traits>
class TextureEffectResource : public TextureEffectBaseResource {
public:
    using EffectType = typename Traits::EffectType;
    static constexpr uint32_t kStages = Traits::kStages;
    static const ozm_base::Class ms_class;

    TextureEffectResource(const char* name, EffectType* effect)
        : TextureEffectBaseResource(name, effect), m_TypedEffect(effect)
    {
    }

    const ozm_base::Class* GetType() const override { return &ms_class; }
    static const ozm_base::Class* GetStaticType() { return &ms_class; }

    // Only an effect of the class is kept as the typed one; the base holds
    // whatever it is given.
    void SetEffect(orvo::Effect* effect) override;

    orvo::Texture* GetTexture(uint32_t index) const override;
    void SetTexture(uint32_t index, orvo::Texture* texture) override;
    void GetTexCoordMatrix(uint32_t index, oxa::Matrix44& matrix) const override;
    void SetTexCoordMatrix(uint32_t index, const oxa::Matrix44& matrix) override;
    uint32_t GetNumberOfTextures() const override { return kStages; }
    void SetTexCoordMode(uint32_t index, uint32_t mode) override;

private:
    EffectType* Typed(uint32_t index) const { return index < kStages ? m_TypedEffect : nullptr; }

    EffectType* m_TypedEffect; // held through the base
};

// The stages of the game's multi-texture effects and of its projector.
template <class E>
struct MultiTextureStages {
    using EffectType = E;
    static constexpr uint32_t kStages = E::kStageCount;
    static orvo::F32_4x4& Matrix(E& effect, uint32_t stage) { return effect.m_texCoordMatrix[stage]; }
};
struct ProjectorStages {
    using EffectType = ozm_shaderlib::EffectProjector;
    static constexpr uint32_t kStages = 2;
    static orvo::F32_4x4& Matrix(EffectType& effect, uint32_t stage) { return effect.m_projection[stage]; }
};

using TextureEffectResource_1Tex = TextureEffectResource<MultiTextureStages<ozm_shaderlib::EffectMultiTexture_1Texture>>;
using TextureEffectResource_2Tex = TextureEffectResource<MultiTextureStages<ozm_shaderlib::EffectMultiTexture_2Texture>>;
using TextureEffectResource_3Tex = TextureEffectResource<MultiTextureStages<ozm_shaderlib::EffectMultiTexture_3Texture>>;
using TextureEffectResource_4Tex = TextureEffectResource<MultiTextureStages<ozm_shaderlib::EffectMultiTexture_4Texture>>;
using ProjectorEffectResource = TextureEffectResource<ProjectorStages>;

template <> const ozm_base::Class TextureEffectResource_1Tex::ms_class;
template <> const ozm_base::Class TextureEffectResource_2Tex::ms_class;
template <> const ozm_base::Class TextureEffectResource_3Tex::ms_class;
template <> const ozm_base::Class TextureEffectResource_4Tex::ms_class;
template <> const ozm_base::Class ProjectorEffectResource::ms_class;

extern template class TextureEffectResource<MultiTextureStages<ozm_shaderlib::EffectMultiTexture_1Texture>>;
extern template class TextureEffectResource<MultiTextureStages<ozm_shaderlib::EffectMultiTexture_2Texture>>;
extern template class TextureEffectResource<MultiTextureStages<ozm_shaderlib::EffectMultiTexture_3Texture>>;
extern template class TextureEffectResource<MultiTextureStages<ozm_shaderlib::EffectMultiTexture_4Texture>>;
extern template class TextureEffectResource<ProjectorStages>;

} // namespace tavik
