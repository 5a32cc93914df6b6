; The start node: the door takes the button cursor, the player looks all
; around the courtyard and comes back to the door; only then does a click on
; the door take the player through it. A game loaded here faces where it
; was saved: the look around plays on an arrival only.
AiGeometricEventDisableClick(w1_z01_n001.door_event)
AiUserControlSetContextualState(w1_z01_n001.door, 7)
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
AiGeometricEventEnableClick(w1_z01_n001.door_event)
