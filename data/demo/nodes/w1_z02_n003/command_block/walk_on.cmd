; The lamp room: the player faces the window and its lever, and has the
; cursor to pull it.
LookAtPitchYaw(-15, 0, 1)
OrientationWaitSignalEndOfLookAt()
AiUserControlSetScreenMode()
; On to the gallery once the lever had its time.
Sleep(3000)
ContextChangeNoLastNodeUpdate(1, 2, 5)
