// The flap station over arbitrary bytes, at an overloading power: its init
// file, the puzzle's, flap's, breaker's and prison door's flags, and a script
// that presses the seat button, grabs and drags the lever.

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
        scene.registerClasses = [] { RegisterVantrelWorld(20, 10, 10); };
        scene.className = "w3_z05_n070";
        ai_bench::ContextTable global = VantrelFuzzGlobal();
        global.Add("state.vantrel.bavette", "variable", {{"type", "bool"}})
            .Add("state.vantrel.breaker_ok", "variable", {{"type", "bool"}, {"value", "1"}})
            .Add("state.vantrel.prison_open", "variable", {{"type", "bool"}});
        scene.variables = FuzzVariables(global);
        scene.node = StationNode(false);
        scene.geometries = {"seat", "rail_hs", "to_050"};
        scene.rails = {"rail"};
        return scene;
    }());
    bench.Play(ai_bench::SplitFuzzInput(data, size));
    return 0;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    return ai_bench::UseLogicFuzzerOptions(argc, argv);
}
