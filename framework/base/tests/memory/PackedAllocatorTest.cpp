/*
 * Tests a first-fit-to-run allocator through its visible results: block addresses, usable sizes,
 * run and page counts, usage counters and dump text. Blocks are carved from runs of pages taken
 * from a private page manager, and a run sits either in a set that is searched for space or in a
 * set of full ones. Most tests allocate, check where the block landed, then free and expect the
 * pages back, so a leaked run shows up as a nonzero page count. Random tests use fixed seeds, and
 * exact sizes are chosen from a 128-byte run header and a 16-byte chunk header.
 */
#include "MemoryTestSupport.h"

#include <base/PackedAllocator.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <vector>

namespace {

using oxa::PackedAllocator;

class PackedAllocatorTest : public ::testing::Test {
protected:
    // Must stay declared before m_Packed: members are initialized in declaration order and
    // m_Packed's initializer takes this pointer. Destruction runs in reverse, so the page manager
    // also outlives the allocator using it.
    std::unique_ptr<oxa::PageManagerPageTable> m_PageManager = oxa::test::MakePageManager();
    PackedAllocator m_Packed{"TestPacked", 256, m_PageManager.get()};
};

TEST_F(PackedAllocatorTest, ChunksHaveAHeaderAndAtLeast48Bytes)
{
    // The chunk is the request plus 16, rounded up to 16 and never under 48; the usable size is
    // the chunk less its header. For 33: 49 rounds up to 64, leaving 48. For 1: 17 would round to
    // 32, but the minimum of 48 leaves 32.
    const struct {
        uint32_t size;
        uint32_t usable;
    } cases[] = {{1, 32}, {24, 32}, {25, 32}, {33, 48}, {100, 112}, {4000, 4000}};
    for (const auto& c : cases) {
        void* block = m_Packed.MallocNoThrow(c.size);
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(PackedAllocator::GetUsableSize(block), c.usable) << c.size;
        EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % 16, 0u);
        EXPECT_EQ(m_PageManager->GetOwner(block), &m_Packed);
        m_Packed.Free(block);
    }
    EXPECT_EQ(m_Packed.MallocNoThrow(0), nullptr);
    EXPECT_EQ(m_Packed.MallocNoThrow(0xFFFFFFF8u), nullptr); // the chunk size would wrap
    // Holds only if the frees above gave their runs back and the two refused requests took no
    // pages.
    EXPECT_EQ(m_PageManager->GetUsage().usedPages, 0u);
}

TEST_F(PackedAllocatorTest, RunSizesFollowTheRequest)
{
    // A run has at least 4 pages, more when the request needs it: 20000 + 16 + 128 = 20144 bytes
    // takes 5 pages, 200144 takes 49. Fullness does not follow from one fixed remainder: the
    // 5-page run has 336 bytes left and stays searchable, while the 49-page run has 560 left and
    // is expected among the full ones.
    const struct {
        uint32_t size;
        uint32_t pages;
        bool full;
    } cases[] = {{1, 4, false}, {4000, 4, false}, {20000, 5, false}, {200000, 49, true}};
    for (const auto& c : cases) {
        char* block = static_cast<char*>(m_Packed.MallocNoThrow(c.size));
        ASSERT_NE(block, nullptr);
        PackedAllocator::RunHeader* run = m_Packed.GetRun(block);
        EXPECT_EQ(run->pages, c.pages) << c.size;
        // The first block of a fresh run lies behind both headers, at offset 144. This relies on
        // the previous case having emptied its run, so that nothing is left to allocate from.
        EXPECT_EQ(block, reinterpret_cast<char*>(run) + 128 + 16);
        EXPECT_EQ(m_Packed.GetRunCount(true), c.full ? 1u : 0u) << c.size;
        EXPECT_EQ(m_Packed.GetUsage().pages, c.pages);
        m_Packed.Free(block);
        EXPECT_EQ(m_Packed.GetUsage().pages, 0u);
        EXPECT_EQ(m_Packed.GetUsage().fullPages, 0u);
        EXPECT_EQ(m_PageManager->GetUsage().usedPages, 0u) << c.size;
    }
}

