; The hand shows the gate shut as a thing to look at, open as a way on.
AiUserControlSetContextualState(w1_z01_n030.gate, 13)
JumpIfElseU32U32(global.state.demo.chest_open, 0, 0, shut, open)
Label open
AiUserControlSetContextualState(w1_z01_n030.gate, 10)
Label shut
; Whenever the player comes into the room, a game loaded here too, the
; cursor is his to move to the gate, once the way in is over.
Sleep(200)
AiUserControlSetScreenMode()
