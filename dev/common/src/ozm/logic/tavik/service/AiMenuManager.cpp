#include <ozm_ai_tavik/AiMenuManager.h>

#include <ozm_ai_tavik/LogicClass.h>

namespace ai {

Ai* AiMenuManager::Create() { return CreateLogic<AiMenuManager>(); }

} // namespace ai
