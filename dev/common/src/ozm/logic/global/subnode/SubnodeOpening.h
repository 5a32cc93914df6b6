#pragma once

#include <ozm_ai_tavik/AiUserControls.h>

#include <ozm_aisdk/ResPtr.h>

#include <base/String.h>

namespace ai::detail {

// What the four ways of opening into a sub-node share: the world's switch
// that forbids opening, and the test for a player coming back out of the
// sub-node.

// The hand shown over a rail's hotspot.
constexpr auto kOverRailCursor = static_cast<AiUserControls::CursorState>(4);

// Points the handle at "global.state.game.can_open_to_subnode".
void BindCanOpenToSubnode(ResPtr& canOpen);
// Reads the switch into `lastValue` and answers it.
bool CanOpenToSubnode(const ResPtr& canOpen, bool& lastValue);
// Deactivation opens the way again, whatever the world logic left.
void AllowOpeningToSubnode();
// The hand over a rail's hotspot, and while dragging a rail: sideways or
// up and down.
void ShowHandOverRail();
void ShowRailGrabHand(bool horizontal);

// Whether the last node recorded is the sub-node of that name (exactly,
// case included): the player has just come back from it.
bool CameBackFromSubnode(const oxa::BasicString& subnodeName);

} // namespace ai::detail
