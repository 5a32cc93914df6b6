#pragma once

namespace ai {

// "AiAutoSaveGame".
void RegisterCommandsAutoSave();
// "AiSoundRailBlockFrameChange".
void RegisterCommandsSoundRail();

} // namespace ai
