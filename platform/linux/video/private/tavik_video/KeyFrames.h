#pragma once

#include <ozm_tavik/VideoSource.h>

#include <algorithm>
#include <cstdint>

namespace tavik {

// The keyframe at or after `frame` (VideoHandle::kKeyframeNext) or at or
// before it among frames 1..count, `isKey(f)` saying whether frame f is one;
// 0 when there is none that way.
template <class IsKey>
uint32_t FindKeyFrame(uint32_t count, uint32_t frame, uint32_t direction, const IsKey& isKey)
{
    if (direction == VideoHandle::kKeyframeNext) {
        for (uint32_t f = std::max(frame, 1u); f <= count; ++f) {
            if (isKey(f))
                return f;
        }
        return 0;
    }
    for (uint32_t f = std::min(frame, count); f >= 1; --f) {
        if (isKey(f))
            return f;
    }
    return 0;
}

} // namespace tavik
