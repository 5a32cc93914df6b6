; The second lever counts only right after the first; out of order it sets
; the levers back. The room shows it, and a save made now keeps it. (A
; bound of JumpIfElseU32U32 is an upper bound: "at most 0", then "at most
; 1".)
JumpIfElseU32U32(global.state.demo.levers_pulled, 0, 0, out_of_order, pulled_one)
Label pulled_one
JumpIfElseU32U32(global.state.demo.levers_pulled, 1, 1, in_order, out_of_order)
Label in_order
VariableU32Set(global.state.demo.levers_pulled, 2)
Jump(done)
Label out_of_order
VariableU32Set(global.state.demo.levers_pulled, 0)
Label done
CommandBlockStart(w1_z01_n030.show_state)
SaveGameUpdateSavePoint()
