; The chest room: on the way in with the chest shut the player turns to the
; front wall and its three levers, which he pulls by clicking them; the
; gate's block gives him the cursor.
; What a click does over each hotspot, shown by the hand: 10 a way on, 11 use
; (the hand's poses, common/actors/hand.dsc).
AiUserControlSetContextualState(w1_z01_n003.lever_1, 11)
AiUserControlSetContextualState(w1_z01_n003.lever_2, 11)
AiUserControlSetContextualState(w1_z01_n003.lever_3, 11)
JumpIfElseU32U32(global.state.demo.chest_open, 0, 0, shut, done)
Label shut
LookAtPitchYaw(0, 0, 2)
OrientationWaitSignalEndOfLookAt()
AiUserControlSetScreenMode()
Label done
