; The chest room: on the way in with the chest shut the player turns to the
; front wall and its three levers, which he pulls by clicking them; the
; gate's block gives him the cursor.
JumpIfElseU32U32(global.state.demo.chest_open, 0, 0, shut, done)
Label shut
LookAtPitchYaw(0, 0, 2)
OrientationWaitSignalEndOfLookAt()
AiUserControlSetScreenMode()
Label done
