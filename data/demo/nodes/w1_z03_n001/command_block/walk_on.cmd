; The bell chamber: the window's light plays above the bell; the player
; faces the bell and has the cursor to ring it.
PanelSetStateVideo(w1_z03_n001.window, w1_z03_n001.window_light)
PanelSetOrientation(w1_z03_n001.window, 16, 0)
VideoSetLooping(w1_z03_n001.window_light, true)
VideoPlayFull(w1_z03_n001.window_light)
; A game loaded here faces where it was saved.
JumpIfElse(global.state.game.can_orient_after_subnode, arrive, ready)
Label arrive
LookAtPitchYaw(0, 0, 2)
OrientationWaitSignalEndOfLookAt()
Label ready
AiUserControlSetScreenMode()
; The chamber's music (the music table's, started as the player came in)
; sinks to a murmur a while later.
Sleep(3000)
AiMusicFrequencySetVolume(-12, 2000)
