#include <ozm_ai_tavik/AiMusicFrequency.h>

#include <ozm_ai_tavik/LogicClass.h>

namespace ai {

Ai* AiMusicFrequency::Create() { return CreateLogic<AiMusicFrequency>(); }

// Least body until the music's scheduling is built: the frequency is kept.
void AiMusicFrequency::SetMusicFrequency(float frequency) { m_frequency = frequency; }

} // namespace ai
