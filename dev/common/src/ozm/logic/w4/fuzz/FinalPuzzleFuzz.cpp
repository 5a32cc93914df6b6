// The final puzzle over arbitrary bytes: its init file (lists of any size,
// shapes naming any resource), the shapes' saved places (foreign objects,
// gaps, duplicates, huge positions), and a script of frames and clicks on
// the shapes that takes columns, pans nothing and lets the shapes move.

#include <ozm_ai_testbench/FuzzHarness.h>

#include <ozm_ai_w4/Init.h>
#include <ozm_ai_w4/w4_final_puzzle.h>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static ai_bench::FuzzBench bench([] {
        ai_bench::FuzzScene scene;
        scene.registerClasses = &ai::InitAi_w4;
        scene.className = "w4_final_puzzle";
        for (const char* shape : {"s0", "s1", "s2"}) {
            scene.variables.push_back({std::string("state.final_puzzle.") + shape + "_position", "u32", "0"});
            scene.variables.push_back({std::string("state.final_puzzle.") + shape + "_object", "u32", "0"});
        }
        scene.variables.push_back({"state.final_puzzle.final_puzzle_state", "u32", "0"});
        scene.node = ai_bench::ContextTable("w4_z06_n300");
        for (const char* shape : {"shape0", "shape1", "shape2", "halo0", "halo1"})
            scene.node.Add(shape, "geometry");
        for (const char* dummy : {"dummy0", "dummy1", "dummy2"})
            scene.node.Add(dummy, "shaded");
        scene.node.Add("fade", "interpolator");
        scene.geometries = {"shape0", "shape1", "shape2"};
        return scene;
    }());
    // Each input starts from a fresh load of the plug-in's class-wide state.
    ai::w4_final_puzzle::ResetClassState();
    bench.Play(ai_bench::SplitFuzzInput(data, size));
    return 0;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    return ai_bench::UseLogicFuzzerOptions(argc, argv);
}
