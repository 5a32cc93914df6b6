// The stenope over arbitrary bytes: its init file, the saved lever position
// (any float, NaN and infinities too) and the irrigation, at node 60 where
// the irrigation resets the lever, and a script of frames, clicks on the
// lever and drags of its rail to any position.

#include <ozm_ai_testbench/FuzzHarness.h>

#include <ozm_ai_w4/Init.h>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static ai_bench::FuzzBench bench([] {
        ai_bench::FuzzScene scene;
        scene.registerClasses = &ai::InitAi_w4;
        scene.className = "w4_z05_stenope";
        scene.variables = {{"state.mainage_general.stenope_pos", "f32", "0.5"},
                           {"state.bathysphere_puzzle.irrigation", "bool", "false"}};
        scene.node = ai_bench::ContextTable("w4_z05_n060");
        scene.node.Add("stenope", "panel", {{"states", "turn:12"}}).Add("rail", "rail").Add("lever", "geometry");
        scene.geometries = {"lever"};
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
