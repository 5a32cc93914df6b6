// The three-panel form of the bridge over arbitrary bytes: its init file,
// the side variable it reads back, and a script of frames, clicks on the
// handle and drags of its rail through both ends.

#include <ozm_ai_testbench/FuzzHarness.h>

#include <ozm_ai_w1/Init.h>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static ai_bench::FuzzBench bench([] {
        ai_bench::FuzzScene scene;
        scene.registerClasses = &ai::InitAi_w1;
        scene.className = "w1_z01_n200";
        scene.variables = {{"state.welkmoor_general.bridge_at_right", "bool", "false"}};
        scene.node = ai_bench::ContextTable("w1_z01_n200");
        scene.node.Add("handle", "rail")
            .Add("grab", "geometry")
            .Add("to_left", "geometry")
            .Add("lever", "panel", {{"states", "move:21"}})
            .Add("p0", "panel", {{"states", "m0:4 m1:4"}})
            .Add("p1", "panel", {{"states", "m0:4 m1:4"}})
            .Add("p2", "panel", {{"states", "m0:4 m1:4"}});
        scene.geometries = {"grab", "to_left"};
        scene.rails = {"handle"};
        return scene;
    }());
    bench.Play(ai_bench::SplitFuzzInput(data, size));
    return 0;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    return ai_bench::UseLogicFuzzerOptions(argc, argv);
}
