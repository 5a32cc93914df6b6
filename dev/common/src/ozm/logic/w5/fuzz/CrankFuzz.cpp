// The planetarium crank over arbitrary bytes: its init file (names) and a
// script of frames, clicks on the crank and drags along its rail.

#include <ozm_ai_testbench/FuzzHarness.h>

#include <ozm_ai_w5/Init.h>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static ai_bench::FuzzBench bench([] {
        ai_bench::FuzzScene scene;
        scene.registerClasses = &ai::InitAi_w5;
        scene.className = "w5_z02_n020";
        scene.node = ai_bench::ContextTable("w5_z02_n020");
        scene.node.Add("lever", "panel", {{"states", "move:11"}})
            .Add("sky", "panel", {{"states", "turn:12"}})
            .Add("rail", "rail")
            .Add("grab", "geometry");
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
