#pragma once

#include <cstdint>

namespace tavik {

// The key a particle system's saved steady state is stored under in its
// record, from the state's name. Stored keys must match exactly: the steps
// are those of a signed 32-bit hash (left shift modulo 2^32, arithmetic
// right shift, characters sign-extended) done in unsigned arithmetic, so that
// no step overflows a signed value.
inline uint32_t SteadyStateKey(const char* name)
{
    uint32_t h = 0xD2D84A61u;
    if (!name)
        return h;
    for (const char* p = name; *p; ++p) {
        const uint32_t character = static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(*p)));
        // Arithmetic right shift by 5 of the signed value: the sign bit fills
        // the five top bits.
        const uint32_t right = (h >> 5) | ((h & 0x80000000u) ? 0xF8000000u : 0u);
        h ^= (h << 7) + right + character;
    }
    return h;
}

} // namespace tavik
