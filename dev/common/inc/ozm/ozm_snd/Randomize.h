#pragma once

#include <base/Vector3.h>

#include <cstdint>

namespace snd {

// Draws from the manager's random generator (a generator of the layer's own
// while no manager exists), uniform over [0, 1).
float DrawUnit();
// An index in [0, count) from one draw; 0 when count is 0.
uint32_t DrawIndex(uint32_t count);

// A value between min and max from one draw each component. The integer forms
// include max; the span is computed in 32 bits, so the whole unsigned range
// wraps to a span of 0 and yields min.
void Randomize(uint32_t& out, uint32_t min, uint32_t max);
void Randomize(int32_t& out, int32_t min, int32_t max);
void Randomize(float& out, float min, float max);
// x, then y, then z, one draw each.
void Randomize(oxa::Vector3& out, const oxa::Vector3& min, const oxa::Vector3& max);

} // namespace snd
