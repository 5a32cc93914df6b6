#pragma once

// Value texts shared by the text serialisers. Conversions go through
// std::to_chars / std::from_chars and strtoll-style integer parsing, which do
// not depend on the process locale: the decimal separator is always ".".

#include <charconv>
#include <cstdint>
#include <string_view>

namespace oxa::numbertext {

// Every text below fits this buffer, terminator included.
constexpr uint32_t kBufferSize = 48;
// Large enough for any double printed with twenty significant digits.
static_assert(kBufferSize > 1 + 20 + 1 + 5);

inline uint32_t Finish(char* buffer, std::to_chars_result result)
{
    *result.ptr = '\0';
    return static_cast<uint32_t>(result.ptr - buffer);
}

// Decimal integers ("%li", "%lu", "%hi", "%hu", 64-bit forms).
inline uint32_t Format(char* buffer, int64_t value)
{
    return Finish(buffer, std::to_chars(buffer, buffer + kBufferSize - 1, value));
}
inline uint32_t Format(char* buffer, uint64_t value)
{
    return Finish(buffer, std::to_chars(buffer, buffer + kBufferSize - 1, value));
}
// "%.<precision>g" of a double: at most that many significant digits, the
// exponent form below 1e-4 and from 10^precision up, trailing zeros removed.
inline uint32_t Format(char* buffer, double value, int precision)
{
    return Finish(buffer,
                  std::to_chars(buffer, buffer + kBufferSize - 1, value, std::chars_format::general, precision));
}

// The value text of each scalar type: unsigned types as unsigned decimals,
// signed as signed (8-bit values widened first), float widened to double with
// ten significant digits, double with twenty.
inline uint32_t FormatValue(char* buffer, unsigned char value) { return Format(buffer, uint64_t(value)); }
inline uint32_t FormatValue(char* buffer, signed char value) { return Format(buffer, int64_t(value)); }
inline uint32_t FormatValue(char* buffer, uint16_t value) { return Format(buffer, uint64_t(value)); }
inline uint32_t FormatValue(char* buffer, int16_t value) { return Format(buffer, int64_t(value)); }
inline uint32_t FormatValue(char* buffer, uint32_t value) { return Format(buffer, uint64_t(value)); }
inline uint32_t FormatValue(char* buffer, int32_t value) { return Format(buffer, int64_t(value)); }
inline uint32_t FormatValue(char* buffer, uint64_t value) { return Format(buffer, value); }
inline uint32_t FormatValue(char* buffer, int64_t value) { return Format(buffer, value); }
inline uint32_t FormatValue(char* buffer, float value) { return Format(buffer, double(value), 10); }
inline uint32_t FormatValue(char* buffer, double value) { return Format(buffer, value, 20); }

// Parsing as the formatted input functions do: leading blanks skipped, an
// optional sign; signed integers accept the "0x" and "0" base prefixes ("%i"),
// unsigned ones are decimal and negate a leading minus ("%u"). A value wider
// than the target keeps its low bits. False when no number begins the text.
bool ParseSigned(std::string_view text, int64_t& value);
bool ParseUnsigned(std::string_view text, uint64_t& value);
bool ParseReal(std::string_view text, double& value);
bool ParseReal(std::string_view text, float& value);

} // namespace oxa::numbertext
