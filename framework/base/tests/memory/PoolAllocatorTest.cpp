/*
 * Tests a pool that serves small blocks of 16 to 256 bytes from pages it takes from a page
 * manager. A request is rounded up to one of 16 classes, and a block comes from a page of that
 * class with room, or from a new page when there is none. Freeing returns the block to its page,
 * and an emptied page goes back to the manager. The tests check where blocks land, how the
 * counters and their peaks move, and what the dumps print. The last-but-two test runs a long
 * random sequence against a model of the counters.
 */
#include "MemoryTestSupport.h"

#include <base/Mem.h>
#include <base/PoolAllocator.h>

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

using oxa::PoolAllocator;

class PoolAllocatorTest : public ::testing::Test {
protected:
    // The fixture is built anew for each test, so page counts start from zero. Pools are created
    // in the test bodies and are gone before the manager is.
    std::unique_ptr<oxa::PageManagerPageTable> m_PageManager = oxa::test::MakePageManager();
};

TEST_F(PoolAllocatorTest, RequestsMapToSixteenByteClasses)
{
    PoolAllocator pool(m_PageManager.get());
    const struct {
        uint32_t size;
        uint32_t blockSize;
    } cases[] = {{1, 16}, {16, 16}, {17, 32}, {48, 48}, {241, 256}, {256, 256}};
    for (const auto& c : cases) {
        void* block = pool.MallocNoThrow(c.size);
        ASSERT_NE(block, nullptr) << c.size;
        EXPECT_EQ(PoolAllocator::GetBlockSize(block), c.blockSize) << c.size;
        EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % 16, 0u);
        EXPECT_EQ(m_PageManager->GetOwner(block), &pool);
        pool.Free(block);
    }
    EXPECT_EQ(pool.MallocNoThrow(0), nullptr);
    // 256 bytes is the largest class, so one byte more is refused rather than passed on to the
    // page manager.
    EXPECT_EQ(pool.MallocNoThrow(257), nullptr);
    EXPECT_EQ(pool.GetMaxSupportedAllocSize(), 256u);
    pool.Free(nullptr);
}

TEST_F(PoolAllocatorTest, PagesFillToCapacityAndReturnWhenEmpty)
{
    PoolAllocator pool(m_PageManager.get());
    // Each capacity is the 4064 bytes left after the header divided by the block size, rounded
    // down. For 48-byte blocks that is 84, with 32 bytes unused; for 256-byte blocks it is 15.
    const uint32_t capacities[16] = {254, 127, 84, 63, 50, 42, 36, 31, 28, 25, 23, 21, 19, 18, 16, 15};
    for (uint32_t i = 0; i < 16; ++i) {
        const uint32_t blockSize = 16 * (i + 1);
        std::vector<char*> blocks;
        for (uint32_t k = 0; k < capacities[i]; ++k)
            blocks.push_back(static_cast<char*>(pool.MallocNoThrow(blockSize)));
        // Consecutive blocks follow each other after the 32-byte page header.
        const uintptr_t page = reinterpret_cast<uintptr_t>(blocks[0]) & ~uintptr_t(4095);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(blocks[0]), page + 32);
        EXPECT_EQ(blocks.back(), blocks[0] + (capacities[i] - 1) * blockSize) << blockSize;
        EXPECT_EQ(pool.GetClassUsage(i).pages, 1u);
        EXPECT_EQ(pool.GetClassUsage(i).fullPages, 1u);
        // The first page is full, so one more block has to open a second page. That is the peak of
        // 2 checked after the frees.
        blocks.push_back(static_cast<char*>(pool.MallocNoThrow(blockSize)));
        EXPECT_EQ(pool.GetClassUsage(i).pages, 2u) << blockSize;
        for (char* block : blocks)
            pool.Free(block);
        // Pages go back as their last block is freed, without waiting for FreeAll.
        EXPECT_EQ(pool.GetClassUsage(i).pages, 0u);
        EXPECT_EQ(pool.GetClassUsage(i).peakPages, 2u);
    }
    EXPECT_EQ(m_PageManager->GetUsage().usedPages, 0u);
}

