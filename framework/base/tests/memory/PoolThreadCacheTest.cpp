// The pool's thread caches: blocks that threads keep in front of the pool's
// lock stay the pool's, in its counters, dumps and leak listings, through a
// thread's end, a free on another thread and the pool's destruction.
#include "MemoryTestSupport.h"

#include <base/AllocatorLock.h>
#include <base/Mem.h>
#include <base/PoolAllocator.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <functional>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

using oxa::PoolAllocator;
using oxa::test::Hex;

// A thread that stays alive between the steps it is given, each run to its
// end before Run returns: a thread that holds a cache while the test looks at
// the pool from its own.
class Worker {
public:
    Worker()
        : m_Thread([this] {
              std::unique_lock lock(m_Mutex);
              for (;;) {
                  m_Wake.wait(lock, [this] { return m_Step || m_Done; });
                  if (!m_Step)
                      return;
                  m_Step();
                  m_Step = nullptr;
                  m_Wake.notify_all();
              }
          })
    {
    }
    ~Worker() { Join(); }
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;

    void Run(std::function<void()> step)
    {
        std::unique_lock lock(m_Mutex);
        m_Step = std::move(step);
        m_Wake.notify_all();
        m_Wake.wait(lock, [this] { return !m_Step; });
    }
    // Ends the thread, which gives its cache back on the way out.
    void Join()
    {
        if (!m_Thread.joinable())
            return;
        {
            std::lock_guard lock(m_Mutex);
            m_Done = true;
        }
        m_Wake.notify_all();
        m_Thread.join();
    }

private:
    std::mutex m_Mutex;
    std::condition_variable m_Wake;
    std::function<void()> m_Step;
    bool m_Done = false;
    std::thread m_Thread;
};

class PoolThreadCacheTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!oxa::AllocatorLock::ProcessBarrierAvailable())
            GTEST_SKIP() << "the caches need the process-wide barrier";
        m_Pool.EnableThreadCaches();
        ASSERT_TRUE(m_Pool.UsesThreadCaches());
    }

    std::unique_ptr<oxa::PageManagerPageTable> m_PageManager = oxa::test::MakePageManager();
    PoolAllocator m_Pool{m_PageManager.get()};
};

TEST_F(PoolThreadCacheTest, CachedBlocksCountAsFreeAndGoBackWhenTheThreadEnds)
{
    Worker worker;
    std::vector<void*> kept;
    worker.Run([&] {
        std::vector<void*> blocks;
        for (uint32_t size = 16; size <= 256; size += 16) {
            for (int k = 0; k < 10; ++k)
                blocks.push_back(m_Pool.MallocNoThrow(size));
        }
        for (size_t i = 0; i < blocks.size(); ++i) {
            if (i % 40)
                m_Pool.Free(blocks[i]);
            else
                kept.push_back(blocks[i]);
        }
    });
    // The freed blocks sit in the worker's cache, keeping their pages, and
    // count as free all the same.
    EXPECT_EQ(m_Pool.GetTotalUsage().allocations, kept.size());
    EXPECT_EQ(m_Pool.GetClassUsage(0).allocations, 1u);
    EXPECT_EQ(m_Pool.GetClassUsage(1).allocations, 0u);
    EXPECT_EQ(m_Pool.GetClassUsage(15).usedBytes, 0u);
    EXPECT_EQ(m_Pool.GetTotalUsage().pages, 16u);

    worker.Join();
    // Only the pages of the blocks still held remain.
    EXPECT_EQ(m_Pool.GetTotalUsage().pages, kept.size());
    EXPECT_EQ(m_Pool.GetTotalUsage().allocations, kept.size());
    // Freed here, they wait in this thread's cache until it is taken back.
    for (void* block : kept)
        m_Pool.Free(block);
    EXPECT_EQ(m_Pool.GetTotalUsage().allocations, 0u);
    m_Pool.ReclaimThreadCaches();
    EXPECT_EQ(m_PageManager->GetUsage().usedPages, 0u);
}

TEST_F(PoolThreadCacheTest, ABlockFreedOnAnotherThreadIsServedAgainThere)
{
    Worker first;
    Worker second;
    std::vector<void*> blocks;
    first.Run([&] {
        for (int k = 0; k < 8; ++k)
            blocks.push_back(m_Pool.MallocNoThrow(48));
    });
    void* reused = nullptr;
    second.Run([&] {
        for (void* block : blocks)
            m_Pool.Free(block);
        // The last block freed here is the next one this thread is given.
        reused = m_Pool.MallocNoThrow(40);
    });
    EXPECT_EQ(reused, blocks.back());
    EXPECT_EQ(PoolAllocator::GetBlockSize(reused), 48u);
    EXPECT_EQ(m_Pool.GetClassUsage(2).allocations, 1u);
    first.Run([&] { m_Pool.Free(reused); });
    EXPECT_EQ(m_Pool.GetTotalUsage().allocations, 0u);
    first.Join();
    second.Join();
    EXPECT_EQ(m_PageManager->GetUsage().usedPages, 0u);
}

