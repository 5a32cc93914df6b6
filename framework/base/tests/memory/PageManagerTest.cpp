/*
 * Drives the page manager directly with one or more registered owners. A request takes a run of
 * pages from a reserved metapage, or reserves a new metapage when no free run is long enough, and
 * the page table then records the owner's slot and the start of the run for the pages taken. The
 * tests follow that path through reservation sizes, the total limit, merging and release of freed
 * runs, slot reuse and the text dump. Owners have to be registered before a page request for its
 * pages to name them.
 */
#include "MemoryTestSupport.h"

#include <base/MallocAllocator.h>
#include <base/Mem.h>
#include <base/PageRange.h>

#include <gtest/gtest.h>

namespace {

using oxa::PageManagerPageTable;
using oxa::test::MakePageManager;

constexpr uint32_t kMiB = 1024 * 1024;

// Owners are only names here: no block is ever allocated from them.
class PageManagerTest : public ::testing::Test {
protected:
    // Called at the start of a test on a new manager, this puts m_A in slot 0 and m_B in slot 1,
    // and later checks rely on those numbers. A failed ASSERT here leaves just this helper; the
    // calling test carries on.
    void Register(PageManagerPageTable& pageManager)
    {
        ASSERT_TRUE(pageManager.RegisterOwner(&m_A));
        ASSERT_TRUE(pageManager.RegisterOwner(&m_B));
    }
    // As fixture members the owners outlive the managers, which are locals of the test bodies.
    oxa::MallocAllocator m_A;
    oxa::MallocAllocator m_B;
};

TEST_F(PageManagerTest, ReservesTheInitialSizeThenStepsThenExactlyWhatIsAsked)
{
    auto pageManager = MakePageManager();
    Register(*pageManager);
    char* first = static_cast<char*>(pageManager->AllocatePages(&m_A, 1));
    ASSERT_NE(first, nullptr);
    // The first request reserves the initial 5 MiB, which is 1280 pages, although one page was
    // asked for.
    EXPECT_EQ(pageManager->GetReservedBytes(), 5 * kMiB);
    EXPECT_EQ(pageManager->GetUsage().osPages, 1280u);
    ASSERT_NE(pageManager->AllocatePages(&m_A, 1279), nullptr);
    // The first 1280 pages are now used up, so one more page brings in a 2 MiB step of 512 pages,
    // 511 of them left free.
    ASSERT_NE(pageManager->AllocatePages(&m_A, 1), nullptr);
    EXPECT_EQ(pageManager->GetReservedBytes(), 7 * kMiB);
    // 1000 pages fit neither in the 511 free ones nor in a 512-page step, so a metapage of exactly
    // 1000 pages is reserved.
    ASSERT_NE(pageManager->AllocatePages(&m_A, 1000), nullptr);
    EXPECT_EQ(pageManager->GetReservedBytes(), 7 * kMiB + 1000 * 4096u);
    EXPECT_EQ(pageManager->GetMetapageCount(), 3u);
    // 1 + 1279 + 1 + 1000 pages are in use, from four requests.
    EXPECT_EQ(pageManager->GetUsage().usedPages, 2281u);
    EXPECT_EQ(pageManager->GetUsage().requests, 4u);
    // The memory is committed and writable from end to end.
    first[0] = 1;
    first[4095] = 2;
}

TEST_F(PageManagerTest, TotalLimitBoundsTheReservations)
{
    auto pageManager = MakePageManager(0, 8 * kMiB, 2 * kMiB);
    Register(*pageManager);
    // With no initial size and a 512-page step, 1500 pages are again reserved exactly.
    ASSERT_NE(pageManager->AllocatePages(&m_A, 1500), nullptr);
    EXPECT_EQ(pageManager->GetReservedBytes(), 1500 * 4096u);

    auto limited = MakePageManager(0, 8 * kMiB, 2 * kMiB);
    Register(*limited);
    ASSERT_NE(limited->AllocatePages(&m_A, 1024), nullptr); // one full metapage of 4 MiB
    EXPECT_EQ(limited->GetReservedBytes(), 4 * kMiB);
    // 1500 pages are about 5.9 MiB and 4 MiB remain under the limit. The refusal must leave the
    // reserved total as it was.
    EXPECT_EQ(limited->AllocatePages(&m_A, 1500), nullptr);
    EXPECT_EQ(limited->GetReservedBytes(), 4 * kMiB);
    // What still fits under the limit is served.
    EXPECT_NE(limited->AllocatePages(&m_A, 1024), nullptr);
    EXPECT_EQ(limited->AllocatePages(&m_A, 1), nullptr);
}

TEST_F(PageManagerTest, EmptyMetapagesAreReleasedExceptTheOldestWhileAnInitialSizeIsSet)
{
    // Metapages of four pages make each request below fill one, so freeing a run empties a whole
    // metapage.
    auto pageManager = MakePageManager(4 * 4096, 0xFFFFFFFF, 4 * 4096);
    Register(*pageManager);
    void* oldest = pageManager->AllocatePages(&m_A, 4);
    void* younger = pageManager->AllocatePages(&m_A, 4);
    ASSERT_EQ(pageManager->GetMetapageCount(), 2u);
    pageManager->FreePages(&m_A, younger, 4);
    EXPECT_EQ(pageManager->GetMetapageCount(), 1u);
    // Once its metapage is released, an address reads as unused. A free page in a metapage that is
    // still reserved has a different entry, kFreeEntry.
    EXPECT_EQ(pageManager->GetPageEntry(younger), PageManagerPageTable::kUnusedEntry);
    pageManager->FreePages(&m_A, oldest, 4);
    EXPECT_EQ(pageManager->GetMetapageCount(), 1u);
    EXPECT_EQ(pageManager->GetUsage().usedPages, 0u);

    auto noInitial = MakePageManager(0, 0xFFFFFFFF, 4 * 4096);
    Register(*noInitial);
    void* only = noInitial->AllocatePages(&m_A, 4);
    noInitial->FreePages(&m_A, only, 4);
    // Without an initial size even the last metapage goes, and the reserved bytes and page counts
    // drop to zero with it.
    EXPECT_EQ(noInitial->GetMetapageCount(), 0u);
    EXPECT_EQ(noInitial->GetReservedBytes(), 0u);
    EXPECT_EQ(noInitial->GetUsage().osPages, 0u);
}

TEST_F(PageManagerTest, EntriesNameOwnerStateAndRunStart)
{
    auto pageManager = MakePageManager(16 * 4096, 0xFFFFFFFF, 16 * 4096);
    oxa::MallocAllocator c;
    Register(*pageManager);
    ASSERT_TRUE(pageManager->RegisterOwner(&c)); // slot 2
    char* run = static_cast<char*>(pageManager->AllocatePages(&c, 3));
    ASSERT_NE(run, nullptr);
    const uint32_t firstPage = oxa::PageRange::ToOffset(run) >> 12;
    for (int i = 0; i < 3; ++i) {
        // The three pages carry the same entry: slot 2 in the top 8 bits, the constant 0xC00000
        // and the number of the run's first page. A first page of 0x123 would give 0x02C00123. The
        // extra 100 bytes show that an address within a page finds that page's entry.
        EXPECT_EQ(pageManager->GetPageEntry(run + i * 4096 + 100), 2u * (1u << 24) + 0xC00000u + firstPage);
        EXPECT_EQ(pageManager->GetRunStart(run + i * 4096 + 100), run);
        EXPECT_EQ(pageManager->GetOwner(run + i * 4096), &c);
    }
    EXPECT_EQ(pageManager->GetPageEntry(run + 3 * 4096), PageManagerPageTable::kFreeEntry);
    EXPECT_EQ(pageManager->GetOwner(run + 3 * 4096), nullptr);
    EXPECT_TRUE(pageManager->CheckPagesOwner(&c, run, 3));
    // The fourth page is free, so a range that reaches one page past the run fails the check.
    EXPECT_FALSE(pageManager->CheckPagesOwner(&c, run, 4));
    EXPECT_FALSE(pageManager->CheckPagesOwner(&m_A, run, 1));
    int onStack = 0;
    EXPECT_EQ(pageManager->GetPageEntry(&onStack), PageManagerPageTable::kUnusedEntry);
    EXPECT_EQ(pageManager->GetOwner(&onStack), nullptr);
    pageManager->FreePages(&c, run, 3);
    EXPECT_EQ(pageManager->GetPageEntry(run), PageManagerPageTable::kFreeEntry);
    // c is declared after the manager and destroyed before it, so it is taken off the owner list
    // while it still exists.
    pageManager->UnregisterOwner(&c);
}

TEST_F(PageManagerTest, FreedRunsCoalesceAndServeALargerRequestInPlace)
{
    auto pageManager = MakePageManager(16 * 4096, 0xFFFFFFFF, 16 * 4096);
    Register(*pageManager);
    char* a = static_cast<char*>(pageManager->AllocatePages(&m_A, 2));
    char* b = static_cast<char*>(pageManager->AllocatePages(&m_A, 3));
    char* c = static_cast<char*>(pageManager->AllocatePages(&m_A, 11)); // the metapage is full
    ASSERT_EQ(b, a + 2 * 4096);
    ASSERT_EQ(c, b + 3 * 4096);
    pageManager->FreePages(&m_A, a, 2);
    pageManager->FreePages(&m_A, b, 3);
    // The freed runs of 2 and 3 pages are neighbours. Unless they merge into one run of 5, this
    // request would need a second metapage.
    EXPECT_EQ(pageManager->AllocatePages(&m_A, 5), a);
    EXPECT_EQ(pageManager->GetMetapageCount(), 1u);
}

TEST_F(PageManagerTest, OwnerSlotsAreReusedAndUnknownOwnersHaveNone)
{
    auto pageManager = MakePageManager();
    Register(*pageManager);
    EXPECT_EQ(pageManager->GetOwnerIndex(&m_A), 0);
    EXPECT_EQ(pageManager->GetOwnerIndex(&m_B), 1);
    // Two owners are registered, but the slot table counts 8 slots. It drops back to 0 once the
    // last owner leaves.
    EXPECT_EQ(pageManager->GetOwnerSlotCount(), 8u);
    pageManager->UnregisterOwner(&m_A);
    EXPECT_EQ(pageManager->GetOwnerIndex(&m_A), PageManagerPageTable::kNoOwner);
    oxa::MallocAllocator c;
    ASSERT_TRUE(pageManager->RegisterOwner(&c));
    // The new owner takes the lowest vacant slot, the one m_A gave up, while m_B keeps slot 1.
    EXPECT_EQ(pageManager->GetOwnerIndex(&c), 0);
    EXPECT_EQ(pageManager->GetOwnerIndex(nullptr), PageManagerPageTable::kNoOwner);
    pageManager->UnregisterOwner(&c);
    pageManager->UnregisterOwner(&m_B);
    EXPECT_EQ(pageManager->GetOwnerSlotCount(), 0u);

    // At most 255 owners can be told apart; the next registration fails.
    std::vector<std::unique_ptr<oxa::MallocAllocator>> owners;
    for (int i = 0; i < 255; ++i) {
        owners.push_back(std::make_unique<oxa::MallocAllocator>());
        ASSERT_TRUE(pageManager->RegisterOwner(owners.back().get()));
    }
    // An entry has 8 bits for the slot, 256 values. One stands for kNoOwner, which leaves slots 0
    // to 254.
    EXPECT_EQ(pageManager->GetOwnerIndex(owners.back().get()), 254);
    oxa::MallocAllocator extra;
    EXPECT_FALSE(pageManager->RegisterOwner(&extra));
}

// Pages taken one after another name the owner's slot as the owner list
// stands at each request, however it changed in between.
TEST_F(PageManagerTest, EachPageNamesTheSlotItsOwnerHoldsWhenItIsTaken)
{
    auto pageManager = MakePageManager();
    Register(*pageManager);
    // The slot is the top 8 bits of a page's entry.
    auto slotOf = [&](const void* page) { return pageManager->GetPageEntry(page) >> 24; };
    void* first = pageManager->AllocatePages(&m_A, 1);
    EXPECT_EQ(slotOf(first), 0u);
    pageManager->UnregisterOwner(&m_A);
    oxa::MallocAllocator c;
    ASSERT_TRUE(pageManager->RegisterOwner(&c));   // takes slot 0
    ASSERT_TRUE(pageManager->RegisterOwner(&m_A)); // now in slot 2
    // The same owner asks again from another slot. A slot remembered from its first request would
    // wrongly name c here.
    void* second = pageManager->AllocatePages(&m_A, 1);
    EXPECT_EQ(slotOf(second), 2u);
    EXPECT_EQ(slotOf(pageManager->AllocatePages(&c, 1)), 0u);
    EXPECT_EQ(slotOf(pageManager->AllocatePages(&m_A, 1)), 2u);
    pageManager->UnregisterOwner(&m_A);
    // An unregistered owner, like a null one, still gets its page, but the entry names no slot.
    EXPECT_EQ(slotOf(pageManager->AllocatePages(&m_A, 1)), PageManagerPageTable::kNoOwner);
    EXPECT_EQ(slotOf(pageManager->AllocatePages(nullptr, 1)), PageManagerPageTable::kNoOwner);
    // An owner registered a second time is known by its lower slot.
    pageManager->UnregisterOwner(&c);
    EXPECT_EQ(slotOf(pageManager->AllocatePages(&m_B, 1)), 1u);
    // c has left slot 0, so the second registration of m_B lands there, below its first one in
    // slot 1.
    ASSERT_TRUE(pageManager->RegisterOwner(&m_B));
    EXPECT_EQ(slotOf(pageManager->AllocatePages(&m_B, 1)), 0u);
}

TEST_F(PageManagerTest, DumpListsOwnersPerStretchAndFreeRuns)
{
    // One metapage of 8 pages, of which three are taken, so the whole table can be predicted from
    // a1.
    auto pageManager = MakePageManager(8 * 4096, 0xFFFFFFFF, 8 * 4096);
    Register(*pageManager);
    char* a1 = static_cast<char*>(pageManager->AllocatePages(&m_A, 1));
    char* a2 = static_cast<char*>(pageManager->AllocatePages(&m_A, 1));
    char* b = static_cast<char*>(pageManager->AllocatePages(&m_B, 1));
    ASSERT_EQ(a2, a1 + 4096);
    ASSERT_EQ(b, a2 + 4096);
    oxa::test::StringStatisticsWriter writer;
    pageManager->DumpStatistics(0x1B, writer);
    const std::string& text = writer.Text();
    using oxa::test::Hex;
    EXPECT_NE(text.find("\r\nDumping memory usage statistics for PageManager\r\n"), std::string::npos);
    EXPECT_NE(text.find("meta-0              \t                 3\t                   3\t                 8"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("Total               \t"), std::string::npos);
    EXPECT_NE(text.find("Age: 0\tMetapage Range: [" + Hex(a1) + ", " + Hex(a1 + 8 * 4096) +
                        "[\tPages used: 3\tNbr of pages:8\r\n"),
              std::string::npos)
        << text;
    // The two runs of m_A are separate requests, but they adjoin and share an owner, so the dump
    // shows them as one stretch of 2 pages. The end address of a range is excluded, so it equals
    // the start of the next stretch.
    EXPECT_NE(text.find("[" + Hex(a1) + ", " + Hex(b) + "[\t           2\t" + Hex(&m_A) + "\r\n"), std::string::npos)
        << text;
    EXPECT_NE(text.find("[" + Hex(b) + ", " + Hex(b + 4096) + "[\t           1\t" + Hex(&m_B) + "\r\n"),
              std::string::npos);
    // The remaining 8 - 3 = 5 pages form a single free run, which is also why one unused node is
    // counted below.
    EXPECT_NE(text.find("[" + Hex(b + 4096) + ", " + Hex(a1 + 8 * 4096) + "[\t           5\t  unused\r\n"),
              std::string::npos);
    EXPECT_NE(text.find("Nbr of unused pages nodes: 1\r\n"), std::string::npos);
}

} // namespace
