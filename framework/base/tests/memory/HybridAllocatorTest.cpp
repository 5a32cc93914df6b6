#include "MemoryTestSupport.h"

#include <base/HybridAllocator.h>
#include <base/PackedAllocator.h>
#include <base/PoolAllocator.h>
#include <base/Mem.h>
#include <base/StreamMemory.h>

#include <test_support/MemoryStreamBytes.h>

#include <gtest/gtest.h>

#include <cstring>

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

} // namespace
