; The start node: the door takes the button cursor, the player looks all
; around the courtyard, comes back to the door and goes through it.
AiUserControlSetContextualState(w1_z01_n001.door, 7)
Sleep(500)
LookAtPitchYaw(0, 90, 2)
OrientationWaitSignalEndOfLookAt()
LookAtPitchYaw(0, 180, 2)
OrientationWaitSignalEndOfLookAt()
LookAtPitchYaw(0, 270, 2)
OrientationWaitSignalEndOfLookAt()
LookAtPitchYaw(0, 355, 2)
OrientationWaitSignalEndOfLookAt()
Sleep(600)
ContextChangeNoLastNodeUpdate(1, 1, 2)
