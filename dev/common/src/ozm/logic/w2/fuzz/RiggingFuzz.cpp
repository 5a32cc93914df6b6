// Node 170's rigging over arbitrary bytes: its init file, the node the
// player came from, and a script of frames, clicks on the winch and the
// latch and drags of the winch's rail, at the quality the input's first
// script step picks.

#include "../tests/Zone1Scene.h"

#include <ozm_ai_testbench/FuzzHarness.h>

#include <ozm_ai_w2/Init.h>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace ai_bench::zone1;
    static ai_bench::FuzzBench bench([] {
        ai_bench::FuzzScene scene;
        scene.registerClasses = &ai::InitAi_w2;
        scene.className = kDeckNode;
        scene.variables = {{"state.game.last_node", "string", "w2_z01_n171"},
                           {"state.zip.has_use_zip", "bool", "false"}};
        scene.node = ai_bench::ContextTable(kDeckNode);
        AddDeckResources(scene.node);
        scene.geometries = {"winch_hs", "latch", "h_to_w2_z01_n160", "h_to_w2_z01_n171"};
        scene.rails = {"winch_rail"};
        return scene;
    }());
    const ai_bench::FuzzInput input = ai_bench::SplitFuzzInput(data, size);
    ai_bench::Bench::SetQualityLevel(input.steps.empty() ? 0u : input.steps.front().argument % 3u);
    bench.Play(input);
    return 0;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    return ai_bench::UseLogicFuzzerOptions(argc, argv);
}
