#pragma once

#include <cstdint>

namespace orvo {

// A region given as fractions of a window or target: left and top edges,
// width and height, each from 0 to 1.
struct Rect {
    float m_left = 0.0f;
    float m_top = 0.0f;
    float m_width = 1.0f;
    float m_height = 1.0f;
};

// A region in whole pixels, measured from the top-left corner.
struct RectU32 {
    uint32_t m_left = 0;
    uint32_t m_top = 0;
    uint32_t m_width = 0;
    uint32_t m_height = 0;
};

} // namespace orvo
