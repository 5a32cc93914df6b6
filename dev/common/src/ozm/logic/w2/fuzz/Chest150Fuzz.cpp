// Node 150's chest over arbitrary bytes: its init file, the last node and a
// script of frames, clicks on the chest and drags of its rail.

#include "../tests/Zone6RailsScene.h"

#include <ozm_ai_testbench/FuzzHarness.h>

#include <ozm_ai_w2/Init.h>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static ai_bench::FuzzBench bench([] {
        ai_bench::FuzzScene scene;
        scene.registerClasses = &ai::InitAi_w2;
        scene.className = "w2_z06_n150";
        scene.variables = {{"state.game.last_node", "string", "w2_z06_n080"}};
        scene.node = ai_bench::ContextTable(ai_bench::zone6::kChest150);
        ai_bench::zone6::AddChest150Resources(scene.node);
        scene.geometries = {"h_coffre", "h_to_w2_z06_n152"};
        scene.rails = {"r_coffre"};
        return scene;
    }());
    bench.Play(ai_bench::SplitFuzzInput(data, size));
    return 0;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    return ai_bench::UseLogicFuzzerOptions(argc, argv);
}
