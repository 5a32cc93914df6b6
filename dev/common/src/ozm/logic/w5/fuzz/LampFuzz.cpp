// The family-tree lamp over arbitrary bytes: its init file, the lamp's and
// the character's saved state (any float for the position), and a script of
// frames, clicks on the handles and the button, and drags of both rails.

#include <ozm_ai_testbench/FuzzHarness.h>

#include <ozm_ai_w5/Init.h>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static ai_bench::FuzzBench bench([] {
        ai_bench::FuzzScene scene;
        scene.registerClasses = &ai::InitAi_w5;
        scene.className = "w5_z04_n130";
        scene.variables = {{"state.family_tree.lamp_position", "f32", "0.3"},
                           {"state.family_tree.lamp_is_on", "bool", "false"},
                           {"state.family_tree.lamp_pitch", "f32", "0"},
                           {"state.family_tree.lamp_yaw", "f32", "0"},
                           {"state.live_action_welkmoor.ilvanne_in_garden2", "bool", "true"},
                           {"state.live_action_welkmoor.firstTime_w5_z04_n130", "bool", "true"},
                           {"state.personality_test.player_personality_w5_z04_n130_SeeIlvanneFlute", "bool",
                            "false"}};
        scene.node = ai_bench::ContextTable("w5_z04_n130");
        scene.node.Add("p_ilv", "panel", {{"states", "p_ilv_s07_p01:12"}})
            .Add("p_lanterne", "panel", {{"states", "p_lanterne_pivote_r:101"}})
            .Add("p_bouton", "panel", {{"states", "p_bouton_press_f:8"}})
            .Add("r_poignee1", "rail")
            .Add("r_poignee2", "rail")
            .Add("h_poignee1", "geometry", {{"distance", "30"}})
            .Add("h_poignee2", "geometry", {{"distance", "31"}})
            .Add("h_to_w5_z04_n010", "geometry", {{"distance", "40"}});
        scene.geometries = {"h_poignee1", "h_poignee2", "p_bouton", "h_to_w5_z04_n010"};
        scene.rails = {"r_poignee1", "r_poignee2"};
        return scene;
    }());
    bench.Play(ai_bench::SplitFuzzInput(data, size));
    return 0;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    return ai_bench::UseLogicFuzzerOptions(argc, argv);
}
