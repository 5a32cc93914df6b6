// The study scene over arbitrary bytes: its init file (marker frames past
// the walks' ends), where the character is and her mood, and a script of
// frames that plays her scene and walk.

#include <ozm_ai_testbench/FuzzHarness.h>

#include <ozm_ai_w5/Init.h>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static ai_bench::FuzzBench bench([] {
        ai_bench::FuzzScene scene;
        scene.registerClasses = &ai::InitAi_w5;
        scene.className = "w5_z04_n090";
        scene.variables = {{"state.live_action_welkmoor.firstTime_w5_z04_n090", "bool", "true"},
                           {"state.live_action_welkmoor.ilvanne_in_study", "bool", "true"},
                           {"state.live_action_welkmoor.ilvanne_at_vivarium", "bool", "false"},
                           {"state.welkmoor_general.butterflys_out", "bool", "false"},
                           {"state.live_action_welkmoor.firstTime_w5_z04_n050", "bool", "false"},
                           {"state.live_action_welkmoor.ilvanne_in_garden", "bool", "false"}};
        scene.node = ai_bench::ContextTable("w5_z04_n090");
        scene.node.Add("p_ilv", "panel", {{"states", "p_ilv_s06_p01:12 loop:6"}})
            .Add("p_ilv2", "panel", {{"states", "study:6"}})
            .Add("p_porte", "panel", {{"states", "open:4 close:4"}})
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
