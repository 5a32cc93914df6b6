TakeS8(-5)
TakeU16(Twice(30000))
TakeF32(Half(1))
