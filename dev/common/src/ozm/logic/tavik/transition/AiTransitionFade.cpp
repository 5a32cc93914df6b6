#include <ozm_ai_tavik/AiTransitionFade.h>

#include <ozm_ai_tavik/LogicClass.h>

namespace ai {

Ai* AiTransitionFade::Create() { return CreateLogic<AiTransitionFade>(); }

// Least bodies until the cross-fade is built.
void AiTransitionFade::EnableFade() {}
void AiTransitionFade::DisableFade() {}

} // namespace ai
