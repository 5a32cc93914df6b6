#pragma once

// The demo's start node painted from its own recipe: the six faces the plain
// programs draw, in their order (front, back, left, right, top, bottom).

#include <array>
#include <cstdint>
#include <vector>

namespace demo_bench {

// The faces' pixels (0xAARRGGBB, top row first) and their side in `size`.
std::array<std::vector<uint32_t>, 6> StartNodeFaces(uint32_t& size);

} // namespace demo_bench
