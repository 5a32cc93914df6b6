; The chest room: the levers pulled once out of order, then in order; the
; chest opens. A game loaded here with the chest open skips the levers.
; The player then has the room, the cursor, the interface bar and the menus
; to himself: the walk ends through the menu's quit, or after a while here.
JumpIfElseU32U32(global.state.demo.chest_open, 0, 0, levers, opened)
Label levers
Sleep(600)
CommandBlockStart(w1_z01_n003.pull_lever_1)
Sleep(500)
CommandBlockStart(w1_z01_n003.pull_lever_3)
Sleep(500)
CommandBlockStart(w1_z01_n003.pull_lever_1)
Sleep(500)
CommandBlockStart(w1_z01_n003.pull_lever_2)
Sleep(500)
CommandBlockStart(w1_z01_n003.pull_lever_3)
LookAtPitchYaw(-10, 20, 2)
OrientationWaitSignalEndOfLookAt()
; What a save keeps is the state at its save point: the open chest now.
SaveGameUpdateSavePoint()
Label opened
AiUserControlSetScreenMode()
Sleep(60000)
EngineExit()
