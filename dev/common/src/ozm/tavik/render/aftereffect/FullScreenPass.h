#pragma once

// What the full-screen passes of the after effects share: the render task of
// a quad the manager made, the drawing of a quad through a camera, the
// render module's full-viewport camera, the states every pass draws under and
// the plain settings of the materials and blends they use.

#include <nevra/Node.h>
#include <orvo/Device.h>
#include <orvo/Material.h>
#include <orvo/ParameterRenderEnum.h>
#include <orvo/RenderState.h>

#include <base/ColorPacked.h>
#include <base/RefPtr.h>

#include <orvo_shaderlib/Effect_1Tex_Modulate.h>

#include <ozm_shaderlib/PlainMaterial.h>

#include <cstdint>

namespace orvo {
class Effect;
class RenderTask;
} // namespace orvo

namespace tavik::fullscreen {

constexpr uint32_t kClearAll = orvo::Device::COLOR_BUFFER | orvo::Device::DEPTH_BUFFER | orvo::Device::STENCIL_BUFFER;

// The first render task of the quad's first level; null for anything else.
orvo::RenderTask* QuadTask(nevra::Node* quad);
// Gives the quad's task `effect`; nothing without a task.
void SetQuadEffect(nevra::Node* quad, orvo::Effect* effect);
// Refreshes the quad and draws it through `camera`, flushing the camera.
// Nothing without a quad or a camera.
void DrawQuad(nevra::Node* quad, nevra::Node* camera);
// Shows a scene node through `camera` (refreshed, drawn, flushed).
void DrawNode(nevra::Node* node, nevra::Node* camera);
// The render module's full-viewport camera node; null without the module.
nevra::Node* FullViewportCamera();
// The current device; null before there is one.
orvo::Device* CurrentDevice();
// Render target `target` (null: the back buffer), then a clear of colour,
// depth and stencil.
void TargetAndClear(orvo::Texture* target);

// Depth test and depth writes off, the alpha test passing everything: the
// states of every full-screen pass, held for one scope.
class PassStates {
public:
    PassStates() : m_DepthTest(false), m_DepthWrites(false), m_AlphaFunc(orvo::COMPAREFUNC_ALWAYS) {}
    PassStates(const PassStates&) = delete;
    PassStates& operator=(const PassStates&) = delete;

private:
    orvo::RenderState_ZEnable m_DepthTest;
    orvo::RenderState_ZWriteEnable m_DepthWrites;
    orvo::RenderState_AlphaFunc m_AlphaFunc;
};

// The four colours of a standard material as packed values (red in the high
// byte), its specular exponent and alpha: the shader library's own setter.
using ozm_shaderlib::SetMaterial;

// White emitted and diffuse, black ambient and specular (opaque), exponent 1:
// the material under which a textured quad shows its texture unchanged.
inline void SetCopyMaterial(orvo::MATERIAL& material, float alpha)
{
    SetMaterial(material, 0xFFFFFFFFu, 0x000000FFu, 0xFFFFFFFFu, 0x000000FFu, 1.0f, alpha);
}

template <class E>
void SetBlend(E& effect, orvo::_OUTPUTBLENDARG src, orvo::_OUTPUTBLENDOP op, orvo::_OUTPUTBLENDARG dst)
{
    effect.m_blendSrc.Set(src);
    effect.m_blendOp.Set(op);
    effect.m_blendDst.Set(dst);
}

// A new effect of class E (null when memory is out).
template <class E>
oxa::RefPtr<E> MakeEffect()
{
    return oxa::RefPtr<E>(static_cast<E*>(E::Create()));
}

// How a copy reads its texture. Texel for texel where the quad lays the
// texture's texels one to one onto the target's pixels (a full-screen quad
// of exact coordinates between targets of one size): point-sampled, the
// copy material's white not multiplied in (Effect_1Tex_Modulate's texel
// copy), the same pixels at about half the cost on a software rasteriser.
// Filtered anywhere else (a texture stretched, or read between texels).
enum class CopySampling { Filtered, TexelForTexel };

// A built-in one-texture effect that shows its texture unchanged (the copy
// material at `alpha`), blended src × source + dst × destination, reading
// the quad's first coordinates; null when memory is out.
oxa::RefPtr<orvo_shader::Effect_1Tex_Modulate> MakeCopyEffect(float alpha, orvo::_OUTPUTBLENDARG src,
                                                               orvo::_OUTPUTBLENDARG dst,
                                                               CopySampling sampling = CopySampling::Filtered);
void ConfigureCopyEffect(orvo_shader::Effect_1Tex_Modulate& effect, float alpha, orvo::_OUTPUTBLENDARG src,
                         orvo::_OUTPUTBLENDARG dst);

// A float colour component as a byte: clamped to 0..1, times 255, truncated.
uint8_t ColorByte(float value);

} // namespace tavik::fullscreen
