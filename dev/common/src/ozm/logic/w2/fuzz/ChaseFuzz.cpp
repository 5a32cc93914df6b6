// The chase over arbitrary bytes: its init file, the chase and leave flags,
// and a script of frames (whose videos pass their key frames and end, and
// whose replay timer runs) and clicks of the node's way on.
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
        scene.className = "w2_z12_n210";
        scene.variables = {{"state.z12.isPredFirstTime", "bool", "true"},
                           {"state.z12.isN200OmniLeave", "bool", "false"}};
        scene.node = ai_bench::ContextTable(ai_bench::zone12::kChaseNode);
        ai_bench::zone12::AddChaseResources(scene.node);
        scene.geometries = {"h_to_w2_z12_n170"};
        return scene;
    });
    return ai_bench::w2fuzz::PlayInput(bench, data, size);
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    return ai_bench::UseLogicFuzzerOptions(argc, argv);
}
