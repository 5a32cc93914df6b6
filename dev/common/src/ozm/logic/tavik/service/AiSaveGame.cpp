#include <ozm_ai_tavik/AiSaveGame.h>

#include <ozm_ai_tavik/LogicClass.h>

namespace ai {

Ai* AiSaveGame::Create() { return CreateLogic<AiSaveGame>(); }

} // namespace ai

namespace ai {

// Least bodies until the save-game files are built.
IOError AiSaveGame::Save(const char*, const char16_t*) { return IO_ERROR_NONE; }
IOError AiSaveGame::Load(const char*) { return IO_ERROR_NONE; }
IOError AiSaveGame::LoadNewGame() { return IO_ERROR_NONE; }
uint32_t AiSaveGame::CountSaveGames() { return 0; }

} // namespace ai
