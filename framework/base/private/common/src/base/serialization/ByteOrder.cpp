#include "ByteOrder.h"

#include <cstddef>

namespace oxa::byteorder {

namespace {

// One value at a time, for any processor and for the tail of a run.
void ReverseEachPlain(unsigned char* bytes, uint32_t width, size_t count)
{
    for (size_t i = 0; i < count; ++i, bytes += width)
        Reverse(bytes, width);
}

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define OXA_BYTEORDER_SHUFFLE 1

using Lanes = unsigned char __attribute__((vector_size(32)));

// 32 bytes at a time with one byte shuffle: a single instruction where AVX2
// is available, which is why these functions are compiled for it and only
// called once the processor said it has it.
template <uint32_t Width>
__attribute__((target("avx2"))) Lanes ReverseLanes(Lanes lanes)
{
    if constexpr (Width == 2)
        return __builtin_shufflevector(lanes, lanes, 1, 0, 3, 2, 5, 4, 7, 6, 9, 8, 11, 10, 13, 12, 15, 14, 17, 16,
                                       19, 18, 21, 20, 23, 22, 25, 24, 27, 26, 29, 28, 31, 30);
    else if constexpr (Width == 4)
        return __builtin_shufflevector(lanes, lanes, 3, 2, 1, 0, 7, 6, 5, 4, 11, 10, 9, 8, 15, 14, 13, 12, 19, 18,
                                       17, 16, 23, 22, 21, 20, 27, 26, 25, 24, 31, 30, 29, 28);
    else
        return __builtin_shufflevector(lanes, lanes, 7, 6, 5, 4, 3, 2, 1, 0, 15, 14, 13, 12, 11, 10, 9, 8, 23, 22,
                                       21, 20, 19, 18, 17, 16, 31, 30, 29, 28, 27, 26, 25, 24);
}

template <uint32_t Width>
__attribute__((target("avx2"))) void ReverseEachShuffled(unsigned char* bytes, size_t count)
{
    const size_t size = count * Width;
    size_t done = 0;
    for (; done + sizeof(Lanes) <= size; done += sizeof(Lanes)) {
        Lanes lanes;
        std::memcpy(&lanes, bytes + done, sizeof lanes);
        lanes = ReverseLanes<Width>(lanes);
        std::memcpy(bytes + done, &lanes, sizeof lanes);
    }
    ReverseEachPlain(bytes + done, Width, (size - done) / Width);
}

bool HasShuffles()
{
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}
#endif

} // namespace

void ReverseEach(void* first, uint32_t width, uint32_t count)
{
    auto* bytes = static_cast<unsigned char*>(first);
#ifdef OXA_BYTEORDER_SHUFFLE
    if (HasShuffles()) {
        switch (width) {
        case 2:
            return ReverseEachShuffled<2>(bytes, count);
        case 4:
            return ReverseEachShuffled<4>(bytes, count);
        case 8:
            return ReverseEachShuffled<8>(bytes, count);
        default:
            return;
        }
    }
#endif
    ReverseEachPlain(bytes, width, count);
}

} // namespace oxa::byteorder
