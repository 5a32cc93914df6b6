// Compares the general allocator with the C runtime's malloc and with
// mimalloc (loaded at run time, never linked: linking it would replace malloc
// for the whole program) on the same allocation patterns, on the thread that
// made the allocator and on another one (alone, or beside a thread that
// allocates too, each side beside its own kind), and the general allocator's
// throughput on several threads with its own on one.
#include "RatioBenchmark.h"

#include <base/Allocator.h>
#include <base/Mem.h>

#include <benchmark/benchmark.h>

#include <dlfcn.h>
#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

struct Api {
    void* (*malloc)(size_t);
    void (*free)(void*);
    void* (*realloc)(void*, size_t);
};

// The registry entry of one usage behind the benchmark's function table.
template <oxa::Mem::AllocatorUsage usage>
oxa::Allocator* Entry()
{
    static oxa::Allocator* const allocator = oxa::Mem::GetAllocator(usage);
    return allocator;
}

template <oxa::Mem::AllocatorUsage usage>
constexpr Api kEntry = {
    [](size_t size) { return Entry<usage>()->MallocNoThrow(static_cast<uint32_t>(size)); },
    [](void* block) { Entry<usage>()->Free(block); },
    [](void* block, size_t size) { return Entry<usage>()->ReAllocNoThrow(block, static_cast<uint32_t>(size)); },
};

const Api kMalloc = {&std::malloc, &std::free, &std::realloc};

// The C runtime's malloc held to the general allocator's rule for
// reallocations: a block moves when it must grow past its usable size or
// would keep less than half of it, where the C runtime grows and shrinks in
// place when it can. The copies that rule forces are part of what the
// general allocator is measured on; against this peer they are paid by both.
void* ReallocMovingLikeOurs(void* block, size_t size)
{
    if (!block)
        return std::malloc(size);
    const size_t oldSize = malloc_usable_size(block);
    const size_t newSize = (size + 15) & ~size_t(15);
    if (newSize <= oldSize && (newSize <= 40 || newSize >= oldSize / 2))
        return block;
    void* moved = std::malloc(size);
    if (!moved)
        return newSize > oldSize ? nullptr : block;
    std::memcpy(moved, block, std::min(size, oldSize));
    std::free(block);
    return moved;
}
const Api kMallocMoving = {&std::malloc, &std::free, &ReallocMovingLikeOurs};

// Null when the library is not installed.
const Api* Mimalloc()
{
    static const Api* const api = []() -> const Api* {
        void* library = dlopen("libmimalloc.so.2", RTLD_NOW | RTLD_LOCAL);
        if (!library)
            return nullptr;
        static Api loaded;
        loaded.malloc = reinterpret_cast<void* (*)(size_t)>(dlsym(library, "mi_malloc"));
        loaded.free = reinterpret_cast<void (*)(void*)>(dlsym(library, "mi_free"));
        loaded.realloc = reinterpret_cast<void* (*)(void*, size_t)>(dlsym(library, "mi_realloc"));
        return loaded.malloc && loaded.free && loaded.realloc ? &loaded : nullptr;
    }();
    return api;
}

constexpr size_t kSlots = 1024; // live blocks per thread
constexpr size_t kSizes = 4096;
constexpr uint64_t kStepsPerCall = 1024;

std::vector<uint32_t> SmallSizes(unsigned seed)
{
    std::mt19937 random(seed);
    std::vector<uint32_t> sizes(kSizes);
    for (uint32_t& size : sizes)
        size = 16 + random() % 241;
    return sizes;
}

// 16 bytes to 64 KiB, spread evenly over the powers of two, so that small
// blocks dominate as they do in practice.
std::vector<uint32_t> MixedSizes(unsigned seed)
{
    std::mt19937 random(seed);
    std::vector<uint32_t> sizes(kSizes);
    for (uint32_t& size : sizes) {
        const uint32_t shift = 4 + random() % 12;
        size = (1u << shift) + random() % (1u << shift);
    }
    return sizes;
}

// A steady working set of live blocks on one allocator, stepped through one
// of the two patterns; the blocks go back to the allocator with the set.
class WorkingSet {
public:
    WorkingSet(const Api& api, std::vector<uint32_t> sizes) : m_Api(api), m_Sizes(std::move(sizes)), m_Slots(kSlots)
    {
        for (size_t i = 0; i < kSlots; ++i)
            m_Slots[i] = m_Api.malloc(m_Sizes[i]);
    }
    ~WorkingSet()
    {
        for (void* block : m_Slots)
            m_Api.free(block);
    }
    WorkingSet(const WorkingSet&) = delete;
    WorkingSet& operator=(const WorkingSet&) = delete;

