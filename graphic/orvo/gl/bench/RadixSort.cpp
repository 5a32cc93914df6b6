// The sprite lists' depth sorter against std::stable_sort of the same index
// permutation, on 4n keys (four equal keys a sprite), n from 1k to 100k:
// cold, every call a new set of depths, and coherent, depths drifting a
// little from one call to the next as a moving camera makes them. Both
// sides start each call from the order of their previous one.

#include <orvo_gl/RadixSort.h>

#include <RatioBenchmark.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <vector>

namespace {

constexpr uint32_t kFrames = 8;

// kFrames sets of 4n depths. Coherent sets move each sprite by a small step
// per frame; cold sets are drawn anew.
std::vector<std::vector<float>> MakeFrames(uint32_t sprites, bool coherent)
{
    std::mt19937 random(sprites);
    std::uniform_real_distribution<float> depth(-100.0f, -1.0f);
    std::uniform_real_distribution<float> drift(-0.01f, 0.01f);
    std::vector<float> base(sprites);
    for (float& d : base)
        d = depth(random);
    std::vector<std::vector<float>> frames(kFrames, std::vector<float>(std::size_t{sprites} * 4));
    for (uint32_t f = 0; f < kFrames; ++f) {
        for (uint32_t i = 0; i < sprites; ++i) {
            if (coherent)
                base[i] += drift(random);
            else
                base[i] = depth(random);
            for (uint32_t k = 0; k < 4; ++k)
                frames[f][std::size_t{i} * 4 + k] = base[i];
        }
    }
    return frames;
}

void Compare(benchmark::State& state, bool coherent)
{
    const uint32_t sprites = static_cast<uint32_t>(state.range(0));
    const uint32_t keys = sprites * 4;
    const std::vector<std::vector<float>> frames = MakeFrames(sprites, coherent);

    orvo_api::RadixSort sorter;
    uint32_t oursFrame = 0;
    std::vector<uint32_t> order(keys);
    std::iota(order.begin(), order.end(), 0u);
    uint32_t peerFrame = 0;
    oxa::bench::CompareWithPeer(
        state, 1.0,
        [&] {
            const std::vector<float>& values = frames[oursFrame++ % kFrames];
            benchmark::DoNotOptimize(sorter.Sort(values.data(), keys).GetRanks());
        },
        [&] {
            const std::vector<float>& values = frames[peerFrame++ % kFrames];
            std::stable_sort(order.begin(), order.end(),
                             [&values](uint32_t a, uint32_t b) { return values[a] < values[b]; });
            benchmark::DoNotOptimize(order.data());
        },
        keys);
}

void Cold(benchmark::State& state)
{
    Compare(state, false);
}

void Coherent(benchmark::State& state)
{
    Compare(state, true);
}

} // namespace

BENCHMARK(Cold)->Name("Ratio/RadixSort/Cold")->Arg(1000)->Arg(10000)->Arg(100000)->Iterations(20);
BENCHMARK(Coherent)->Name("Ratio/RadixSort/Coherent")->Arg(1000)->Arg(10000)->Arg(100000)->Iterations(20);
