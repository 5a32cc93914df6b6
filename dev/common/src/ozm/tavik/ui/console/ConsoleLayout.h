#pragma once

#include <cstdint>

// Where the console's texts sit on its page, in fractions of the page.
namespace tavik::console_layout {

// The left and right margin of every text.
constexpr float kMargin = 0.025f;
// The first text line, below the two header lines.
constexpr float kTextTop = 0.9f;
// The command line, at the bottom below the text lines but above the band
// where a game draws its interface bar (the bottom sixth of the screen):
// drawn over everything, a prompt there would cover the bar's labels.
constexpr float kCommandLineY = 0.2f;
constexpr float kRelativeFontHeight = 0.02f;
// Text lines shown at once.
constexpr int32_t kVisibleLines = 25;

} // namespace tavik::console_layout
