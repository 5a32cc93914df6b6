; The lever's video at its last frame, which only the run after a release
; past half way reaches (a drag stops a frame short of it, a fall back runs
; the other way): the shutter is open and stays so, the lever no longer
; taken; the room's state, which a save made from then on keeps.
VariableBoolSet(global.state.demo.sluice_open, true)
HotspotEnable(w1_z02_n040.slot, false)
SaveGameUpdateSavePoint()
