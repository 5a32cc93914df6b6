// The carcass scene over arbitrary bytes: its init file, the predator's and
// the scavenger's states and the zone flags at any value, and a script of
// frames, whose videos end and chain the scavenger's states by chance.
#include "../tests/Zone7Scene.h"

#include "StandardBench.h"

#include <ozm_ai_testbench/FuzzHarness.h>

#include <ozm_ai_w2/Init.h>

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static ai_bench::FuzzBench& bench = ai_bench::w2fuzz::StandardBench(
        [] {
            ai_bench::FuzzScene scene;
            scene.registerClasses = &ai::InitAi_w2;
            scene.className = "w2_z07_n010";
            scene.variables = {{"state.scavenger_scene.predator", "u32", "0"},
                               {"state.scavenger_scene.scavenger0", "u32", "0"},
                               {"state.scavenger_scene.scavenger1", "u32", "0"},
                               {"state.scavenger_scene.firstTimeIn", "bool", "true"},
                               {"state.scavenger_scene.leaveZone", "bool", "false"}};
            scene.node = ai_bench::ContextTable("w2_z07_n010");
            ai_bench::zone7::AddSceneResources(scene.node);
            return scene;
        },
        [](ai_bench::FuzzBench& bench) {
            ai_bench::ContextTable global("global");
            ai_bench::zone7::AddTransitionGlobals(global);
            bench.Describe(global);
        });
    return ai_bench::w2fuzz::PlayInput(bench, data, size);
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    return ai_bench::UseLogicFuzzerOptions(argc, argv);
}