TEST_F(PoolAllocatorTest, AFullPageWithAFreedBlockGoesToTheEndOfTheFreeList)
{
    PoolAllocator pool(m_PageManager.get());
    std::vector<void*> first, second;
    for (int k = 0; k < 15; ++k)
        first.push_back(pool.MallocNoThrow(256));
    for (int k = 0; k < 3; ++k)
        second.push_back(pool.MallocNoThrow(256)); // second page, in the free list
    pool.Free(first[7]);                            // first page: full → end of free list
    // Two pages have room now. The second was in the list already and stays ahead of the first, so
    // it serves this request.
    void* next = pool.MallocNoThrow(256);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(next) & ~uintptr_t(4095),
              reinterpret_cast<uintptr_t>(second[0]) & ~uintptr_t(4095));
    EXPECT_EQ(pool.GetClassUsage(15).fullPages, 0u);
    pool.FreeAll();
    EXPECT_EQ(pool.GetTotalUsage().pages, 0u);
    // 15 + 3 blocks were held at the high point. The free and the allocation that followed only
    // returned to 18, and FreeAll keeps the peak.
    EXPECT_EQ(pool.GetTotalUsage().peakAllocations, 18u);
    EXPECT_EQ(m_PageManager->GetUsage().usedPages, 0u);
}

TEST_F(PoolAllocatorTest, AllocationTakesTheNewestFreeBlockOfTheFirstPageWithRoom)
{
    PoolAllocator pool(m_PageManager.get());
    // Clearing the low 12 bits of a block's address gives its 4096-byte page, so two blocks can be
    // compared by page.
    auto pageOf = [](void* block) { return reinterpret_cast<uintptr_t>(block) & ~uintptr_t(4095); };
    std::vector<char*> first, second;
    for (int k = 0; k < 15; ++k)
        first.push_back(static_cast<char*>(pool.MallocNoThrow(256)));
    for (int k = 0; k < 3; ++k)
        second.push_back(static_cast<char*>(pool.MallocNoThrow(256)));

    // The second page heads the free list: its freed block comes back first.
    pool.Free(second[1]);
    EXPECT_EQ(pool.MallocNoThrow(256), second[1]);
    // A block freed on the full first page does not change which page serves.
    pool.Free(first[7]);
    // With no freed block left on the second page, its next untouched block follows second[2].
    EXPECT_EQ(pool.MallocNoThrow(256), second[2] + 256);
    // Filling the second page hands the first page's freed blocks out, newest first.
    for (int k = 0; k < 11; ++k)
        EXPECT_EQ(pageOf(pool.MallocNoThrow(256)), pageOf(second[0]));
    // The second page held 4 blocks and 11 more fill its 15. The first page still has the hole
    // left by first[7], so one page is full.
    EXPECT_EQ(pool.GetClassUsage(15).fullPages, 1u);
    pool.Free(first[3]);
    EXPECT_EQ(pool.MallocNoThrow(256), first[3]);
    EXPECT_EQ(pool.MallocNoThrow(256), first[7]);
    EXPECT_EQ(pool.GetClassUsage(15).fullPages, 2u);
    EXPECT_EQ(pool.GetClassUsage(15).allocations, 30u);
    // With every page full, a freed block is the next one handed out, from
    // the page it left rather than from a new one.
    pool.Free(second[0]);
    EXPECT_EQ(pool.MallocNoThrow(256), second[0]);
    EXPECT_EQ(pool.GetClassUsage(15).pages, 2u);

    // Emptied and refilled, the pool starts again from a fresh page.
    pool.FreeAll();
    char* fresh = static_cast<char*>(pool.MallocNoThrow(256));
    EXPECT_EQ(reinterpret_cast<uintptr_t>(fresh), pageOf(fresh) + 32);
    // Blocks run upwards in order again, so nothing of the old order of freed blocks survives
    // FreeAll. The counts restart while the peak of 30 remains.
    EXPECT_EQ(pool.MallocNoThrow(256), fresh + 256);
    EXPECT_EQ(pool.GetClassUsage(15).allocations, 2u);
    EXPECT_EQ(pool.GetClassUsage(15).peakAllocations, 30u);
    // A pool going away with blocks still held reports them.
    pool.FreeAll();
}

