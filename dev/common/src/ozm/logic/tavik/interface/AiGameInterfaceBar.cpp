#include <ozm_ai_tavik/AiGameInterfaceBar.h>

#include <ozm_ai_tavik/LogicClass.h>

namespace ai {

Ai* AiGameInterfaceBar::Create() { return CreateLogic<AiGameInterfaceBar>(); }

} // namespace ai
