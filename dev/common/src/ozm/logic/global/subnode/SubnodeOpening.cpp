/*
 * Gives the rail and sub-node classes their shared access to two game state variables, the opening
 * switch and the last node, and to the cursor shapes, which go through the user controls
 * singleton.
 */
#include "SubnodeOpening.h"

#include <ozm_ai_tavik/AiUserControls.h>

#include <ozm_aisdk/Variable.h>

namespace ai::detail {

namespace {
constexpr char kCanOpenToSubnode[] = "global.state.game.can_open_to_subnode";
constexpr char kLastNode[] = "global.state.game.last_node";
} // namespace

void ShowHandOverRail() { AiUserControls::GetInstance().CursorChangeState(kOverRailCursor); }

void ShowRailGrabHand(bool horizontal)
{
    AiUserControls::GetInstance().CursorChangeState(horizontal ? static_cast<AiUserControls::CursorState>(6)
                                                               : static_cast<AiUserControls::CursorState>(5));
}

void BindCanOpenToSubnode(ResPtr& canOpen) { canOpen = ResPtr(kCanOpenToSubnode); }

bool CanOpenToSubnode(const ResPtr& canOpen, bool& lastValue)
{
    VariableGetValue(canOpen, lastValue);
    return lastValue;
}

// Makes its own handle from the name, so it does not depend on BindCanOpenToSubnode having run.
void AllowOpeningToSubnode() { VariableSetValue(ResPtr(kCanOpenToSubnode), true); }

bool CameBackFromSubnode(const oxa::BasicString& subnodeName)
{
    oxa::BasicString lastNode;
    VariableGetValue(ResPtr(kLastNode), lastNode);
    return lastNode == subnodeName;
}

} // namespace ai::detail
