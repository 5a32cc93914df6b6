; The hall: the bell-ringer starts ringing, the lantern's glow starts on its
; panel, the player looks at it, then goes on to the chest room.
AnimApply(w1_z01_n002.bellringer_a, w1_z01_n002.bellringer.ring)
PanelSetStateVideo(w1_z01_n002.lantern, w1_z01_n002.lantern_glow)
PanelSetOrientation(w1_z01_n002.lantern, 10, 30)
VideoSetLooping(w1_z01_n002.lantern_glow, true)
VideoPlayFull(w1_z01_n002.lantern_glow)
Sleep(800)
LookAtPitchYaw(10, 30, 2)
OrientationWaitSignalEndOfLookAt()
Sleep(600)
ContextChangeNoLastNodeUpdate(1, 1, 3)
