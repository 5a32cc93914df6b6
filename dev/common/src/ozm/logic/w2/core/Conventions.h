#pragma once

#include <cstdint>

// The plain numbers world 2's nodes give the user controls, and the names
// they read, shared by every node of the world.
namespace ai::w2 {

// The hand's state while it holds a rail, a lever or handle, and after it
// lets go.
constexpr uint32_t kCursorHoldsRail = 6;
constexpr uint32_t kCursorHoldsLever = 5;
constexpr uint32_t kCursorReleased = 4;
// The state the hand takes over a rail's handle or a wheel, and over a panel
// that a click sets into motion.
constexpr uint32_t kContextualHandle = 4;
constexpr uint32_t kContextualMotion = 7;
// The hand's action when a click sets a panel into motion.
constexpr uint32_t kActionPanel = 1;

// The node the player came from, as the game keeps it.
constexpr const char* kLastNodeVariable = "global.state.game.last_node";

} // namespace ai::w2
