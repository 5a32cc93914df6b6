#pragma once

namespace ai {

// "AiAutoSaveGame".
void RegisterCommandsAutoSave();
// "AiSoundRailBlockFrameChange".
void RegisterCommandsSoundRail();
// "AiCCStateMachineSetEnable".
void RegisterCommandsStateMachine();

} // namespace ai
