; The sluice room: the lever's video on its panel, shut (opened first, so
; that the panel takes its picture and not an empty one), or open if the
; lever ran it open before; the player faces the wall and has the cursor to
; drag the lever up its slot; let go past half way, the shutter runs open
; and the room's marker block (shutter_opened) keeps it so. A game loaded
; here faces where it was saved.
; What a click does over each hotspot, shown by the hand: 10 a way on, 11 use
; (the hand's poses, common/actors/hand.dsc).
AiUserControlSetContextualState(w1_z02_n040.slot, 11)
AiUserControlSetContextualState(w1_z02_n040.arch, 10)
VideoInitialize(w1_z02_n040.sluice_lever)
PanelSetStateVideo(w1_z02_n040.sluice, w1_z02_n040.sluice_lever)
JumpIfElse(global.state.game.can_orient_after_subnode, arrive, kept)
Label arrive
LookAtPitchYaw(0, 0, 1)
OrientationWaitSignalEndOfLookAt()
Jump(ready)
Label kept
; The view kept: the controls wait until the node has started.
Sleep(200)
Label ready
; The lever is the player's while the shutter is shut (a game loaded or
; begun again may find the room as an open sluice left it).
HotspotEnable(w1_z02_n040.slot, true)
CommandBlockIf(global.state.demo.sluice_open, w1_z02_n040.shutter_open)
AiUserControlSetScreenMode()
