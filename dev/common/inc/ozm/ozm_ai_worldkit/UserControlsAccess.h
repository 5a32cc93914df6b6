#pragma once

// What a world's nodes use of the user controls, each call skipped when the
// service is missing (the lookup reports it), so that a node without them
// still does the rest of its work.

#include <ozm_ai_worldkit/LogicLookup.h>

#include <ozm_ai_tavik/AiUserControls.h>

#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/ResPtr.h>

#include <cstdint>

namespace ai {

inline AiUserControls* FindUserControls()
{
    ResPtr controls("global.user_controls");
    return FindLogic<AiUserControls>(controls, AiUserControls::kInstanceName);
}

// Connects the geometry's click to the node's handler and gives the hand
// its state over it; without the user controls the click is still taken,
// at the same level.
template <class Node>
void ConnectCursorClick(Node& node, ResPtr& geometry, void (Node::*handler)(tavik::Resource*, bool&, bool&),
                        uint32_t cursorState)
{
    if (AiUserControls* const controls = FindUserControls())
        controls->ConnectContextualClick(GeometryGetSignalCursorClick(geometry), &node, handler, geometry,
                                         static_cast<AiUserControls::CursorState>(cursorState));
    else
        node.Connect(GeometryGetSignalCursorClick(geometry), &node, handler, 5);
}

inline void ChangeCursorState(uint32_t state)
{
    if (AiUserControls* const controls = FindUserControls())
        controls->CursorChangeState(static_cast<AiUserControls::CursorState>(state));
}

inline void PlayHandAction(uint32_t action)
{
    if (AiUserControls* const controls = FindUserControls())
        controls->PlayActionAnim(static_cast<AiUserControls::CursorActionAnim>(action));
}

// The hand fades in or out.
inline void FadeHand(bool show)
{
    if (AiUserControls* const controls = FindUserControls())
        controls->ShowHand(show, false);
}

// A click handler that takes the click: no later handler, no geometry behind.
inline void TakeClick(bool& handled, bool& stop)
{
    handled = true;
    stop = true;
}

} // namespace ai
