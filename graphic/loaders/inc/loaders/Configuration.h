#pragma once

#include <cstdint>

namespace gfx_tools {

// The size policy applied to every image a loader describes. One current
// policy exists for the whole program; it holds the defaults until the
// rendering core sets it from the device's limits at start.
class Configuration {
public:
    uint32_t maxWidth = 1024;
    uint32_t minWidth = 1;
    uint32_t maxHeight = 1024;
    uint32_t minHeight = 1;
    uint32_t maxDepth = 1024;
    uint32_t minDepth = 1;
    bool squareOnly = false;
    bool powerOfTwoOnly = false;
    bool roundUp = true;

    Configuration() = default;

    // Copies `configuration` into the current policy.
    static void Set(const Configuration& configuration);
    static const Configuration& Get();
};

} // namespace gfx_tools
