; The chest room: the chest opens.
Sleep(2000)
VariableU32Set(global.chest_open, 1)
