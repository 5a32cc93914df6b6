#pragma once

#include <ozm_ai_tavik/AiUserControls.h>

#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/ResPtr.h>

#include <cstdint>

namespace tavik {
class Resource;
}

namespace ai {

// The click level of a hotspot's handler: the middle of a geometry's ten.
constexpr uint32_t kHotspotClickLevel = 5;

// Connects the node's click handler to the hotspot through the user
// controls, which then follow the cursor over it and give the hand the
// state; without the service the click is still taken, at the same level.
template <class Node>
void ConnectHotspot(Node& node, ResPtr& hotspot, void (Node::*handler)(tavik::Resource*, bool&, bool&),
                    uint32_t cursorState)
{
    if (AiUserControls::HasInstance())
        AiUserControls::GetInstance().ConnectContextualClick(GeometryGetSignalCursorClick(hotspot), &node, handler,
                                                             hotspot,
                                                             static_cast<AiUserControls::CursorState>(cursorState));
    else
        node.Connect(GeometryGetSignalCursorClick(hotspot), &node, handler, kHotspotClickLevel);
}

} // namespace ai
