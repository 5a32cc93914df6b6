Label(Top)
; a comment
Sleep(1000)
JumpRandom2(Top, End)
Label(End)
