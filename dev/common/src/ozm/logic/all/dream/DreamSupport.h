#pragma once

// What the dream world's classes share: guarded steps, the random draws of
// their generators, safe whole parts, vectors normalised without NaN and the
// numbers that make their clone names unique.

#include <ozm_ai_worldkit/LogicLookup.h>

#include <ozm_aisdk/ResPtr.h>
#include <ozm_aisdk/Warning.h>

#include <base/Exception.h>
#include <base/RandomUniform.h>
#include <base/Vector3.h>

#include <cmath>
#include <cstdint>
#include <cstring>

namespace ai::dream {

// Where the camera looks at the memory puzzle.
inline constexpr float kPuzzlePitch = -31.9f;
inline constexpr float kPuzzleYaw = 271.5f;

// One step of a sequence: what a missing or unfit resource raises is
// reported and ends that step only.
template <class Step>
void Guarded(const char* owner, const char* step, Step&& run)
{
    try {
        run();
    } catch (const oxa::Exception& error) {
        AI_WARNING("%s: %s skipped: %s", owner, step, error.GetReason());
    }
}

// x + (y - x) r, with r the generator's next draw.
inline float Random(oxa::RandomUniform& generator, float x, float y) { return x + (y - x) * generator.Random(); }

// The whole part of a value, truncated toward zero and held in [0, highest]
// (NaN gives 0), so that no draw or file value can leave the range.
inline uint32_t WholePart(float value, uint32_t highest)
{
    if (!(value > 0.0f))
        return 0;
    if (value >= static_cast<float>(highest))
        return highest;
    return static_cast<uint32_t>(value);
}

// The unit vector along v; the zero vector (not NaN) for a zero or
// non-finite length.
inline oxa::Vector3 NormalisedOrZero(const oxa::Vector3& v)
{
    const float length = v.GetLength();
    if (!(length > 0.0f) || !std::isfinite(length))
        return oxa::Vector3(0.0f, 0.0f, 0.0f);
    return v * (1.0f / length);
}

// Whether the handle is the init files' "no resource" placeholder.
inline bool IsNone(ResPtr& handle)
{
    const char* const name = handle.GetName();
    return !name || !*name || std::strcmp(name, "NULL") == 0;
}

// The logic object a handle names, or null; a placeholder handle is no
// error, anything else that finds nothing is reported by the lookup.
template <class T>
T* FindNamed(ResPtr& handle, const char* expected)
{
    return IsNone(handle) ? nullptr : FindLogic<T>(handle, expected);
}

} // namespace ai::dream
