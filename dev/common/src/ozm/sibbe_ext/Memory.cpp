/*
 * Serves the engine's heap and memory-copy calls from the C library. Plain blocks are those of
 * malloc itself, while aligned blocks carry a header just in front of them, from which freeing and
 * resizing recover the raw block and its size. The two kinds must not be mixed: a plain block has
 * no header, and the address of an aligned block is not the one malloc returned.
 */
#include <ozm_sibbe_ext/SndSystem.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

constexpr const char* kAssertFile = "dev/common/src/ozm/sibbe_ext/memory";

// An aligned block is preceded by a 16-byte header: the requested size
// (32-bit, then 4 bytes of padding) and the address of the raw heap block,
// which is pointer-sized and needs its own 8 bytes.
constexpr std::size_t kHeaderSize = 16;
// Both offsets count back from the block: the size starts 16 bytes before it, the raw address 8
// bytes before it.
constexpr std::size_t kSizeOffset = 16;
constexpr std::size_t kRawOffset = 8;

// 16 & 15 is 0, so 16 passes; 12 & 11 is 8, so 12 fails. Zero needs its own test because 0 &
// 0xFFFFFFFF is 0 too.
bool IsPowerOfTwo(uint32_t value) { return value != 0 && (value & (value - 1)) == 0; }

void* RawBlockOf(const void* block)
{
    void* raw = nullptr;
    std::memcpy(&raw, static_cast<const unsigned char*>(block) - kRawOffset, sizeof(raw));
    return raw;
}

uint32_t RequestedSizeOf(const void* block)
{
    uint32_t size = 0;
    std::memcpy(&size, static_cast<const unsigned char*>(block) - kSizeOffset, sizeof(size));
    return size;
}

} // namespace

extern "C" {

int32_t SND_fn_bInitMallocSnd(void) { return 1; }

void SND_fn_vDesInitMallocSnd(void) {}

void* SND_fn_pvMallocSnd(uint32_t size) { return std::malloc(size); }

void* SND_fn_pvReAllocSnd(void* block, uint32_t size) { return std::realloc(block, size); }

void SND_fn_vFreeSnd(void* block) { std::free(block); }

void* SND_fn_pvMallocSndAligned(uint32_t size, uint32_t alignment)
{
    if (size == 0) {
        __snd_assert_message("nb_bytes", kAssertFile, __LINE__, "Malloc cannot be called to allocate 0 bytes");
        return nullptr;
    }
    // No alignment asked means byte alignment; an alignment that is not a
    // power of two cannot be met by rounding addresses and is refused.
    if (alignment == 0)
        alignment = 1;
    if (!IsPowerOfTwo(alignment))
        return nullptr;
    // Rounding up skips at most alignment - 1 bytes, which step covers. With size 100, alignment
    // 32 and raw at 0x1000, 148 bytes are taken: first is 0x1010, the block starts at 0x1020 and
    // ends at 0x1084, before the raw end at 0x1094.
    const std::size_t step = std::max<std::size_t>(4, (std::size_t(alignment) + 3) & ~std::size_t(3));
    unsigned char* raw = static_cast<unsigned char*>(std::malloc(std::size_t(size) + step + kHeaderSize));
    if (!raw)
        return nullptr;
    const uintptr_t first = reinterpret_cast<uintptr_t>(raw) + kHeaderSize;
    // The mask is widened before it is inverted; a 32-bit inverse would clear the upper half of a
    // 64-bit address.
    const uintptr_t aligned = (first + alignment - 1) & ~uintptr_t(alignment - 1);
    unsigned char* block = reinterpret_cast<unsigned char*>(aligned);
    std::memcpy(block - kSizeOffset, &size, sizeof(size));
    std::memcpy(block - kRawOffset, &raw, sizeof(raw));
    return block;
}

void SND_fn_vFreeSndAligned(void* block, uint32_t /*alignment*/)
{
    // Null must be caught here, since the header would be read from in front of it.
    if (block)
        std::free(RawBlockOf(block));
}

void* SND_fn_pvReAllocSndAligned(void* block, uint32_t size, uint32_t alignment)
{
    if (size == 0) {
        __snd_assert_message("nb_bytes", kAssertFile, __LINE__, "ReAlloc cannot be called to allocate 0 bytes");
        // Resizing to 0 frees the old block, so the caller must not free it again.
        SND_fn_vFreeSndAligned(block, alignment);
        return nullptr;
    }
    void* grown = SND_fn_pvMallocSndAligned(size, alignment);
    // If the new allocation fails, the old block stays valid and still belongs to the caller.
    // Otherwise the smaller size is copied: 100 bytes when growing from 100 to 200, 50 when
    // shrinking from 200 to 50.
    if (grown && block) {
        std::memcpy(grown, block, std::min(size, RequestedSizeOf(block)));
        SND_fn_vFreeSndAligned(block, alignment);
    }
    return grown;
}

void SND_fn_vMemCopySnd(void* destination, const void* source, uint32_t count)
{
    // With a count of 0 the pointers may be null, which memcpy itself does not allow.
    if (count)
        std::memcpy(destination, source, count);
}

void SND_fn_vMemMoveSnd(void* destination, const void* source, uint32_t count)
{
    if (count)
        std::memmove(destination, source, count);
}

void SND_fn_vMemsetSnd(void* destination, int32_t value, uint32_t count)
{
    if (count)
        std::memset(destination, static_cast<unsigned char>(value), count);
}

} // extern "C"