TEST_F(PoolThreadCacheTest, ADumpListsCachedBlocksAsFree)
{
    Worker worker;
    char* live = nullptr;
    worker.Run([&] {
        live = static_cast<char*>(m_Pool.MallocNoThrow(24));
        void* freed = m_Pool.MallocNoThrow(24);
        m_Pool.Free(freed);
    });
    oxa::test::StringStatisticsWriter writer;
    m_Pool.DumpStatistics(oxa::kDumpBlocks, writer, nullptr);
    const std::string expected = "\r\nDumping allocations for PoolAllocator " + Hex(&m_Pool) +
                                 "\r\nPool: 32 bytes\r\nAddress     \t   Used size\r\n" + Hex(live) +
                                 "\t            32\r\nNumber of allocations: 1\tMax number of allocations: 127\r\n\r\n"
                                 "\r\nEnd of allocations for PoolAllocator " +
                                 Hex(&m_Pool) + "\r\n";
    EXPECT_EQ(writer.Text(), expected);
    writer.Clear();
    m_Pool.DumpStatistics(oxa::kDumpFreeLists, writer, nullptr);
    EXPECT_NE(writer.Text().find("Number of nodes: "), std::string::npos);
    writer.Clear();
    m_Pool.DumpStatistics(oxa::kDumpUsage, writer, nullptr);
    EXPECT_NE(writer.Text().find("\r\n32             \t              1\t             32\t             32\t"),
              std::string::npos)
        << writer.Text();

    // The worker's cache, emptied by the dumps, fills again.
    worker.Run([&] {
        std::vector<void*> blocks;
        for (int k = 0; k < 200; ++k)
            blocks.push_back(m_Pool.MallocNoThrow(32));
        for (void* block : blocks)
            m_Pool.Free(block);
        m_Pool.Free(live);
    });
    EXPECT_EQ(m_Pool.GetTotalUsage().allocations, 0u);
}

TEST(PoolThreadCacheLifetime, DestroyingThePoolTakesBackTheCachesOfLiveThreads)
{
    if (!oxa::AllocatorLock::ProcessBarrierAvailable())
        GTEST_SKIP() << "the caches need the process-wide barrier";
    auto pageManager = oxa::test::MakePageManager();
    auto pool = std::make_unique<PoolAllocator>(pageManager.get());
    pool->EnableThreadCaches();
    Worker worker;
    void* leaked = nullptr;
    worker.Run([&] {
        for (int k = 0; k < 20; ++k)
            pool->Free(pool->MallocNoThrow(16 * (k % 16 + 1)));
        leaked = pool->MallocNoThrow(100);
    });
    ::testing::internal::CaptureStderr();
    pool.reset();
    const std::string report = ::testing::internal::GetCapturedStderr();
    // The one block still held is listed, and none of the cached ones.
    EXPECT_NE(report.find(Hex(leaked) + "\t           112"), std::string::npos) << report;
    EXPECT_EQ(report.find("Number of allocations: 2"), std::string::npos) << report;
    EXPECT_EQ(std::count(report.begin(), report.end(), '\t'), 3) << report;
    EXPECT_EQ(pageManager->GetUsage().usedPages, 0u);

    // The worker's cache is unbound: a new pool binds it again, and its end
    // touches neither pool.
    PoolAllocator next(pageManager.get());
    next.EnableThreadCaches();
    worker.Run([&] { next.Free(next.MallocNoThrow(64)); });
    worker.Join();
    EXPECT_EQ(next.GetTotalUsage().allocations, 0u);
    EXPECT_EQ(next.GetTotalUsage().pages, 0u);
}

