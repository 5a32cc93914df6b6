#pragma once

#include <cstdint>
#include <string_view>

namespace tavik {

// The plain letters a Latin letter with a mark is written with where a font
// has no glyph of its own for it ("é" as "e", "Ø" as "O", "ß" as "ss"); empty
// for any other character.
std::string_view PlainLetters(uint16_t character);

} // namespace tavik
