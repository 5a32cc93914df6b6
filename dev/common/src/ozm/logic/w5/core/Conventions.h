#pragma once

#include <ozm_aisdk/ResPtr.h>

#include <cstdint>

// The plain numbers world 5's nodes give the user controls and the signals,
// and the steps its levers share.
namespace ai::w5 {

// The hand over a rail's handle, while it holds a lever or crank (or the
// centred lever of node 200), and after it lets go.
constexpr uint32_t kContextualHandle = 4;
constexpr uint32_t kCursorHoldsLever = 6;
constexpr uint32_t kCursorHoldsCentredLever = 5;
constexpr uint32_t kCursorReleased = 4;
// The hand over a panel that a click sets into motion, and its action then.
constexpr uint32_t kContextualClick = 7;
constexpr uint32_t kActionPanel = 1;
// The level of a node's first-frame step.
constexpr uint32_t kFrameLevel = 5;
// The share of its rail a blocked lever may move.
constexpr float kBlockedReach = 0.1f;

// A lever let go off its rest frame plays back to frame 1 with its hotspot
// off, so that it cannot be grabbed half way; the lever's last-frame handler
// switches the hotspot on again. False when it already rests.
bool PlayLeverBack(const ResPtr& video, ResPtr& hotspot);

} // namespace ai::w5
