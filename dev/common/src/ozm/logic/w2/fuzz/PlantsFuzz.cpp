// Node 050's plants over arbitrary bytes: their init file, the key frames
// their rails end on (read from state variables), and a script of frames,
// clicks on the plants' hotspots and drags of their rails.

#include "../tests/Zone3Scene.h"

#include <ozm_ai_testbench/FuzzHarness.h>

#include <ozm_ai_w2/Init.h>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static ai_bench::FuzzBench bench([] {
        ai_bench::FuzzScene scene;
        scene.registerClasses = &ai::InitAi_w2;
        scene.className = "w2_z03_n050";
        scene.variables = {{"state.fuzz.plant_kf0", "u32", "19"}, {"state.fuzz.plant_kf1", "u32", "19"}};
        scene.node = ai_bench::ContextTable(ai_bench::zone3::kPlants);
        ai_bench::zone3::AddPlantResources(scene.node);
        scene.geometries = {"plant_hs0", "plant_hs1", "h_to_w2_z03_n100"};
        scene.rails = {"plant_rail0", "plant_rail1"};
        return scene;
    }());
    bench.Play(ai_bench::SplitFuzzInput(data, size));
    return 0;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    return ai_bench::UseLogicFuzzerOptions(argc, argv);
}
