/*
 * Checks that the process-wide allocators send each request to the right place and take each block
 * back where it came from. Requests enter through the allocator interface, class operators and
 * containers; the general allocator passes them by size to the small or the big one, and GetOwner
 * then tells which of them holds the block. Live counts read before and after show whether a free
 * reached the same allocator. In sanitizer builds the routing checks are skipped, while the checks
 * on contents and shared use by threads still run. The tests share these allocators, so counts are
 * compared with an earlier reading and not with zero.
 */
#include <base/AllocationOperators.h>
#include <base/ContainerAllocator.h>
#include <base/HybridAllocator.h>
#include <base/Mem.h>
#include <base/PackedAllocator.h>
#include <base/PageManager.h>
#include <base/PoolAllocator.h>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <random>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

using oxa::Allocator;
using oxa::Mem;

// At 40 bytes it lies within the 256 that the general allocator sends to the small one.
struct RegistryWidget {
    OXA_GENERAL_ALLOCATION_OPERATORS
    char payload[40];
};

// Large enough that the general allocator must pass it to the big one.
struct Big {
    OXA_GENERAL_ALLOCATION_OPERATORS
    char payload[3000];
};

#ifdef OXA_SANITIZE
// GTEST_SKIP returns from the test body, so the place of this macro matters: checks above it run
// in all builds, and those below only where the usages have their own allocators.
#define SKIP_WHEN_ROUTED_TO_MALLOC() GTEST_SKIP() << "the sanitizer build routes these usages to malloc"
#else
#define SKIP_WHEN_ROUTED_TO_MALLOC() (void)0
#endif

TEST(MemRegistry, EachUsageHasOneAllocatorAndTheGeneralOneCombinesSmallAndBig)
{
    for (uint32_t usage = 0; usage < Mem::UsageCount; ++usage)
        EXPECT_NE(Mem::GetAllocator(static_cast<Mem::AllocatorUsage>(usage)), nullptr);
    EXPECT_EQ(Mem::GetAllocator(Mem::Small), Mem::GetSmallAlloc());
    EXPECT_EQ(Mem::GetAllocator(Mem::Big), Mem::GetBigAlloc());
    EXPECT_EQ(Mem::GetAllocator(Mem::General), Mem::GetGeneralAlloc());
    EXPECT_EQ(Mem::GetAllocator(Mem::Page), Mem::GetPageAlloc());
    EXPECT_EQ(Mem::GetAllocator(Mem::Native), Mem::GetNativeAlloc());
    SKIP_WHEN_ROUTED_TO_MALLOC();
    // The cast gives null if the general allocator is of another type, and the assertion then
    // stops the test before the parts are read.
    auto* general = dynamic_cast<oxa::HybridAllocator*>(Mem::GetGeneralAlloc());
    ASSERT_NE(general, nullptr);
    EXPECT_EQ(general->GetPart(0), Mem::GetSmallAlloc());
    EXPECT_EQ(general->GetPart(1), Mem::GetBigAlloc());
    // A request for zero bytes gives null, through the throwing entry as well as the other.
    EXPECT_EQ(Mem::GetSmallAlloc()->MallocNoThrow(0), nullptr);
    EXPECT_EQ(Mem::GetBigAlloc()->Malloc(0), nullptr);
}

TEST(MemRegistry, GetOwnerFindsTheAllocatorOfEveryUsage)
{
    SKIP_WHEN_ROUTED_TO_MALLOC();
    for (Allocator* allocator : {Mem::GetSmallAlloc(), Mem::GetBigAlloc(), Mem::GetPageAlloc()}) {
        void* block = allocator->Malloc(200);
        ASSERT_NE(block, nullptr);
        // The owner is asked while the block is live, because a free may give its page back and
        // leave the address without an owner.
        EXPECT_EQ(Allocator::GetOwner(block), allocator);
        allocator->Free(block);
    }
    // The general allocator never shows up as an owner here: the part that served the block does,
    // 100 bytes from the small and 1000 from the big one.
    Allocator* general = Mem::GetGeneralAlloc();
    void* small = general->Malloc(100);
    void* large = general->Malloc(1000);
    EXPECT_EQ(Allocator::GetOwner(small), Mem::GetSmallAlloc());
    EXPECT_EQ(Allocator::GetOwner(large), Mem::GetBigAlloc());
    general->Free(small);
    general->Free(large);

    // Blocks of the native heap lie outside the managed pages, so like a stack address or null
    // they have no owner.
    void* native = Mem::GetNativeAlloc()->Malloc(100);
    EXPECT_EQ(Allocator::GetOwner(native), nullptr);
    Mem::GetNativeAlloc()->Free(native);
    int onStack = 0;
    EXPECT_EQ(Allocator::GetOwner(&onStack), nullptr);
    EXPECT_EQ(Allocator::GetOwner(nullptr), nullptr);
}