TEST_F(PackedAllocatorTest, ARunMovesToTheFullSetAndBack)
{
    // 16256 free bytes: a block of 16000 leaves 256, which counts as full.
    void* large = m_Packed.MallocNoThrow(16000 - 16);
    ASSERT_NE(large, nullptr);
    EXPECT_EQ(m_Packed.GetRunCount(true), 1u);
    EXPECT_EQ(m_Packed.GetUsage().fullPages, 4u);
    void* small = m_Packed.MallocNoThrow(100); // a second run
    EXPECT_NE(m_Packed.GetRun(small), m_Packed.GetRun(large));
    // Needs a chunk of 256, exactly what the full run has left, so landing beside small proves
    // that the run was skipped and not merely too small.
    void* tail = m_Packed.MallocNoThrow(240); // the full run is not searched
    EXPECT_EQ(m_Packed.GetRun(tail), m_Packed.GetRun(small));
    m_Packed.Free(small);
    m_Packed.Free(tail);
    EXPECT_EQ(m_Packed.GetRunCount(false), 0u);
    // Shrinking the big block in place cannot move the run; freeing a block
    // next to the rest can: make room of more than 256 bytes.
    void* second = m_Packed.MallocNoThrow(100);
    EXPECT_EQ(m_Packed.GetRunCount(false), 1u);
    // The only block in its run, so this free empties the run and takes its 4 pages out of the
    // full count.
    m_Packed.Free(large);
    EXPECT_EQ(m_Packed.GetRunCount(true), 0u);
    EXPECT_EQ(m_Packed.GetUsage().fullPages, 0u);
    m_Packed.Free(second);
    EXPECT_EQ(m_PageManager->GetUsage().usedPages, 0u);
}

TEST_F(PackedAllocatorTest, AFullRunReturnsToTheFreeSetWhenAFreeRaisesItsLargestChunk)
{
    // Two chunks of 8000 take 16000 of the 16256 bytes. Once a is freed, b still separates its
    // chunk from the 256 bytes at the end, so the two cannot merge and the largest free chunk is
    // 8000, not 8256.
    void* a = m_Packed.MallocNoThrow(8000 - 16);
    void* b = m_Packed.MallocNoThrow(8000 - 16); // leaves 256: full
    ASSERT_EQ(m_Packed.GetRun(a), m_Packed.GetRun(b));
    EXPECT_EQ(m_Packed.GetRunCount(true), 1u);
    m_Packed.Free(a);
    EXPECT_EQ(m_Packed.GetRunCount(true), 0u);
    EXPECT_EQ(m_Packed.GetRunCount(false), 1u);
    EXPECT_EQ(m_Packed.GetRun(b)->largestFreeChunk, 8000u);
    m_Packed.Free(b);
}

TEST_F(PackedAllocatorTest, FreesInAnyOrderMergeAndGiveTheRunBack)
{
    std::mt19937 random(3);
    for (int round = 0; round < 20; ++round) {
        std::vector<char*> blocks;
        for (int i = 0; i < 40; ++i) {
            const uint32_t size = 1 + random() % 600;
            char* block = static_cast<char*>(m_Packed.MallocNoThrow(size));
            ASSERT_NE(block, nullptr);
            std::memset(block, i, size);
            blocks.push_back(block);
        }
        // Shuffling frees blocks with free neighbours before, behind, on both sides or on neither,
        // so each way of merging gets its turn. A missed merge would leave a run that never looks
        // empty.
        std::shuffle(blocks.begin(), blocks.end(), random);
        for (char* block : blocks)
            m_Packed.Free(block);
        ASSERT_EQ(m_Packed.GetRunCount(false) + m_Packed.GetRunCount(true), 0u);
        ASSERT_EQ(m_PageManager->GetUsage().usedPages, 0u);
        ASSERT_EQ(m_Packed.GetUsage().usedBytes, 0u);
    }
}

