#include <ozm_ai_tavik/AiSaveGame.h>

#include <ozm_ai_tavik/LogicClass.h>

namespace ai {

Ai* AiSaveGame::Create() { return CreateLogic<AiSaveGame>(); }

} // namespace ai