TEST_F(PoolAllocatorTest, ReallocationKeepsOrMovesByTheHalvingRule)
{
    PoolAllocator pool(m_PageManager.get());
    const struct {
        uint32_t from;
        uint32_t to;
        bool stays;
        uint32_t blockSize;
    } cases[] = {{64, 40, true, 64}, {64, 24, true, 64}, {64, 16, false, 16}, {16, 1, true, 16},
                 {32, 33, false, 48}, {40, 48, true, 48}};
    for (const auto& c : cases) {
        char* block = static_cast<char*>(pool.MallocNoThrow(c.from));
        // 16 bytes is the smallest block among the cases, so the first and last of these bytes
        // must survive whether the block moves or not.
        std::memset(block, 0x5A, 16);
        char* result = static_cast<char*>(pool.ReAllocNoThrow(block, c.to));
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(result == block, c.stays) << c.from << " -> " << c.to;
        EXPECT_EQ(PoolAllocator::GetBlockSize(result), c.blockSize);
        EXPECT_EQ(result[0], 0x5A);
        EXPECT_EQ(result[15], 0x5A);
        pool.Free(result);
    }
    // A null block allocates; a size beyond the pool cannot move and fails.
    void* fresh = pool.ReAllocNoThrow(nullptr, 20);
    EXPECT_EQ(PoolAllocator::GetBlockSize(fresh), 32u);
    // The failed move leaves the old block with the caller, who still has to free it.
    EXPECT_EQ(pool.ReAllocNoThrow(fresh, 300), nullptr);
    pool.Free(fresh);
    EXPECT_EQ(pool.GetTotalUsage().allocations, 0u);
}

TEST_F(PoolAllocatorTest, WithoutPagesALargerClassWithRoomServes)
{
    auto pageManager = oxa::test::MakePageManager(0, 4096, 4096); // a single page in all
    PoolAllocator pool(pageManager.get());
    void* big = pool.MallocNoThrow(32);
    ASSERT_NE(big, nullptr);
    // The single page already belongs to the 32-byte class, so the 16-byte class cannot open one.
    // The request is served from the larger class and counted there.
    void* small = pool.MallocNoThrow(16);
    ASSERT_NE(small, nullptr);
    EXPECT_EQ(PoolAllocator::GetBlockSize(small), 32u);
    EXPECT_EQ(pool.GetClassUsage(1).allocations, 2u);
    EXPECT_EQ(pool.GetClassUsage(0).allocations, 0u);
    // The 32-byte class still has room, but its blocks are too small for 48 bytes.
    EXPECT_EQ(pool.MallocNoThrow(48), nullptr); // no larger class has room
    pool.Free(small);
    EXPECT_EQ(pool.GetClassUsage(1).allocations, 1u);
    // Exhaustion through the Malloc family: null after the error hook.
    std::vector<void*> blocks;
    // The loop ends at the first null, so it depends on Malloc returning when the page is full.
    while (void* block = pool.Malloc(32))
        blocks.push_back(block);
    // A page holds 127 blocks of 32 bytes and big occupies one of them.
    EXPECT_EQ(blocks.size(), 126u);
    for (void* block : blocks)
        pool.Free(block);
    pool.Free(big);
}

TEST_F(PoolAllocatorTest, TransfertCopiesTheSmallerSizeAndFreesHere)
{
    PoolAllocator pool(m_PageManager.get());
    oxa::Allocator* target = oxa::Mem::GetNativeAlloc();
    unsigned char* block = static_cast<unsigned char*>(pool.MallocNoThrow(48));
    for (int i = 0; i < 48; ++i)
        block[i] = static_cast<unsigned char>(i);
    // 100 bytes are asked of the target, but the source block has 48, so that is how much may be
    // copied. The block has left the pool afterwards and belongs to the target, which must free
    // it.
    unsigned char* moved = static_cast<unsigned char*>(pool.Transfert(target, block, 100));
    ASSERT_NE(moved, nullptr);
    for (int i = 0; i < 48; ++i)
        EXPECT_EQ(moved[i], i);
    EXPECT_EQ(pool.GetTotalUsage().allocations, 0u);
    target->Free(moved);
}

TEST_F(PoolAllocatorTest, CountersTrackCurrentAndPeak)
{
    PoolAllocator pool(m_PageManager.get());
    std::vector<void*> blocks;
    for (int i = 0; i < 10; ++i)
        blocks.push_back(pool.MallocNoThrow(16));
    // Ten blocks of 16 bytes. The same 160 must remain as the peak after the current value has
    // fallen to zero.
    EXPECT_EQ(pool.GetTotalUsage().usedBytes, 160u);
    for (void* block : blocks)
        pool.Free(block);
    EXPECT_EQ(pool.GetClassUsage(0).allocations, 0u);
    EXPECT_EQ(pool.GetClassUsage(0).peakAllocations, 10u);
    EXPECT_EQ(pool.GetTotalUsage().peakUsedBytes, 160u);
    EXPECT_EQ(pool.GetTotalUsage().usedBytes, 0u);
}

