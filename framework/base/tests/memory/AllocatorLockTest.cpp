#include <test_support/WaitUntil.h>

#include <base/AllocatorLock.h>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

using oxa::test::GiveOtherThreadsTime;
using oxa::test::WaitUntil;

TEST(AllocatorLock, IsRecursiveAndBlocksOtherThreadsUntilTheLastUnlock)
{
    oxa::AllocatorLock lock;
    lock.Lock();
    lock.Lock();

    std::atomic<bool> entered{false};
    std::thread other([&] {
        lock.Lock();
        entered = true;
        // The other thread nests too, on a lock it took after the first
        // holder left it.
        lock.Lock();
        lock.Unlock();
        lock.Unlock();
    });
    GiveOtherThreadsTime();
    EXPECT_FALSE(entered);
    lock.Unlock();
    GiveOtherThreadsTime();
    EXPECT_FALSE(entered) << "one unlock of two released the lock";
    lock.Unlock();
    EXPECT_TRUE(WaitUntil([&] { return entered.load(); }));
    other.join();

    // Free again, for this thread as for any other.
    lock.Lock();
    lock.Unlock();
}

TEST(AllocatorLock, KeepsThreadsOutOfEachOthersRegions)
{
    // A plain counter changed under the lock by several threads, some of
    // them nesting: any overlap of two regions loses increments.
    oxa::AllocatorLock lock;
    constexpr int kThreads = 4;
    constexpr int kRounds = 20000;
    long counter = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < kRounds; ++i) {
                lock.Lock();
                if ((i + t) % 3 == 0)
                    lock.Lock();
                const long seen = counter;
                counter = seen + 1;
                if ((i + t) % 3 == 0)
                    lock.Unlock();
                lock.Unlock();
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(counter, long(kThreads) * kRounds);
}

} // namespace
