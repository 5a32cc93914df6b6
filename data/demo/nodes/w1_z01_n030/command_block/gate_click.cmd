; The gate opens with the chest: clicked then, it leads to the fountain
; court, the first node of the second zone.
JumpIfElseU32U32(global.state.demo.chest_open, 0, 0, shut, open)
Label open
ContextChangeNoLastNodeUpdate(1, 2, 10)
Label shut
