#include "MemoryTestSupport.h"

#include <test_support/WaitUntil.h>

#include <base/AllocatorLock.h>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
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

TEST(AllocatorLock, AnotherThreadRevokesTheBiasAndAnUninterruptedRunGivesItBack)
{
    oxa::AllocatorLock lock;
    if (!lock.IsBiased())
        GTEST_SKIP() << "the platform cannot make the process-wide barrier";
    const auto lockOnce = [&] {
        lock.Lock();
        lock.Unlock();
    };
    const auto ownerRun = [&](uint32_t count) {
        for (uint32_t i = 0; i < count; ++i)
            lockOnce();
    };
    constexpr uint32_t kRun = oxa::AllocatorLock::kRebiasRun;

    ownerRun(kRun);
    EXPECT_TRUE(lock.IsBiased()) << "the owner alone never loses the bias";
    std::thread(lockOnce).join();
    EXPECT_FALSE(lock.IsBiased());
    ownerRun(kRun - 1);
    // Another thread's acquire starts the owner's run over.
    std::thread(lockOnce).join();
    ownerRun(kRun - 1);
    EXPECT_FALSE(lock.IsBiased());
    ownerRun(1);
    EXPECT_TRUE(lock.IsBiased());
    // Nested acquires of the owner count once.
    std::thread(lockOnce).join();
    for (uint32_t i = 0; i < kRun - 1; ++i) {
        lock.Lock();
        lock.Lock();
        lock.Unlock();
        lock.Unlock();
    }
    EXPECT_FALSE(lock.IsBiased());
    ownerRun(1);
    EXPECT_TRUE(lock.IsBiased());
}

TEST(AllocatorLock, TheCommonPathsWayInTakesOnlyAnOutermostBiasedAcquire)
{
    oxa::AllocatorLock lock;
    if (!lock.IsBiased())
        GTEST_SKIP() << "the platform cannot make the process-wide barrier";
    std::atomic<bool> entered{false};
    const auto otherThread = [&] {
        return std::thread([&] {
            lock.Lock();
            entered = true;
            lock.Unlock();
        });
    };

    ASSERT_TRUE(lock.LockOutermostIfBiased());
    // Held already: the common paths take the general way, which nests.
    EXPECT_FALSE(lock.LockOutermostIfBiased());
    lock.Lock();
    lock.Unlock();
    std::thread other = otherThread();
    GiveOtherThreadsTime();
    EXPECT_FALSE(entered) << "the nested release let another thread in";
    lock.UnlockOutermostBiased();
    EXPECT_TRUE(WaitUntil([&] { return entered.load(); }));
    other.join();

    // The other thread revoked the bias: the general way only, until the
    // owner's run gives it back.
    EXPECT_FALSE(lock.LockOutermostIfBiased());
    for (uint32_t i = 0; i < oxa::AllocatorLock::kRebiasRun; ++i) {
        lock.Lock();
        lock.Unlock();
    }
    ASSERT_TRUE(lock.LockOutermostIfBiased());
    lock.UnlockOutermostBiased();
}

TEST(AllocatorLock, OwnerAndOtherThreadsStayOutOfEachOthersRegionsAcrossRevocations)
{
    // The lock is biased to the thread that constructs it: this one, or one
    // that has exited since (whose tag a thread started later may take
    // over). The other threads take the lock in bursts, all together, each
    // burst after the owner has run long enough alone to get the bias back,
    // so that every burst revokes it again while the owner keeps taking the
    // lock, nesting now and then. Any overlap of two regions loses
    // increments of the counter.
    for (const bool constructedHere : {true, false}) {
        for (const int others : {1, 4}) {
            for (int round = 0; round < 6; ++round) {
                std::unique_ptr<oxa::AllocatorLock> lock;
                if (constructedHere)
                    lock = std::make_unique<oxa::AllocatorLock>();
                else
                    std::thread([&] { lock = std::make_unique<oxa::AllocatorLock>(); }).join();
                constexpr int kBurst = 200;
                oxa::test::BiasBursts bursts(others, 6);
                long counter = 0;
                const auto increment = [&](bool nest, int linger) {
                    lock->Lock();
                    if (nest)
                        lock->Lock();
                    const long seen = counter;
                    // Lingering in the region widens the window in which a
                    // revoker that did not wait would overlap it.
                    for (int i = 0; i < linger; ++i)
                        std::atomic_signal_fence(std::memory_order_seq_cst);
                    counter = seen + 1;
                    if (nest)
                        lock->Unlock();
                    lock->Unlock();
                };
                std::vector<std::thread> threads;
                for (int t = 0; t < others; ++t) {
                    threads.emplace_back([&, t] {
                        for (int burst = 0; burst < bursts.Count(); ++burst) {
                            bursts.AwaitBurst(burst);
                            for (int i = 0; i < kBurst; ++i)
                                increment((i + t) % 5 == 0, 0);
                            bursts.EndBurst();
                        }
                    });
                }
                long rounds = 0;
                do {
                    increment(rounds % 3 == 0, 20);
                    ++rounds;
                } while (bursts.OwnerStep());
                for (std::thread& thread : threads)
                    thread.join();
                ASSERT_EQ(counter, rounds + long(others) * bursts.Count() * kBurst)
                    << (constructedHere ? "here, " : "exited, ") << others << " others, round " << round;
            }
        }
    }
}

} // namespace
