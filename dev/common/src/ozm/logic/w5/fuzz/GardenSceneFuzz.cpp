// The garden scene of node 50 over arbitrary bytes: its init file (the
// gecko's marker past the scene's end), the choice, the first visit and
// whether she is in the garden, and a script of frames and clicks.

#include <ozm_ai_testbench/FuzzHarness.h>

#include <ozm_ai_w5/Init.h>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static ai_bench::FuzzBench bench([] {
        ai_bench::FuzzScene scene;
        scene.registerClasses = &ai::InitAi_w5;
        scene.className = "w5_z04_n050";
        scene.variables = {{"state.live_action_welkmoor.ilvanne_happy_w5_z04_n050", "bool", "true"},
                           {"state.live_action_welkmoor.firstTime_w5_z04_n050", "bool", "true"},
                           {"state.live_action_welkmoor.ilvanne_in_garden", "bool", "false"},
                           {"state.personality_test.player_personality_w5_z04_n050_SeeIlvenneGecko", "bool",
                            "false"},
                           {"state.game.can_transit", "bool", "true"}};
        scene.node = ai_bench::ContextTable("w5_z04_n050");
        scene.node.Add("p_ilv", "panel", {{"states", "p_ilv_s05_p01:10"}})
            .Add("p_geko", "panel", {{"states", "p_geko_s05_p01:8"}})
            .Add("h_to_w5_z04_n140", "geometry", {{"distance", "40"}});
        scene.geometries = {"h_to_w5_z04_n140"};
        return scene;
    }());
    bench.Play(ai_bench::SplitFuzzInput(data, size));
    return 0;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    return ai_bench::UseLogicFuzzerOptions(argc, argv);
}
