// The particle classes' records, in one unit so that the spawn record is
// built before the plane's, which names it.
#include <ozm_ai_global/AiInteractiveParticles.h>
#include <ozm_ai_global/AiPSSpawnOnDeath.h>

namespace ai {

const ozm_base::Class AiInteractiveParticles::ms_class("AiInteractiveParticles", Ai::GetStaticType(), 0, nullptr);
const ozm_base::Class AiPSSpawnOnDeath::ms_class("AiPSSpawnOnDeath", Ai::GetStaticType(), 0, nullptr);
const ozm_base::Class AiPSSpawnOnDeathPlane::ms_class("AiPSSpawnOnDeathPlane", &AiPSSpawnOnDeath::ms_class, 0,
                                                      nullptr);

} // namespace ai
