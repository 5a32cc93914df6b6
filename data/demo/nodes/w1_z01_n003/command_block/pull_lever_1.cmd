; The first lever always starts the sequence again.
VariableU32Set(global.levers_pulled, 1)
