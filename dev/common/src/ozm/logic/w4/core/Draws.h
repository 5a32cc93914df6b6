#pragma once

#include <ozm_ai_worldkit/Draw.h>

#include <cstdint>

namespace ai::w4 {

// A whole number in [lowest, highest] (bell periods, flower speeds): the
// draw orders bounds given the wrong way round and keeps a raw draw of 1
// below the top, so crossed bounds from an init file cannot wrap around.
inline uint32_t DrawBetween(uint32_t lowest, uint32_t highest)
{
    return static_cast<uint32_t>(DrawWhole(lowest, highest));
}

} // namespace ai::w4