TEST(MemRegistry, ClassOperatorsAllocateWhereToldAndFreeThroughTheOwner)
{
    // Plain and array forms name no allocator and are tried in sanitizer builds too.
    RegistryWidget* plain = new RegistryWidget();
    ASSERT_NE(plain, nullptr);
    delete plain;
    RegistryWidget* array = new RegistryWidget[3];
    delete[] array;
    SKIP_WHEN_ROUTED_TO_MALLOC();
    for (Allocator* allocator : {Mem::GetSmallAlloc(), Mem::GetBigAlloc(), Mem::GetPageAlloc()}) {
        RegistryWidget* widget = new (allocator) RegistryWidget();
        EXPECT_EQ(Allocator::GetOwner(widget), allocator);
        delete widget; // must reach `allocator`, not the general one
    }
    RegistryWidget* fromGeneral = new (Mem::GetGeneralAlloc()) RegistryWidget();
    EXPECT_EQ(Allocator::GetOwner(fromGeneral), Mem::GetSmallAlloc());
    Big* big = new (Mem::GetGeneralAlloc()) Big();
    EXPECT_EQ(Allocator::GetOwner(big), Mem::GetBigAlloc());
    // Read while the widget is still live, so that the count after the delete must be exactly one
    // lower. The delete expression names no allocator; the drop shows that the operator found the
    // pool from the address.
    const uint32_t live = static_cast<oxa::PoolAllocator*>(Mem::GetSmallAlloc())->GetTotalUsage().allocations;
    delete fromGeneral;
    EXPECT_EQ(static_cast<oxa::PoolAllocator*>(Mem::GetSmallAlloc())->GetTotalUsage().allocations, live - 1);
    delete big;
}

TEST(MemRegistry, DeleteOfABlockThatNoAllocatorOwnsLeavesThePagedAllocatorsAlone)
{
    // The general form frees a block outside every page through the native
    // heap, and a null block nowhere; neither reaches the pool.
    SKIP_WHEN_ROUTED_TO_MALLOC();
    auto* pool = static_cast<oxa::PoolAllocator*>(Mem::GetSmallAlloc());
    // Keeps at least one block live in the pool, so the count is not zero and can be lowered by
    // one at the end.
    RegistryWidget* kept = new RegistryWidget();
    const oxa::AllocatorUsageRecord before = pool->GetTotalUsage();
    void* native = Mem::GetNativeAlloc()->Malloc(sizeof(RegistryWidget));
    ASSERT_NE(native, nullptr);
    // The operator is called directly because no object was ever constructed in this memory; a
    // delete expression would run a destructor first.
    RegistryWidget::operator delete(native);
    RegistryWidget::operator delete(nullptr);
    const oxa::AllocatorUsageRecord after = pool->GetTotalUsage();
    EXPECT_EQ(std::memcmp(&before, &after, sizeof(before)), 0);
    delete kept;
    // An ordinary delete still moves the count, so the unchanged record above was not just a
    // counter that stands still.
    EXPECT_EQ(pool->GetTotalUsage().allocations, before.allocations - 1);
}

TEST(MemRegistry, ContainersAllocateThroughTheGeneralAllocator)
{
    // The 10000 numbers need at least 40000 bytes and the long string over 500, both past 256, so
    // both buffers belong to the big allocator.
    oxa::Vector<int> numbers;
    for (int i = 0; i < 10000; ++i)
        numbers.push_back(i);
    EXPECT_EQ(numbers[9999], 9999);
    oxa::Map<int, oxa::BasicString> names;
    names[1] = "one";
    names[2] = oxa::BasicString(500, 'x');
    EXPECT_EQ(names[2].size(), 500u);
    SKIP_WHEN_ROUTED_TO_MALLOC();
    EXPECT_EQ(Allocator::GetOwner(numbers.data()), Mem::GetBigAlloc());
    EXPECT_EQ(Allocator::GetOwner(names[2].data()), Mem::GetBigAlloc());
}

