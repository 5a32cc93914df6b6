#include <ozm_ai_tavik/AiZip.h>

#include <ozm_ai_tavik/LogicClass.h>

namespace ai {

Ai* AiZip::Create() { return CreateLogic<AiZip>(); }

} // namespace ai
