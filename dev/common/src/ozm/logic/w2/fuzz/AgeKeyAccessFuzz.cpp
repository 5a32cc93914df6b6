// Node 170 in front of the age key over arbitrary bytes: its init file, the
// key's and the ride's flags, and a script of frames and clicks on the
// luminous panel and the lever.

#include <ozm_ai_testbench/FuzzHarness.h>

#include <ozm_ai_w2/Init.h>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static ai_bench::FuzzBench bench([] {
        ai_bench::FuzzScene scene;
        scene.registerClasses = &ai::InitAi_w2;
        scene.className = "w2_z05_n170";
        scene.variables = {{"state.w2_z05_171.is_age_key_success", "bool", "0"},
                           {"state.w2_z05_171.is_age_key_gone", "bool", "0"},
                           {"state.dremmon_general.final_joyride_done", "bool", "0"},
                           {"state.game.can_transit", "bool", "1"}};
        scene.node = ai_bench::ContextTable("w2_z05_n170");
        scene.node.Add("luminous", "panel", {{"states", "before:2 after:2"}})
            .Add("omni6", "panel", {{"states", "v0:3 v1:3 v2:3 v3:3"}})
            .Add("transitionagekey_panel", "panel", {{"states", "still:2"}})
            .Add("transitionagekey_panel_state", "video", {{"frames", "4"}})
            .Add("joyride_panel", "panel", {{"states", "still:2"}})
            .Add("joyride_panel_state", "video", {{"frames", "4"}})
            .Add("lever_geo", "geometry");
        scene.geometries = {"luminous", "lever_geo"};
        return scene;
    }());
    bench.Play(ai_bench::SplitFuzzInput(data, size));
    return 0;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    return ai_bench::UseLogicFuzzerOptions(argc, argv);
}
