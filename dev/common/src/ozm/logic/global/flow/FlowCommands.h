#pragma once

namespace ai {

// "AiAutoSaveGame".
void RegisterCommandsAutoSave();

} // namespace ai
