; The chest room: the levers and the gate as the puzzle stands; on the way
; in with the chest shut the player turns to the front wall and its three
; levers, which he pulls by clicking them; the gate's block gives him the
; cursor. A game loaded here faces where it was saved.
; What a click does over each hotspot, shown by the hand: 10 a way on, 11 use
; (the hand's poses, common/actors/hand.dsc).
AiUserControlSetContextualState(w1_z01_n030.lever_1, 11)
AiUserControlSetContextualState(w1_z01_n030.lever_2, 11)
AiUserControlSetContextualState(w1_z01_n030.lever_3, 11)
PanelSetStateTexture(w1_z01_n030.handle_1, w1_z01_n030.handle)
PanelSetStateTexture(w1_z01_n030.handle_2, w1_z01_n030.handle)
PanelSetStateTexture(w1_z01_n030.handle_3, w1_z01_n030.handle)
CommandBlockStart(w1_z01_n030.show_state)
JumpIfElseU32U32(global.state.demo.chest_open, 0, 0, shut, done)
Label shut
JumpIfElse(global.state.game.can_orient_after_subnode, turn, kept)
Label turn
LookAtPitchYaw(0, 0, 2)
OrientationWaitSignalEndOfLookAt()
Jump(turned)
Label kept
; The view kept: the controls wait until the node has started.
Sleep(200)
Label turned
AiUserControlSetScreenMode()
Label done
