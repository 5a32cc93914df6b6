// The breaking wall over arbitrary bytes: its init file, the broken flag and
// a script of frames and clicks.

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
        scene.className = "w2_z02_breaking_wall";
        scene.variables = {{"state.dremmon_general.wall_broken", "bool", "false"}};
        scene.node = ai_bench::ContextTable(ai_bench::zone2::kWallNode);
        ai_bench::zone2::AddWallResources(scene.node);
        scene.geometries = {"wall", "h_to_w2_z02_n013"};
        return scene;
    }());
    bench.Play(ai_bench::SplitFuzzInput(data, size));
    return 0;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    return ai_bench::UseLogicFuzzerOptions(argc, argv);
}
