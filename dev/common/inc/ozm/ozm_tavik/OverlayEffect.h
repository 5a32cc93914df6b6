#pragma once

#include <ozm_tavik/AfterEffect.h>
#include <ozm_tavik/AfterEffectView.h>

#include <base/RefPtr.h>

#include <nevra/Node.h>
#include <orvo_shaderlib/Effect_1Tex_Modulate.h>

namespace tavik {

class GeometryResource;

// Draws a geometry over the picture, multiplying what lies under it, and
// mixes the picture back in by the destination alpha.
class OverlayEffect : public AfterEffect {
public:
    OverlayEffect() = default;
    // A still enabled effect runs its DeInit first.
    ~OverlayEffect() override;

    const char* Name() const override { return "OverlayEffect"; }
    void Init() override;
    void DeInit() override;
    void Render(orvo::Texture* bufferIn, orvo::Texture* bufferOut, nevra::Node* camera) override;

    // A different geometry's first pixel effect takes the opacity as its
    // alpha and blends destination × source + source × destination.
    void SetOverlayGeometry(GeometryResource* geometry);
    void SetOpacity(float opacity);
    float GetOpacity() const { return m_Opacity; }
    // Moves the geometry by `distance` along its parent's z axis.
    void Translate(float distance);

private:
    GeometryResource* m_Geometry = nullptr;
    AfterEffectView m_View;
    oxa::RefPtr<nevra::Node> m_CopyQuad;
    oxa::RefPtr<orvo_shader::Effect_1Tex_Modulate> m_CopyEffect;
    float m_Opacity = 0.3f;
};

} // namespace tavik
