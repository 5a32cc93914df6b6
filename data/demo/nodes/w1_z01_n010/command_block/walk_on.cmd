; The start node: the hand shows the door a way on, the player looks all
; around the courtyard and comes back to the door; only then does a click on
; the door take the player through it. A game loaded here faces where it
; was saved: the look around plays on an arrival only.
; What a click does over each hotspot, shown by the hand: 10 a way on, 11 use
; (the hand's poses, common/actors/hand.dsc).
AiUserControlSetContextualState(w1_z01_n010.door, 10)
AiGeometricEventDisableClick(w1_z01_n010.door_event)
JumpIfElse(global.state.game.can_orient_after_subnode, arrive, kept)
Label arrive
Sleep(500)
LookAtPitchYaw(0, 90, 2)
OrientationWaitSignalEndOfLookAt()
LookAtPitchYaw(0, 180, 2)
OrientationWaitSignalEndOfLookAt()
LookAtPitchYaw(0, 270, 2)
OrientationWaitSignalEndOfLookAt()
LookAtPitchYaw(0, 355, 2)
OrientationWaitSignalEndOfLookAt()
Jump(ready)
Label kept
; The view kept: the controls wait until the node has started.
Sleep(200)
Label ready
; A look-at leaves the controls still; the player takes them back.
AiUserControlSetFreeLookMode()
AiGeometricEventEnableClick(w1_z01_n010.door_event)
