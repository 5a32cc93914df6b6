; The third lever, right after the second, opens the chest and the gate;
; out of order it sets the levers back. The room shows it, and a save made
; now keeps it. (A bound of JumpIfElseU32U32 is an upper bound: "at most
; 1", then "at most 2".)
JumpIfElseU32U32(global.state.demo.levers_pulled, 1, 1, out_of_order, pulled_two)
Label pulled_two
JumpIfElseU32U32(global.state.demo.levers_pulled, 2, 2, in_order, out_of_order)
Label in_order
VariableU32Set(global.state.demo.levers_pulled, 3)
VariableU32Set(global.state.demo.chest_open, 1)
; The gate opens with it: the hand shows it a way on now.
AiUserControlSetContextualState(w1_z01_n030.gate, 10)
; The help map's puzzle of the room is solved.
VariableBoolSet(global.state.help_map.levers_completed, true)
CommandBlockStart(w1_z01_n030.show_state)
; The player turns to the chest as it opens, right of the front wall's
; middle and below it (a positive yaw turns left); a save made once he
; faces it keeps the open chest and the view.
LookAtPitchYaw(-19.5, 330.6, 2)
OrientationWaitSignalEndOfLookAt()
AiUserControlSetScreenMode()
SaveGameUpdateSavePoint()
Jump(done)
Label out_of_order
VariableU32Set(global.state.demo.levers_pulled, 0)
CommandBlockStart(w1_z01_n030.show_state)
SaveGameUpdateSavePoint()
Label done
