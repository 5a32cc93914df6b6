/*
 * Drives the thread manager through the life of its threads: creation with varied priorities and
 * stack sizes, suspending and resuming, waiting, ending by return or by exception, and creation
 * that fails. A thread body gets a pointer to an object on the test's stack and reports through
 * its members, so a test must wait for the thread before that object goes away. Resume also serves
 * as the probe for registration, as it returns false for an id the manager does not know. The case
 * that runs out of address space is run in a child process, since it restricts the whole process.
 */
#include <test_support/DebuggerCapture.h>
#include <test_support/WaitUntil.h>

#include <base/Semaphore.h>
#include <base/Exception.h>
#include <base/ThreadManager.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

#include <sys/resource.h>
#include <unistd.h>

namespace {

using oxa::ThreadManager;
using oxa::test::GiveOtherThreadsTime;
using oxa::test::WaitUntil;

constexpr uint32_t kInvalid = ThreadManager::kInvalidThreadId;

// Create returns ids as unsigned while the manager's Wait takes a signed one; the cast is kept in
// this one place.
void Wait(uint32_t id) { ThreadManager::Wait(static_cast<int32_t>(id)); }

// A thread body that records that it ran and on which thread id.
struct Probe {
    std::atomic<bool> ran{false};
    std::atomic<uint32_t> threadId{0};
    std::chrono::milliseconds delay{0};

