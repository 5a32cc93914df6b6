#include <ozm_ai_tavik/AiSubtitle.h>

#include <ozm_ai_tavik/LogicClass.h>

namespace ai {

Ai* AiSubtitle::Create() { return CreateLogic<AiSubtitle>(); }

// Least body until the captions are shown: the option is kept.
void AiSubtitle::ShowSubtitles(bool show) { m_showSubtitles = show; }

} // namespace ai