// Threads allocate, hand blocks to each other and free them while the main
// thread takes dumps and reads the counters: every block keeps its owner's
// pattern until freed; at each pause of the threads the counters give
// exactly the blocks the threads hold, their caches' free blocks left out,
// before a dump takes the caches back and after; and everything adds up at
// the end.
TEST_F(PoolThreadCacheTest, ThreadsHandingBlocksOverWhileDumpsTakeCachesBack)
{
    constexpr int kThreads = 4;
    constexpr int kSteps = 20000;
    constexpr int kPauseEvery = 4096; // steps between the threads' pauses
    struct Handoff {
        std::mutex mutex;
        std::vector<std::pair<unsigned char*, uint32_t>> blocks;
    } handoff[kThreads];
    std::atomic<bool> failed{false};
    std::atomic<int> running{kThreads};
    // The pauses: each thread tells how many blocks it holds, arrives, and
    // waits until the main thread has counted and lets the pause go.
    std::atomic<size_t> held[kThreads] = {};
    std::atomic<int> arrived{0};
    std::atomic<int> released{0};
    auto check = [&](unsigned char* block, uint32_t size) {
        for (uint32_t i = 0; i < size; ++i) {
            if (block[i] != static_cast<unsigned char>(size))
                failed = true;
        }
    };
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            std::mt19937 random(t);
            std::vector<std::pair<unsigned char*, uint32_t>> live;
            for (int step = 0; step < kSteps; ++step) {
                const uint32_t size = 1 + random() % 256;
                auto* block = static_cast<unsigned char*>(m_Pool.MallocNoThrow(size));
                std::memset(block, static_cast<unsigned char>(size), size);
                live.emplace_back(block, size);
                if (live.size() > 300 || random() % 3 == 0) {
                    const size_t i = random() % live.size();
                    auto [victim, victimSize] = live[i];
                    live[i] = live.back();
                    live.pop_back();
                    check(victim, victimSize);
                    if (random() % 2) {
                        m_Pool.Free(victim);
                    } else {
                        Handoff& other = handoff[(t + 1) % kThreads];
                        std::lock_guard lock(other.mutex);
                        other.blocks.emplace_back(victim, victimSize);
                    }
                }
                if (step % kPauseEvery == kPauseEvery - 1) {
                    held[t].store(live.size());
                    arrived.fetch_add(1);
                    const int pause = step / kPauseEvery + 1;
                    while (released.load() < pause)
                        std::this_thread::sleep_for(std::chrono::microseconds(100));
                }
                if (step % 64 == 0) {
                    std::vector<std::pair<unsigned char*, uint32_t>> given;
                    {
                        std::lock_guard lock(handoff[t].mutex);
                        given.swap(handoff[t].blocks);
                    }
                    for (auto [block, size] : given) {
                        check(block, size);
                        m_Pool.Free(block);
                    }
                }
            }
            for (auto [block, size] : live) {
                check(block, size);
                m_Pool.Free(block);
            }
            running.fetch_sub(1);
        });
    }
    oxa::test::StringStatisticsWriter writer;
    int pauses = 0;
    while (running.load() > 0) {
        writer.Clear();
        m_Pool.DumpStatistics(oxa::kDumpBlocks | oxa::kDumpUsage, writer, nullptr);
        if (arrived.load() < kThreads * (pauses + 1)) {
            // Dumps in a row would keep the pool's lock from the threads.
            std::this_thread::sleep_for(std::chrono::microseconds(200));
            continue;
        }
        size_t holding = 0;
        for (int t = 0; t < kThreads; ++t) {
            holding += held[t].load();
            std::lock_guard lock(handoff[t].mutex);
            holding += handoff[t].blocks.size();
        }
        EXPECT_EQ(m_Pool.GetTotalUsage().allocations, holding) << "pause " << pauses;
        writer.Clear();
        m_Pool.DumpStatistics(oxa::kDumpBlocks | oxa::kDumpUsage, writer, nullptr);
        EXPECT_EQ(m_Pool.GetTotalUsage().allocations, holding) << "pause " << pauses << ", after a dump";
        released.store(++pauses);
    }
    EXPECT_EQ(pauses, kSteps / kPauseEvery);
    for (std::thread& thread : threads)
        thread.join();
    for (Handoff& left : handoff) {
        for (auto [block, size] : left.blocks) {
            check(block, size);
            m_Pool.Free(block);
        }
    }
    EXPECT_FALSE(failed);
    EXPECT_EQ(m_Pool.GetTotalUsage().allocations, 0u);
    EXPECT_EQ(m_Pool.GetTotalUsage().usedBytes, 0u);
    m_Pool.ReclaimThreadCaches();
    EXPECT_EQ(m_Pool.GetTotalUsage().pages, 0u);
    EXPECT_EQ(m_PageManager->GetUsage().usedPages, 0u);
}

