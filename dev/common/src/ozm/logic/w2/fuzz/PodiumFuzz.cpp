// Node 010's foghorn, mailbox and podium over arbitrary bytes: their init file,
// the podium and mailbox variables and the last node, and a script of frames,
// clicks on the hotspots and the podium, and drags of both rails.

#include "../tests/Zone2Scene.h"

#include <ozm_ai_testbench/FuzzHarness.h>

#include <ozm_ai_w2/Init.h>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static ai_bench::FuzzBench bench([] {
        ai_bench::FuzzScene scene;
        scene.registerClasses = &ai::InitAi_w2;
        scene.className = "w2_z02_n010";
        scene.variables = {{"state.dremmon_general.podium_up", "bool", "false"},
                           {"state.dremmon_general.mailbox_n010", "bool", "true"},
                           {"state.fuzz.last_node", "string", "w2_z02_n012"}};
        scene.node = ai_bench::ContextTable(ai_bench::zone2::kPodium);
        ai_bench::zone2::AddPodiumResources(scene.node);
        scene.geometries = {"foghorn_hs", "mailbox_hs", "podium", "h_to_w2_z02_n012"};
        scene.rails = {"foghorn_rail", "mailbox_rail"};
        return scene;
    }());
    bench.Play(ai_bench::SplitFuzzInput(data, size));
    return 0;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    return ai_bench::UseLogicFuzzerOptions(argc, argv);
}
