// The omnivores' node over arbitrary bytes: its init file, the zone's
// variables at any value, and a script of frames (whose videos end and draw
// the omnivores' next ones), clicks of the second omnivore and the fruit and
// drags of the fruit's rail.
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
        scene.className = "w2_z12_n200";
        for (const char* flag : {"isPredFirstTime", "isN200ActionStart", "isN200OmniLeave", "isN200FuitOnGround",
                                 "isN200FruitOmni", "is_cine_special_played", "isScavEatingFish", "isFruitOnFloor"})
            scene.variables.push_back({std::string("state.z12.") + flag, "bool", "false"});
        scene.variables.push_back({"state.z12.N200PosFruit", "f32", "0"});
        scene.node = ai_bench::ContextTable(ai_bench::zone12::kFruitNode);
        ai_bench::zone12::AddFruitResources(scene.node);
        scene.geometries = {"omni2", "h_fruit", "fruit"};
        scene.rails = {"r_fruit"};
        return scene;
    });
    return ai_bench::w2fuzz::PlayInput(bench, data, size);
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    return ai_bench::UseLogicFuzzerOptions(argc, argv);
}
