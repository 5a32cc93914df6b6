; The bell chamber: the window's light plays above the bell; the player
; faces the bell and has the cursor to ring it.
; What a click does over each hotspot, shown by the hand: 10 a way on, 11 use
; (the hand's poses, common/actors/hand.dsc).
AiUserControlSetContextualState(w1_z03_n010.bell, 11)
AiUserControlSetContextualState(w1_z03_n010.alcove, 11)
PanelSetStateVideo(w1_z03_n010.window, w1_z03_n010.window_light)
PanelSetOrientation(w1_z03_n010.window, 16, 0)
VideoSetLooping(w1_z03_n010.window_light, true)
VideoPlayFull(w1_z03_n010.window_light)
; A game loaded here, or the archway's transition that leads here, leaves
; the view as it is.
JumpIfElse(global.state.game.can_orient_after_subnode, arrive, kept)
Label arrive
LookAtPitchYaw(0, 0, 2)
OrientationWaitSignalEndOfLookAt()
Jump(ready)
Label kept
; The view kept: the controls wait until the node has started.
Sleep(200)
Label ready
AiUserControlSetScreenMode()
; The chamber's music (the music table's, started as the player came in)
; sinks to a murmur a while later.
Sleep(3000)
AiMusicFrequencySetVolume(-12, 2000)