// Live blocks of the small and the big allocator together.
uint64_t LiveSmallAndBig()
{
    // The pool's count fills the upper 32 bits and the packed allocator's the lower, so one
    // comparison covers both. A plain sum would hide a block taken from one and freed to the
    // other: 3 and 5 would look the same as 4 and 4.
    return uint64_t(static_cast<oxa::PoolAllocator*>(Mem::GetSmallAlloc())->GetTotalUsage().allocations) << 32 |
           static_cast<oxa::PackedAllocator*>(Mem::GetBigAlloc())->GetUsage().allocations;
}

TEST(MemRegistry, EveryEntryOfTheGeneralAllocatorRoutesBySize)
{
    // Malloc, the class operators and the containers reach the general
    // allocator's paths without its virtual table: each must route as
    // MallocNoThrow does, and free where the block came from.
    SKIP_WHEN_ROUTED_TO_MALLOC();
    Allocator* general = Mem::GetGeneralAlloc();
    // The position in this table matters: the loop below picks the matching way to free by index,
    // 2 for the class operators and 3 for the container allocator. A new entry put in front would
    // pair blocks with the wrong release.
    const std::function<void*(uint32_t)> entries[] = {
        [&](uint32_t size) { return general->MallocNoThrow(size); },
        [&](uint32_t size) { return general->Malloc(size); },
        [&](uint32_t size) { return oxa::ClassAllocation::GeneralNew(size); },
        [&](uint32_t size) { return oxa::ContainerAllocatorGeneralAlloc<char>().allocate(size); },
    };
    // The sizes 256 and 257 stand on either side of the border between the two allocators.
    const struct {
        uint32_t size;
        Allocator* owner;
    } cases[] = {{1, Mem::GetSmallAlloc()},  {16, Mem::GetSmallAlloc()}, {17, Mem::GetSmallAlloc()},
                 {241, Mem::GetSmallAlloc()}, {256, Mem::GetSmallAlloc()}, {257, Mem::GetBigAlloc()},
                 {5000, Mem::GetBigAlloc()}};
    const uint64_t before = LiveSmallAndBig();
    for (size_t entry = 0; entry < std::size(entries); ++entry) {
        for (const auto& c : cases) {
            void* block = entries[entry](c.size);
            ASSERT_NE(block, nullptr);
            EXPECT_EQ(Allocator::GetOwner(block), c.owner) << "entry " << entry << ", size " << c.size;
            if (entry == 2)
                oxa::ClassAllocation::GeneralDelete(block);
            else if (entry == 3)
                oxa::ContainerAllocatorGeneralAlloc<char>().deallocate(static_cast<char*>(block), c.size);
            else
                general->Free(block);
            // Checked after each block, so that a wrong release is reported with its own entry and
            // size.
            EXPECT_EQ(LiveSmallAndBig(), before) << "entry " << entry << ", size " << c.size;
        }
        // The first three entries answer an empty or impossibly large request with null. The
        // container entry is left out of this check.
        if (entry < 3) {
            EXPECT_EQ(entries[entry](0), nullptr);
            EXPECT_EQ(entries[entry](0xFFFFFFFFu), nullptr);
        }
    }
}

TEST(MemRegistry, ContainersAllocateAndFreeThroughTheAllocatorTheyHold)
{
    SKIP_WHEN_ROUTED_TO_MALLOC();
    const struct {
        Allocator* held;
        // Counted in elements of 8 bytes: 4 make 32 bytes and stay small, 100 make 800 and go to
        // the big allocator.
        std::size_t count;
        Allocator* owner;
    } cases[] = {
        {Mem::GetGeneralAlloc(), 4, Mem::GetSmallAlloc()},
        {Mem::GetGeneralAlloc(), 100, Mem::GetBigAlloc()},
        {Mem::GetSmallAlloc(), 4, Mem::GetSmallAlloc()},
        {Mem::GetBigAlloc(), 4, Mem::GetBigAlloc()}, // a small block, but from the allocator held
    };
    for (const auto& c : cases) {
        const uint64_t before = LiveSmallAndBig();
        {
            // The inner scope ends the vector's life, so its storage is back before the count is
            // compared again.
            oxa::Vector<uint64_t> values{oxa::ContainerAllocatorGeneralAlloc<uint64_t>(c.held)};
            values.reserve(c.count);
            EXPECT_EQ(Allocator::GetOwner(values.data()), c.owner);
            EXPECT_NE(LiveSmallAndBig(), before);
        }
        EXPECT_EQ(LiveSmallAndBig(), before);
    }
}

