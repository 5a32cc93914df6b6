#pragma once

#include <base/Matrix44.h>
#include <base/RefPtr.h>

#include <cstdint>

namespace nevra {
class Node;
class NodeVisitorRender;
} // namespace nevra

namespace orvo {
class Device;
class Effect;
class Texture;
} // namespace orvo

namespace tavik {

class TextureBox;

// The drawing steps the texture-box effects share.
namespace boxeffect {

// Clip coordinates to projective texture coordinates, y downwards.
inline constexpr oxa::Matrix44 kProjectionBias{0.5f, 0.0f, 0.0f, 0.5f, 0.0f, -0.5f, 0.0f, 0.5f,
                                               0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 1.0f};

// A blend-with-mask effect: a colour texture laid over the target through
// the alpha of a mask texture.
oxa::RefPtr<orvo::Effect> MakeBlendWithMaskEffect();
// Render target `target` with `depth`, its colour cleared to the colour
// given; the device's clear colour is left as it was.
void TargetAndClearColor(orvo::Device& device, orvo::Texture* target, orvo::Texture* depth, float red, float green,
                         float blue, float alpha);
// The layer's type-1 root nodes and `box` (when given) through `cameraNode`,
// without depth and with the pixel-aspect correction on, then flushed.
void DrawTextureBox(TextureBox* box, uint32_t layer, nevra::Node* cameraNode, nevra::NodeVisitorRender& visitor);
// The blend quad over the current target, colour only (the target keeps its
// alpha), with `color` through `mask`.
void BlendThroughMask(nevra::Node* quad, orvo::Effect* blend, orvo::Texture* color, orvo::Texture* mask,
                      nevra::Node* cameraNode);

} // namespace boxeffect
} // namespace tavik
