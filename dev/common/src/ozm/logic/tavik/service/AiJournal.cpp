#include <ozm_ai_tavik/AiJournal.h>

#include <ozm_ai_tavik/LogicClass.h>

namespace ai {

Ai* AiJournal::Create() { return CreateLogic<AiJournal>(); }

} // namespace ai
