#pragma once

#include <ozm_tavik/AfterEffect.h>
#include <ozm_tavik/AfterEffectManager.h>

#include <base/RefPtr.h>

#include <nevra/Node.h>

#include <orvo_shaderlib/Effect_1Tex_Modulate.h>
#include <ozm_shaderlib/BlurEffects.h>
#include <ozm_shaderlib/EffectMultiTexture.h>


namespace tavik {

// A glow: a blurred, down-sampled copy of the picture blended over it, then
// added to it.
class HazeEffect : public AfterEffect {
public:
    HazeEffect();
    // A still enabled effect runs its DeInit first.
    ~HazeEffect() override;

    const char* Name() const override { return "HazeEffect"; }
    void Init() override;
    void DeInit() override;
    void Render(orvo::Texture* bufferIn, orvo::Texture* bufferOut, nevra::Node* camera) override;

    // Both take effect from the next frame.
    void SetOpacity(float opacity) { m_Opacity = opacity; }
    void SetAdditive(float additive) { m_Additive = additive; }
    float GetOpacity() const { return m_Opacity; }
    float GetAdditive() const { return m_Additive; }

private:
    void CreateEffects();
    void CreateGeometry();
    // The blur's three taps, one texel of `texture` apart along the diagonal.
    void SetPassMatrices(orvo::Texture* texture);

    AfterEffectManager::Request* m_Half = nullptr;
    AfterEffectManager::Request* m_Small1 = nullptr;
    AfterEffectManager::Request* m_Small2 = nullptr;
    oxa::RefPtr<nevra::Node> m_CopyQuad;
    oxa::RefPtr<ozm_shaderlib::EffectMultiTexture_1Texture> m_CopyEffect;
    // The same copy, point-sampled, for the picture laid texel for texel onto
    // the back buffer when the haze is the last effect.
    oxa::RefPtr<nevra::Node> m_PictureCopyQuad;
    oxa::RefPtr<ozm_shaderlib::EffectMultiTexture_1Texture> m_PictureCopyEffect;
    oxa::RefPtr<nevra::Node> m_BlurQuad;
    oxa::RefPtr<ozm_shaderlib::Effect_HazeBlur> m_BlurEffect;
    oxa::RefPtr<nevra::Node> m_BlendQuad;
    oxa::RefPtr<orvo_shader::Effect_1Tex_Modulate> m_BlendEffect;
    float m_Opacity = 0.3f;
    float m_Additive = 0.2f;
};

} // namespace tavik
