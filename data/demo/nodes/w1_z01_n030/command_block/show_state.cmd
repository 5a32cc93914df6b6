; The room as the puzzle stands: each lever pulled in order so far has its
; handle at the foot of its slot, the others at the top; the chest shows
; open once the levers opened it, and the gate with it. (A bound of
; JumpIfElseU32U32 is an upper bound.)
JumpIfElseU32U32(global.state.demo.levers_pulled, 0, 0, first_up, first_down)
Label first_up
PanelSetOrientation(w1_z01_n030.handle_1, 12.6, 32.6)
Jump(second)
Label first_down
PanelSetOrientation(w1_z01_n030.handle_1, -6.8, 32.6)
Label second
JumpIfElseU32U32(global.state.demo.levers_pulled, 1, 1, second_up, second_down)
Label second_up
PanelSetOrientation(w1_z01_n030.handle_2, 14.2, 18.2)
Jump(third)
Label second_down
PanelSetOrientation(w1_z01_n030.handle_2, -7.6, 18.2)
Label third
JumpIfElseU32U32(global.state.demo.levers_pulled, 2, 2, third_up, third_down)
Label third_up
PanelSetOrientation(w1_z01_n030.handle_3, 14.9, 0.9)
Jump(gate)
Label third_down
PanelSetOrientation(w1_z01_n030.handle_3, -8, 0.9)
Label gate
PanelSetOrientation(w1_z01_n030.gate_door, 3.5, 9.3)
PanelSetOrientation(w1_z01_n030.chest, -19.5, 330.6)
JumpIfElseU32U32(global.state.demo.chest_open, 0, 0, shut, open)
Label shut
PanelSetStateTexture(w1_z01_n030.gate_door, w1_z01_n030.gate_shut)
PanelSetStateTexture(w1_z01_n030.chest, w1_z01_n030.chest_shut)
Jump(done)
Label open
PanelSetStateTexture(w1_z01_n030.gate_door, w1_z01_n030.gate_open)
PanelSetStateTexture(w1_z01_n030.chest, w1_z01_n030.chest_open)
Label done
