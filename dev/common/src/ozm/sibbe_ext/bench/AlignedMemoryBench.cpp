// Aligned allocation pairs of the sound engine's memory functions against the
// C library's posix_memalign/free, the floor they are measured against.
#include <ozm_sibbe_ext/SndSystem.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <stdlib.h>

namespace {

void BM_SndAlignedPair(benchmark::State& state)
{
    const uint32_t size = static_cast<uint32_t>(state.range(0));
    const uint32_t alignment = static_cast<uint32_t>(state.range(1));
    for (auto _ : state) {
        void* block = SND_fn_pvMallocSndAligned(size, alignment);
        benchmark::DoNotOptimize(block);
        SND_fn_vFreeSndAligned(block, alignment);
    }
}

void BM_PosixMemalignPair(benchmark::State& state)
{
    const size_t size = static_cast<size_t>(state.range(0));
    // posix_memalign needs at least the size of a pointer.
    const size_t alignment = std::max<size_t>(static_cast<size_t>(state.range(1)), sizeof(void*));
    for (auto _ : state) {
        void* block = nullptr;
        if (posix_memalign(&block, alignment, size) != 0)
            state.SkipWithError("posix_memalign failed");
        benchmark::DoNotOptimize(block);
        free(block);
    }
}

void Sizes(benchmark::internal::Benchmark* bench)
{
    for (int64_t size : {64, 4096, 262144})
        for (int64_t alignment : {16, 32, 4096})
            bench->Args({size, alignment});
}

BENCHMARK(BM_SndAlignedPair)->Apply(Sizes);
BENCHMARK(BM_PosixMemalignPair)->Apply(Sizes);

} // namespace
