#include "MemoryTestSupport.h"

#include <base/HybridAllocator.h>
#include <base/PackedAllocator.h>
#include <base/PoolAllocator.h>
#include <base/Mem.h>
#include <base/StreamMemory.h>

#include <test_support/MemoryStreamBytes.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

namespace {

using oxa::HybridAllocator;
using oxa::PackedAllocator;
using oxa::PoolAllocator;

class HybridAllocatorTest : public ::testing::Test {
protected:
    std::unique_ptr<oxa::PageManagerPageTable> m_PageManager = oxa::test::MakePageManager();
    PoolAllocator m_Pool{m_PageManager.get()};
    PackedAllocator m_Packed{"HybridTestPacked", 256, m_PageManager.get()};
    HybridAllocator m_Hybrid{&m_Pool, false, &m_Packed, false, m_PageManager.get()};
};

TEST_F(HybridAllocatorTest, SizesUpTo256GoToThePoolLargerOnesToThePackedAllocator)
{
    const struct {
        uint32_t size;
        bool pool;
    } cases[] = {{1, true}, {241, true}, {256, true}, {257, false}, {100000, false}};
    for (const auto& c : cases) {
        void* block = m_Hybrid.MallocNoThrow(c.size);
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(m_PageManager->GetOwner(block), c.pool ? static_cast<oxa::Allocator*>(&m_Pool) : &m_Packed)
            << c.size;
        EXPECT_TRUE(m_Hybrid.IsValidPointer(block));
        m_Hybrid.Free(block);
    }
    EXPECT_EQ(m_Hybrid.GetMaxSupportedAllocSize(), 0xFFFFFFFFu);
    EXPECT_EQ(m_Hybrid.MallocNoThrow(0xFFFFFFF5u), nullptr); // rounding would wrap
    EXPECT_TRUE(m_Hybrid.ValidateMemory());
    EXPECT_EQ(m_Hybrid.Transfert(&m_Pool, nullptr, 1), nullptr);
    m_Hybrid.Free(nullptr);
}

TEST_F(HybridAllocatorTest, ReallocationMovesBetweenThePartsWithTheContents)
{
    char* block = static_cast<char*>(m_Hybrid.MallocNoThrow(32));
    std::strcpy(block, "moving house");
    char* big = static_cast<char*>(m_Hybrid.ReAllocNoThrow(block, 1000));
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(m_PageManager->GetOwner(big), &m_Packed);
    EXPECT_STREQ(big, "moving house");
    char* small = static_cast<char*>(m_Hybrid.ReAllocNoThrow(big, 100));
    EXPECT_EQ(m_PageManager->GetOwner(small), &m_Pool);
    EXPECT_STREQ(small, "moving house");
    m_Hybrid.Free(small);

    char* pooled = static_cast<char*>(m_Hybrid.MallocNoThrow(40));
    EXPECT_EQ(m_Hybrid.ReAllocNoThrow(pooled, 48), pooled);
    m_Hybrid.Free(pooled);
    void* fresh = m_Hybrid.ReAllocNoThrow(nullptr, 300);
    EXPECT_EQ(m_PageManager->GetOwner(fresh), &m_Packed);
    m_Hybrid.Free(fresh);
    EXPECT_EQ(m_Pool.GetTotalUsage().allocations + m_Packed.GetUsage().allocations, 0u);
}

TEST_F(HybridAllocatorTest, ASecondPartServesWhenTheFirstHasNoPages)
{
    // Four pages in all: the packed allocator's first run takes every one.
    auto pageManager = oxa::test::MakePageManager(0, 4 * 4096, 4 * 4096);
    PoolAllocator pool(pageManager.get());
    PackedAllocator packed("Second", 256, pageManager.get());
    HybridAllocator hybrid(&pool, false, &packed, false, pageManager.get());
    void* first = packed.MallocNoThrow(300);
    ASSERT_NE(first, nullptr);
    void* block = hybrid.MallocNoThrow(64);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(pageManager->GetOwner(block), &packed);
    hybrid.Free(block);
    hybrid.Free(first);
}

TEST_F(HybridAllocatorTest, DumpForwardsToBothPartsUnlessTold)
{
    oxa::OutputMemoryStream stream;
    m_Hybrid.DumpStatistics(0x21, nullptr, nullptr, &stream, nullptr);
    stream.Flush();
    EXPECT_EQ(stream.GetPosition(), 0u);
    m_Hybrid.DumpStatistics(0x01, nullptr, nullptr, &stream, nullptr);
    const std::string text = oxa::test::MemoryStreamBytes(stream);
    const size_t pool = text.find("Dumping usage statistics for PoolAllocator");
    const size_t packed = text.find("Dumping memory usage statistics for PackedAllocator");
    ASSERT_NE(pool, std::string::npos) << text;
    ASSERT_NE(packed, std::string::npos);
    EXPECT_LT(pool, packed);
}

TEST_F(HybridAllocatorTest, OwnedPartsAreDestroyedWithTheHybrid)
{
    auto* hybrid = static_cast<HybridAllocator*>(oxa::Mem::CreateHybridAllocator());
    ASSERT_NE(hybrid, nullptr);
    auto* pool = hybrid->GetPart(0);
    void* block = hybrid->MallocNoThrow(20);
    EXPECT_EQ(oxa::Allocator::GetOwner(block), pool);
    hybrid->Free(block);
    hybrid->~HybridAllocator();
    oxa::Mem::GetNativeAlloc()->Free(hybrid);
    EXPECT_EQ(oxa::Allocator::GetOwner(block), nullptr); // the pool's page went back
}

TEST_F(HybridAllocatorTest, BlocksFreedOnOtherThreadsComeBackWholeAndCounted)
{
    // Several threads allocate, fill and free blocks of both parts, each
    // freeing half of its own blocks and handing the other half to the next
    // thread to check and free. The parts' locks are biased to this thread,
    // which built them; the other threads work in bursts, all together, each
    // after this one has run long enough alone to get the bias back, so that
    // the frees and allocations of all of them meet revocations of the bias
    // again and again. A block handed out twice, or changed while it was
    // live, shows in its filling; a count lost in a race shows in the totals
    // at the end.
    struct Live {
        unsigned char* block;
        uint32_t size;
        unsigned char fill;
    };
    constexpr int kOthers = 4;
    constexpr int kSides = kOthers + 1;
    std::mutex handedMutex;
    std::vector<Live> handed[kSides];
    oxa::test::BiasBursts bursts(kOthers, 8);
    std::atomic<long> corrupt{0};

    const auto check = [&](const Live& live) {
        for (uint32_t i = 0; i < live.size; ++i) {
            if (live.block[i] != live.fill) {
                corrupt.fetch_add(1);
                break;
            }
        }
        m_Hybrid.Free(live.block);
    };
    // One step of thread `side` (0 for this one): a block in, and either
    // freed here later or handed over; the blocks handed to this side freed
    // now and then.
    const auto step = [&](int side, uint32_t n, std::vector<Live>& own) {
        const uint32_t size = n % 8 == 7 ? 300 + n % 700 : 1 + (n * 37) % 256;
        auto* block = static_cast<unsigned char*>(m_Hybrid.MallocNoThrow(size));
        if (!block) {
            corrupt.fetch_add(1);
            return;
        }
        const Live live{block, size, static_cast<unsigned char>(n * 13 + side)};
        std::memset(block, live.fill, size);
        bool handedOver = false;
        if (n % 2) {
            // A thread that lags behind (this one runs between the others'
            // bursts too) is given no more than it can soon free.
            std::lock_guard guard(handedMutex);
            std::vector<Live>& next = handed[(side + 1) % kSides];
            if (next.size() < 256) {
                next.push_back(live);
                handedOver = true;
            }
        }
        if (!handedOver)
            own.push_back(live);
        if (own.size() > 64) {
            for (const Live& mine : own)
                check(mine);
            own.clear();
        }
        if (n % 16 == 0) {
            std::vector<Live> taken;
            {
                std::lock_guard guard(handedMutex);
                taken.swap(handed[side]);
            }
            for (const Live& theirs : taken)
                check(theirs);
        }
    };

    std::vector<std::thread> others;
    for (int side = 1; side < kSides; ++side) {
        others.emplace_back([&, side] {
            std::vector<Live> own;
            uint32_t n = 0;
            for (int burst = 0; burst < bursts.Count(); ++burst) {
                bursts.AwaitBurst(burst);
                for (int i = 0; i < 500; ++i)
                    step(side, n++, own);
                bursts.EndBurst();
            }
            for (const Live& mine : own)
                check(mine);
        });
    }
    std::vector<Live> own;
    uint32_t n = 0;
    do {
        step(0, n++, own);
    } while (bursts.OwnerStep());
    for (std::thread& thread : others)
        thread.join();
    for (const Live& mine : own)
        check(mine);
    for (std::vector<Live>& rest : handed) {
        for (const Live& live : rest)
            check(live);
    }

    EXPECT_EQ(corrupt.load(), 0);
    EXPECT_EQ(m_Pool.GetTotalUsage().allocations, 0u);
    EXPECT_EQ(m_Pool.GetTotalUsage().usedBytes, 0u);
    EXPECT_EQ(m_Pool.GetTotalUsage().pages, 0u);
    EXPECT_TRUE(m_Hybrid.ValidateMemory());
}

} // namespace
