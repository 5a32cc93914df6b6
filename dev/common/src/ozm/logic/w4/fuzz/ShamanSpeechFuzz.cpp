// The shaman's speech at node 90 (and through it the live-action step)
// over arbitrary bytes: its init file, whether he is there and whether it
// is the first visit, and a script of frames, clicks on the node's
// hotspots and keys while he speaks.

#include <ozm_ai_testbench/FuzzHarness.h>

#include <ozm_ai_w4/Init.h>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static ai_bench::FuzzBench bench([] {
        ai_bench::FuzzScene scene;
        scene.registerClasses = &ai::InitAi_w4;
        scene.className = "w4_z03_n090";
        scene.variables = {{"state.mainage_general.is_shaman_n90", "bool", "true"},
                           {"state.mainage_general.is_shaman_first_time_n90", "bool", "true"}};
        scene.node = ai_bench::ContextTable("w4_z03_n090");
        scene.node.Add("speech", "panel", {{"states", "talk:20"}})
            .Add("idle", "panel", {{"states", "loop:4"}})
            .Add("bowl", "panel", {{"states", "still:1"}})
            .Add("h0", "geometry")
            .Add("h1", "geometry")
            .Add("h2", "geometry");
        scene.geometries = {"h0", "h1", "h2"};
        return scene;
    }());
    bench.Play(ai_bench::SplitFuzzInput(data, size));
    return 0;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    return ai_bench::UseLogicFuzzerOptions(argc, argv);
}
