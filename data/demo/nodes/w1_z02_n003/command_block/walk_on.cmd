; The lamp room: the player faces the window and its lever, and has the
; cursor to pull it; the doors at the left and the right lead back to the
; court and on to the gallery.
; What a click does over each hotspot, shown by the hand: 10 a way on, 11 use
; (the hand's poses, common/actors/hand.dsc).
AiUserControlSetContextualState(w1_z02_n003.lever, 11)
AiUserControlSetContextualState(w1_z02_n003.to_court, 10)
AiUserControlSetContextualState(w1_z02_n003.to_gallery, 10)
LookAtPitchYaw(-15, 0, 1)
OrientationWaitSignalEndOfLookAt()
AiUserControlSetScreenMode()
