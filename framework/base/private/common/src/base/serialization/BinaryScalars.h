#pragma once

#include <cstdint>

// The scalar types the binary serialisers define their operations for, each
// with the unsigned type of its width (under which the readers and the
// swapping writer hand values to the mirror). X(type, unsigned type) is
// expanded once per type: OXA_BINARY_WIDE_SCALARS holds the types wider than
// a byte, the only ones the swapping serialisers reverse;
// OXA_BINARY_SCALARS holds them all.
#define OXA_BINARY_WIDE_SCALARS(X) \
    X(double, uint64_t)            \
    X(float, uint32_t)             \
    X(int64_t, uint64_t)           \
    X(uint64_t, uint64_t)          \
    X(int32_t, uint32_t)           \
    X(uint32_t, uint32_t)          \
    X(int16_t, uint16_t)           \
    X(uint16_t, uint16_t)

#define OXA_BINARY_SCALARS(X)       \
    X(char, unsigned char)          \
    OXA_BINARY_WIDE_SCALARS(X)      \
    X(signed char, unsigned char)   \
    X(unsigned char, unsigned char)