    // Each step frees one live block and allocates another in its slot:
    // pairs of allocate and free.
    void SmallPairs(uint64_t steps)
    {
        for (uint64_t i = 0; i < steps; ++i, ++m_Step) {
            const size_t slot = m_Step % kSlots;
            m_Api.free(m_Slots[slot]);
            void* block = m_Api.malloc(m_Sizes[m_Step % kSizes]);
            *static_cast<char*>(block) = 1;
            m_Slots[slot] = block;
        }
    }

    // Mixed sizes; every fourth step reallocates a live block instead.
    void Mixed(uint64_t steps)
    {
        for (uint64_t i = 0; i < steps; ++i, ++m_Step) {
            const size_t slot = (m_Step * 7) % kSlots;
            const uint32_t size = m_Sizes[m_Step % kSizes];
            void* block;
            if (m_Step % 4 == 0) {
                block = m_Api.realloc(m_Slots[slot], size);
            } else {
                m_Api.free(m_Slots[slot]);
                block = m_Api.malloc(size);
            }
            static_cast<char*>(block)[size - 1] = 1;
            m_Slots[slot] = block;
        }
    }

private:
    const Api& m_Api;
    std::vector<uint32_t> m_Sizes;
    std::vector<void*> m_Slots;
    uint64_t m_Step = 0;
};

using Pattern = void (WorkingSet::*)(uint64_t);

// A thread that does nothing but exist for as long as the object does, as the
// game's sound renderer and streams exist while its main thread allocates:
// the process is no longer single-threaded, and neither side can skip its
// lock, but nothing contends for it.
class IdleThread {
public:
    IdleThread()
        : m_Thread([this] {
              std::unique_lock lock(m_Mutex);
              m_Wake.wait(lock, [this] { return m_Done; });
          })
    {
    }
    ~IdleThread()
    {
        {
            std::lock_guard lock(m_Mutex);
            m_Done = true;
        }
        m_Wake.notify_one();
        m_Thread.join();
    }
    IdleThread(const IdleThread&) = delete;
    IdleThread& operator=(const IdleThread&) = delete;

private:
    std::mutex m_Mutex;
    std::condition_variable m_Wake;
    bool m_Done = false;
    std::thread m_Thread;
};

// One thread, ours against a peer allocator on the same sizes.
void CompareAllocators(benchmark::State& state, const Api* ours, const Api* peer, Pattern pattern, bool mixed,
                       double target, bool secondThread)
{
    if (!peer) {
        state.SkipWithError("libmimalloc.so.2 is not installed");
        return;
    }
    std::optional<IdleThread> idle;
    if (secondThread)
        idle.emplace();
    const auto sizes = mixed ? MixedSizes(29) : SmallSizes(17);
    WorkingSet oursSet(*ours, sizes);
    WorkingSet peerSet(*peer, sizes);
    oxa::bench::CompareWithPeer(
        state, target, [&] { (oursSet.*pattern)(kStepsPerCall); }, [&] { (peerSet.*pattern)(kStepsPerCall); },
        kStepsPerCall);
}

// Which side a thread that keeps another one company follows: the side that
// the measured thread is timing, so that each side runs beside its own kind.
enum class Side { Ours, Peer, Stop };

// Steps working sets of its own on the side the measured thread names, from
// Run until told to stop: a thread allocating while another one is measured.
class Follower {
public:
    Follower(const Api& ours, const Api& peer, unsigned seed)
        : m_Ours(ours, SmallSizes(seed)), m_Peer(peer, SmallSizes(seed))
    {
    }

    void Run()
    {
        for (;;) {
            const Side side = m_Side.load(std::memory_order_relaxed);
            if (side == Side::Stop)
                return;
            (side == Side::Ours ? m_Ours : m_Peer).SmallPairs(kStepsPerCall);
        }
    }
    void Follow(Side side) { m_Side.store(side, std::memory_order_relaxed); }

private:
    WorkingSet m_Ours;
    WorkingSet m_Peer;
    std::atomic<Side> m_Side{Side::Ours};
};

// Which thread a small-pairs row measures, and what the other one does.
enum class Company {
    // A second thread is measured; the allocator's first thread (the one
    // that made it) waits for it.
    SecondThreadFirstIdle,
    // A second thread is measured while the first one allocates too.
    SecondThreadFirstAllocating,
    // The first thread is measured while a second one allocates.
    FirstThreadSecondAllocating,
};

