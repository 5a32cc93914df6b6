#include <ozm_ai_tavik/AiPopupContextualHandler.h>

#include <ozm_ai_tavik/LogicClass.h>

namespace ai {

Ai* AiPopupContextualHandler::Create() { return CreateLogic<AiPopupContextualHandler>(); }

} // namespace ai
