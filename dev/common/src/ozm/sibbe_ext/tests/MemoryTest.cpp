/*
 * Checks the memory hooks of the sound engine, the aligned family first and then the plain heap
 * and byte functions. An aligned block has a 16-byte header in front of it, with its size 16 bytes
 * before the block and the address of the raw allocation 8 bytes before. The helpers read that
 * header directly, so they fit only live blocks from the aligned functions.
 */
#include <ozm_sibbe_ext/SndSystem.h>

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// The copy goes through memcpy because a block aligned to 1, 2 or 4 does not promise that the
// pointer before it lies on a pointer boundary.
void* RawBefore(void* block)
{
    void* raw = nullptr;
    std::memcpy(&raw, static_cast<unsigned char*>(block) - 8, sizeof(raw));
    return raw;
}

uint32_t SizeBefore(void* block)
{
    uint32_t size = 0;
    std::memcpy(&size, static_cast<unsigned char*>(block) - 16, sizeof(size));
    return size;
}

TEST(SndMemory, AlignedBlocksAreAlignedAndRecordTheirSizeAndRawBlock)
{
    const uint32_t alignments[] = {1, 2, 4, 8, 16, 32, 64, 4096};
    const uint32_t sizes[] = {1, 3, 100, 65536};
    for (uint32_t alignment : alignments) {
        for (uint32_t size : sizes) {
            unsigned char* block = static_cast<unsigned char*>(SND_fn_pvMallocSndAligned(size, alignment));
            ASSERT_NE(nullptr, block) << alignment << " " << size;
            EXPECT_EQ(0u, reinterpret_cast<uintptr_t>(block) % alignment) << alignment;
            EXPECT_EQ(size, SizeBefore(block));
            // The raw block starts at least the header before the block and
            // close enough that the requested bytes fit in the allocation.
            const uintptr_t raw = reinterpret_cast<uintptr_t>(RawBefore(block));
            EXPECT_LE(raw + 16, reinterpret_cast<uintptr_t>(block));
            // For an alignment of 32 the distance may run from 16, the bare header, to 51.
            EXPECT_LT(reinterpret_cast<uintptr_t>(block) - raw, 16u + alignment + 4u);
            // Writing every requested byte lets a memory checker notice an allocation that is too
            // small.
            std::memset(block, 0xAB, size);
            SND_fn_vFreeSndAligned(block, alignment);
        }
    }
    // The example the engine relies on: 32-byte alignment with a full address before it.
    void* block = SND_fn_pvMallocSndAligned(100, 32);
    EXPECT_EQ(0u, reinterpret_cast<uintptr_t>(block) % 32);
    EXPECT_NE(nullptr, RawBefore(block));
    SND_fn_vFreeSndAligned(block, 32);
}

TEST(SndMemory, ZeroSizesAndBadAlignmentsGiveNull)
{
    EXPECT_EQ(nullptr, SND_fn_pvMallocSndAligned(0, 16));
    // 3 is not a power of two and is refused, although the size is valid.
    EXPECT_EQ(nullptr, SND_fn_pvMallocSndAligned(10, 3));
    void* block = SND_fn_pvMallocSndAligned(10, 16);
    ASSERT_NE(nullptr, block);
    // A reallocation to 0 frees the block and answers null.
    EXPECT_EQ(nullptr, SND_fn_pvReAllocSndAligned(block, 0, 16));
    EXPECT_EQ(nullptr, SND_fn_pvReAllocSndAligned(nullptr, 0, 16));
    SND_fn_vFreeSndAligned(nullptr, 16);
}

TEST(SndMemory, AlignedReallocationCopiesTheSmallerSizeAndKeepsTheOldBlockOnFailure)
{
    // Reallocating null acts as a plain allocation.
    unsigned char* block = static_cast<unsigned char*>(SND_fn_pvReAllocSndAligned(nullptr, 64, 16));
    ASSERT_NE(nullptr, block);
    for (int i = 0; i < 64; ++i)
        block[i] = static_cast<unsigned char>(i);

    unsigned char* grown = static_cast<unsigned char*>(SND_fn_pvReAllocSndAligned(block, 1000, 64));
    ASSERT_NE(nullptr, grown);
    EXPECT_EQ(0u, reinterpret_cast<uintptr_t>(grown) % 64);
    EXPECT_EQ(1000u, SizeBefore(grown));
    for (int i = 0; i < 64; ++i)
        ASSERT_EQ(i, grown[i]);

    // Only the 10 bytes that fit are carried over. Each reallocation may also change the
    // alignment, here from 64 to 8, and the final free passes the latest one.
    unsigned char* shrunk = static_cast<unsigned char*>(SND_fn_pvReAllocSndAligned(grown, 10, 8));
    ASSERT_NE(nullptr, shrunk);
    for (int i = 0; i < 10; ++i)
        ASSERT_EQ(i, shrunk[i]);

    // A failed allocation answers null and leaves the old block as it was.
    EXPECT_EQ(nullptr, SND_fn_pvReAllocSndAligned(shrunk, 20, 3));
    for (int i = 0; i < 10; ++i)
        ASSERT_EQ(i, shrunk[i]);
    // The size in the header is still the old 10, not the 20 that was asked for, and the block
    // remains the caller's to free.
    EXPECT_EQ(10u, SizeBefore(shrunk));
    SND_fn_vFreeSndAligned(shrunk, 8);
}

TEST(SndMemory, HeapAndByteFunctions)
{
    EXPECT_EQ(1, SND_fn_bInitMallocSnd());
    SND_fn_vDesInitMallocSnd();
    // Allocation must still work after the shut-down call just above.
    unsigned char* block = static_cast<unsigned char*>(SND_fn_pvMallocSnd(16));
    ASSERT_NE(nullptr, block);
    SND_fn_vMemsetSnd(block, 0x1234, 16);  // only the low byte fills
    for (int i = 0; i < 16; ++i)
        ASSERT_EQ(0x34, block[i]);
    block = static_cast<unsigned char*>(SND_fn_pvReAllocSnd(block, 32));
    ASSERT_NE(nullptr, block);
    EXPECT_EQ(0x34, block[15]);

    const unsigned char source[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    SND_fn_vMemCopySnd(block, source, 8);
    EXPECT_EQ(0, std::memcmp(block, source, 8));
    // Overlapping move, both directions.
    SND_fn_vMemMoveSnd(block + 2, block, 6);
    // Bytes 0 and 1 stay and 1 to 6 land behind them. A plain copy from front to back would read
    // its own output and give 1, 2, 1, 2, 1, 2, 1, 2.
    const unsigned char forward[8] = {1, 2, 1, 2, 3, 4, 5, 6};
    EXPECT_EQ(0, std::memcmp(block, forward, 8));
    // Here the target lies before the source, so copying from back to front would be the wrong
    // order.
    SND_fn_vMemMoveSnd(block, block + 2, 6);
    const unsigned char back[6] = {1, 2, 3, 4, 5, 6};
    EXPECT_EQ(0, std::memcmp(block, back, 6));
    SND_fn_vFreeSnd(block);
}

} // namespace
