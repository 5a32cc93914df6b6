// World 1's cover and fireflies over arbitrary bytes: its init file (panel,
// video, rail, multi-actors and the clip arrays), whether the fireflies are
// already out, and a script of frames, clicks on the rail's hotspot and drags
// of the rail, so that the cover opens and the fireflies fly their clips out.

#include <ozm_ai_testbench/FuzzHarness.h>

#include <ozm_ai_all/Init.h>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static ai_bench::FuzzBench bench([] {
        ai_bench::FuzzScene scene;
        scene.registerClasses = [] { ai::InitAi_all(); };
        scene.className = "w1_z04_n122";
        scene.variables = {{"state.welkmoor_general.butterflys_out", "bool", "false"}};
        scene.node = ai_bench::ContextTable("w1_z04_n122");
        scene.node.Add("cover", "panel")
            .Add("opening", "video", {{"frames", "40"}, {"keyframes", "open:35"}})
            .Add("rail", "rail")
            .Add("grab", "geometry")
            .Add("firefly", "model", {{"clips", "in0:0.1 in1:0.2 out0:0.1 out1:0.05 glow:0.1"}})
            .Add("carriers", "multiactor", {{"model", "w1_z04_n122.firefly"}, {"copies", "3"}})
            .Add("lights", "multiactor", {{"model", "w1_z04_n122.firefly"}, {"copies", "2"}});
        scene.geometries = {"grab"};
        scene.rails = {"rail"};
        return scene;
    }());
    bench.Play(ai_bench::SplitFuzzInput(data, size));
    return 0;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    return ai_bench::UseLogicFuzzerOptions(argc, argv);
}
