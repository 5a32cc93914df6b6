#pragma once

// What the world's nodes use of the user controls, each call skipped when
// the service is missing (reported by the lookup).

#include <ozm_ai_worldkit/LogicLookup.h>

#include <ozm_ai_tavik/AiUserControls.h>

#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/ResPtr.h>

#include <cstdint>

namespace ai::w1 {

inline AiUserControls* UserControls()
{
    ResPtr controls("global.user_controls");
    return FindLogic<AiUserControls>(controls, AiUserControls::kInstanceName);
}

// Registers the hotspot with the user controls, which give the hand its
// state over it; without them the click is still taken.
template <class Node>
void ConnectHotspot(Node& node, ResPtr& hotspot, void (Node::*handler)(tavik::Resource*, bool&, bool&),
                    uint32_t cursorState)
{
    if (AiUserControls* const controls = UserControls())
        controls->ConnectContextualClick(GeometryGetSignalCursorClick(hotspot), &node, handler, hotspot,
                                         static_cast<AiUserControls::CursorState>(cursorState));
    else
        node.Connect(GeometryGetSignalCursorClick(hotspot), &node, handler, 5);
}

inline void CursorState(uint32_t state)
{
    if (AiUserControls* const controls = UserControls())
        controls->CursorChangeState(static_cast<AiUserControls::CursorState>(state));
}

// The hand's press on a button.
inline void PlayButtonAction()
{
    if (AiUserControls* const controls = UserControls())
        controls->PlayActionAnim(AiUserControls::CURSOR_ACTION_BUTTON);
}

// A click handler that takes the click.
inline void TakeClick(bool& handled, bool& stop)
{
    handled = true;
    stop = true;
}

} // namespace ai::w1
