#pragma once

// Lookups the registration tests of every logic library share: the creator
// a class name finds, as the loader looks it up (without case), and a name
// in capitals to show that case does not matter.

#include <ozm_aisdk/Ai.h>

#include <string>

namespace ai_bench {

// Null when no creator has the name.
ai::Ai::Creator Registered(const std::string& name);
std::string Upper(std::string text);

} // namespace ai_bench
