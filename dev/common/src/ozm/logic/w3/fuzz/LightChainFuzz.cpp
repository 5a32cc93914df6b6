// The light chain over arbitrary bytes: its init file (lights, glows and
// reference named or not) and frames that run the clones' idle animation.

#include "VantrelFuzz.h"

#include <ozm_ai_testbench/FuzzHarness.h>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace ai_bench::vantrel;
    static ai_bench::FuzzBench bench([] {
        ai_bench::FuzzScene scene;
        scene.registerClasses = [] { RegisterVantrelWorld(20, 0, 0); };
        scene.className = "w3_vantrel_lights";
        scene.variables = FuzzVariables(VantrelFuzzGlobal());
        scene.node = ai_bench::ContextTable(kRoom);
        AddLightChain(scene.node, false);
        return scene;
    }());
    bench.Play(ai_bench::SplitFuzzInput(data, size));
    return 0;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    return ai_bench::UseLogicFuzzerOptions(argc, argv);
}
