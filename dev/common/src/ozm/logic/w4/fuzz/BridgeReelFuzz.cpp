// The bridge reel over arbitrary bytes: its init file, the bridge and
// bathysphere flags, and a script of frames, clicks on the bridge and the
// reel and drags of the reel's rail to any position, so that the reel
// glides back up or on down, also while a glide runs.

#include <ozm_ai_testbench/FuzzHarness.h>

#include <ozm_ai_w4/Init.h>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static ai_bench::FuzzBench bench([] {
        ai_bench::FuzzScene scene;
        scene.registerClasses = &ai::InitAi_w4;
        scene.className = "w4_z06_n020";
        scene.variables = {{"state.zone6.bridge_up", "bool", "true"}, {"state.zone6.bathy_state", "bool", "false"}};
        scene.node = ai_bench::ContextTable("w4_z06_n020");
        scene.node.Add("pont", "panel", {{"states", "descend:12"}})
            .Add("bobine", "panel", {{"states", "turn:16"}})
            .Add("bathy", "panel", {{"states", "docked:2 away:2"}})
            .Add("reel_r", "rail")
            .Add("reel_h", "geometry", {{"distance", "40"}})
            .Add("h_to_w4_z06_n140", "geometry", {{"distance", "60"}});
        scene.geometries = {"pont", "reel_h"};
        scene.rails = {"reel_r"};
        return scene;
    }());
    bench.Play(ai_bench::SplitFuzzInput(data, size));
    return 0;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    return ai_bench::UseLogicFuzzerOptions(argc, argv);
}
