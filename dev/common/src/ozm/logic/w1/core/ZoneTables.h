#pragma once

#include <ozm_ai_worldkit/Registration.h>

#include <cstddef>
#include <cstdint>

namespace ai::detail {

// One zone's creators, in registration order.
struct W1Zone {
    uint32_t zone;
    CreatorTable rows;
};

// The zones in registration order (zone 8 has no logic).
const W1Zone* W1Zones();
std::size_t W1ZoneCount();

} // namespace ai::detail