TEST(MemRegistry, VectorGrowthPastItsMaximumRaisesTheLengthErrorFirst)
{
    using Numbers = oxa::Vector<int>;
    // Sizes are limited to 32 bits: with 4-byte numbers the maximum is 1073741823 elements. One
    // more makes 4294967296 bytes, which would wrap to 0 in 32 bits, so the length has to be
    // refused before a byte size is computed.
    const size_t tooMany = Numbers().max_size() + 1;
    EXPECT_EQ(tooMany - 1, 0xFFFFFFFFu / sizeof(int));
    // The insert case asks for 1073741822 elements, which is below the maximum by itself. Only
    // with the 3 already there does it pass the limit, at 1073741825, so the check has to look at
    // the total.
    const std::function<void(Numbers&)> growths[] = {
        [&](Numbers& v) { v.reserve(tooMany); },
        [&](Numbers& v) { v.resize(tooMany); },
        [&](Numbers& v) { v.resize(tooMany, 7); },
        [&](Numbers& v) { v.assign(tooMany, 7); },
        [&](Numbers& v) { v.insert(v.begin(), tooMany - v.size() + 1, 7); },
        [&](Numbers&) { Numbers unused(tooMany); },
    };
    for (const auto& grow : growths) {
        Numbers numbers = {1, 2, 3};
        try {
            grow(numbers);
            // Reached only if the growth returned normally. An exception of another type is not
            // caught here and fails the test as well.
            ADD_FAILURE() << "no length error";
        } catch (const std::length_error& error) {
            EXPECT_STREQ(error.what(), "vector<T> too long");
        }
        EXPECT_EQ(numbers, (Numbers{1, 2, 3})) << "a refused growth leaves the vector as it was";
    }
}

TEST(MemRegistry, ThreadsShareTheGeneralAllocatorSafely)
{
    Allocator* general = Mem::GetGeneralAlloc();
    // The seed is also the fill byte of the thread's blocks. Each thread has its own value and its
    // own list, so a foreign byte in a block means that two threads were given the same memory.
    auto work = [general](unsigned seed) {
        std::mt19937 random(seed);
        std::vector<std::pair<unsigned char*, uint32_t>> live;
        for (int step = 0; step < 20000; ++step) {
            if (live.size() < 300 && (live.empty() || random() % 2)) {
                // One request in ten is 257 to 20256 bytes and the others are 1 to 256, so both
                // parts are in use at the same time.
                const uint32_t size = random() % 10 == 0 ? 257 + random() % 20000 : 1 + random() % 256;
                auto* block = static_cast<unsigned char*>(general->MallocNoThrow(size));
                ASSERT_NE(block, nullptr);
                std::memset(block, static_cast<int>(seed), size);
                live.emplace_back(block, size);
            } else {
                const size_t index = random() % live.size();
                auto [block, size] = live[index];
                ASSERT_EQ(block[0], static_cast<unsigned char>(seed));
                ASSERT_EQ(block[size - 1], static_cast<unsigned char>(seed));
                if (random() % 4 == 0) {
                    // New sizes from 1 to 2000 cross the border at 256 in both directions, so some
                    // blocks have to change allocator and take their contents along.
                    const uint32_t newSize = 1 + random() % 2000;
                    auto* moved = static_cast<unsigned char*>(general->ReAllocNoThrow(block, newSize));
                    ASSERT_NE(moved, nullptr);
                    // The new size may be 1, so the first byte is the only one sure to survive
                    // each reallocation.
                    ASSERT_EQ(moved[0], static_cast<unsigned char>(seed));
                    // Growing from 100 to 600 bytes leaves the last 500 without the fill. They are
                    // written here because the next visit checks the last byte.
                    std::memset(moved, static_cast<int>(seed), newSize);
                    // The block may have moved, so the old pointer must not stay in the list.
                    live[index] = {moved, newSize};
                } else {
                    general->Free(block);
                    live.erase(live.begin() + index);
                }
            }
        }
        for (auto& entry : live)
            general->Free(entry.first);
    };
    std::vector<std::thread> threads;
    for (unsigned seed = 1; seed <= 4; ++seed)
        threads.emplace_back(work, seed);
    for (std::thread& thread : threads)
        thread.join();
    // Runs after the joins, when no other thread of this test can still be changing the allocator.
    EXPECT_TRUE(general->ValidateMemory());
}

} // namespace
