#pragma once

#include "tests/world/World.h"

namespace ai_bench {

// A test world that `open` opens on the first call, for the whole run: a
// static object, so that it is closed and its data folder goes when the
// program ends. One world for each opening (each lambda is a type of its
// own).
template <class Open>
ai_test::World& StaticWorld(Open open)
{
    static ai_test::World world;
    [[maybe_unused]] static const bool opened = (open(world), true);
    return world;
}

// The test world with its global and shared contexts and one node.
inline ai_test::World& OpenWorld()
{
    return StaticWorld([](ai_test::World& world) {
        world.Open();
        world.Start();
        world.ChangeTo(6, 1, 21);
    });
}

} // namespace ai_bench
