#pragma once

#include <ozm_tavik/AfterEffectManager.h>
#include <ozm_tavik/CursorManager.h>
#include <ozm_tavik/DepthOfFieldShaders.h>

#include <base/RefPtr.h>
#include <base/Vector2.h>

#include <nevra/Node.h>

#include <orvo_shaderlib/Effect_1Tex_Modulate.h>

#include <cstdint>

namespace orvo {
class Texture;
}

namespace tavik {

class AfterEffect;

// The depth of field's passes. Each renderer owns one full-screen quad and
// the effect it draws with; every pass makes its target the render target
// and draws the quad through the camera it is given with depth testing off.

// Blurs a picture once, twice or three times through two scratch buffers
// of its own.
class BlurRenderer {
public:
    void Initialize(AfterEffect* owner);
    void Uninitialize();
    // Intensity 1 to 3: as many blurs, the last into `target`; any other
    // value draws nothing.
    void Render(orvo::Texture* target, orvo::Texture* source, nevra::Node* camera, uint32_t intensity);
    EffectBlur* GetEffect() const { return m_Effect.Get(); }

private:
    void Blur(orvo::Texture* target, orvo::Texture* source, nevra::Node* camera);

    oxa::RefPtr<EffectBlur> m_Effect;
    oxa::RefPtr<nevra::Node> m_Quad;
    AfterEffect* m_Owner = nullptr;
    AfterEffectManager::Request* m_First = nullptr;
    AfterEffectManager::Request* m_Second = nullptr;
};

// Fills its target with the depth-image texel under the sampling point,
// which follows the cursor unless the logic imposes one.
class ZRefRenderer {
public:
    static constexpr float kLowClamp = 0.0001f;
    static constexpr float kHighClamp = 1.0001f;

    ZRefRenderer();
    ~ZRefRenderer();
    ZRefRenderer(const ZRefRenderer&) = delete;
    ZRefRenderer& operator=(const ZRefRenderer&) = delete;

    void Initialize();
    void Uninitialize();
    void Render(orvo::Texture* target, orvo::Texture* depthImage, nevra::Node* camera);

    // The cursor's full-viewport position, taken to the wide viewport and
    // clamped to 0..1 (a little beyond the edge still counts as inside).
    void OnCursorPos(oxa::Vector2& position);
    void ModifyUVSamplingBegin(float u, float v);
    void ModifyUVSamplingEnd();
    float GetSamplingU() const { return m_U; }
    float GetSamplingV() const { return m_V; }

private:
    using PositionSlot = CCursorManager::PositionSignal::Descriptor::FunctionMember<ZRefRenderer>;

    void WriteSamplingPoint(float u, float v);

    oxa::RefPtr<orvo_shader::Effect_1Tex_Modulate> m_Effect;
    oxa::RefPtr<nevra::Node> m_Quad;
    PositionSlot m_PositionSlot;
    float m_U = 0.5f;
    float m_V = 0.5f;
    float m_SavedU = 0.5f;
    float m_SavedV = 0.5f;
};

// Fills its target with one depth in all four channels.
class ZConstRenderer {
public:
    void Initialize();
    void Uninitialize();
    void Render(orvo::Texture* target, orvo::Texture* depthImage, uint8_t depth, nevra::Node* camera);
    EffectZConst* GetEffect() const { return m_Effect.Get(); }

private:
    oxa::RefPtr<EffectZConst> m_Effect;
    oxa::RefPtr<nevra::Node> m_Quad;
};

// The focus texture: its alpha a ramp of the 256 depths, its colour the
// current focus between the two references.
class ZLerpRenderer {
public:
    void Initialize();
    void Uninitialize();
    // Writes the ramp into the target's alpha only.
    void RenderAlpha(orvo::Texture* target, nevra::Node* camera);
    // Writes t × from + (1 − t) × to into the target's colour only.
    void Render(orvo::Texture* target, orvo::Texture* from, orvo::Texture* to, float t, nevra::Node* camera);
    EffectZLerp* GetEffect() const { return m_Effect.Get(); }

private:
    oxa::RefPtr<EffectZLerp> m_Effect;
    oxa::RefPtr<nevra::Node> m_Quad;
};

// The final mix of the sharp and the blurred pictures.
class OutFocusRenderer {
public:
    void Initialize();
    void Uninitialize();
    void Render(orvo::Texture* target, orvo::Texture* sharp, orvo::Texture* blurred, orvo::Texture* depthImage,
                orvo::Texture* lookUp, nevra::Node* camera);
    void SetDebugMode(int32_t mode);
    EffectOutFocus* GetEffect() const { return m_Effect.Get(); }

private:
    oxa::RefPtr<EffectOutFocus> m_Effect;
    oxa::RefPtr<nevra::Node> m_Quad;
};

} // namespace tavik
