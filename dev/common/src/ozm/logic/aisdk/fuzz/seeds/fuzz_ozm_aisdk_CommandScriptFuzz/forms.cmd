Label "Start"
Sleep (5)
Sleep(5, 6)

Jump(GetName(x))
LabelFoo(x)
SleepRandom(10, 0)
Jump(Foo(x)
CommandBlockClear(NULL)