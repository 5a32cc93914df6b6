; The third lever, right after the second, opens the chest. (A bound of
; JumpIfElseU32U32 is an upper bound: "at most 1", then "at most 2".)
JumpIfElseU32U32(global.state.demo.levers_pulled, 1, 1, out_of_order, pulled_two)
Label pulled_two
JumpIfElseU32U32(global.state.demo.levers_pulled, 2, 2, in_order, out_of_order)
Label in_order
VariableU32Set(global.state.demo.levers_pulled, 3)
VariableU32Set(global.state.demo.chest_open, 1)
; The gate opens with it: the hand shows it a way on now.
AiUserControlSetContextualState(w1_z01_n003.gate, 10)
; The help map's puzzle of the room is solved.
VariableBoolSet(global.state.help_map.levers_completed, true)
; The player turns to the chest as it opens; what a save keeps is the state
; at its save point: the open chest now.
LookAtPitchYaw(-10, 20, 2)
OrientationWaitSignalEndOfLookAt()
AiUserControlSetScreenMode()
SaveGameUpdateSavePoint()
Jump(done)
Label out_of_order
VariableU32Set(global.state.demo.levers_pulled, 0)
Label done