// Each class's record and the totals keep their own peaks, lane by lane: a
// class can pass its peak while the totals stay below theirs and the other
// way round, and the requested bytes drift from the used bytes after
// reallocations in place, even below zero, where they wrap. A plain model of
// every counter follows a long random sequence of allocations, frees and
// reallocations that climbs and falls several times.
TEST_F(PoolAllocatorTest, PeaksFollowEveryCounterOfEveryRecord)
{
    // Allocations raise peaks; frees only lower counters.
    struct Counter {
        uint32_t current = 0;
        uint32_t peak = 0;
        void Add(int64_t amount, bool raising)
        {
            // The sum is taken in 64 bits and cut to 32, so a value below zero wraps: 0 - 24
            // becomes 4294967272.
            current = static_cast<uint32_t>(current + amount);
            if (raising && current > peak)
                peak = current;
        }
    };
    struct Record {
        Counter allocations, requested, used;
    };
    PoolAllocator pool(m_PageManager.get());
    Record model[PoolAllocator::kClassCount + 1]; // the last one: the totals
    // sign is +1 for a new block, -1 for a freed one and 0 for a reallocation in place, which
    // changes the requested bytes alone. The zero case counts as raising, because growing within a
    // block can lift the requested peak.
    auto count = [&](uint32_t blockSize, int sign, int64_t requested) {
        // The change goes to the block's class and to the totals. A block of 48 bytes has index 48
        // / 16 - 1 = 2.
        for (Record* record : {&model[blockSize / 16 - 1], &model[PoolAllocator::kClassCount]}) {
            record->allocations.Add(sign, sign >= 0);
            record->requested.Add(requested, sign >= 0);
            record->used.Add(sign * int64_t(blockSize), sign >= 0);
        }
    };
    // A failed ASSERT leaves the lambda but not the test, so the step and record index in the
    // message tell where the counters first parted.
    auto expectRecords = [&](int step) {
        for (uint32_t i = 0; i <= PoolAllocator::kClassCount; ++i) {
            const oxa::AllocatorUsageRecord& usage =
                i < PoolAllocator::kClassCount ? pool.GetClassUsage(i) : pool.GetTotalUsage();
            const Record& expected = model[i];
            ASSERT_EQ(usage.allocations, expected.allocations.current) << step << " " << i;
            ASSERT_EQ(usage.peakAllocations, expected.allocations.peak) << step << " " << i;
            ASSERT_EQ(usage.requestedBytes, expected.requested.current) << step << " " << i;
            ASSERT_EQ(usage.peakRequestedBytes, expected.requested.peak) << step << " " << i;
            ASSERT_EQ(usage.usedBytes, expected.used.current) << step << " " << i;
            ASSERT_EQ(usage.peakUsedBytes, expected.used.peak) << step << " " << i;
        }
    };

    std::vector<void*> live;
    // A fixed seed makes a failing step repeatable.
    uint32_t random = 12345;
    auto next = [&random](uint32_t range) {
        random = random * 1103515245u + 12345u;
        // The low bits of such a generator repeat quickly, so they are shifted out before the
        // remainder is taken. range must not be zero.
        return (random >> 8) % range;
    };
    for (int step = 0; step < 6000; ++step) {
        // Climb for a while, then fall, with sizes drawn from a range that
        // moves, so that the classes reach their highs at different times.
        const bool climbing = (step / 500) % 2 == 0;
        // The product is reduced before 1 is added, so low runs through 1, 41, 81, 121, 161 and 1
        // again. With up to 56 added, the largest size is 217, within what the pool serves.
        const uint32_t low = 1 + (step / 1000) * 40 % 200;
        const uint32_t size = low + next(57);
        const uint32_t action = next(10);
        // Climbing allocates in six of ten draws and frees in two; falling allocates in three and
        // frees in five. An empty list forces an allocation, which also keeps next from dividing
        // by zero below.
        if (live.empty() || (climbing ? action < 6 : action < 3)) {
            void* block = pool.MallocNoThrow(size);
            ASSERT_NE(block, nullptr);
            const uint32_t blockSize = PoolAllocator::GetBlockSize(block);
            // A new block counts as requested in full, at its block size rather than at size.
            count(blockSize, +1, blockSize);
            live.push_back(block);
        } else if (action < 8) {
            const std::size_t index = next(static_cast<uint32_t>(live.size()));
            const uint32_t blockSize = PoolAllocator::GetBlockSize(live[index]);
            pool.Free(live[index]);
            // A free takes off the full block size, whatever reallocations did before. Allocate
            // 64, shrink in place to 40 and free: 64 - 24 - 64 leaves the requested bytes at -24,
            // which wraps.
            count(blockSize, -1, -int64_t(blockSize));
            // The last entry fills the gap, so removal needs no shifting; the order of live does
            // not matter.
            live[index] = live.back();
            live.pop_back();
        } else {
            const std::size_t index = next(static_cast<uint32_t>(live.size()));
            void* block = live[index];
            const uint32_t oldSize = PoolAllocator::GetBlockSize(block);
            void* moved = pool.ReAllocNoThrow(block, size);
            ASSERT_NE(moved, nullptr);
            if (moved == block) {
                count(oldSize, 0, int64_t(size) - oldSize);
            } else {
                // The new block is taken before the old one goes back.
                const uint32_t newSize = PoolAllocator::GetBlockSize(moved);
                // The order matters for the peaks: moving one lone block briefly counts two
                // allocations in the totals.
                count(newSize, +1, newSize);
                count(oldSize, -1, -int64_t(oldSize));
                live[index] = moved;
            }
        }
        // Comparing after every step catches a peak that is missed at one moment and hidden by a
        // later, higher one.
        expectRecords(step);
    }
    for (void* block : live)
        pool.Free(block);
}

