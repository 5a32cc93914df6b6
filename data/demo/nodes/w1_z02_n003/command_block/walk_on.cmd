; The lamp room: the player faces the window and its lever, and has the
; cursor to pull it; the doors at the left and the right lead back to the
; court and on to the gallery.
LookAtPitchYaw(-15, 0, 1)
OrientationWaitSignalEndOfLookAt()
AiUserControlSetScreenMode()
