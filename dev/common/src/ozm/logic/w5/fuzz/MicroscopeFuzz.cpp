// The microscope over arbitrary bytes: its init file (key frames out of the
// turret video, any lens state), whether the character is at the vivarium,
// and a script of frames, clicks on the lever and drags of its rail.

#include <ozm_ai_testbench/FuzzHarness.h>

#include <ozm_ai_w5/Init.h>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static ai_bench::FuzzBench bench([] {
        ai_bench::FuzzScene scene;
        scene.registerClasses = &ai::InitAi_w5;
        scene.className = "w5_z04_n110";
        scene.variables = {{"state.welkmoor_general.microscope_lens_state", "u8", "0"},
                           {"state.live_action_welkmoor.ilvanne_at_vivarium", "bool", "false"},
                           {"state.live_action_welkmoor.ilvanne_in_garden2", "bool", "false"},
                           {"state.welkmoor_general.butterflys_out", "bool", "false"},
                           {"kf.lens0", "u32", "1"},
                           {"kf.lens1", "u32", "20"},
                           {"kf.lens2", "u32", "40"},
                           {"kf.lever", "u32", "34"}};
        scene.node = ai_bench::ContextTable("w5_z04_n110");
        scene.node.Add("p_ilv", "panel", {{"states", "p_ilv_s06_p04:10"}})
            .Add("p_microscope", "panel", {{"states", "p_microscope_tourne1_t:60"}})
            .Add("p_manette", "panel", {{"states", "p_manette_pivote_c:40"}})
            .Add("r_micros", "rail")
            .Add("h_micros", "geometry", {{"distance", "30"}})
            .Add("h_to_w5_z04_n090", "geometry", {{"distance", "40"}})
            .Add("h_to_w5_z04_n112", "geometry", {{"distance", "60"}})
            .Add("h_to_w5_z04_n113", "geometry", {{"distance", "61"}})
            .Add("h_to_w5_z04_n114", "geometry", {{"distance", "62"}});
        scene.geometries = {"h_micros", "h_to_w5_z04_n112"};
        scene.rails = {"r_micros"};
        return scene;
    }());
    bench.Play(ai_bench::SplitFuzzInput(data, size));
    return 0;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    return ai_bench::UseLogicFuzzerOptions(argc, argv);
}
