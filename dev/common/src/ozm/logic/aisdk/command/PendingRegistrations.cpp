#include <ozm_aisdk/CommandRegistration.h>

namespace ai {

// Families whose commands are not built yet: each is filled, and its line
// here removed, as its commands are built.
void RegisterCommandsFlare() {}
void RegisterCommandsPanel() {}
void RegisterCommandsOrientation() {}
void RegisterCommandsCamera() {}
void RegisterCommandsCursor() {}
void RegisterCommandsLightset() {}
void RegisterCommandsAfx() {}
void RegisterCommandsPfx() {}
void RegisterCommandsWater() {}
void RegisterCommandsLayer() {}
void RegisterCommandsSound() {}
void RegisterCommandsSequence() {}
void RegisterCommandsZPlanes() {}
void RegisterCommandsParticleSystem() {}
void RegisterCommandsHelpers() {}
void RegisterCommandsLight() {}

} // namespace ai
