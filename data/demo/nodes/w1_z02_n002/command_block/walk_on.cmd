; The pool: the player looks down into the water and has the cursor, to
; ripple it with his clicks.
WaterStart(w1_z02_n002.pool)
LookAtPitchYaw(-60, 0, 1)
OrientationWaitSignalEndOfLookAt()
AiUserControlSetScreenMode()
; On to the lamp room.
Sleep(3500)
ContextChangeNoLastNodeUpdate(1, 2, 3)
