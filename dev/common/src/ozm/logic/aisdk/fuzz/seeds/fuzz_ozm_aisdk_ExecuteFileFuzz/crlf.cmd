TakeU32(7)
TakeText(Echo("x"))

TakeHandle(global.lives)
Fail()
TakeU8(1)
