#pragma once

#include "tests/world/World.h"

namespace ai_bench {

// The test world with its global and shared contexts and one node, opened
// once for the whole run; a static object, so that its data folder goes
// when the program ends.
inline ai_test::World& OpenWorld()
{
    static ai_test::World world;
    [[maybe_unused]] static const bool opened = [] {
        world.Open();
        world.Start();
        world.ChangeTo(6, 1, 21);
        return true;
    }();
    return world;
}

} // namespace ai_bench
