// Pushes, pops and applies of a render-state cache per second. The entries
// reach no platform, so what is measured is the cache itself.

#include <orvo/RenderStateCache.h>

#include <benchmark/benchmark.h>

#include <cstdint>

namespace {

volatile uint32_t g_platformCalls = 0;

class Entry : public orvo::StateEntryTyped<uint32_t> {
public:
    explicit Entry(uint32_t index) : StateEntryTyped(index, 0) {}

protected:
    void SetPlatformState(orvo_api::Device*, const uint32_t&) override { g_platformCalls = g_platformCalls + 1; }
};

void Fill(orvo::RenderStateCache& cache)
{
    for (uint32_t index = 0; index < orvo::RENDERSTATE_COUNT; ++index)
        cache.AddEntry(new Entry(index), nullptr);
}

// A draw's worth of work: push a value on every state, apply, pop them all,
// apply again (every state changes twice).
void BM_PushApplyPopApply(benchmark::State& state)
{
    orvo::RenderStateCache cache;
    Fill(cache);
    uint32_t value = 1;
    for (auto _ : state) {
        for (uint32_t index = 0; index < orvo::RENDERSTATE_COUNT; ++index)
            cache.Push<uint32_t>(index, value);
        cache.ApplyPending(nullptr);
        for (uint32_t index = 0; index < orvo::RENDERSTATE_COUNT; ++index)
            cache.Pop<uint32_t>(index);
        cache.ApplyPending(nullptr);
        value = value % 7 + 1;
    }
    // Each iteration: 13 pushes, 13 pops and 26 applies.
    state.counters["pushes_per_second"] =
        benchmark::Counter(orvo::RENDERSTATE_COUNT, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["pops_per_second"] =
        benchmark::Counter(orvo::RENDERSTATE_COUNT, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["applies_per_second"] =
        benchmark::Counter(2.0 * static_cast<double>(orvo::RENDERSTATE_COUNT), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_PushApplyPopApply);

// Nested users undoing each other between two draws: many pushes and pops,
// one queued entry, nothing reaching the platform.
void BM_BalancedNestingBetweenDraws(benchmark::State& state)
{
    orvo::RenderStateCache cache;
    Fill(cache);
    for (auto _ : state) {
        for (int depth = 0; depth < 8; ++depth)
            cache.Push<uint32_t>(orvo::RENDERSTATE_CULLMODE, static_cast<uint32_t>(depth));
        for (int depth = 0; depth < 8; ++depth)
            cache.Pop<uint32_t>(orvo::RENDERSTATE_CULLMODE);
        cache.ApplyPending(nullptr);
    }
    state.counters["push_pops_per_second"] = benchmark::Counter(16, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_BalancedNestingBetweenDraws);

} // namespace
