; The fountain court: the fountain runs from the moment the player comes in,
; its drops already in the air (the steady state its record holds); the
; player turns to it and has the cursor back.
ParticleSystemStart(w1_z02_n001.fountain)
LookAtPitchYaw(0, 0, 1)
OrientationWaitSignalEndOfLookAt()
AiUserControlSetScreenMode()
; On to the pool.
Sleep(2000)
ContextChangeNoLastNodeUpdate(1, 2, 2)
