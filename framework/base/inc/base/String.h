#pragma once

#include <cstdint>

namespace oxa {

// Bounded copy into a fixed buffer: copies at most min(maxLength, capacity - 1)
// characters of source, always terminates inside the buffer, and returns the
// number of characters copied. A capacity of 0 is not allowed.
uint32_t StringCopy(char* destination, const char* source, uint32_t maxLength, uint32_t capacity);

// Appends source to the terminated text already in destination, within the
// buffer's capacity; returns what the underlying copy returns.
uint32_t StringAppend(char* destination, const char* source, uint32_t maxLength, uint32_t capacity);

} // namespace oxa

// Byte-wise order of two terminated texts, each byte read as a signed 8-bit
// value: -1, 0 or 1. Nothing is case-folded.
int32_t StringCompare(const char* a, const char* b);