// SmallPairs, ours against the peer, on the thread that `company` names. The
// allocator is made on the main thread while it is the only one, as the
// game's is.
void CompareOnThreads(benchmark::State& state, const Api* ours, const Api* peer, Company company, double target)
{
    ours->free(ours->malloc(16));
    std::optional<Follower> follower;
    if (company != Company::SecondThreadFirstIdle)
        follower.emplace(*ours, *peer, 23);
    auto measure = [&] {
        WorkingSet oursSet(*ours, SmallSizes(17));
        WorkingSet peerSet(*peer, SmallSizes(17));
        auto follow = [&](Side side) {
            if (follower)
                follower->Follow(side);
        };
        oxa::bench::CompareWithPeer(
            state, target,
            [&] {
                follow(Side::Ours);
                oursSet.SmallPairs(kStepsPerCall);
            },
            [&] {
                follow(Side::Peer);
                peerSet.SmallPairs(kStepsPerCall);
            },
            kStepsPerCall);
        follow(Side::Stop);
    };
    switch (company) {
    case Company::SecondThreadFirstIdle: std::thread(measure).join(); break;
    case Company::SecondThreadFirstAllocating: {
        std::thread second(measure);
        follower->Run();
        second.join();
        break;
    }
    case Company::FirstThreadSecondAllocating: {
        std::thread second([&] { follower->Run(); });
        measure();
        second.join();
        break;
    }
    }
}

// Nanoseconds per step of all `threads` threads together, each stepping a
// working set of its own `steps` times from a common start.
double AggregateNanoseconds(const Api& api, unsigned threads, uint64_t steps)
{
    using Clock = std::chrono::steady_clock;
    std::atomic<unsigned> ready{0};
    std::atomic<bool> go{false};
    std::vector<Clock::time_point> ends(threads);
    std::vector<std::thread> workers;
    for (unsigned t = 0; t < threads; ++t) {
        workers.emplace_back([&, t] {
            WorkingSet set(api, SmallSizes(17 + t));
            ready.fetch_add(1);
            while (!go.load(std::memory_order_acquire))
                std::this_thread::yield();
            set.SmallPairs(steps);
            ends[t] = Clock::now();
        });
    }
    while (ready.load() < threads)
        std::this_thread::yield();
    const Clock::time_point start = Clock::now();
    go.store(true, std::memory_order_release);
    for (std::thread& worker : workers)
        worker.join();
    const Clock::time_point end = *std::max_element(ends.begin(), ends.end());
    return std::chrono::duration<double, std::nano>(end - start).count() / (double(steps) * threads);
}

// Several threads against the same allocator on one thread: `ours` is the
// time per step of all threads together, `peer` that of one thread alone
// (measured on a thread of its own, so that the allocator sees a process
// with several threads in both), and the ratio the aggregate speed-up.
void Scaling(benchmark::State& state, const Api* api, unsigned threads, double target)
{
    if (!api) {
        state.SkipWithError("libmimalloc.so.2 is not installed");
        return;
    }
    constexpr uint64_t kSteps = 100'000;
    AggregateNanoseconds(*api, 1, kSteps); // warm-up
    std::vector<double> many;
    std::vector<double> one;
    std::vector<double> ratios;
    for (auto _ : state) {
        const double single = AggregateNanoseconds(*api, 1, kSteps);
        const double aggregate = AggregateNanoseconds(*api, threads, kSteps);
        one.push_back(single);
        many.push_back(aggregate);
        ratios.push_back(single / std::max(aggregate, 1e-3));
    }
    state.counters["ours"] = oxa::bench::detail::Median(many);
    state.counters["peer"] = oxa::bench::detail::Median(one);
    state.counters["ratio"] = oxa::bench::detail::Median(ratios);
    state.counters["target"] = target;
}

// The rows against mimalloc are for reference: the goals are set against
// the C runtime's allocator.
constexpr double kTarget = 0.8;
// On the thread that made the allocator, alone or with another thread about,
// the small blocks' path must stay as fast as the C runtime's, whose thread
// cache needs no lock either.
constexpr double kFirstThreadTarget = 1.0;
// On a thread that did not make the allocator, as the game's loader, sound
// and video threads are.
constexpr double kOtherThreadTarget = 0.9;
constexpr double kReference = 0.0;

