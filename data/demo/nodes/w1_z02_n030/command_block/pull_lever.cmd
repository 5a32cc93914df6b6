; The lever turns the room's light cold, which it stays: the room's state,
; which a save made from now on keeps.
VariableBoolSet(global.state.demo.lamp_cold, true)
CommandBlockStart(w1_z02_n030.cold_light)
SaveGameUpdateSavePoint()
