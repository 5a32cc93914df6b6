// The omnivores' countdown over arbitrary bytes: its init file (its span),
// its two flags, and a script of frames while it hears the contexts that
// each input enters and leaves.
#include "StandardBench.h"

#include <ozm_ai_testbench/FuzzHarness.h>

#include <ozm_ai_w2/Init.h>

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static ai_bench::FuzzBench& bench = ai_bench::w2fuzz::StandardBench([] {
        ai_bench::FuzzScene scene;
        scene.registerClasses = &ai::InitAi_w2;
        scene.className = "w2_z12_timer";
        scene.variables = {{"state.z12.isN200OmniLeave", "bool", "false"},
                           {"state.z12.isN200ActionStart", "bool", "true"}};
        scene.node = ai_bench::ContextTable("w2_z12_n200");
        return scene;
    });
    return ai_bench::w2fuzz::PlayInput(bench, data, size);
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    return ai_bench::UseLogicFuzzerOptions(argc, argv);
}
