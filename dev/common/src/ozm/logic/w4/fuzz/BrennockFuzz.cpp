// Brennock's node over arbitrary bytes: its init file, the story flags that
// let him speak, and a script of frames, clicks on the ways on and keys
// while his speech holds the view.

#include <ozm_ai_testbench/FuzzHarness.h>

#include <ozm_ai_w4/Init.h>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static ai_bench::FuzzBench bench([] {
        ai_bench::FuzzScene scene;
        scene.registerClasses = &ai::InitAi_w4;
        scene.className = "w4_z05_n130";
        scene.variables = {{"state.mainage_general.is_brennock_n130", "bool", "true"},
                           {"state.w4_z05_121.is_age_key_success", "bool", "true"},
                           {"state.mainage_general.brennock_first_time", "bool", "true"},
                           {"state.mainage_general.is_test_personality_begin_n50", "bool", "false"}};
        scene.node = ai_bench::ContextTable("w4_z05_n130");
        scene.node.Add("brennock", "panel", {{"states", "speech:3000 idle:6"}})
            .Add("h_to_w4_z05_n030", "geometry")
            .Add("h_to_w4_z05_n131", "geometry");
        scene.geometries = {"h_to_w4_z05_n030", "h_to_w4_z05_n131"};
        return scene;
    }());
    bench.Play(ai_bench::SplitFuzzInput(data, size));
    return 0;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    return ai_bench::UseLogicFuzzerOptions(argc, argv);
}
