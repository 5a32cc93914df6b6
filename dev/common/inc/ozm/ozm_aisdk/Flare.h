#pragma once

#include <ozm_aisdk/ResPtr.h>

namespace ozm_base {
class Class;
}

namespace ai {

// The framework's lens flares reached by handle: each function casts the
// handle to tavik::FlareResource, so a missing resource or one of another
// class raises the handle's error before anything changes.

const ozm_base::Class* FlareResourceClass();
// Every sprite of the flare takes the factor.
void FlareSetScalingFactor(ResPtr& flare, float factor);
// From then on every float value v of the interpolator gives every sprite
// the factor from + (to - from) * v; replaces any earlier interpolator.
void FlareSetScalingFactorInterpolator(ResPtr& flare, float from, float to, ResPtr& interpolator);

// Adds the flare commands to the command manager.
void RegisterCommandsFlare();

} // namespace ai
