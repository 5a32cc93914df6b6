// Node 090's age keys and omnivore over arbitrary bytes: its init file (any
// delays, bounds the wrong way round included), the first-visit flag, and a
// script of frames and clicks.

#include <ozm_ai_testbench/FuzzHarness.h>

#include <ozm_ai_w2/Init.h>

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static ai_bench::FuzzBench bench([] {
        ai_bench::FuzzScene scene;
        scene.registerClasses = &ai::InitAi_w2;
        scene.className = "w2_z05_n090";
        scene.variables = {{"state.dremmon_general.firstTime_w2_z05_n090", "bool", "1"}};
        scene.node = ai_bench::ContextTable("w2_z05_n090");
        for (const char* key : {"0", "1"})
            scene.node.Add(std::string("key") + key, "panel", {{"states", "still:2"}})
                .Add(std::string("fly") + key, "video", {{"frames", "8"}, {"keyframes", "pause:4"}});
        scene.node.Add("omni", "panel", {{"states", "v0:3 v1:3"}}).Add("h_to_w2_z05_n100", "geometry");
        scene.geometries = {"h_to_w2_z05_n100", "omni"};
        return scene;
    }());
    bench.Play(ai_bench::SplitFuzzInput(data, size));
    return 0;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    return ai_bench::UseLogicFuzzerOptions(argc, argv);
}
