; The sluice room: the lever's video on its panel, shut (opened first, so
; that the panel takes its picture and not an empty one); the player faces
; the wall and has the cursor to drag the lever up its slot.
; What a click does over each hotspot, shown by the hand: 10 a way on, 11 use
; (the hand's poses, common/actors/hand.dsc).
AiUserControlSetContextualState(w1_z02_n004.slot, 11)
AiUserControlSetContextualState(w1_z02_n004.arch, 10)
VideoInitialize(w1_z02_n004.sluice_lever)
PanelSetStateVideo(w1_z02_n004.sluice, w1_z02_n004.sluice_lever)
LookAtPitchYaw(0, 0, 1)
OrientationWaitSignalEndOfLookAt()
AiUserControlSetScreenMode()
