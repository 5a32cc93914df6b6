// The small flowers over arbitrary bytes: their init file (key frames in
// any order, speeds crossed or huge) and a script of frames that runs their
// fill and empty cycles.

#include <ozm_ai_testbench/FuzzHarness.h>

#include <ozm_ai_w4/Init.h>

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static ai_bench::FuzzBench bench([] {
        ai_bench::FuzzScene scene;
        scene.registerClasses = &ai::InitAi_w4;
        scene.className = "w4_z02_small_flowers";
        scene.node = ai_bench::ContextTable("w4_z02_n040");
        scene.node.Add("small", "panel", {{"states", "c:30"}});
        for (int v = 0; v < 3; ++v)
            for (int k = 0; k < 3; ++k)
                scene.node.Add("kf" + std::to_string(v) + std::to_string(k), "variable",
                               {{"value", std::to_string(1 + 10 * v + 4 * k)}});
        return scene;
    }());
    bench.Play(ai_bench::SplitFuzzInput(data, size));
    return 0;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    return ai_bench::UseLogicFuzzerOptions(argc, argv);
}
