// The prison cell over arbitrary bytes: its init file, the puzzle's, door's
// and breaker's flags, and a script that clicks the doors and the lever and
// drags the door lever and the breaker.

#include "VantrelFuzz.h"

#include <ozm_ai_testbench/FuzzHarness.h>

#include "../tests/PrisonScene.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace ai_bench::vantrel;
    static ai_bench::FuzzBench bench([] {
        ai_bench::FuzzScene scene;
        scene.registerClasses = [] { RegisterVantrelWorld(4, 4, 4); };
        scene.className = "w3_z05_n050";
        ai_bench::ContextTable global = VantrelFuzzGlobal();
        global.Add("state.vantrel.prison_open", "variable", {{"type", "bool"}})
            .Add("state.vantrel.breaker_ok", "variable", {{"type", "bool"}});
        scene.variables = FuzzVariables(global);
        scene.node = CellNode(false);
        scene.geometries = {"lever_hs", "door0", "door1", "breaker_hs", "to_030"};
        scene.rails = {"lever_rail", "breaker_rail"};
        return scene;
    }());
    bench.Play(ai_bench::SplitFuzzInput(data, size));
    return 0;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    return ai_bench::UseLogicFuzzerOptions(argc, argv);
}
