#pragma once

#include <ozm_aisdk/Panel.h>
#include <ozm_aisdk/ResPtr.h>
#include <ozm_aisdk/Variable.h>

namespace ai::w3 {

// The floating rock of zone 4 shows as a bridge once the first winch's rock
// is up; the state as read. Other nodes leave the rock as their context
// loads it.
inline bool ShowFloatingBridge(const ResPtr& rockUp, ResPtr& panel, ResPtr& bridge)
{
    bool up = false;
    VariableGetValue(rockUp, up);
    if (up)
        PanelSetState(panel, bridge);
    return up;
}

} // namespace ai::w3
