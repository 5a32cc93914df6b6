// Node 020's mailbox over arbitrary bytes: its init file, the mailbox
// variable, and a script of frames, clicks on its hotspot and drags of its
// rail.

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
        scene.className = "w2_z02_n020";
        scene.variables = {{"state.dremmon_general.mailbox_n020", "bool", "false"}};
        scene.node = ai_bench::ContextTable(ai_bench::zone2::kMailbox);
        ai_bench::zone2::AddMailboxResources(scene.node);
        scene.geometries = {"mailbox_hs", "h_to_w2_z02_n021"};
        scene.rails = {"mailbox_rail"};
        return scene;
    }());
    bench.Play(ai_bench::SplitFuzzInput(data, size));
    return 0;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    return ai_bench::UseLogicFuzzerOptions(argc, argv);
}
