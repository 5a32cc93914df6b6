; Whenever the player comes into the room, a game loaded here too, the
; cursor is his to move to the gate, once the way in is over.
Sleep(200)
AiUserControlSetScreenMode()
