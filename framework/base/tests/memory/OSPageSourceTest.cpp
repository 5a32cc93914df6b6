#include <base/OSPageSource.h>
#include <base/PageRange.h>

#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <vector>

namespace {

using oxa::OSPageSource;

constexpr uint32_t kMiB = 1024 * 1024;

bool AllZero(const char* block, uint32_t size)
{
    for (uint32_t i = 0; i < size; i += 512) {
        if (block[i] != 0 || block[i + 511] != 0)
            return false;
    }
    return true;
}

TEST(OSPageSourceTest, KeptBlocksComeBackInPlaceAndZeroFilled)
{
    OSPageSource* source = OSPageSource::GetSingletonInstance();
    ASSERT_NE(source, nullptr);
    char* block = static_cast<char*>(source->Commit(2 * kMiB));
    ASSERT_NE(block, nullptr);
    std::memset(block, 0x5A, 2 * kMiB);
    source->ReleaseForReuse(block, 2 * kMiB);

    // The addresses go back to the range as with a plain release, so the
    // next commit of the same size lands in the same place, and a commit
    // reads zeros whether its pages were kept or fresh.
    char* again = static_cast<char*>(source->Commit(2 * kMiB));
    ASSERT_EQ(again, block);
    EXPECT_TRUE(AllZero(again, 2 * kMiB));

    // Commits over part of a kept block, and over kept pages and fresh ones
    // (in a fresh process: the first half, then the second half and beyond).
    std::memset(again, 0x33, 2 * kMiB);
    source->ReleaseForReuse(again, 2 * kMiB);
    char* small = static_cast<char*>(source->Commit(kMiB));
    ASSERT_NE(small, nullptr);
    EXPECT_TRUE(AllZero(small, kMiB));
    char* large = static_cast<char*>(source->Commit(3 * kMiB));
    ASSERT_NE(large, nullptr);
    EXPECT_TRUE(AllZero(large, 3 * kMiB));
    large[3 * kMiB - 1] = 1;
    source->Release(large, 3 * kMiB);
    source->Release(small, kMiB);
}

TEST(OSPageSourceTest, CommitAnyContentsMayHandBackWhatWasKept)
{
    OSPageSource* source = OSPageSource::GetSingletonInstance();
    char* block = static_cast<char*>(source->Commit(kMiB));
    ASSERT_NE(block, nullptr);
    std::memset(block, 0x5A, kMiB);
    source->ReleaseForReuse(block, kMiB);
    char* again = static_cast<char*>(source->CommitAnyContents(kMiB));
    ASSERT_EQ(again, block);
    EXPECT_EQ(again[0], 0x5A);
    EXPECT_EQ(again[kMiB - 1], 0x5A);
    // A plain release drops the contents.
    source->Release(again, kMiB);
    char* fresh = static_cast<char*>(source->CommitAnyContents(kMiB));
    ASSERT_EQ(fresh, block);
    EXPECT_TRUE(AllZero(fresh, kMiB));
    source->Release(fresh, kMiB);
}

TEST(OSPageSourceTest, KeepsNoMoreThanItsBoundAndStaysUsable)
{
    OSPageSource* source = OSPageSource::GetSingletonInstance();
    // More blocks than can be kept, by count and by bytes: the oldest go back
    // to the system, and every commit afterwards is still zero-filled.
    std::vector<char*> blocks;
    const uint32_t count = OSPageSource::kMaxKeptBytes / (2 * kMiB) + 8;
    for (uint32_t i = 0; i < count; ++i) {
        char* block = static_cast<char*>(source->Commit(2 * kMiB));
        ASSERT_NE(block, nullptr);
        std::memset(block, 0x77, 2 * kMiB);
        blocks.push_back(block);
    }
    for (char* block : blocks)
        source->ReleaseForReuse(block, 2 * kMiB);
    for (char*& block : blocks) {
        block = static_cast<char*>(source->Commit(2 * kMiB));
        ASSERT_NE(block, nullptr);
        EXPECT_TRUE(AllZero(block, 2 * kMiB));
    }
    for (char* block : blocks)
        source->Release(block, 2 * kMiB);
}

TEST(OSPageSourceTest, AKeptLimitBoundsWhatStaysAndZeroKeepsNothing)
{
    OSPageSource* source = OSPageSource::GetSingletonInstance();
    char* first = static_cast<char*>(source->Commit(kMiB));
    char* second = static_cast<char*>(source->Commit(kMiB));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    std::memset(first, 0x5A, kMiB);
    std::memset(second, 0x6B, kMiB);
    source->ReleaseForReuse(first, kMiB);
    source->ReleaseForReuse(second, kMiB);
    // Lowered under what is kept: the oldest release goes back, the newer stays.
    source->SetKeptLimit(kMiB);
    char* again = static_cast<char*>(source->CommitAnyContents(kMiB));
    ASSERT_EQ(again, first);
    EXPECT_TRUE(AllZero(again, kMiB));
    char* kept = static_cast<char*>(source->CommitAnyContents(kMiB));
    ASSERT_EQ(kept, second);
    EXPECT_EQ(kept[0], 0x6B);
    EXPECT_EQ(kept[kMiB - 1], 0x6B);
    // At zero a release for reuse is a plain release.
    source->SetKeptLimit(0);
    std::memset(kept, 0x6B, kMiB);
    source->ReleaseForReuse(kept, kMiB);
    char* fresh = static_cast<char*>(source->CommitAnyContents(kMiB));
    ASSERT_EQ(fresh, second);
    EXPECT_TRUE(AllZero(fresh, kMiB));
    source->SetKeptLimit(OSPageSource::kMaxKeptBytes);
    source->Release(fresh, kMiB);
    source->Release(again, kMiB);
}

TEST(OSPageSourceTest, SmallBlocksSharingALargePageKeepTheirContentsAcrossTheirNeighboursRelease)
{
    OSPageSource* source = OSPageSource::GetSingletonInstance();
    // Blocks of a few pages lie side by side within the system's large
    // pages, and odd sizes run across their boundaries: giving one back
    // drops its contents only, and a commit of its size reads zeros.
    constexpr uint32_t kPage = oxa::PageRange::kPageSize;
    constexpr uint32_t kSizes[] = {kPage, 3 * kPage, 5 * kPage + 100, 2 * kPage, 700 * kPage};
    std::vector<char*> blocks;
    for (uint32_t i = 0; i < std::size(kSizes); ++i) {
        char* block = static_cast<char*>(source->Commit(kSizes[i]));
        ASSERT_NE(block, nullptr);
        EXPECT_TRUE(AllZero(block, kSizes[i] & ~511u));
        std::memset(block, 0x40 + int(i), kSizes[i]);
        blocks.push_back(block);
    }
    source->Release(blocks[2], kSizes[2]);
    char* again = static_cast<char*>(source->Commit(kSizes[2]));
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(AllZero(again, kSizes[2] & ~511u));
    for (uint32_t i = 0; i < std::size(kSizes); ++i) {
        if (i == 2)
            continue;
        EXPECT_EQ(blocks[i][0], 0x40 + int(i)) << "block " << i;
        EXPECT_EQ(blocks[i][kSizes[i] - 1], 0x40 + int(i)) << "block " << i;
    }
    source->Release(again, kSizes[2]);
    for (uint32_t i = 0; i < std::size(kSizes); ++i) {
        if (i != 2)
            source->Release(blocks[i], kSizes[i]);
    }
}

} // namespace
