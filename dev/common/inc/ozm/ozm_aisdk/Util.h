#pragma once

#include <base/RandomUniform.h>

namespace ai {

struct Util {
    // The SDK's one random generator, shared by every random choice: made on
    // first use, seeded with the engine's clock in milliseconds. Fixtures
    // reseed it with Randomize.
    static oxa::RandomUniform& RandNum();
};

} // namespace ai
