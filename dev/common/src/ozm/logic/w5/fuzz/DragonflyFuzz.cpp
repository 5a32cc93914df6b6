// The dragonfly, whose clicks and drawn absences the bytes drive: its init
// file (absence lengths, crossed and huge ones included, optimisation type,
// names) and a script of frames and clicks.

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
        scene.className = "w5_z01_n050_libellule";
        scene.node = ai_bench::ContextTable("w5_z01_n050");
        for (int k = 0; k < 5; ++k)
            scene.node.Add("fly" + std::to_string(k), "panel", {{"states", "v:3"}});
        scene.geometries = {"fly0"};
        return scene;
    }());
    bench.Play(ai_bench::SplitFuzzInput(data, size));
    return 0;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    return ai_bench::UseLogicFuzzerOptions(argc, argv);
}
