; The pool: the player looks down into the water and has the cursor, to
; ripple it with his clicks; the steps at the foot of the front wall, at the
; top of his view, lead back to the court and on to the lamp room. A game
; loaded here faces where it was saved.
; What a click does over each hotspot, shown by the hand: 10 a way on, 11 use
; (the hand's poses, common/actors/hand.dsc).
AiUserControlSetContextualState(w1_z02_n020.to_court, 10)
AiUserControlSetContextualState(w1_z02_n020.to_lamp_room, 10)
WaterStart(w1_z02_n020.pool)
JumpIfElse(global.state.game.can_orient_after_subnode, arrive, kept)
Label arrive
LookAtPitchYaw(-60, 0, 1)
OrientationWaitSignalEndOfLookAt()
Jump(ready)
Label kept
; The view kept: the controls wait until the node has started.
Sleep(200)
Label ready
AiUserControlSetScreenMode()
