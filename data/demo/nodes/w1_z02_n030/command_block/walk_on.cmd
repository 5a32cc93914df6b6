; The lamp room: its light as the player left it (cold once the lever was
; pulled); the player faces the window and its lever, and has the cursor to
; pull it; the doors at the left and the right lead back to the court and
; on to the gallery. A game loaded here faces where it was saved.
; What a click does over each hotspot, shown by the hand: 10 a way on, 11 use
; (the hand's poses, common/actors/hand.dsc).
AiUserControlSetContextualState(w1_z02_n030.lever, 11)
AiUserControlSetContextualState(w1_z02_n030.to_court, 10)
AiUserControlSetContextualState(w1_z02_n030.to_gallery, 10)
CommandBlockIf(global.state.demo.lamp_cold, w1_z02_n030.cold_light)
JumpIfElse(global.state.game.can_orient_after_subnode, arrive, kept)
Label arrive
LookAtPitchYaw(-15, 0, 1)
OrientationWaitSignalEndOfLookAt()
Jump(ready)
Label kept
; The view kept: the controls wait until the node has started.
Sleep(200)
Label ready
AiUserControlSetScreenMode()
