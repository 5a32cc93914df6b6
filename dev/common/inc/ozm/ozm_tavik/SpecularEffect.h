#pragma once

#include <ozm_tavik/TextureBoxRenderEffect.h>

#include <base/RefPtr.h>
#include <base/Vector3.h>

namespace orvo {
class Effect;
} // namespace orvo

namespace tavik {

class LightsetResource;
class Video;

// Specular light on the texture boxes: the layer's geometry is drawn lit on
// into scratch 0, then lit off on the target, and the lit picture laid over
// it through a mask texture (or a video's texture). The box itself is not
// drawn by this effect.
class SpecularEffect : public TextureBoxRenderEffect {
public:
    SpecularEffect();
    ~SpecularEffect() override;

    const char* Name() const override { return "SpecularEffect"; }
    void Init() override;
    void DeInit() override;
    uint32_t GetNbrOfScratchBuffers() const override;
    void GetScratchBuffersSizes(float (&sizes)[kMaxScratchBuffers]) const override;
    void Render(TextureBox* box, uint32_t layer, orvo::Texture* const* textures, uint32_t textureCount,
                nevra::Node* cameraNode, nevra::NodeVisitorRender& visitor) override;

    // The lightset is not owned.
    void SetLightset(LightsetResource* lightset) { m_Lightset = lightset; }
    void SetIntensityOn(const oxa::Vector3& intensity) { m_IntensityOn = intensity; }
    void SetIntensityOff(const oxa::Vector3& intensity) { m_IntensityOff = intensity; }
    void SetMaskTexture(orvo::Texture* texture);
    // The video's texture becomes the mask; null keeps none.
    void SetMaskVideo(Video* video);

    orvo::Texture* GetMaskTexture() const { return m_Mask.Get(); }
    orvo::Effect* GetBlendEffect() const { return m_BlendEffect.Get(); }

private:
    oxa::RefPtr<orvo::Texture> m_Mask;
    LightsetResource* m_Lightset = nullptr;
    oxa::Vector3 m_IntensityOn{1.0f, 1.0f, 1.0f};
    oxa::Vector3 m_IntensityOff{0.0f, 0.0f, 0.0f};
    oxa::RefPtr<nevra::Node> m_BlendQuad;
    oxa::RefPtr<orvo::Effect> m_BlendEffect;
};

} // namespace tavik
