// Node 070's rock over arbitrary bytes: its init file, the pulled flag and
// the crab's state, and a script of frames, clicks on the rock and the crab
// and drags of the rock's rail.

#include "../tests/Zone2RockScene.h"

#include <ozm_ai_testbench/FuzzHarness.h>

#include <ozm_ai_w2/Init.h>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static ai_bench::FuzzBench bench([] {
        ai_bench::FuzzScene scene;
        scene.registerClasses = &ai::InitAi_w2;
        scene.className = "w2_z02_n070";
        scene.variables = {{"state.dremmon_general.rock_pulled", "bool", "false"},
                           {"state.dremmon_general.crab_state", "u32", "3"}};
        scene.node = ai_bench::ContextTable(ai_bench::zone2::kRock);
        ai_bench::zone2::AddRockResources(scene.node);
        scene.geometries = {"rock_hs", "crab", "h_to_w2_z02_n071"};
        scene.rails = {"rock_rail"};
        return scene;
    }());
    bench.Play(ai_bench::SplitFuzzInput(data, size));
    return 0;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    return ai_bench::UseLogicFuzzerOptions(argc, argv);
}
