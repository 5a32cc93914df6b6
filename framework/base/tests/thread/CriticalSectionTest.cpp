/*
 * Checks the locking and signalling classes by letting one thread block while the test thread
 * watches a flag or counter. Something that must happen is awaited with WaitUntil; something that
 * must not happen is checked after GiveOtherThreadsTime has given the other thread its chance. The
 * flags and counters polled while threads run are atomic. Each test normally ends by releasing
 * whatever still blocks its threads, because a join would otherwise never return.
 */
#include <test_support/WaitUntil.h>

#include <base/CriticalSection.h>
#include <base/Event.h>
#include <base/Mutex.h>
#include <base/Semaphore.h>

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

using oxa::test::GiveOtherThreadsTime;
using oxa::test::WaitUntil;

// A thread that takes the section, notes that it got in and leaves it.
std::thread EnterFromAnotherThread(oxa::CriticalSection& section, std::atomic<bool>& entered)
{
    // Both objects are captured by reference, so the caller must keep them alive until it has
    // joined the thread.
    return std::thread([&section, &entered] {
        section.Lock();
        entered = true;
        section.Unlock();
    });
}

TEST(CriticalSection, IsRecursiveAndBlocksOtherThreadsUntilTheLastUnlock)
{
    oxa::CriticalSection section;
    // Two locks by the same thread make a depth of 2: the first Unlock below leaves 1 and the
    // other thread stays out, the second leaves 0 and lets it in.
    section.Lock();
    section.Lock();
    // The interface defaults: no test-and-lock, no lock state.
    EXPECT_FALSE(section.TestAndLock());
    EXPECT_FALSE(section.IsLocked());

    std::atomic<bool> entered{false};
    std::thread other = EnterFromAnotherThread(section, entered);
    GiveOtherThreadsTime();
    EXPECT_FALSE(entered);
    section.Unlock();
    GiveOtherThreadsTime();
    EXPECT_FALSE(entered) << "one unlock of two released the section";
    section.Unlock();
    EXPECT_TRUE(WaitUntil([&] { return entered.load(); }));
    other.join();
}

TEST(CriticalSection, ScopedLockReleasesWhenAnExceptionLeavesTheBlock)
{
    oxa::CriticalSection section;
    EXPECT_THROW(
        {
            oxa::ScopedLock guard(section);
            throw std::runtime_error("leave");
        },
        std::runtime_error);

    // The check needs a second thread: the section is recursive, so this one could lock it again
    // even if the guard had not released it.
    std::atomic<bool> entered{false};
    std::thread other([&] {
        oxa::ScopedLock guard(&section);
        entered = true;
    });
    const bool released = WaitUntil([&] { return entered.load(); });
    EXPECT_TRUE(released);
    // The join is made only once the thread is known to have got in; with the section still held
    // it would not return.
    if (released)
        other.join();
    else
        other.detach();
}

TEST(CriticalSection, ScopedLockUnlockReleasesOnce)
{
    oxa::CriticalSection section;
    {
        oxa::ScopedLock outer(section);
        oxa::ScopedLock inner(section);
        // The two guards hold the section twice. This takes the depth from 2 to 1, the repeated
        // call must leave it at 1, and only outer.Unlock() brings it to 0.
        inner.Unlock();
        inner.Unlock(); // a second early release must not unlock the outer hold
        std::atomic<bool> entered{false};
        std::thread other = EnterFromAnotherThread(section, entered);
        GiveOtherThreadsTime();
        EXPECT_FALSE(entered);
        outer.Unlock();
        EXPECT_TRUE(WaitUntil([&] { return entered.load(); }));
        other.join();
    }
}

TEST(Mutex, TestAndLockFailsWhileAnotherThreadHoldsIt)
{
    oxa::Mutex mutex;
    mutex.Lock();
    // Starts as true so that a false can only come from TestAndLock. A plain bool is enough
    // because each thread is joined before the value is read.
    bool taken = true;
    std::thread([&] { taken = mutex.TestAndLock(); }).join();
    EXPECT_FALSE(taken);
    mutex.Unlock();
    std::thread([&] {
        taken = mutex.TestAndLock();
        // The thread that took the mutex also has to unlock it, so this cannot be left to the test
        // thread after the join.
        if (taken)
            mutex.Unlock();
    }).join();
    EXPECT_TRUE(taken);
}

