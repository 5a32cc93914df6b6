#pragma once

#include <base/ContainerAllocator.h>

#include <cstdint>

namespace orvo {

// Text helpers of the configuration: ASCII-only case handling (names and
// words here are ASCII; other bytes are left alone) and number conversions
// that always use "." whatever the process locale says.

oxa::BasicString AsciiLowerCase(const char* text);
bool AsciiEqualNoCase(const char* a, const char* b);

// What atoi reads (leading white space, one sign, decimal digits; 0 without
// digits), carried out in 64 bits so that no text overflows it: callers keep
// the low bits they need.
int64_t ParseLeadingInteger(const char* text);

// What atof reads: leading white space, then the longest number (sign,
// decimal digits, ".", exponent, or a "0x" hexadecimal number; "inf" and
// "nan" too); 0 when the text does not begin with a number.
float ParseLeadingFloat(const char* text);

// "%f": fixed notation with six decimals.
oxa::BasicString FormatFixed(float value);

// A terminated copy of a text (null reads as empty) from the general
// allocator, exactly as long as the text and freed through the class-level
// delete; null when the allocator has no room.
char* CopyText(const char* text);

} // namespace orvo
