; The shutter open: the lever at the top of its slot, the rail's last knot,
; whose place the lever's video follows, and no longer taken.
CursorRailSetControlPointPositionOnVertex(w1_z02_n040.lever_rail, 1)
HotspotEnable(w1_z02_n040.slot, false)
