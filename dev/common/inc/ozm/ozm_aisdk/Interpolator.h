#pragma once

#include <ozm_aisdk/ResPtr.h>

#include <ozm_tavik/Interpolator.h>

#include <ozm_base/Any.h>

#include <cstdint>

namespace ai {

// The framework's interpolators reached by handle. Each function casts the
// handle to the class it acts on first (tavik::Interpolator unless it says
// otherwise), so a missing resource or one of another class raises the
// handle's error before anything changes. Times and durations are whole
// milliseconds.

const ozm_base::Class* InterpolatorClass();
const ozm_base::Class* InterpolatorVolmClass();

tavik::Interpolator::ValueSignal& InterpolatorGetSignalValueChanged(ResPtr& handle);
tavik::Interpolator::FinishedSignal& InterpolatorGetSignalFinished(ResPtr& handle);

// Runs the clock from where it stands; nothing while playing, even paused.
void InterpolatorPlay(ResPtr& handle);
// Toggles the pause: a paused interpolator resumes, a running one pauses.
void InterpolatorPause(ResPtr& handle);
// Stops the clock where it stands, without the finished signal.
void InterpolatorStop(ResPtr& handle);
void InterpolatorLoop(ResPtr& handle, bool loop);
// 0 is taken as 1.
void InterpolatorSetDuration(ResPtr& handle, uint32_t milliseconds);
// Truncated to whole milliseconds.
uint32_t InterpolatorGetDuration(ResPtr& handle);
// The divisor of each frame's elapsed time: 2 plays at half speed.
void InterpolatorSetTimeWarp(ResPtr& handle, float timeWarp);
float InterpolatorGetTimeWarp(ResPtr& handle);
// Moves the clock; nothing is computed or broadcast.
void InterpolatorSetTime(ResPtr& handle, uint32_t milliseconds);
void InterpolatorReset(ResPtr& handle);
// True also while paused.
bool InterpolatorIsPlaying(ResPtr& handle);
// Broadcasts the value at that time, without the time warp; the clock
// stays where it is.
void InterpolatorEvaluate(ResPtr& handle, uint32_t milliseconds);
// The value at that time read through the time warp, into `value`; nothing
// is broadcast.
void InterpolatorEvaluateInstant(ResPtr& handle, uint32_t milliseconds, ozm_base::Any& value);
// Broadcasts `value` as it is; clock and state are untouched.
void InterpolatorForceValue(ResPtr& handle, ozm_base::Any& value);
// An animation interpolator's value at its current time, not broadcast.
void InterpolatorGetCurrentValue(ResPtr& handle, ozm_base::Any& value);
// A duplicate of the same kind and values, bound to the result and named
// nothing. It belongs to no context: the SDK keeps it and deletes it when
// the program ends.
ResPtr InterpolatorClone(ResPtr& handle);
// Deletes a clone that InterpolatorClone made, ending its playing; the
// handle is cleared. Nothing for a handle that names no such clone.
void InterpolatorDestroyClone(ResPtr& clone);

// Animation interpolators.
uint32_t InterpolatorVolmAnimCount(ResPtr& handle);
// Any index is taken; one past the animations evaluates nothing.
void InterpolatorVolmCurrentAnim(ResPtr& handle, uint32_t index);
// A blend from the current animation to `destination` over that many
// milliseconds of the interpolator's time; 0 is taken as 1.
void InterpolatorVolmBlendTo(ResPtr& handle, uint32_t destination, uint32_t milliseconds);

// Linear float interpolators.
void InterpolatorLinearF32ValueBegin(ResPtr& handle, float value);
void InterpolatorLinearF32ValueEnd(ResPtr& handle, float value);

// Adds the interpolator commands to the command manager.
void RegisterCommandsInterpolator();

} // namespace ai
