// The ending node over arbitrary bytes: its init file, the first-visit,
// death and final-puzzle variables that choose its path, and a script of
// frames, clicks on the lever grips and drags of the lever rails that lets
// its videos run, its wait timer remind and its levers spring back.

#include <ozm_ai_testbench/FuzzHarness.h>

#include <ozm_ai_w4/Init.h>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static ai_bench::FuzzBench bench([] {
        ai_bench::FuzzScene scene;
        scene.registerClasses = &ai::InitAi_w4;
        scene.className = "w4_z06_n210";
        scene.variables = {{"state.final_puzzle.pulled", "s8", "-1"},
                           {"state.live_action_main_age.first", "bool", "true"},
                           {"state.live_action_main_age.dead", "bool", "false"},
                           {"state.final_puzzle.final_puzzle_state", "u32", "0"}};
        scene.node = ai_bench::ContextTable("w4_z06_n210");
        for (const char* panel : {"live0", "live1"})
            scene.node.Add(panel, "panel", {{"states", "v0:3 v1:3 v2:3 v3:3 v4:3 v5:3"}});
        scene.node.Add("full", "panel", {{"states", "a:3 b:3"}})
            .Add("mask", "panel", {{"states", "v:3"}})
            .Add("lever0", "panel", {{"states", "throw:6"}})
            .Add("lever1", "panel", {{"states", "throw:6"}})
            .Add("rest", "variable", {{"value", "1"}})
            .Add("rail0", "rail")
            .Add("rail1", "rail")
            .Add("grip0", "geometry")
            .Add("grip1", "geometry")
            .Add("exit0", "geometry")
            .Add("fade", "interpolator", {{"duration", "100"}});
        for (const char* bulb : {"lightflare_bulb1", "lightflare_bulb2", "lightflare_bulb3", "lightflare_bulb4"})
            scene.node.Add(bulb, "geometry");
        scene.geometries = {"grip0", "grip1", "exit0"};
        scene.rails = {"rail0", "rail1"};
        return scene;
    }());
    bench.Play(ai_bench::SplitFuzzInput(data, size));
    return 0;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    return ai_bench::UseLogicFuzzerOptions(argc, argv);
}
