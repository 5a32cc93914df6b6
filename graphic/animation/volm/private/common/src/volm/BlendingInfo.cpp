/*
 * Keeps a playback position on the interval from start to end in two forms: progress as a fraction
 * and time as the matching point. Setting or advancing the position updates both, and an optional
 * warp bends progress before it becomes time. ClampToEnd reports whether a step would leave the
 * interval.
 */
#include <volm/BlendingInfo.h>
#include <volm/Warp.h>

#include <algorithm>
#include <cmath>

namespace VOLM {

// A zero-length interval gives 0 instead of dividing by zero; any other result may lie outside 0
// to 1.
float BlendingInfo::ProgressOf(float t) const
{
    const float length = GetLength();
    return length == 0.0f ? 0.0f : (t - start) / length;
}

// Dereferences warp, so callers test it first.
float BlendingInfo::TimeAt(float p) const
{
    float warped = p;
    warp->WarpTime(warped);
    return start + GetLength() * std::clamp(warped, 0.0f, 1.0f);
}

void BlendingInfo::SetTime(float t)
{
    progress = ProgressOf(t);
    time = warp ? TimeAt(progress) : t;
    Settle();
}

void BlendingInfo::SetTime01(float p)
{
    Settle();
    progress = p;
    if (warp) {
        time = TimeAt(p);
        return;
    }
    time = start + GetLength() * p;
}

void BlendingInfo::Advance(float dt)
{
    Settle();
    if (std::fabs(rate) <= kStoppedRate)
        return;
    const float d = rate * dt;
    // The end test uses the unwarped position: with start 2, end 6, progress 0.5 and d 3, e is 2 +
    // 2 + 3 = 7, so time stops at 6 and progress at 1.
    const float e = start + GetLength() * progress + d;
    if (d > 0.0f && e > end) {
        time = end;
        progress = 1.0f;
    } else if (d < 0.0f && e < start) {
        time = start;
        progress = 0.0f;
    } else if (warp) {
        const float length = GetLength();
        if (length != 0.0f)
            progress += d / length;
        time = TimeAt(progress);
    } else {
        progress = ProgressOf(e);
        time = e;
    }
}

bool BlendingInfo::ClampToEnd(float& dt) const
{
    if (std::fabs(rate) <= kStoppedRate)
        return false;
    const float e = start + GetLength() * progress + rate * dt;
    float boundary;
    if (rate > 0.0f && e > end)
        boundary = end;
    else if (rate < 0.0f && e < start)
        boundary = start;
    else
        return false;
    const float left = (boundary - time) / rate;
    if (left < dt)
        dt = left;
    return true;
}

} // namespace VOLM