TEST(Semaphore, CountLetsThatManyWaitsThroughAndBlocksTheNext)
{
    oxa::Semaphore semaphore(2);
    std::atomic<int> passed{0};
    std::thread waiter([&] {
        // Three waits against a count of 2: two pass at once, and the third needs the later
        // Post(1).
        for (int i = 0; i < 3; ++i) {
            semaphore.Wait();
            ++passed;
        }
    });
    EXPECT_TRUE(WaitUntil([&] { return passed.load() == 2; }));
    GiveOtherThreadsTime();
    EXPECT_EQ(passed.load(), 2);
    semaphore.Post(1);
    EXPECT_TRUE(WaitUntil([&] { return passed.load() == 3; }));
    waiter.join();
}

TEST(Semaphore, PostReleasesAsManyWaitersAsItAdds)
{
    oxa::Semaphore semaphore;
    std::atomic<int> passed{0};
    std::vector<std::thread> waiters;
    for (int i = 0; i < 4; ++i) {
        waiters.emplace_back([&] {
            semaphore.Wait();
            ++passed;
        });
    }
    GiveOtherThreadsTime();
    EXPECT_EQ(passed.load(), 0);
    // Three of the four waiters get through and one stays blocked; the Post(1) further down frees
    // it so that all four can be joined.
    semaphore.Post(3);
    EXPECT_TRUE(WaitUntil([&] { return passed.load() == 3; }));
    GiveOtherThreadsTime();
    EXPECT_EQ(passed.load(), 3) << "a post of 3 released a fourth waiter";
    semaphore.Post(1);
    EXPECT_TRUE(WaitUntil([&] { return passed.load() == 4; }));
    for (std::thread& waiter : waiters)
        waiter.join();
}

TEST(Semaphore, NonPositivePostAddsNothing)
{
    oxa::Semaphore semaphore;
    semaphore.Post(0);
    semaphore.Post(-5);
    std::atomic<bool> passed{false};
    std::thread waiter([&] {
        semaphore.Wait();
        passed = true;
    });
    GiveOtherThreadsTime();
    EXPECT_FALSE(passed);
    // Also shows that the negative post took nothing away: with the count lowered by 5, a single
    // post would not let the waiter through.
    semaphore.Post(1);
    EXPECT_TRUE(WaitUntil([&] { return passed.load(); }));
    waiter.join();
}

TEST(Event, PulseWithoutWaiterIsLostAndALaterPulseReleasesTheWaiter)
{
    oxa::Event event;
    event.Pulse();
    std::atomic<bool> released{false};
    std::thread waiter([&] {
        event.Wait();
        released = true;
    });
    GiveOtherThreadsTime();
    EXPECT_FALSE(released) << "the pulse before the wait was kept";
    // The waiter may not be waiting yet: pulse until it has been released.
    EXPECT_TRUE(WaitUntil([&] {
        event.Pulse();
        return released.load();
    }));
    waiter.join();
}

TEST(Event, PulseReleasesEveryWaiter)
{
    oxa::Event event;
    std::atomic<int> waiting{0};
    std::atomic<int> released{0};
    std::vector<std::thread> waiters;
    for (int i = 0; i < 3; ++i) {
        waiters.emplace_back([&] {
            // Counted before the call, as a thread cannot report from inside Wait; a count of 3
            // therefore means only that the three are about to wait.
            ++waiting;
            event.Wait();
            ++released;
        });
    }
    EXPECT_TRUE(WaitUntil([&] { return waiting.load() == 3; }));
    // Time for the three to reach Wait; then a single pulse must free them all.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    event.Pulse();
    EXPECT_TRUE(WaitUntil([&] { return released.load() == 3; }));
    if (released.load() != 3) {
        // Free the stragglers so the test ends.
        EXPECT_TRUE(WaitUntil([&] {
            event.Pulse();
            return released.load() == 3;
        }));
    }
    for (std::thread& waiter : waiters)
        waiter.join();
}

} // namespace
