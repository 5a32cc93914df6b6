/*
 * Flat functions over interpolator resources. The playback functions take a handle, resolve and
 * cast it, and forward to the framework object, so an unknown name or a resource of another class
 * raises an exception instead of being ignored. Clones are owned differently: InterpolatorClone
 * puts them in a list kept here, and InterpolatorDestroyClone or the end of the process frees
 * them. RegisterCommandsInterpolator offers part of the functions as named commands.
 */
#include <ozm_aisdk/CommandManager.h>
#include <ozm_aisdk/CommandTemplate.h>
#include <ozm_aisdk/Interpolator.h>

#include <ozm_tavik/InterpolatorLinear.h>
#include <ozm_tavik/InterpolatorVolm.h>

#include <memory>
#include <vector>

namespace ai {

namespace {

tavik::Interpolator* TavikInterpolatorOf(ResPtr& handle) { return handle.Cast<tavik::Interpolator>(); }

// Clones belong to no context, so nothing of the framework frees them. Made
// on the first clone, the list is destroyed before anything that existed
// then, the allocators included.
std::vector<std::unique_ptr<tavik::Interpolator>>& Clones()
{
    static std::vector<std::unique_ptr<tavik::Interpolator>> clones;
    return clones;
}

} // namespace

const ozm_base::Class* InterpolatorClass() { return tavik::Interpolator::GetStaticType(); }
const ozm_base::Class* InterpolatorVolmClass() { return tavik::InterpolatorVolm::GetStaticType(); }

tavik::Interpolator::ValueSignal& InterpolatorGetSignalValueChanged(ResPtr& handle)
{
    return TavikInterpolatorOf(handle)->InterpolatorValueSignal;
}

tavik::Interpolator::FinishedSignal& InterpolatorGetSignalFinished(ResPtr& handle)
{
    return TavikInterpolatorOf(handle)->InterpolatorFinishedSignal;
}

void InterpolatorPlay(ResPtr& handle) { TavikInterpolatorOf(handle)->Play(); }

// A toggle: a second call resumes what the first one paused, so calling it twice to make sure
// undoes it.
void InterpolatorPause(ResPtr& handle)
{
    tavik::Interpolator* const interpolator = TavikInterpolatorOf(handle);
    interpolator->Paused(!interpolator->Paused());
}

void InterpolatorStop(ResPtr& handle) { TavikInterpolatorOf(handle)->Stop(); }
void InterpolatorLoop(ResPtr& handle, bool loop) { TavikInterpolatorOf(handle)->Loop(loop); }

void InterpolatorSetDuration(ResPtr& handle, uint32_t milliseconds)
{
    // A float holds whole numbers exactly up to 16777216, about 4.7 hours; beyond that a duration
    // is rounded, 16777217 to 16777216.
    TavikInterpolatorOf(handle)->Duration(static_cast<float>(milliseconds));
}

uint32_t InterpolatorGetDuration(ResPtr& handle)
{
    // The framework keeps the duration at 1 or more; a duration past the
    // 32-bit range (set by a description) answers the largest count.
    const float duration = TavikInterpolatorOf(handle)->Duration();
    // Written with a negation so that NaN, for which the comparison is false, gives 0 just as a
    // negative duration does.
    if (!(duration >= 0.0f))
        return 0;
    // 4294967040 is 2^32 - 256, the largest float below 2^32. Converting a value past the 32-bit
    // range would be undefined, so larger durations stop there.
    return duration < 4294967040.0f ? static_cast<uint32_t>(duration) : 4294967040u;
}

void InterpolatorSetTimeWarp(ResPtr& handle, float timeWarp) { TavikInterpolatorOf(handle)->TimeWarpFactor(timeWarp); }
float InterpolatorGetTimeWarp(ResPtr& handle) { return TavikInterpolatorOf(handle)->TimeWarpFactor(); }
void InterpolatorSetTime(ResPtr& handle, uint32_t milliseconds) { TavikInterpolatorOf(handle)->SetTime(milliseconds); }
void InterpolatorReset(ResPtr& handle) { TavikInterpolatorOf(handle)->Reset(); }
bool InterpolatorIsPlaying(ResPtr& handle) { return TavikInterpolatorOf(handle)->Playing(); }

void InterpolatorEvaluate(ResPtr& handle, uint32_t milliseconds)
{
    TavikInterpolatorOf(handle)->Evaluate(static_cast<float>(milliseconds));
}

void InterpolatorEvaluateInstant(ResPtr& handle, uint32_t milliseconds, ozm_base::Any& value)
{
    TavikInterpolatorOf(handle)->EvaluateInstant(static_cast<float>(milliseconds), value);
}

void InterpolatorForceValue(ResPtr& handle, ozm_base::Any& value) { TavikInterpolatorOf(handle)->ForceValue(value); }

void InterpolatorGetCurrentValue(ResPtr& handle, ozm_base::Any& value)
{
    handle.Cast<tavik::InterpolatorVolm>()->Evaluate(value);
}

ResPtr InterpolatorClone(ResPtr& handle)
{
    // Owned from the start, so the clone is freed if the list cannot grow. The handle returned
    // does not own it.
    std::unique_ptr<tavik::Interpolator> clone(TavikInterpolatorOf(handle)->Clone());
    tavik::Interpolator* const made = clone.get();
    Clones().push_back(std::move(clone));
    return ResPtr(made);
}

void InterpolatorDestroyClone(ResPtr& clone)
{
    std::vector<std::unique_ptr<tavik::Interpolator>>& clones = Clones();
    // IsResolved is asked first because GetPtr would search by name and throw on a miss. An
    // unresolved handle gives null here.
    tavik::Resource* const bound = clone.IsResolved() ? clone.GetPtr() : nullptr;
    for (auto it = clones.begin(); it != clones.end(); ++it) {
        if (it->get() == bound) {
            // Deleting the clone raises its delete signal, which empties the handles bound to it,
            // this one included. The loop must stop here, as erase has invalidated the iterator.
            clones.erase(it);
            break;
        }
    }
    // Runs also when nothing was erased: a handle to a resource that is no clone is reset, and the
    // resource stays alive.
    clone = ResPtr();
}

uint32_t InterpolatorVolmAnimCount(ResPtr& handle) { return handle.Cast<tavik::InterpolatorVolm>()->AnimationCount(); }

void InterpolatorVolmCurrentAnim(ResPtr& handle, uint32_t index)
{
    handle.Cast<tavik::InterpolatorVolm>()->CurrentAnimation(index);
}

void InterpolatorVolmBlendTo(ResPtr& handle, uint32_t destination, uint32_t milliseconds)
{
    // Zero becomes 1, the shortest blend this function asks for.
    handle.Cast<tavik::InterpolatorVolm>()->BlendTo(destination, milliseconds == 0 ? 1 : milliseconds);
}

void InterpolatorLinearF32ValueBegin(ResPtr& handle, float value)
{
    // The cast names the float version; a linear interpolator over another value type raises the
    // cast error.
    handle.Cast<tavik::InterpolatorLinear<float>>()->Start(value);
}

void InterpolatorLinearF32ValueEnd(ResPtr& handle, float value)
{
    handle.Cast<tavik::InterpolatorLinear<float>>()->End(value);
}

void RegisterCommandsInterpolator()
{
    CommandManager::AddCommand(MakeCommand("InterpolatorPlay", &InterpolatorPlay));
    CommandManager::AddCommand(MakeCommand("InterpolatorPause", &InterpolatorPause));
    CommandManager::AddCommand(MakeCommand("InterpolatorStop", &InterpolatorStop));
    CommandManager::AddCommand(MakeCommand("InterpolatorLoop", &InterpolatorLoop));
    CommandManager::AddCommand(MakeCommand("InterpolatorSetDuration", &InterpolatorSetDuration));
    CommandManager::AddCommand(MakeCommand("InterpolatorGetDuration", &InterpolatorGetDuration));
    CommandManager::AddCommand(MakeCommand("InterpolatorSetTimeWarp", &InterpolatorSetTimeWarp));
    CommandManager::AddCommand(MakeCommand("InterpolatorGetTimeWarp", &InterpolatorGetTimeWarp));
    CommandManager::AddCommand(MakeCommand("InterpolatorEvaluate", &InterpolatorEvaluate));
    CommandManager::AddCommand(MakeCommand("InterpolatorVolmCurrentAnim", &InterpolatorVolmCurrentAnim));
    CommandManager::AddCommand(MakeCommand("InterpolatorVolmBlendTo", &InterpolatorVolmBlendTo));
    CommandManager::AddCommand(MakeCommand("InterpolatorReset", &InterpolatorReset));
}

} // namespace ai
