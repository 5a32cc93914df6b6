// The mask's node over arbitrary bytes: its init file, the dream state of
// any value, and a script of frames and clicks, with the camera's yaw
// limits given back as each input's node is left.

#include <ozm_ai_testbench/FuzzHarness.h>

#include <ozm_ai_w4/Init.h>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static ai_bench::FuzzBench bench([] {
        ai_bench::FuzzScene scene;
        scene.registerClasses = &ai::InitAi_w4;
        scene.className = "w4_z06_n220";
        scene.variables = {{"state.final_puzzle.dream_state", "u32", "0"}};
        scene.node = ai_bench::ContextTable("w4_z06_n220");
        scene.node.Add("mask", "geometry")
            .Add("globe", "geometry", {{"distance", "30"}})
            .Add("globe_i", "interpolator", {{"duration", "500"}, {"loop", "1"}})
            .Add("eye_glow", "block");
        scene.geometries = {"mask", "globe"};
        return scene;
    }());
    bench.Play(ai_bench::SplitFuzzInput(data, size));
    return 0;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    return ai_bench::UseLogicFuzzerOptions(argc, argv);
}
