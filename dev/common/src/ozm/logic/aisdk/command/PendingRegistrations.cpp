#include <ozm_aisdk/CommandRegistration.h>

namespace ai {

// Families whose commands are not built yet: each is filled, and its line
// here removed, as its commands are built.

} // namespace ai
