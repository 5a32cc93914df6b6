; The shutter open: the lever at the top of its slot, the rail's last knot,
; whose place the lever's video follows to its last frame.
CursorRailSetControlPointPositionOnVertex(w1_z02_n040.lever_rail, 1)
