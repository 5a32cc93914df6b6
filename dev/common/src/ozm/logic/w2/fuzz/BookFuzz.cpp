// Node 012's linking book over arbitrary bytes: its init file, whether
// transitions are allowed, and a script of frames, clicks on the rail's
// hotspot and the page, and drags of the book's rail.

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
        scene.className = "w2_z02_n012";
        scene.variables = {{"state.personality_test.player_personalityLB_w2_z02_n012_Welkmoor", "bool", "false"},
                           {"state.game.can_transit", "bool", "true"}};
        scene.node = ai_bench::ContextTable(ai_bench::zone2::kBook);
        ai_bench::zone2::AddBookResources(scene.node);
        scene.geometries = {"book_hs", "page_hs"};
        scene.rails = {"book_rail"};
        return scene;
    }());
    bench.Play(ai_bench::SplitFuzzInput(data, size));
    return 0;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    return ai_bench::UseLogicFuzzerOptions(argc, argv);
}
