; The hall: the bell-ringer starts ringing, the lantern's glow starts on its
; panel. On a first visit the player looks at it; the passage under it, on
; to the chest room, takes his click once the look is over. Once the chest
; is open (the player back here by travel) he faces the archway instead,
; whose click plays its transition into the bell chamber, and has the
; cursor: the passage leads back to the chest room. A game loaded here
; faces where it was saved: the looks play on an arrival only.
; What a click does over each hotspot, shown by the hand: 10 a way on, 11 use
; (the hand's poses, common/actors/hand.dsc).
AiUserControlSetContextualState(w1_z01_n020.passage, 10)
AiUserControlSetContextualState(w1_z01_n020.archway, 10)
HotspotEnable(w1_z01_n020.archway, false)
AiGeometricEventDisableClick(w1_z01_n020.passage_event)
AnimApply(w1_z01_n020.bellringer_a, w1_z01_n020.bellringer.ring)
PanelSetStateVideo(w1_z01_n020.lantern, w1_z01_n020.lantern_glow)
PanelSetOrientation(w1_z01_n020.lantern, 10, 30)
VideoSetLooping(w1_z01_n020.lantern_glow, true)
VideoPlayFull(w1_z01_n020.lantern_glow)
; The archway's panel straight ahead: its transition turns the player to
; it and leaves him so in the bell chamber, facing the bell.
PanelSetOrientation(w1_z01_n020.arch_panel, 0, 0)
JumpIfElseU32U32(global.state.demo.chest_open, 0, 0, look, stay)
Label look
JumpIfElse(global.state.game.can_orient_after_subnode, look_at_lantern, kept_lantern)
Label look_at_lantern
Sleep(800)
LookAtPitchYaw(10, 30, 2)
OrientationWaitSignalEndOfLookAt()
Jump(looked)
Label kept_lantern
; The view kept: the controls wait until the node has started.
Sleep(200)
Label looked
; A look-at leaves the controls still; the player takes them back.
AiUserControlSetFreeLookMode()
Jump(done)
Label stay
JumpIfElse(global.state.game.can_orient_after_subnode, face_archway, kept_archway)
Label face_archway
LookAtPitchYaw(0, 0, 2)
OrientationWaitSignalEndOfLookAt()
Jump(faced)
Label kept_archway
; The view kept: the controls wait until the node has started.
Sleep(200)
Label faced
HotspotEnable(w1_z01_n020.archway, true)
AiUserControlSetScreenMode()
Label done
AiGeometricEventEnableClick(w1_z01_n020.passage_event)
