; The lamp room: the player faces the window and its lever, and has the
; cursor to pull it.
LookAtPitchYaw(-15, 0, 1)
OrientationWaitSignalEndOfLookAt()
AiUserControlSetScreenMode()
