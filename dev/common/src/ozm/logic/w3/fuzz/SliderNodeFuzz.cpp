// The slider node over arbitrary bytes: its init file, the puzzle's flags,
// and a script that grabs and drags the slider and presses the lateral
// button.

#include "VantrelFuzz.h"

#include <ozm_ai_testbench/FuzzHarness.h>

#include "../tests/StationScene.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace ai_bench::vantrel;
    static ai_bench::FuzzBench bench([] {
        ai_bench::FuzzScene scene;
        scene.registerClasses = [] { RegisterVantrelWorld(4, 2, 1); };
        scene.className = "w3_z05_n080";
        scene.variables = FuzzVariables(VantrelFuzzGlobal());
        scene.node = SliderNode();
        scene.node.Add("slider_rail", "rail");
        scene.geometries = {"rail_hs", "button"};
        scene.rails = {"slider_rail"};
        return scene;
    }());
    bench.Play(ai_bench::SplitFuzzInput(data, size));
    return 0;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    return ai_bench::UseLogicFuzzerOptions(argc, argv);
}