    static void Run(void* argument)
    {
        auto* probe = static_cast<Probe*>(argument);
        // The delay comes before anything is recorded, so a Wait that returned too early would
        // find ran still false.
        std::this_thread::sleep_for(probe->delay);
        probe->threadId = ThreadManager::GetThreadID();
        probe->ran = true;
    }
};

TEST(ThreadManager, CreateRunsTheFunctionAndWaitReturnsAfterItEnded)
{
    // Every priority, known or not, gives a running thread.
    for (const int32_t priority : {2, 1, 0, -1, -2, 5, -100}) {
        SCOPED_TRACE(priority);
        Probe probe;
        probe.delay = std::chrono::milliseconds(20);
        // The arguments after the body and its argument are the stack size, the priority and
        // whether the thread starts suspended.
        const uint32_t id = ThreadManager::Create(&Probe::Run, &probe, 0, priority, false);
        ASSERT_NE(id, kInvalid);
        Wait(id);
        EXPECT_TRUE(probe.ran) << "Wait returned before the function ended";
        EXPECT_EQ(probe.threadId.load(), id);
        // Once ended, the thread is no longer registered.
        EXPECT_FALSE(ThreadManager::Resume(id));
        // A second wait on an id that has already ended must return instead of blocking.
        Wait(id);
    }
}

TEST(ThreadManager, SuspendedThreadRunsOnlyAfterResume)
{
    Probe probe;
    // Created suspended: the body must not start until Resume, however long the test waits.
    const uint32_t id = ThreadManager::Create(&Probe::Run, &probe, 0, 0, true);
    ASSERT_NE(id, kInvalid);
    GiveOtherThreadsTime();
    EXPECT_FALSE(probe.ran);
    EXPECT_TRUE(ThreadManager::Resume(id));
    Wait(id);
    EXPECT_TRUE(probe.ran);
}

TEST(ThreadManager, UnknownIdsAreNotResumedAndNotWaitedFor)
{
    for (const uint32_t id : {kInvalid, 0u, 0x7FFFFFF0u}) {
        EXPECT_FALSE(ThreadManager::Resume(id));
        Wait(id);
    }
}

TEST(ThreadManager, StackSizesFromNoneToLargeAllRun)
{
    struct Deep {
        static void Run(void* argument)
        {
            // Uses a good part of a 1 MiB stack.
            volatile char buffer[512 * 1024];
            // Writing both ends makes the thread really reach across 512 KiB of its stack, and
            // volatile keeps the compiler from dropping the accesses. The sum is 1 + 1 = 2 if both
            // bytes were kept.
            buffer[0] = 1;
            buffer[sizeof(buffer) - 1] = 1;
            static_cast<std::atomic<bool>*>(argument)->store(buffer[0] + buffer[sizeof(buffer) - 1] == 2);
        }
    };
    // Zero, negative and tiny sizes are included, as is one that is not a whole number of pages (3
    // MiB + 17); each must still give a thread that runs.
    for (const int32_t stackSize : {0, -1, 1, 4096, 1024 * 1024, 3 * 1024 * 1024 + 17}) {
        SCOPED_TRACE(stackSize);
        Probe probe;
        const uint32_t id = ThreadManager::Create(&Probe::Run, &probe, stackSize, 0, false);
        ASSERT_NE(id, kInvalid);
        Wait(id);
        EXPECT_TRUE(probe.ran);
    }
    std::atomic<bool> deepRan{false};
    const uint32_t id = ThreadManager::Create(&Deep::Run, &deepRan, 1024 * 1024, 0, false);
    ASSERT_NE(id, kInvalid);
    Wait(id);
    EXPECT_TRUE(deepRan);
}

TEST(ThreadManager, ThreadsEndingOutOfOrderLeaveTheRegistryEmpty)
{
    struct Gate {
        oxa::Semaphore release;
        std::atomic<bool> done{false};
        static void Run(void* argument)
        {
            auto* gate = static_cast<Gate*>(argument);
            gate->release.Wait();
            gate->done = true;
        }
    };
    Gate gates[3];
    uint32_t ids[3];
    for (int i = 0; i < 3; ++i) {
        ids[i] = ThreadManager::Create(&Gate::Run, &gates[i], 0, 0, false);
        ASSERT_NE(ids[i], kInvalid);
    }
    EXPECT_EQ(std::set<uint32_t>(ids, ids + 3).size(), 3u);
    // The first thread ends, then the last, then the middle one, so the order of ending differs
    // from the order of creation. After index 0 ends, 1 and 2 must still be found; after 2 ends,
    // only 1.
    for (const int index : {0, 2, 1}) {
        gates[index].release.Post(1);
        Wait(ids[index]);
        EXPECT_TRUE(gates[index].done);
        // The threads still running are still registered and can be found.
        for (int other = 0; other < 3; ++other) {
            if (!gates[other].done) {
                // Used only to look the thread up: Gate never calls Suspend, so a Resume kept for
                // later does not change its course.
                EXPECT_TRUE(ThreadManager::Resume(ids[other]));
            }
        }
    }
    for (const uint32_t id : ids)
        EXPECT_FALSE(ThreadManager::Resume(id));
}

TEST(ThreadManager, WaitBlocksUntilTheThreadEnds)
{
    struct Held {
        oxa::Semaphore release;
        static void Run(void* argument) { static_cast<Held*>(argument)->release.Wait(); }
    };
    Held held;
    const uint32_t id = ThreadManager::Create(&Held::Run, &held, 0, 0, false);
    ASSERT_NE(id, kInvalid);
    std::atomic<bool> waited{false};
    // Waiting on a thread of its own leaves the test thread free to see that the wait is still
    // blocked and then to release the held thread.
    std::thread waiter([&] {
        Wait(id);
        waited = true;
    });
    GiveOtherThreadsTime();
    EXPECT_FALSE(waited);
    held.release.Post(1);
    EXPECT_TRUE(WaitUntil([&] { return waited.load(); }));
    waiter.join();
}

TEST(ThreadManager, SuspendWaitsForResumeAndKeepsAnEarlyResume)
{
    struct Sleeper {
        oxa::Semaphore go;
        std::atomic<int> phase{0};
        static void Run(void* argument)
        {
            auto* sleeper = static_cast<Sleeper*>(argument);
            sleeper->phase = 1;
            ThreadManager::Suspend(); // woken by a Resume that comes later
            sleeper->phase = 2;
            sleeper->go.Wait();
            ThreadManager::Suspend(); // the Resume came before: returns at once
            sleeper->phase = 3;
        }
    };
    Sleeper sleeper;
    const uint32_t id = ThreadManager::Create(&Sleeper::Run, &sleeper, 0, 0, false);
    ASSERT_NE(id, kInvalid);
    ASSERT_TRUE(WaitUntil([&] { return sleeper.phase.load() == 1; }));
    // Time for a Suspend that does not block to show itself by moving the phase on to 2.
    GiveOtherThreadsTime();
    EXPECT_EQ(sleeper.phase.load(), 1);
    EXPECT_TRUE(ThreadManager::Resume(id));
    ASSERT_TRUE(WaitUntil([&] { return sleeper.phase.load() == 2; }));
    // Must come before the Post: the sleeper is held at go.Wait() until then, so this Resume is
    // certain to precede its second Suspend. The other way round, either could come first.
    EXPECT_TRUE(ThreadManager::Resume(id));
    sleeper.go.Post(1);
    EXPECT_TRUE(WaitUntil([&] { return sleeper.phase.load() == 3; }));
    Wait(id);
}

TEST(ThreadManager, SuspendOnAThreadItDidNotStartReturns)
{
    // The manager did not create the test thread, so nobody could resume it by an id from Create;
    // the test passes simply by getting past these calls.
    ThreadManager::Suspend();
    ThreadManager::Sleep();
}

TEST(ThreadManager, WaitOnTheOwnIdReturns)
{
    struct Self {
        static void Run(void* argument)
        {
            // A thread waiting for its own end would never finish, so the flag is set only if the
            // manager returns at once for the caller's own id.
            Wait(ThreadManager::GetThreadID());
            static_cast<std::atomic<bool>*>(argument)->store(true);
        }
    };
    std::atomic<bool> returned{false};
    const uint32_t id = ThreadManager::Create(&Self::Run, &returned, 0, 0, false);
    ASSERT_NE(id, kInvalid);
    EXPECT_TRUE(WaitUntil([&] { return returned.load(); }));
    // The flag is set while the thread is still running; this wait lets it end before the flag
    // goes out of scope.
    Wait(id);
}

TEST(ThreadManager, ThreadIdsAreStableAndUnique)
{
    const uint32_t mainId = ThreadManager::GetThreadID();
    EXPECT_EQ(ThreadManager::GetThreadID(), mainId);
    EXPECT_NE(mainId, kInvalid);
    EXPECT_NE(mainId, 0u);

    uint32_t foreignId = 0;
    // A thread started without the manager must get an id too. The join makes the plain variable
    // readable here.
    std::thread([&] { foreignId = ThreadManager::GetThreadID(); }).join();
    EXPECT_NE(foreignId, mainId);
    EXPECT_NE(foreignId, 0u);

    // Threads created from several threads at once all get distinct ids.
    constexpr int kCreators = 4;
    constexpr int kPerCreator = 16;
    // Both vectors get their full size up front. Each creator writes only its own slots (creator 2
    // with i = 5 uses index 2 * 16 + 5 = 37), so no lock is needed, and the probes keep their
    // addresses while threads point to them.
    std::vector<uint32_t> ids(kCreators * kPerCreator, kInvalid);
    std::vector<Probe> probes(ids.size());
    std::vector<std::thread> creators;
    for (int creator = 0; creator < kCreators; ++creator) {
        creators.emplace_back([&, creator] {
            for (int i = 0; i < kPerCreator; ++i) {
                const size_t index = static_cast<size_t>(creator * kPerCreator + i);
                ids[index] = ThreadManager::Create(&Probe::Run, &probes[index], 0, 0, false);
            }
        });
    }
    for (std::thread& creator : creators)
        creator.join();
    for (size_t index = 0; index < ids.size(); ++index) {
        ASSERT_NE(ids[index], kInvalid);
        Wait(ids[index]);
        // The id a thread sees from inside must be the one Create returned for it.
        EXPECT_EQ(probes[index].threadId.load(), ids[index]);
    }
    std::set<uint32_t> unique(ids.begin(), ids.end());
    unique.insert(mainId);
    unique.insert(foreignId);
    // 64 created threads plus the main and the foreign one make 66. Many may have ended before
    // others were created, so the ids must not be reused within the test either.
    EXPECT_EQ(unique.size(), ids.size() + 2);
}

TEST(ThreadManager, ExceptionsEndOnlyTheThread)
{
    struct Thrower {
        int kind;
        static void Run(void* argument)
        {
            // One kind for each sort of exception: the exit request, the framework's own, a
            // standard one, and an int that carries no text.
            switch (static_cast<Thrower*>(argument)->kind) {
            case 0: throw oxa::ExitException();
            case 1: throw oxa::Exception("worker failed");
            case 2: throw std::runtime_error("worker failed");
            default: throw 42;
            }
        }
    };
    for (int kind = 0; kind < 4; ++kind) {
        SCOPED_TRACE(kind);
        const oxa::test::DebuggerCapture report;
        testing::internal::CaptureStderr();
        Thrower thrower{kind};
        const uint32_t id = ThreadManager::Create(&Thrower::Run, &thrower, 0, 0, false);
        ASSERT_NE(id, kInvalid);
        // The output is collected only after this wait, so that whatever the ending thread reports
        // is complete.
        Wait(id);
        EXPECT_FALSE(ThreadManager::Resume(id));
        // The report may go to stderr or to the debugger, so both texts are joined before
        // searching. Kind 3 has no message of its own, hence the different text expected for it.
        const std::string reported = testing::internal::GetCapturedStderr() + report.Text();
        // A thread asked to exit ends quietly; the others say how they ended.
        if (kind == 0)
            EXPECT_EQ(reported, "");
        else
            EXPECT_NE(reported.find(kind == 3 ? "unknown exception" : "worker failed"), std::string::npos) << reported;
    }
}

// The address space this process has mapped, in bytes.
uint64_t MappedBytes()
{
    FILE* status = std::fopen("/proc/self/statm", "r");
    if (!status)
        return 0;
    unsigned long long pages = 0;
    // The first number in statm is the total size of the process in pages; it is multiplied by the
    // page size below. A result of 0 means that it could not be read.
    const int read = std::fscanf(status, "%llu", &pages);
    std::fclose(status);
    return read == 1 ? pages * static_cast<uint64_t>(sysconf(_SC_PAGESIZE)) : 0;
}

// Run in a child process: takes away the address space for large stacks, so
// that pthread_create fails for them.
bool CreateFailsWithoutAddressSpace()
{
    // The manager is created before the limit is set and before the mapped size is measured, so
    // its own setup is neither starved nor left out of the figure.
    ThreadManager::GetSingletonInstance();
    const uint64_t mapped = MappedBytes();
    rlimit limit{};
    // Leaves 64 MiB on top of what is already mapped: the 512 MiB stack cannot fit, the later 64
    // KiB one can. The hard limit is lowered too, which an ordinary process cannot undo.
    limit.rlim_cur = limit.rlim_max = mapped + (64u << 20);
    if (mapped == 0 || setrlimit(RLIMIT_AS, &limit) != 0)
        return false;
    Probe probe;
    if (ThreadManager::Create(&Probe::Run, &probe, 512 * 1024 * 1024, 0, false) != kInvalid)
        return false;
    // The manager goes on: a thread that fits still starts and ends.
    const uint32_t id = ThreadManager::Create(&Probe::Run, &probe, 64 * 1024, 0, false);
    if (id == kInvalid)
        return false;
    Wait(id);
    // The failed creation never ran the probe, so ran can only have been set by the second thread.
    return probe.ran && !ThreadManager::Resume(id);
}

TEST(ThreadManagerDeathTest, AThreadThatCannotBeCreatedGivesTheInvalidIdAndRegistersNothing)
{
#if defined(OXA_SANITIZE)
    constexpr bool kSanitized = true;
#else
    constexpr bool kSanitized = false;
#endif
    if (kSanitized)
        GTEST_SKIP() << "the sanitizers need address space of their own";
    // In this style the child runs the test binary afresh instead of going on from a bare fork, so
    // it does not depend on the state of threads in the parent.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The result reaches the parent as the exit code, 0 for success, and the lowered limit ends
    // with the child.
    EXPECT_EXIT(std::exit(CreateFailsWithoutAddressSpace() ? 0 : 1), ::testing::ExitedWithCode(0), "");
}

TEST(ThreadManager, NullFunctionIsRefused)
{
    EXPECT_EQ(ThreadManager::Create(nullptr, nullptr, 0, 0, false), kInvalid);
}

} // namespace
