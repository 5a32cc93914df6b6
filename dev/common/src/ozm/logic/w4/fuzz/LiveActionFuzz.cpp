// Dremmon's scene (and through it the live-action base) over arbitrary
// bytes: its init file, the first-visit and story variables, and a script
// of frames, clicks on its hotspots and keys while the scene plays.

#include <ozm_ai_testbench/FuzzHarness.h>

#include <ozm_ai_w4/Init.h>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static ai_bench::FuzzBench bench([] {
        ai_bench::FuzzScene scene;
        scene.registerClasses = &ai::InitAi_w4;
        scene.className = "w4_z02_n010";
        scene.variables = {{"state.live_action_main_age.firstTimeInNode_w4_z02_n010", "bool", "true"},
                           {"state.live_action_main_age.ilvanne_dead", "bool", "false"}};
        scene.node = ai_bench::ContextTable("w4_z02_n010");
        scene.node.Add("dremmon", "panel", {{"states", "scene:6"}})
            .Add("h0", "geometry")
            .Add("h1", "geometry")
            .Add("h2", "geometry")
            .Add("h3", "geometry");
        scene.geometries = {"h0", "h1", "h2", "h3"};
        return scene;
    }());
    bench.Play(ai_bench::SplitFuzzInput(data, size));
    return 0;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    return ai_bench::UseLogicFuzzerOptions(argc, argv);
}