int RegisterAll()
{
    const Api* general = &kEntry<oxa::Mem::General>;
    const Api* pool = &kEntry<oxa::Mem::Small>;
    struct Row {
        const char* name;
        const Api* ours;
        const Api* peer;
        Pattern pattern;
        bool mixed;
        double target;
        bool secondThread = false;
    };
    const Row rows[] = {
        {"Ratio/Allocator/SmallPairs/General/Malloc", general, &kMalloc, &WorkingSet::SmallPairs, false,
         kFirstThreadTarget},
        // The same with another thread alive and idle, as in the game's process.
        {"Ratio/Allocator/SmallPairs/General/MallocSecondThread", general, &kMalloc, &WorkingSet::SmallPairs, false,
         kFirstThreadTarget, true},
        {"Ratio/Allocator/SmallPairs/General/Mimalloc", general, Mimalloc(), &WorkingSet::SmallPairs, false,
         kReference},
        // The pool alone, without the general allocator's routing and owner lookup.
        {"Ratio/Allocator/SmallPairs/Pool/Malloc", pool, &kMalloc, &WorkingSet::SmallPairs, false, kReference},
        {"Ratio/Allocator/Mixed/General/Malloc", general, &kMalloc, &WorkingSet::Mixed, true, kTarget},
        {"Ratio/Allocator/Mixed/General/Mimalloc", general, Mimalloc(), &WorkingSet::Mixed, true, kReference},
        // Malloc made to move reallocated blocks as ours must: how much of
        // the gap is the moving rule rather than the allocator.
        {"Ratio/Allocator/Mixed/General/MallocMovingRealloc", general, &kMallocMoving, &WorkingSet::Mixed, true,
         kReference},
    };
    for (const Row& row : rows) {
        benchmark::RegisterBenchmark(row.name, [row](benchmark::State& state) {
            CompareAllocators(state, row.ours, row.peer, row.pattern, row.mixed, row.target, row.secondThread);
        });
    }
    struct ThreadRow {
        const char* name;
        Company company;
        double target;
    };
    const ThreadRow threadRows[] = {
        {"Ratio/Allocator/SmallPairs/General/MallocOnSecondThread", Company::SecondThreadFirstIdle,
         kOtherThreadTarget},
        {"Ratio/Allocator/SmallPairs/General/MallocOnSecondThread/FirstAllocating/threads:2",
         Company::SecondThreadFirstAllocating, kOtherThreadTarget},
        {"Ratio/Allocator/SmallPairs/General/MallocOnFirstThread/SecondAllocating/threads:2",
         Company::FirstThreadSecondAllocating, kFirstThreadTarget},
    };
    for (const ThreadRow& row : threadRows) {
        benchmark::RegisterBenchmark(row.name, [row, general](benchmark::State& state) {
            CompareOnThreads(state, general, &kMalloc, row.company, row.target);
        });
    }
    for (unsigned threads : {4u, 8u}) {
        const std::string suffix = "/threads:" + std::to_string(threads);
        benchmark::RegisterBenchmark(("Ratio/Allocator/SmallPairsScaling/General" + suffix).c_str(),
                                     [=](benchmark::State& state) { Scaling(state, general, threads, kTarget); });
        benchmark::RegisterBenchmark(("Ratio/Allocator/SmallPairsScaling/Malloc" + suffix).c_str(),
                                     [=](benchmark::State& state) { Scaling(state, &kMalloc, threads, kReference); });
        benchmark::RegisterBenchmark(("Ratio/Allocator/SmallPairsScaling/Mimalloc" + suffix).c_str(),
                                     [=](benchmark::State& state) { Scaling(state, Mimalloc(), threads, kReference); });
    }
    return 0;
}

const int kRegistered = RegisterAll();

} // namespace

#include <base/PoolAllocator.h>

namespace {

// A pool page's round trip, as a parse makes it for every class it uses: one
// block of each of five classes is taken and freed, so that each class asks
// the page manager for a page and gives it back. The peer is the same work
// on a pool that keeps one further block of each class, whose pages never
// move: "ours" is the cost with the round trips, "peer" without them, side by
// side in one process.
void BM_PoolPageRoundTrip(benchmark::State& state)
{
    constexpr uint32_t kClasses = 5;
    oxa::PoolAllocator churning;
    oxa::PoolAllocator holding;
    void* kept[kClasses];
    for (uint32_t k = 0; k < kClasses; ++k)
        kept[k] = holding.MallocNoThrow(16 * (k + 1));
    auto roundTrip = [](oxa::PoolAllocator& pool) {
        void* blocks[kClasses];
        for (uint32_t k = 0; k < kClasses; ++k)
            blocks[k] = pool.MallocNoThrow(16 * (k + 1));
        benchmark::DoNotOptimize(blocks);
        for (uint32_t k = kClasses; k-- > 0;)
            pool.Free(blocks[k]);
    };
    oxa::bench::CompareWithPeer(
        state, kReference, [&] { roundTrip(churning); }, [&] { roundTrip(holding); }, kClasses);
    for (void* block : kept)
        holding.Free(block);
}

const int kPageRoundTripRegistered = [] {
    benchmark::RegisterBenchmark("Ratio/Allocator/PoolPageRoundTrip/Held", BM_PoolPageRoundTrip);
    return 0;
}();

} // namespace
