#pragma once

#include <ozm_aisdk/ResPtr.h>

#include <base/Matrix44.h>

#include <cstdint>

namespace orvo {
class Effect;
class Texture;
} // namespace orvo

namespace ai {

// The materials of geometries as the framework publishes them (pixel
// effects, reached by name or through GeometryGetPixelEffect). The material
// functions cast the handle to tavik::PixelEffectResource, the stage
// functions to tavik::TextureEffectBaseResource; a missing resource or one
// of another class raises the handle's error before anything changes.

// Material and blending. The blend numbers are the rendering engine's own,
// counted from 0 ("OUTPUTBLENDARG_ZERO"), unlike GeometrySetBlendMode's.
void PfxSetAlpha(ResPtr& effect, float alpha);
void PfxSetEmittedColor(ResPtr& effect, float red, float green, float blue);
void PfxSetAmbientColor(ResPtr& effect, float red, float green, float blue);
void PfxSetDiffuseColor(ResPtr& effect, float red, float green, float blue);
void PfxSetSpecularColor(ResPtr& effect, float red, float green, float blue);
void PfxSetSpecularExponent(ResPtr& effect, float exponent);
void PfxSetBlendSrc(ResPtr& effect, uint32_t factor);
void PfxSetBlendOp(ResPtr& effect, uint32_t operation);
void PfxSetBlendDst(ResPtr& effect, uint32_t factor);
orvo::Effect* PfxGetEffect(ResPtr& effect);

// Texture stages 0 to 3. A stage of 4 or more is refused with a warning:
// nothing changes, and the getters answer null or the identity. A stage the
// effect does not have is left alone by the framework in the same way,
// without a word.
void PfxSetTexture(ResPtr& effect, uint32_t stage, ResPtr& texture);
orvo::Texture* PfxGetTexture(ResPtr& effect, uint32_t stage);
// The video's picture becomes the stage's texture once the video has one.
void PfxSetVideo(ResPtr& effect, uint32_t stage, ResPtr& video);
void PfxSetTexCoordMatrix(ResPtr& effect, uint32_t stage, const oxa::Matrix44& matrix);
void PfxGetTexCoordMatrix(ResPtr& effect, uint32_t stage, oxa::Matrix44& matrix);
// The SDK's modes 0, 1 and 2 are the framework's 0, 2 and 1; a mode above 2
// is refused with a warning.
void PfxSetTexCoordMode(ResPtr& effect, uint32_t stage, uint32_t mode);

// Coordinates moving by themselves, once per engine frame: a speed per
// second in u and v, or a speed that follows an interpolator's value, each
// multiplied by a factor an interpolator may give. A fixed speed lets go of
// the interpolator that drove the speed.
void PfxSetUvScrollSpeed(ResPtr& effect, uint32_t stage, float u, float v);
void PfxInterpolateUvScrollSpeed(ResPtr& effect, uint32_t stage, ResPtr& interpolator);
void PfxModulateUvScrollSpeed(ResPtr& effect, uint32_t stage, ResPtr& interpolator);
// Scrolls the chosen axes to their targets in that many milliseconds and
// stops there.
void PfxScrollUvTo(ResPtr& effect, uint32_t stage, bool scrollU, bool scrollV, float targetU, float targetV,
                   uint32_t milliseconds);
// Degrees per second about the centre (u, v).
void PfxSetUvRotateSpeed(ResPtr& effect, uint32_t stage, float degreesPerSecond, float centerU, float centerV);
void PfxInterpolateUvRotateSpeed(ResPtr& effect, uint32_t stage, ResPtr& interpolator, float centerU,
                                 float centerV);
void PfxModulateUvRotateSpeed(ResPtr& effect, uint32_t stage, ResPtr& interpolator);

// Each applied after the stage's current coordinate matrix.
void PfxUvTranslate(ResPtr& effect, uint32_t stage, float u, float v);
void PfxUvScale(ResPtr& effect, uint32_t stage, float u, float v);
void PfxUvRotate(ResPtr& effect, uint32_t stage, float degrees, float centerU, float centerV);
void PfxUvReset(ResPtr& effect, uint32_t stage);

// Gives the pixel effect `child` of every actor of a multi-actor animation
// its own scroll speed, so that identical actors do not move in step: u from
// uMin to uMax + 1 and v from vMin to vMax + 1, drawn in that order from the
// SDK's one generator (Util::RandNum). An actor without the child raises,
// after the earlier actors have their speeds.
void HelperMultiActorsPfxSetUvScrollSpeed(ResPtr& animation, const char* child, uint32_t stage, float uMin,
                                          float uMax, float vMin, float vMax);

// Adds the pixel-effect commands to the command manager.
void RegisterCommandsPfx();
// Adds the helper commands to the command manager.
void RegisterCommandsHelpers();

} // namespace ai
