#pragma once

#include <base/AllocationOperators.h>

namespace VOLM {

class Animation;
class Warp01;

// A clock over an interval of animation time: the current time (after the
// warp), the linear progress through the interval (before it), the values
// before the last move, the rate (time scale) and an optional warp, not
// owned.
class BlendingInfo {
public:
    OXA_GENERAL_ALLOCATION_OPERATORS

    virtual ~BlendingInfo() = default;

    // Rates within this of 0 stop the clock.
    static constexpr float kStoppedRate = 0.0001f;

    // Puts the clock at time t; no time passes (the previous values follow).
    void SetTime(float t);
    // Puts the clock at linear progress p; the previous values keep where it
    // was.
    void SetTime01(float p);
    // Moves by dt of playing time at the rate, stopping at the interval's
    // ends.
    void Advance(float dt);
    // True when the clock reaches an end of its interval within dt; dt is
    // then cut to the time left to it.
    bool ClampToEnd(float& dt) const;
    // Back to the start, or to the end when the clock runs backwards.
    void Reset() { SetTime(rate >= 0.0f ? start : end); }
    // Back to where the last move started.
    void Restore()
    {
        time = previousTime;
        progress = previousProgress;
    }
    // Makes the previous values equal to the current ones.
    void Settle()
    {
        previousTime = time;
        previousProgress = progress;
    }
    // The length of the interval.
    float GetLength() const { return end - start; }
    // The time reached at the rate: the start at a rate of 0, where the
    // clock does not run.
    float GetScaledTime() const { return rate == 0.0f ? start : start + GetLength() / rate * progress; }

    float start = 0.0f;
    float end = 0.0f;
    float time = 0.0f;
    float progress = 0.0f;
    float previousTime = 0.0f;
    float previousProgress = 0.0f;
    float rate = 1.0f;
    const Warp01* warp = nullptr;

private:
    // The progress of time t through the interval; 0 in an interval of no
    // length, which has no inside.
    float ProgressOf(float t) const;
    // The time at progress p, through the warp.
    float TimeAt(float p) const;
};

// The clock of one animation in a layer.
class AnimBlendingInfo : public BlendingInfo {
public:
    // Not counted: the clip that applied it holds the reference.
    Animation* animation = nullptr;
};

} // namespace VOLM
