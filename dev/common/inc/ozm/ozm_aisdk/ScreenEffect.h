#pragma once

#include <ozm_aisdk/ResPtr.h>

#include <ozm_tavik/CrossFader.h>
#include <ozm_tavik/GrabEffect.h>
#include <ozm_tavik/LensEffect.h>

#include <base/ColorPacked.h>
#include <base/Vector3.h>

#include <cstdint>

namespace orvo {
class Texture;
}

namespace tavik {
class EffectCurve;
class Resource;
} // namespace tavik

namespace ai {

// The rendering module's screen effects: the after-effect passes, the
// cross-fader and the texture-box renderer's three effects, of which one
// runs at a time. Each function takes the effect the module owns and calls
// one operation of it; a handle argument is cast to the class the effect
// takes, so a missing resource or one of another class raises the handle's
// error before anything changes. The effects exist once the module has
// started (the texture-box ones once it has a device); before that each
// function raises.
//
// Many passes apply their values only while they run: a script enables the
// pass first, then sets its values.

using AfxGrabType = tavik::GrabEffect::GrabType;

// Texture-box effects. Each Enable makes its effect the one that runs; any
// of the three Disable functions stops whichever runs.
void AfxShadowEnable();
void AfxShadowDisable();
void AfxProjectorEnable();
void AfxProjectorDisable();
void AfxSpecularEnable();
void AfxSpecularDisable();

// Whether the shadow effect runs.
bool AfxShadowIsEnable();
void AfxShadowSetGeometry(ResPtr& geometry);
tavik::Resource* AfxShadowGetGeometry();
void AfxShadowSetLightset(ResPtr& lightset);
void AfxShadowSetIntensityOn(float x, float y, float z);
void AfxShadowSetIntensityOff(float x, float y, float z);
void AfxShadowGetLightsetOff(float& x, float& y, float& z);
void AfxShadowSetDownscaleCount(uint32_t count);
void AfxShadowSetDebugMode(bool debug);
// Restarts the shadow effect with the technique: it runs afterwards,
// whichever effect ran before. A technique the device cannot draw is
// refused by the effect, which keeps its own.
void AfxShadowSetTechnique(uint32_t technique);
void AfxShadowSetMaxNbBlurStages(int32_t stages);

// The projector finds its geometries by name: the handle is not resolved,
// and a name that names nothing yet is kept.
void AfxProjectorAddGeometry(ResPtr& geometry);
void AfxProjectorRemoveGeometry(ResPtr& geometry);
void AfxProjectorRemoveAllGeometries();
void AfxProjectorSetLightset(ResPtr& lightset);
void AfxProjectorSetIntensityOn(float x, float y, float z);
void AfxProjectorSetIntensityOff(float x, float y, float z);
void AfxProjectorSetPosition(float x, float y, float z);
// Pitch and heading in degrees.
void AfxProjectorSetOrientation(float pitch, float heading);
// Degrees.
void AfxProjectorSetFov(float fieldOfView);
void AfxProjectorGetProjectorPosition(oxa::Vector3& position);
// Radians, as the projector keeps them.
void AfxProjectorGetProjectorOrientation(oxa::Vector3& orientation);
void AfxProjectorSetBackFaceMask(ResPtr& texture);

void AfxSpecularSetMaskTexture(ResPtr& texture);
void AfxSpecularSetMaskVideo(ResPtr& video);
void AfxSpecularSetLightset(ResPtr& lightset);
void AfxSpecularSetIntensityOn(float x, float y, float z);
void AfxSpecularSetIntensityOff(float x, float y, float z);

// Depth of field. Enabling runs the pass only where the device runs pixel
// shaders; both calls clear the pass's temporary switch-off.
void AfxDepthOfFieldEnable();
void AfxDepthOfFieldDisable();
bool AfxDepthOfFieldIsEnabled();
void AfxDepthOfFieldModifyUVSamplingBegin(float u, float v);
void AfxDepthOfFieldModifyUVSamplingEnd();
void AfxDepthOfFieldSetBlurIntensity(uint32_t intensity);
uint32_t AfxDepthOfFieldGetBlurIntensity();
// A curve past the effect's list answers the active one, with the
// effect's warning.
tavik::EffectCurve& AfxDepthOfFieldGetEffectCurve(uint8_t index);
void AfxDepthOfFieldActivateEffectCurve(uint8_t index);
// The pass focuses on that depth (0 near to 255 far) until the End call.
void AfxDepthOfFieldModifyZCurrentBegin(uint8_t depth);
void AfxDepthOfFieldModifyZCurrentEnd();
// Modes 0, 1 and 2; any other changes nothing.
void AfxDepthOfFieldSetDebugMode(uint8_t mode);
// The pass focuses on the panel's depth as it changes, until
// AfxDepthOfFieldModifyFocusEnd.
void AfxDepthOfFieldModifyFocusBegin(ResPtr& panel);
void AfxDepthOfFieldModifyFocusEnd();

void AfxMotionBlurEnable();
void AfxMotionBlurDisable();
void AfxMotionBlurSetAlpha(float alpha);
void AfxMotionBlurSetSamplingFreq(float frequency);

// The amulet multiplies saturation, fade factor and blur alpha by their
// scales and clamps the products to 0..1.
void AfxAmuletEnable();
void AfxAmuletDisable();
// Only while the amulet modifies colour (AfxAmuletIsModifyingColor).
void AfxAmuletSetVertexColor(uint32_t index, const oxa::ColorPacked& color);
void AfxAmuletSetSaturation(float saturation);
void AfxAmuletSetFadeFactor(float factor);
void AfxAmuletSetBlurAlpha(float alpha);
void AfxAmuletSetNumberOfBlurPasses(uint32_t count);
void AfxAmuletSetVertexColorScale(float scale);
void AfxAmuletSetSaturationScale(float scale);
void AfxAmuletSetFadeFactorScale(float scale);
void AfxAmuletSetBlurAlphaScale(float scale);
void AfxAmuletIsModifyingColor(bool modifying);

void AfxPictureEnable();
void AfxPictureDisable();
void AfxPictureSetFade(float fade);
void AfxPictureSetIntensity(float intensity);

// One grab of the picture in the chain; the Specific form of the type
// given (the full-viewport and end-of-frame types stop the pass).
void AfxGrabEnable();
void AfxGrabEnableSpecific(AfxGrabType type);
// Stops the pass; the grab type stays.
void AfxGrabDisable();
tavik::GrabEffect::GrabSignal& AfxGrabGetSignalGrab();

void AfxLensEnable();
void AfxLensDisable();
void AfxLensSetCameraDistance(float distance);
void AfxLensFade(float duration, float amount);
tavik::LensEffectBase::EndOfFadeSignal& AfxLensGetSignalEndOfFade();
void AfxLensSetLensGeometry(ResPtr& geometry);
void AfxLensSetHighlightGeometry(ResPtr& geometry);
void AfxLensSetSnapshotGeometry(ResPtr& geometry);

void AfxTelescopeEnable();
void AfxTelescopeDisable();
void AfxTelescopeSetCameraDistance(float distance);
// Forgets every geometry the telescope was given.
void AfxTelescopeResetPointers();
void AfxTelescopeSetLensGeometry(ResPtr& geometry);
void AfxTelescopeSetHighlightGeometry(ResPtr& geometry);
void AfxTelescopeSetMoonEffectGeometry(ResPtr& geometry);

void AfxWarpEnable();
void AfxWarpDisable();
void AfxWarpAddGeometry(ResPtr& geometry);
void AfxWarpRemoveAllGeometry();

void AfxOverlayEnable();
void AfxOverlayDisable();
void AfxOverlaySetOpacity(float opacity);
void AfxOverlayTranslate(float distance);
void AfxOverlaySetGeometry(ResPtr& geometry);

// Haze needs four texture stages: on a device with fewer, enabling does
// nothing.
void AfxHazeEnable();
void AfxHazeDisable();
void AfxHazeSetAdditive(float additive);
void AfxHazeSetOpacity(float opacity);

// The cross-fader fades from its source texture to the scene over the
// fading time (milliseconds), then drops the texture and signals.
void AfxCrossFaderSetFadingTime(float milliseconds);
void AfxCrossFaderSetSourceTexture(orvo::Texture* texture);
void AfxCrossFaderStartFade();
void AfxCrossFaderPauseFade();
void AfxCrossFaderUnpauseFade();
tavik::CrossFader::FadeFinishedSignal& AfxCrossFaderGetSignalFadeFinished();

// Adds the screen-effect commands to the command manager.
void RegisterCommandsAfx();

} // namespace ai
