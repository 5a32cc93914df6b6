#pragma once

#include "tests/world/World.h"

namespace ai_bench {

// A world closed when it goes: what it made in the framework is released.
class ClosedWorld : public ai_test::World {
public:
    ClosedWorld() = default;
    ClosedWorld(const ClosedWorld&) = delete;
    ClosedWorld& operator=(const ClosedWorld&) = delete;
    ~ClosedWorld() { Close(); }
};

// A test world that `open` opens on the first call, for the whole run: a
// static object, so that it is closed and its data folder goes when the
// program ends. One world for each opening (each lambda is a type of its
// own).
template <class Open>
ai_test::World& StaticWorld(Open open)
{
    // The list the world's logic objects tell their events in is made first,
    // so that it goes after the world, whose closing destroys them.
    [[maybe_unused]] static const std::vector<std::string>& events = ai_test::Events();
    static ClosedWorld world;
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
