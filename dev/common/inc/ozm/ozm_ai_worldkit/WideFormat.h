#pragma once

#include <ozm_tavik/Text.h>

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace ai {

// The longest text the formatters below make, in 16-bit units; what would
// go past it is cut.
inline constexpr std::size_t kWideFormatLimit = 256;

// The 16-bit formatter of the worlds' texts (list items, proposed names).
// Only numbers are formatted, never a text handed in as a format by
// another: "%d" takes the next number, with an optional "0" flag and a
// width ("%02d", "%4d"); "%%" gives "%"; a conversion with no number left,
// and every other sign, is copied as it stands.
tavik::WideString WideFormat(std::u16string_view format, std::initializer_list<int64_t> numbers);

// A pattern that comes from the data (a translated text): only its first
// "%d" takes the number and "%%" gives "%"; every other sign, a width or a
// second "%d" included, is copied. Whether the pattern held a "%d".
bool WideFormatNumbered(std::u16string_view pattern, int64_t number, tavik::WideString& out);

// Appends the number in decimal, padded on the left with `pad` up to
// `width` units; nothing past the limit.
void AppendWideDecimal(tavik::WideString& out, int64_t number, std::size_t width = 0, char16_t pad = u' ');

} // namespace ai
