#pragma once

#include <ozm_aisdk/ResPtr.h>

#include <ozm_tavik/LightsetResource.h>

#include <base/Vector3.h>
#include <base/Vector4.h>

namespace ai {

// The framework's light sets (tavik::LightsetResource), reached by handle:
// a missing resource or one of another class raises the handle's error
// before anything changes. A light set's current intensity is its own
// intensity times the value of its interpolator, when one is connected;
// every change is signalled with the current intensity and its complement
// packed as colours.

const ozm_base::Class* LightsetClass();

tavik::LightsetResource::IntensitySignal& LightsetGetSignalIntensityChanged(ResPtr& handle);
void LightsetSetIntensity(ResPtr& handle, float red, float green, float blue);
const oxa::Vector3& LightsetGetIntensity(ResPtr& handle);
// w is 1.
void LightsetGetCurrentIntensity(ResPtr& handle, oxa::Vector4& out);

// Follows the interpolator's values (a vector3, a float for all three
// channels or a vector4's first three), starting at once with its value at
// its current time; a previous interpolator is left.
void LightsetConnect(ResPtr& handle, ResPtr& interpolator);
void LightsetDisconnect(ResPtr& handle);
bool LightsetIsConnected(ResPtr& handle);
// Forwarded to the connected interpolator; nothing without one.
void LightsetPlay(ResPtr& handle);
// Toggles the interpolator's pause.
void LightsetPause(ResPtr& handle);
void LightsetStop(ResPtr& handle);
void LightsetLoop(ResPtr& handle, bool loop);
// Binds `out` to the connected interpolator; to nothing when none is.
void LightsetGetInterpolator(ResPtr& handle, ResPtr& out);

// Adds the light-set commands to the command manager.
void RegisterCommandsLightset();

} // namespace ai
