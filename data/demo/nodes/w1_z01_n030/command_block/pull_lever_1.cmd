; The first lever always starts the sequence again; the room shows it, and
; a save made now keeps it.
VariableU32Set(global.state.demo.levers_pulled, 1)
CommandBlockStart(w1_z01_n030.show_state)
SaveGameUpdateSavePoint()