TEST_F(PackedAllocatorTest, RandomTrafficKeepsBlocksIntactAndRunsConsistent)
{
    std::mt19937 random(5);
    std::vector<std::pair<unsigned char*, uint32_t>> live;
    for (int step = 0; step < 5000; ++step) {
        // An empty list forces an allocation, which keeps the modulo by live.size() below from
        // dividing by zero; 200 live blocks force a free or a reallocation.
        if (live.size() < 200 && (live.empty() || random() % 2)) {
            // About one request in eight is 5000 to 34999 bytes, enough to need runs of more than
            // the minimum 4 pages.
            const uint32_t size = (random() % 8 == 0) ? 5000 + random() % 30000 : 1 + random() % 1000;
            auto* block = static_cast<unsigned char*>(m_Packed.MallocNoThrow(size));
            ASSERT_NE(block, nullptr);
            // The fill byte is derived from the size, so the size stored in live is enough to
            // check the contents later. A reallocated block is refilled for its new size for the
            // same reason.
            std::memset(block, static_cast<int>(size & 0xFF), size);
            live.emplace_back(block, size);
        } else {
            const size_t index = random() % live.size();
            auto [block, size] = live[index];
            for (uint32_t i = 0; i < size; i += 97)
                ASSERT_EQ(block[i], size & 0xFF);
            if (random() % 3 == 0) {
                const uint32_t newSize = 1 + random() % 3000;
                auto* moved = static_cast<unsigned char*>(m_Packed.ReAllocNoThrow(block, newSize));
                ASSERT_NE(moved, nullptr);
                // Only the bytes common to both sizes survive a reallocation; those beyond the old
                // size are unspecified here.
                for (uint32_t i = 0; i < std::min(size, newSize); i += 89)
                    ASSERT_EQ(moved[i], size & 0xFF);
                std::memset(moved, static_cast<int>(newSize & 0xFF), newSize);
                live[index] = {moved, newSize};
            } else {
                m_Packed.Free(block);
                live.erase(live.begin() + index);
            }
        }
    }
    // Every run's walk adds up: the dump writes its closing count for each.
    oxa::test::StringStatisticsWriter writer;
    m_Packed.DumpStatistics(oxa::kDumpBlocks, writer, nullptr);
    size_t runs = 0;
    for (size_t at = 0; (at = writer.Text().find("Number of allocations:", at)) != std::string::npos; ++at)
        ++runs;
    EXPECT_EQ(runs, m_Packed.GetRunCount(false) + m_Packed.GetRunCount(true));
    EXPECT_EQ(m_Packed.GetUsage().allocations, live.size());
    // Drops the blocks still live without freeing them one by one; the pointers in live dangle
    // from here on.
    m_Packed.FreeAll();
    EXPECT_EQ(m_PageManager->GetUsage().usedPages, 0u);
}

TEST_F(PackedAllocatorTest, ReallocationKeepsOrMovesByTheHalvingRule)
{
    // The starting sizes are exact usable sizes, so growing from 96 to 100 cannot fit in place and
    // moves, even with free space right behind the block. From 496, half is 248: 300 stays and 200
    // moves. From 96 even 16 stays, so a block this small is kept although the request is below
    // half.
    const struct {
        uint32_t from;
        uint32_t to;
        bool stays;
    } cases[] = {{96, 80, true}, {96, 40, true}, {96, 16, true}, {96, 100, false}, {496, 200, false},
                 {496, 300, true}};
    for (const auto& c : cases) {
        char* block = static_cast<char*>(m_Packed.MallocNoThrow(c.from));
        ASSERT_EQ(PackedAllocator::GetUsableSize(block), c.from);
        std::memset(block, 0x33, c.from);
        char* result = static_cast<char*>(m_Packed.ReAllocNoThrow(block, c.to));
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(result == block, c.stays) << c.from << " -> " << c.to;
        EXPECT_EQ(result[std::min(c.from, c.to) - 1], 0x33);
        m_Packed.Free(result);
    }
    EXPECT_EQ(m_Packed.GetUsage().allocations, 0u);
}

TEST_F(PackedAllocatorTest, GrowingBeyondTheLimitFailsAndKeepsTheBlock)
{
    // The limit is 4 pages, all taken by the run of the first block. A request of 20000 needs 5,
    // so it fails however the first run is used.
    auto pageManager = oxa::test::MakePageManager(0, 4 * 4096, 4 * 4096);
    PackedAllocator packed("Small", 256, pageManager.get());
    char* block = static_cast<char*>(packed.MallocNoThrow(1000));
    ASSERT_NE(block, nullptr);
    block[0] = 'x';
    EXPECT_EQ(packed.ReAllocNoThrow(block, 20000), nullptr);
    EXPECT_EQ(block[0], 'x');
    EXPECT_EQ(packed.MallocNoThrow(20000), nullptr);
    EXPECT_EQ(packed.Malloc(20000), nullptr);
    packed.Free(block);
}

