// Node 010's bones puzzle over arbitrary bytes: its init file (stops, winning
// numbers, delta and thresholds), the bridge flag and the bones' frames, and
// a script of frames, clicks on the box, bones and handle and drags of their
// rails.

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
        scene.className = "w2_z06_n010";
        scene.variables = {{"state.dremmon_general.totem_bridge_down", "bool", "false"},
                           {"state.dremmon_general.totem_bone0", "u32", "5"},
                           {"state.dremmon_general.totem_bone1", "u32", "5"},
                           {"state.dremmon_general.totem_bone2", "u32", "5"},
                           {"state.dremmon_general.totem_bone3", "u32", "5"},
                           {"state.dremmon_general.totem_bone4", "u32", "5"}};
        scene.node = ai_bench::ContextTable(ai_bench::totem::kBones);
        ai_bench::totem::AddBonesResources(scene.node);
        scene.geometries = {"box0", "bone_hs0", "bone_hs1", "bone_hs2", "bone_hs3", "bone_hs4", "handle_hs",
                            "h_to_w2_z06_n011"};
        scene.rails = {"handle_rail", "bone_rail0", "bone_rail1", "bone_rail2", "bone_rail3", "bone_rail4"};
        return scene;
    }());
    bench.Play(ai_bench::SplitFuzzInput(data, size));
    return 0;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    return ai_bench::UseLogicFuzzerOptions(argc, argv);
}
