#pragma once

// The bench most of world 2's fuzz programs play on: the harness's bench
// for the scene, in the standard global context (user controls, save game,
// options), with what the program adds once after it.

#include <ozm_ai_testbench/FuzzHarness.h>
#include <ozm_ai_testbench/StandardGlobal.h>

#include <cstddef>
#include <cstdint>

namespace ai_bench::w2fuzz {

inline constexpr const char* kNewGameNode = "w2_z12_n110";

// One bench per program for the whole run: `makeScene` gives its scene,
// `addWorld` (called with the bench) what the standard context lacks.
template <class MakeScene, class AddWorld>
ai_bench::FuzzBench& StandardBench(MakeScene makeScene, AddWorld addWorld)
{
    static ai_bench::FuzzBench bench(makeScene());
    static const bool world = [&] {
        ai_bench::MakeStandardGlobal(bench, kNewGameNode);
        addWorld(bench);
        return true;
    }();
    (void)world;
    return bench;
}

template <class MakeScene>
ai_bench::FuzzBench& StandardBench(MakeScene makeScene)
{
    return StandardBench(makeScene, [](ai_bench::FuzzBench&) {});
}

// Plays one input on the program's bench.
inline int PlayInput(ai_bench::FuzzBench& bench, const uint8_t* data, size_t size)
{
    bench.Play(ai_bench::SplitFuzzInput(data, size));
    return 0;
}

} // namespace ai_bench::w2fuzz