TEST_F(PoolAllocatorTest, DumpListsLiveBlocksAndFreeRuns)
{
    PoolAllocator pool(m_PageManager.get());
    // 24 bytes are served from the 32-byte class, so the dumps below show 32.
    char* block = static_cast<char*>(pool.MallocNoThrow(24));
    oxa::test::StringStatisticsWriter writer;
    pool.DumpStatistics(oxa::kDumpBlocks, writer, nullptr);
    using oxa::test::Hex;
    const std::string expected = "\r\nDumping allocations for PoolAllocator " + Hex(&pool) +
                                 "\r\nPool: 32 bytes\r\nAddress     \t   Used size\r\n" + Hex(block) +
                                 "\t            32\r\nNumber of allocations: 1\tMax number of allocations: 127\r\n\r\n"
                                 "\r\nEnd of allocations for PoolAllocator " +
                                 Hex(&pool) + "\r\n";
    EXPECT_EQ(writer.Text(), expected);

    // The writer gathers text across dumps, and the next check needs the header at position 0.
    writer.Clear();
    pool.DumpStatistics(oxa::kDumpFreeLists, writer, "header\r\n");
    EXPECT_EQ(writer.Text().rfind("header\r\n\r\nDumping freelists for PoolAllocator", 0), 0u);
    // One of the page's 127 blocks is taken. The other 126 adjoin, so they appear as a single node
    // starting right after it.
    EXPECT_NE(writer.Text().find(Hex(block + 32) + "\t           126\r\nNumber of nodes: 1\r\n"), std::string::npos)
        << writer.Text();

    writer.Clear();
    pool.DumpStatistics(oxa::kDumpUsage, writer, nullptr);
    EXPECT_NE(writer.Text().find("Pool Size      \t"), std::string::npos);
    EXPECT_NE(writer.Text().find("\r\n32             \t              1\t             32\t             32\t"),
              std::string::npos)
        << writer.Text();
    EXPECT_NE(writer.Text().find("\r\nTOTAL          \t              1\t"), std::string::npos);
    pool.Free(block);
}

TEST_F(PoolAllocatorTest, DestroyingWithLiveBlocksReportsThem)
{
    // The pool is created with new so that its destructor runs at a chosen point, while stderr is
    // being captured.
    auto* pool = new PoolAllocator(m_PageManager.get());
    void* leaked = pool->MallocNoThrow(100);
    ::testing::internal::CaptureStderr();
    delete pool;
    const std::string report = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(report.find("Dumping allocations for PoolAllocator"), std::string::npos);
    // 100 bytes were served from the 112-byte class. The pointer is used for its address in the
    // text alone, since its page is gone by now.
    EXPECT_NE(report.find(oxa::test::Hex(leaked) + "\t           112"), std::string::npos) << report;
    // The report does not keep the pages: the destructor hands them back even though the block was
    // not freed.
    EXPECT_EQ(m_PageManager->GetUsage().usedPages, 0u);
}

} // namespace
