#include <ozm_ai_tavik/AiOptionsManager.h>

#include <ozm_ai_tavik/LogicClass.h>

namespace ai {

Ai* AiOptionsManager::Create() { return CreateLogic<AiOptionsManager>(); }

} // namespace ai
