#pragma once

#include <base/RandomUniform.h>

#include <cstdint>

namespace ai {

struct Util {
    // The SDK's one random generator, shared by every random choice: made on
    // first use, seeded with the engine's clock in milliseconds. Fixtures
    // reseed it with Randomize.
    static oxa::RandomUniform& RandNum();

    // The SDK's error category, "Ai", registered on first use.
    static const char* GetErrorCategoryName();
    static uint32_t GetErrorCategoryId();

    // The angle in radians, 0 to pi, between the view directions of two
    // (pitch, yaw) pairs given in radians.
    static float GetDeltaAngle(float pitch1, float yaw1, float pitch2, float yaw2);
};

} // namespace ai
