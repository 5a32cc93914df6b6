; The fountain court: the fountain runs from the moment the player comes in,
; its drops already in the air (the steady state its record holds); the
; player turns to it and has the cursor: the arches beside the basin lead to
; the pool and to the lamp room, the door in the left wall to the gallery,
; the gate behind back to the chest room. A game loaded here faces where
; it was saved.
; What a click does over each hotspot, shown by the hand: 10 a way on, 11 use
; (the hand's poses, common/actors/hand.dsc).
AiUserControlSetContextualState(w1_z02_n010.to_pool, 10)
AiUserControlSetContextualState(w1_z02_n010.to_lamp_room, 10)
AiUserControlSetContextualState(w1_z02_n010.to_gallery, 10)
AiUserControlSetContextualState(w1_z02_n010.to_chest_room, 10)
ParticleSystemStart(w1_z02_n010.fountain)
JumpIfElse(global.state.game.can_orient_after_subnode, arrive, kept)
Label arrive
LookAtPitchYaw(0, 0, 1)
OrientationWaitSignalEndOfLookAt()
Jump(ready)
Label kept
; The view kept: the controls wait until the node has started.
Sleep(200)
Label ready
AiUserControlSetScreenMode()
