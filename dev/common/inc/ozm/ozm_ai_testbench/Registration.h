#pragma once

// Lookups the registration tests of every logic library share: the creator
// a class name finds, as the loader looks it up (without case), and a name
// in capitals to show that case does not matter.

#include <ozm_ai_worldkit/Registration.h>

#include <ozm_aisdk/Ai.h>

#include <cstdint>
#include <set>
#include <span>
#include <string>
#include <vector>

namespace ai_bench {

// Null when no creator has the name.
ai::Ai::Creator Registered(const std::string& name);
std::string Upper(std::string text);

// The classes a world registers for one zone (0 for its world-wide ones), in
// registration order.
struct ExpectedSection {
    uint32_t zone;
    std::vector<const char*> names;
};

// The rows keep the section's order (so that a later row never replaces an
// earlier one) and each resolves in any case to its creator, which makes an
// object; their names join `tabled`. A row out of place ends the check with
// a fatal failure.
void ExpectRowsInOrder(const ExpectedSection& expected, ai::CreatorTable rows, std::set<std::string>& tabled);
// Every class of the sections not yet tabled resolves to nothing.
void ExpectUntabledUnregistered(std::span<const ExpectedSection> sections, const std::set<std::string>& tabled);

} // namespace ai_bench
