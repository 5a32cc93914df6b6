// The figurines over arbitrary bytes: their init file, where the container
// and the statues are, whether the rock stands, and frames that run their
// videos and the flash's delay.

#include "VantrelFuzz.h"

#include <ozm_ai_testbench/FuzzHarness.h>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace ai_bench::vantrel;
    static ai_bench::FuzzBench bench([] {
        ai_bench::FuzzScene scene;
        scene.registerClasses = [] { RegisterVantrelWorld(0, 0, 0); };
        scene.className = "w3_vt_figurines";
        ai_bench::ContextTable global("global");
        AddFigurineGlobal(global);
        scene.variables = FuzzVariables(global);
        scene.node = ai_bench::ContextTable(kRoom);
        AddFigurines(scene.node, "", false);
        return scene;
    }());
    bench.Play(ai_bench::SplitFuzzInput(data, size));
    return 0;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    return ai_bench::UseLogicFuzzerOptions(argc, argv);
}
