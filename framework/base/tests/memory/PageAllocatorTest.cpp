/*
 * Exercises three allocators through the same calls: one serving whole 4096-byte pages, one backed
 * by a heap and one backed by the runtime. The page tests build a page manager first and the
 * allocator on top of it, then compare the allocator's view with the manager's owner records and
 * page counts. Zero-size requests tell the three apart: the heap hands out a real block, the other
 * two return null.
 */
#include "MemoryTestSupport.h"

#include <base/HeapAllocator.h>
#include <base/MallocAllocator.h>
#include <base/PageAllocator.h>

#include <gtest/gtest.h>

#include <cstring>

namespace {

using oxa::PageAllocator;

TEST(PageAllocator, RoundsToPagesAndReallocatesByTheHalvingRule)
{
    auto pageManager = oxa::test::MakePageManager();
    PageAllocator pages(pageManager.get());
    void* small = pages.MallocNoThrow(5000);
    EXPECT_EQ(pages.GetPageCount(small), 2u);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(small) % 4096, 0u);
    char* block = static_cast<char*>(pages.MallocNoThrow(8192));
    EXPECT_EQ(pages.GetPageCount(block), 2u);
    EXPECT_EQ(pageManager->GetOwner(block + 8191), &pages);
    std::memset(block, 7, 8192);

    // 6000 bytes still need both pages, so the block stays put. 3000 bytes need one page of the
    // two held, so the data moves to a smaller block and the old pages go back.
    EXPECT_EQ(pages.ReAllocNoThrow(block, 6000), block);
    char* one = static_cast<char*>(pages.ReAllocNoThrow(block, 3000));
    ASSERT_NE(one, block);
    EXPECT_EQ(pages.GetPageCount(one), 1u);
    EXPECT_EQ(one[2999], 7);
    char* three = static_cast<char*>(pages.ReAllocNoThrow(one, 9000));
    EXPECT_EQ(pages.GetPageCount(three), 3u);
    EXPECT_EQ(three[0], 7);
    EXPECT_EQ(pages.GetPageCount(one), 0u);

    int local = 0;
    EXPECT_EQ(pages.ReAllocNoThrow(&local, 10), nullptr);
    EXPECT_EQ(pages.MallocNoThrow(0), nullptr);
    // small holds 2 pages and three holds 3. The refused and zero-size requests added nothing.
    EXPECT_EQ(pages.GetUsage().pages, 5u);
    EXPECT_EQ(pages.GetUsage().peakAllocations, 4u);
    pages.Free(&local); // ignored
    pages.FreeAll();
    EXPECT_EQ(pages.GetUsage().pages, 0u);
    EXPECT_EQ(pageManager->GetUsage().usedPages, 0u);
}

TEST(PageAllocator, ValidPointersAreItsOwnRecordedBlocks)
{
    auto pageManager = oxa::test::MakePageManager();
    PageAllocator pages(pageManager.get());
    char* block = static_cast<char*>(pages.MallocNoThrow(4096 * 3));
    EXPECT_TRUE(pages.IsValidPointer(block));
    // This address is inside the block, on its second page, yet it is rejected: a valid pointer is
    // the start of a block.
    EXPECT_FALSE(pages.IsValidPointer(block + 4096));
    EXPECT_FALSE(pages.IsValidPointer(nullptr));
    EXPECT_TRUE(pages.ValidateMemory());

    oxa::test::StringStatisticsWriter writer;
    pages.DumpStatistics(oxa::kDumpBlocks | oxa::kDumpUsage, writer, nullptr);
    EXPECT_NE(writer.Text().find("PageAllocator memory usage statistics\r\n"), std::string::npos);
    EXPECT_NE(writer.Text().find("\r\nAllocations Pagellocator: " + oxa::test::Hex(&pages) + "\r\n"),
              std::string::npos);
    EXPECT_NE(writer.Text().find(oxa::test::Hex(block) + "\t         12288\r\n"
                                                         "Nbr of allocations requests: 1\r\nTotal nbr of Pages: 3\r\n"),
              std::string::npos)
        << writer.Text();
    pages.Free(block);
    EXPECT_FALSE(pages.IsValidPointer(block));
}

TEST(PageAllocator, ExhaustionYieldsNull)
{
    auto pageManager = oxa::test::MakePageManager(0, 8 * 4096, 4096);
    PageAllocator pages(pageManager.get());
    void* block = pages.MallocNoThrow(6 * 4096);
    ASSERT_NE(block, nullptr);
    // Six of the eight pages are taken, so three cannot be served. The refusal must not use up the
    // two that remain, which the next request takes.
    EXPECT_EQ(pages.MallocNoThrow(3 * 4096), nullptr);
    void* rest = pages.MallocNoThrow(2 * 4096);
    ASSERT_NE(rest, nullptr);
    // A failed growth returns null but leaves the old block valid, so it can be reallocated again
    // and freed below.
    EXPECT_EQ(pages.ReAllocNoThrow(block, 9 * 4096), nullptr);
    EXPECT_EQ(pages.ReAllocNoThrow(block, 100), block); // cannot move down: kept
    pages.Free(block);
    pages.Free(rest);
}

TEST(HeapAllocator, ServesValidatesAndFreesItsBlocks)
{
    oxa::HeapAllocator heap;
    void* empty = heap.MallocNoThrow(0);
    ASSERT_NE(empty, nullptr);
    char* block = static_cast<char*>(heap.MallocNoThrow(100));
    std::memset(block, 1, 100);
    EXPECT_TRUE(heap.IsValidPointer(block));
    EXPECT_TRUE(heap.ValidateMemory());
    char* grown = static_cast<char*>(heap.ReAllocNoThrow(block, 100000));
    ASSERT_NE(grown, nullptr);
    EXPECT_EQ(grown[99], 1);
    EXPECT_EQ(oxa::Allocator::GetOwner(grown), nullptr);
    char local[64] = {};
    // 48 bytes of the array precede this address, so a check that reads just ahead of the pointer
    // stays inside local.
    EXPECT_FALSE(heap.IsValidPointer(local + 48));
    heap.Free(grown);
    EXPECT_TRUE(heap.ValidateMemory());
    void* fresh = heap.ReAllocNoThrow(nullptr, 8);
    EXPECT_TRUE(heap.IsValidPointer(fresh));
    // `empty` and `fresh` go with the heap.
}

TEST(MallocAllocator, RoundsRequestsAndFreesOnReallocationToZero)
{
    oxa::MallocAllocator allocator;
    EXPECT_EQ(allocator.MallocNoThrow(0), nullptr);
    EXPECT_EQ(allocator.Malloc(0), nullptr);
    char* block = static_cast<char*>(allocator.MallocNoThrow(1));
    ASSERT_NE(block, nullptr);
    std::memset(block, 0, 16); // the runtime was asked for 16 bytes
    // Reallocating to zero has released the block, so there must be no Free after it.
    EXPECT_EQ(allocator.ReAllocNoThrow(block, 0), nullptr);
    // Rounded up to a multiple of 16 this size is 2 to the power 32, which no longer fits in 32
    // bits. The request must fail rather than wrap to a tiny block.
    EXPECT_EQ(allocator.MallocNoThrow(0xFFFFFFFFu), nullptr);
    EXPECT_EQ(allocator.Transfert(&allocator, nullptr, 1), nullptr);
    EXPECT_TRUE(allocator.ValidateMemory());
}

} // namespace
