; The first lever always starts the sequence again.
VariableU32Set(global.state.demo.levers_pulled, 1)
