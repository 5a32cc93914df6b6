#pragma once

#include <ozm_aisdk/ResPtr.h>

namespace ai {

// The framework's real-time lights (tavik::LightResource), reached by
// handle: a missing resource or one of another class raises the handle's
// error before anything changes.

// Hangs the light on its parent scene node (true) or takes it off (false).
void LightEnable(ResPtr& handle, bool enable);
// The light follows the light set's intensity from now on, starting with
// its current one; a previous light set is left.
void LightConnectToLightset(ResPtr& handle, ResPtr& lightset);
// The light keeps its last intensity.
void LightDisconnectFromLightset(ResPtr& handle);

// Adds the light commands to the command manager.
void RegisterCommandsLight();

} // namespace ai
