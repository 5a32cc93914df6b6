#pragma once

#include <cstdint>

// Where the console's texts sit on its page, in fractions of the page.
namespace tavik::console_layout {

// The left and right margin of every text.
constexpr float kMargin = 0.025f;
// The first text line, below the two header lines.
constexpr float kTextTop = 0.9f;
// The command line, at the bottom.
constexpr float kCommandLineY = 0.05f;
constexpr float kRelativeFontHeight = 0.02f;
// Text lines shown at once.
constexpr int32_t kVisibleLines = 25;

} // namespace tavik::console_layout
