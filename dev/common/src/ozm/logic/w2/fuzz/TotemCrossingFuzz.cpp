// Node 020's crossing over arbitrary bytes: its init file (the base's keys
// and the crossing's), the bridge flag and a script of frames and clicks.

#include "../tests/TotemScene.h"

#include <ozm_ai_testbench/FuzzHarness.h>

#include <ozm_ai_w2/Init.h>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static ai_bench::FuzzBench bench([] {
        ai_bench::FuzzScene scene;
        scene.registerClasses = &ai::InitAi_w2;
        scene.className = "w2_z06_n020";
        scene.variables = {{"state.dremmon_general.totem_bridge_down", "bool", "false"}};
        scene.node = ai_bench::ContextTable(ai_bench::totem::kCrossing20);
        ai_bench::totem::AddCrossingResources(scene.node);
        scene.geometries = {"h_to_w2_z06_n030"};
        return scene;
    }());
    bench.Play(ai_bench::SplitFuzzInput(data, size));
    return 0;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    return ai_bench::UseLogicFuzzerOptions(argc, argv);
}
