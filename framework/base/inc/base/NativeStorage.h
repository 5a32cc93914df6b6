#pragma once

#include <cstddef>

namespace oxa {

// Room for an object of the platform's thread layer inside a public class,
// so that public headers need no system header. The platform layer builds its
// object in the bytes and checks, where it sees the real type, that it fits.
template <std::size_t Size, std::size_t Alignment>
struct NativeStorage {
    static constexpr std::size_t kSize = Size;
    static constexpr std::size_t kAlignment = Alignment;

    alignas(Alignment) unsigned char m_Bytes[Size];
};

// Large enough for the lock, condition and thread handles of the usual C
// libraries on 32- and 64-bit processors.
using NativeMutexStorage = NativeStorage<48, 8>;
using NativeConditionStorage = NativeStorage<48, 8>;
using NativeThreadStorage = NativeStorage<8, 8>;

} // namespace oxa
