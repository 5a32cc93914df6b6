// The gate view over arbitrary bytes: its init file, the lock's two flags,
// and a script of frames and clicks on its ways.
#include "../tests/Zone12Scene.h"

#include "StandardBench.h"

#include <ozm_ai_testbench/FuzzHarness.h>

#include <ozm_ai_w2/Init.h>

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static ai_bench::FuzzBench& bench = ai_bench::w2fuzz::StandardBench([] {
        ai_bench::FuzzScene scene;
        scene.registerClasses = &ai::InitAi_w2;
        scene.className = "w2_z12_n150";
        scene.variables = {{"state.scavenger_part1.puzzleGateFinish", "bool", "true"},
                           {"state.scavenger_part1.firstTimepuzzleGateFinish", "bool", "true"}};
        scene.node = ai_bench::ContextTable(ai_bench::zone12::kGate);
        ai_bench::zone12::AddGateResources(scene.node);
        scene.geometries = {"h_to_w2_z12_n190", "h_to_w2_z12_n151", "gate"};
        return scene;
    });
    return ai_bench::w2fuzz::PlayInput(bench, data, size);
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    return ai_bench::UseLogicFuzzerOptions(argc, argv);
}
