#pragma once

#include <ozm_ai_worldkit/Registration.h>

#include <cstddef>
#include <cstdint>

namespace ai::detail {

// One part of world 2's creator table, in registration order: the
// world-wide classes (zone 0), then one zone's classes.
struct W2Section {
    uint32_t zone;
    CreatorTable rows;
};

// The sections in registration order: zone 0, then 1 to 7 and 12.
const W2Section* W2Sections();
std::size_t W2SectionCount();

} // namespace ai::detail
