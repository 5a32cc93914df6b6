// The horn over arbitrary bytes: its init file (any interval bounds, NaN,
// infinite or reversed) and the story flags, and a script of long frames,
// so that its timer fires and draws interval after interval.

#include <ozm_ai_testbench/FuzzHarness.h>

#include <ozm_ai_w4/Init.h>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static ai_bench::FuzzBench bench([] {
        ai_bench::FuzzScene scene;
        scene.registerClasses = &ai::InitAi_w4;
        scene.className = "w4_z05_horn";
        scene.variables = {{"state.mainage_general.is_brennock_n130", "bool", "true"},
                           {"state.w4_z05_121.is_age_key_success", "bool", "true"}};
        scene.node = ai_bench::ContextTable("w4_z05_n030");
        return scene;
    }());
    bench.Play(ai_bench::SplitFuzzInput(data, size));
    return 0;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    return ai_bench::UseLogicFuzzerOptions(argc, argv);
}
