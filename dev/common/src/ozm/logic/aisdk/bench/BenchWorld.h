#pragma once

#include "tests/world/World.h"

namespace ai_bench {

// The test world with its global and shared contexts and one node, opened
// once for the whole run.
inline ai_test::World& OpenWorld()
{
    static ai_test::World* world = [] {
        auto* opened = new ai_test::World();
        opened->Open();
        opened->Start();
        opened->ChangeTo(6, 1, 21);
        return opened;
    }();
    return *world;
}

} // namespace ai_bench
