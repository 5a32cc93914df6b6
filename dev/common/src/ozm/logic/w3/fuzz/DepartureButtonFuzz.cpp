// The zone-6 elevator's departure button over arbitrary bytes: its init
// file, the puzzle's flags, and a script that clicks the button and drags
// its rail, so that rides start and the node is left mid-ride.

#include "VantrelFuzz.h"

#include <ozm_ai_testbench/FuzzHarness.h>

#include "../tests/ZoneSixScene.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace ai_bench::vantrel;
    static ai_bench::FuzzBench bench([] {
        ai_bench::FuzzScene scene;
        scene.registerClasses = [] { RegisterVantrelWorld(0, 0, 0); };
        scene.className = "w3_z06_n070";
        scene.variables = FuzzVariables(VantrelFuzzGlobal());
        scene.node = StationNode(kButton, "w3_z06_n070", ButtonKeys(), false);
        scene.geometries = {"bouton_h", "sel_panel"};
        scene.rails = {"bouton_r"};
        return scene;
    }());
    bench.Play(ai_bench::SplitFuzzInput(data, size));
    return 0;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    return ai_bench::UseLogicFuzzerOptions(argc, argv);
}
