// The big flowers, and the fire whose members they read first, over
// arbitrary bytes: their init file (flower indexes, speeds, marker frames)
// and a script of frames, clicks on the fire and keys. No particle systems
// run under the harness: names that find none fail the activation as the
// SDK reports it, and the rest of the input still plays.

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
        scene.className = "w4_z02_big_flowers";
        scene.node = ai_bench::ContextTable("w4_z02_n040");
        scene.node.Add("fire", "geometry");
        for (int i = 0; i < 3; ++i)
            scene.node.Add("flower" + std::to_string(i), "panel", {{"states", "c:12"}})
                .Add("bent" + std::to_string(i), "variable", {{"value", "8"}});
        scene.geometries = {"fire"};
        return scene;
    }());
    bench.Play(ai_bench::SplitFuzzInput(data, size));
    return 0;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    return ai_bench::UseLogicFuzzerOptions(argc, argv);
}
