// The birds over arbitrary bytes: their init file (absence lengths, crossed
// and huge ones included, names), the two claps, and a script of frames
// that lets them idle, fidget, fly away and come back.

#include <ozm_ai_testbench/FuzzHarness.h>

#include <ozm_ai_w5/Init.h>

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static ai_bench::FuzzBench bench([] {
        ai_bench::FuzzScene scene;
        scene.registerClasses = &ai::InitAi_w5;
        scene.className = "w5_z01_n140_piaf";
        scene.variables = {{"state.welkmoor_general.clap1", "bool", "true"},
                           {"state.welkmoor_general.clap2", "bool", "false"}};
        scene.node = ai_bench::ContextTable("w5_z01_n140");
        for (int b = 0; b < 4; ++b)
            for (int v = 0; v < 3; ++v)
                scene.node.Add("bird" + std::to_string(b) + "_" + std::to_string(v), "panel", {{"states", "v:3"}});
        return scene;
    }());
    bench.Play(ai_bench::SplitFuzzInput(data, size));
    return 0;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    return ai_bench::UseLogicFuzzerOptions(argc, argv);
}