// The process's own allocators at exit: the blocks in the caches of the main
// thread, of a thread that ended and of one still alive are free, and the
// leak listing names the one block never freed, alone.
TEST(PoolThreadCacheDeathTest, TheLeakListingAtExitNamesOnlyWhatWasNotFreed)
{
    auto* small = dynamic_cast<PoolAllocator*>(oxa::Mem::GetSmallAlloc());
    if (!small || !small->UsesThreadCaches())
        GTEST_SKIP() << "the small usage keeps no thread caches in this build";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    auto listing = [](const std::string& report) {
        size_t count = 0;
        for (size_t at = report.find("Number of allocations: "); at != std::string::npos;
             at = report.find("Number of allocations: ", at + 1))
            ++count;
        return count == 1 && report.find("Pool: 112 bytes\r\n") != std::string::npos &&
               report.find("Number of allocations: 1\tMax number of allocations: 36") != std::string::npos;
    };
    EXPECT_EXIT(
        {
            oxa::Allocator* general = oxa::Mem::GetGeneralAlloc();
            auto churn = [general] {
                std::vector<void*> blocks;
                for (uint32_t k = 0; k < 300; ++k)
                    blocks.push_back(general->MallocNoThrow(1 + k % 256));
                for (void* block : blocks)
                    general->Free(block);
            };
            std::thread(churn).join();
            // Alive and idle at exit, with its cache full. Its wait is never
            // destroyed: a condition destroyed at exit would wait for it.
            auto* parked = new std::mutex;
            auto* never = new std::condition_variable;
            std::atomic<bool> churned{false};
            std::thread([&churned, churn, parked, never] {
                churn();
                churned = true;
                std::unique_lock lock(*parked);
                never->wait(lock, [] { return false; });
            }).detach();
            while (!churned)
                std::this_thread::yield();
            churn();
            general->MallocNoThrow(100);
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), ::testing::Truly(listing));
}

// A process of one thread: the thread that turned the caches on keeps the
// blocks it frees in its cache, serves them again from there, and counts them
// as free; a dump gives them and their pages back. Run in a process of its
// own, so that no earlier test's thread is about.
TEST(PoolThreadCacheDeathTest, TheOnlyThreadKeepsItsCacheUntilADumpTakesItBack)
{
    if (!oxa::AllocatorLock::ProcessBarrierAvailable())
        GTEST_SKIP() << "the caches need the process-wide barrier";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            auto pageManager = oxa::test::MakePageManager();
            PoolAllocator pool(pageManager.get());
            pool.EnableThreadCaches();
            std::string failures;
            auto expect = [&failures](bool holds, const char* what) {
                if (!holds)
                    failures += std::string(what) + "; ";
            };
            expect(oxa::AllocatorLock::IsSingleThreaded(), "another thread is about");
            // Eight blocks of each class, one page each; freed, every page
            // empties, and without the cache would go back at once.
            std::vector<void*> blocks;
            for (int k = 0; k < 8; ++k) {
                for (uint32_t size = 16; size <= 256; size += 16)
                    blocks.push_back(pool.MallocNoThrow(size - 5));
            }
            for (void* block : blocks)
                pool.Free(block);
            expect(pool.GetTotalUsage().allocations == 0, "cached blocks count as held");
            expect(pool.GetTotalUsage().usedBytes == 0, "cached bytes count as used");
            expect(pool.GetTotalUsage().pages == 16, "the cached blocks' pages went back");
            // The block freed last of a class is the next one of that class.
            void* again = pool.MallocNoThrow(250);
            expect(again == blocks.back(), "the block freed last was not served again");
            expect(pool.GetTotalUsage().allocations == 1, "a block served from the cache is not counted");
            pool.Free(again);
            pool.Free(nullptr);
            oxa::test::StringStatisticsWriter writer;
            pool.DumpStatistics(oxa::kDumpBlocks, writer, nullptr);
            expect(writer.Text().find("Used size") == std::string::npos, "a dump lists a cached block");
            expect(pool.GetTotalUsage().pages == 0, "a dump keeps the cached blocks' pages");
            expect(pageManager->GetUsage().usedPages == 0, "the page manager still lends pages");
            // The cache fills again after the dump.
            pool.Free(pool.MallocNoThrow(64));
            expect(pool.GetTotalUsage().pages == 1, "the cache is not used after a dump");
            std::fprintf(stderr, "%s\n", failures.empty() ? "as expected" : failures.c_str());
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), ::testing::HasSubstr("as expected"));
}

TEST(PoolThreadCacheRegistry, TheSmallAllocatorKeepsThreadCaches)
{
    auto* small = dynamic_cast<PoolAllocator*>(oxa::Mem::GetSmallAlloc());
    if (!small)
        GTEST_SKIP() << "the small usage is not a pool in this build";
    EXPECT_EQ(small->UsesThreadCaches(), oxa::AllocatorLock::ProcessBarrierAvailable());
}

} // namespace
