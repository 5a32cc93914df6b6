; The gallery: the depth of field focuses on the far door, which stays sharp
; while the near pillars blur; for a while the player sees it as it would be
; without the effect, then with it again. A game loaded here faces where
; it was saved: the show plays on an arrival only.
; What a click does over each hotspot, shown by the hand: 10 a way on, 11 use
; (the hand's poses, common/actors/hand.dsc).
AiUserControlSetContextualState(w1_z02_n050.sluice_door, 10)
AiUserControlSetContextualState(w1_z02_n050.to_court, 10)
JumpIfElse(global.state.game.can_orient_after_subnode, arrive, kept)
Label arrive
AfxDepthOfFieldModifyZCurrentBegin(240)
LookAtPitchYaw(0, 0, 1)
OrientationWaitSignalEndOfLookAt()
Sleep(1500)
AiOptionsManagerEnableDOF(false)
Sleep(1000)
AiOptionsManagerEnableDOF(true)
Sleep(1000)
; A haze rises: the hall's light glows over it.
AfxHazeEnable()
AfxHazeSetOpacity(0.7)
Sleep(1500)
AfxHazeDisable()
AfxDepthOfFieldModifyZCurrentEnd()
; The player turns to the wall of the hall, the picture smeared by the
; motion blur while he turns.
AfxMotionBlurEnable()
AfxMotionBlurSetAlpha(0.85)
LookAtPitchYaw(0, 90, 0.5)
OrientationWaitSignalEndOfLookAt()
AfxMotionBlurDisable()
Jump(ready)
Label kept
; The view kept: the controls wait until the node has started.
Sleep(200)
Label ready
; The player has the cursor again.
AiUserControlSetScreenMode()
