; The pool: the player looks down into the water and has the cursor, to
; ripple it with his clicks; the steps at the foot of the front wall, at the
; top of his view, lead back to the court and on to the lamp room.
; What a click does over each hotspot, shown by the hand: 10 a way on, 11 use
; (the hand's poses, common/actors/hand.dsc).
AiUserControlSetContextualState(w1_z02_n002.to_court, 10)
AiUserControlSetContextualState(w1_z02_n002.to_lamp_room, 10)
WaterStart(w1_z02_n002.pool)
LookAtPitchYaw(-60, 0, 1)
OrientationWaitSignalEndOfLookAt()
AiUserControlSetScreenMode()
