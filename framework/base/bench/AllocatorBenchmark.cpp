// Compares the general allocator with the C runtime's malloc and with
// mimalloc (loaded at run time, never linked: linking it would replace malloc
// for the whole program) on the same allocation patterns, on 1 and 4 threads.
#include <base/Allocator.h>
#include <base/Mem.h>

#include <benchmark/benchmark.h>

#include <dlfcn.h>

#include <cstdlib>
#include <cstring>
#include <random>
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

// Each step frees one live block and allocates another in its slot: pairs of
// allocate and free against a steady working set.
void SmallPairs(benchmark::State& state, const Api* api)
{
    if (!api) {
        state.SkipWithError("libmimalloc.so.2 is not installed");
        return;
    }
    const std::vector<uint32_t> sizes = SmallSizes(17 + state.thread_index());
    std::vector<void*> slots(kSlots);
    for (size_t i = 0; i < kSlots; ++i)
        slots[i] = api->malloc(sizes[i]);
    size_t step = 0;
    for (auto _ : state) {
        const size_t slot = step % kSlots;
        api->free(slots[slot]);
        void* block = api->malloc(sizes[step % kSizes]);
        *static_cast<char*>(block) = 1;
        slots[slot] = block;
        ++step;
    }
    for (void* block : slots)
        api->free(block);
    state.SetItemsProcessed(state.iterations());
}

// Mixed sizes; every fourth step reallocates a live block instead.
void Mixed(benchmark::State& state, const Api* api)
{
    if (!api) {
        state.SkipWithError("libmimalloc.so.2 is not installed");
        return;
    }
    const std::vector<uint32_t> sizes = MixedSizes(29 + state.thread_index());
    std::vector<void*> slots(kSlots);
    for (size_t i = 0; i < kSlots; ++i)
        slots[i] = api->malloc(sizes[i]);
    size_t step = 0;
    for (auto _ : state) {
        const size_t slot = (step * 7) % kSlots;
        const uint32_t size = sizes[step % kSizes];
        void* block;
        if (step % 4 == 0) {
            block = api->realloc(slots[slot], size);
        } else {
            api->free(slots[slot]);
            block = api->malloc(size);
        }
        static_cast<char*>(block)[size - 1] = 1;
        slots[slot] = block;
        ++step;
    }
    for (void* block : slots)
        api->free(block);
    state.SetItemsProcessed(state.iterations());
}

BENCHMARK_CAPTURE(SmallPairs, General, &kEntry<oxa::Mem::General>)->Threads(1)->Threads(4)->UseRealTime();
// The pool alone, without the general allocator's routing and owner lookup.
BENCHMARK_CAPTURE(SmallPairs, Pool, &kEntry<oxa::Mem::Small>)->Threads(1)->UseRealTime();
BENCHMARK_CAPTURE(SmallPairs, Malloc, &kMalloc)->Threads(1)->Threads(4)->UseRealTime();
BENCHMARK_CAPTURE(SmallPairs, Mimalloc, Mimalloc())->Threads(1)->Threads(4)->UseRealTime();
BENCHMARK_CAPTURE(Mixed, General, &kEntry<oxa::Mem::General>)->Threads(1)->Threads(4)->UseRealTime();
BENCHMARK_CAPTURE(Mixed, Malloc, &kMalloc)->Threads(1)->Threads(4)->UseRealTime();
BENCHMARK_CAPTURE(Mixed, Mimalloc, Mimalloc())->Threads(1)->Threads(4)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
