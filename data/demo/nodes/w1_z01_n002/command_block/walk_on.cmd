; The hall: the bell-ringer starts ringing, the lantern's glow starts on its
; panel, the player looks at it, then goes on to the chest room. Once the
; chest is open (the player back here by travel) he stays: he faces the
; archway, whose click plays its transition into the bell chamber.
HotspotEnable(w1_z01_n002.archway, false)
AnimApply(w1_z01_n002.bellringer_a, w1_z01_n002.bellringer.ring)
PanelSetStateVideo(w1_z01_n002.lantern, w1_z01_n002.lantern_glow)
PanelSetOrientation(w1_z01_n002.lantern, 10, 30)
VideoSetLooping(w1_z01_n002.lantern_glow, true)
VideoPlayFull(w1_z01_n002.lantern_glow)
PanelSetOrientation(w1_z01_n002.arch_panel, 4, 0)
JumpIfElseU32U32(global.state.demo.chest_open, 0, 0, onward, stay)
Label onward
Sleep(800)
LookAtPitchYaw(10, 30, 2)
OrientationWaitSignalEndOfLookAt()
Sleep(600)
ContextChangeNoLastNodeUpdate(1, 1, 3)
Jump(done)
Label stay
LookAtPitchYaw(0, 0, 2)
OrientationWaitSignalEndOfLookAt()
HotspotEnable(w1_z01_n002.archway, true)
AiUserControlSetScreenMode()
Label done