TEST_F(PackedAllocatorTest, DumpShowsHeaderOnlyWhenEmptyAndTheFreeChunkAfterOneBlock)
{
    oxa::test::StringStatisticsWriter writer;
    m_Packed.DumpStatistics(0x0A, writer, "head\r\n");
    EXPECT_EQ(writer.Text(), "head\r\n");

    char* block = static_cast<char*>(m_Packed.MallocNoThrow(100));
    char* run = reinterpret_cast<char*>(m_Packed.GetRun(block));
    writer.Clear();
    m_Packed.DumpStatistics(0x0A, writer, nullptr);
    using oxa::test::Hex;
    // The request of 100 makes a chunk of 128 with 112 usable. The free chunk therefore starts 128
    // + 128 bytes into the run and holds 16384 - 256 = 16128. The dump lists used blocks by their
    // block address but free chunks by their chunk address.
    const std::string expected = "\r\nDumping page statistics for PackedAllocator " + Hex(&m_Packed) +
                                 "\r\nAddress     \t   Used size\r\n" + Hex(block) +
                                 "\t           112\r\nNumber of allocations: 1\r\n\r\n"
                                 "\r\nFreelist PackedAllocatorPage: " +
                                 Hex(run) + " PageCount: 4 PageSize: 16384\r\nAddress     \t        size\r\n" +
                                 Hex(run + 128 + 128) +
                                 "\t           16128\r\nNumber of nodes: 1\r\n"
                                 "\r\nEnd of page statistics for PackedAllocator " +
                                 Hex(&m_Packed) + "\r\n";
    EXPECT_EQ(writer.Text(), expected);
    m_Packed.Free(block);
}

} // namespace

namespace {

// Every counter comes back to where it was once the blocks are gone, whatever
// way they went: plain frees, reallocations in place and moving ones.
TEST_F(PackedAllocatorTest, CountersReturnToTheirValuesAfterFree)
{
    const oxa::AllocatorUsageRecord before = m_Packed.GetUsage();
    void* one = m_Packed.MallocNoThrow(1);
    ASSERT_NE(one, nullptr);
    // requestedBytes counts the size asked for, not the usable 32.
    EXPECT_EQ(m_Packed.GetUsage().requestedBytes, before.requestedBytes + 1);
    m_Packed.Free(one);
    EXPECT_EQ(m_Packed.GetUsage().requestedBytes, before.requestedBytes);

    void* kept = m_Packed.MallocNoThrow(90); // usable 96
    void* shrunk = m_Packed.ReAllocNoThrow(kept, 70);
    ASSERT_EQ(shrunk, kept);
    EXPECT_EQ(m_Packed.GetUsage().requestedBytes, before.requestedBytes + 70);
    void* moved = m_Packed.ReAllocNoThrow(shrunk, 300);
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(m_Packed.GetUsage().requestedBytes, before.requestedBytes + 300);
    void* small = m_Packed.ReAllocNoThrow(moved, 45); // below half: moves to a smaller block
    ASSERT_NE(small, nullptr);
    EXPECT_EQ(m_Packed.GetUsage().requestedBytes, before.requestedBytes + 45);
    m_Packed.Free(small);

    const oxa::AllocatorUsageRecord after = m_Packed.GetUsage();
    EXPECT_EQ(after.requestedBytes, before.requestedBytes);
    EXPECT_EQ(after.usedBytes, before.usedBytes);
    EXPECT_EQ(after.allocations, before.allocations);
    EXPECT_EQ(after.pages, before.pages);
    // 70 + 300, both alive during the growing move; the later move from 300 to 45 reaches only
    // 345. The absolute number works because the fixture gives each test a fresh allocator.
    EXPECT_EQ(after.peakRequestedBytes, 370u); // the moved-from block lives until the copy is made
}

} // namespace
