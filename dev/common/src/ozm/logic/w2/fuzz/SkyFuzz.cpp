// The flying scavengers over arbitrary bytes: their init file, the three
// scavengers' states at any byte, and a script of frames; the pitching deck
// beside them takes the swell's values.

#include "../tests/Zone1Scene.h"

#include <ozm_ai_testbench/FuzzHarness.h>

#include <ozm_ai_w2/Init.h>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace ai_bench::zone1;
    static ai_bench::FuzzBench bench([] {
        ai_bench::FuzzScene scene;
        scene.registerClasses = &ai::InitAi_w2;
        scene.className = "w2_z01_flyscav";
        scene.variables = {{"state.dremmon_general.flyscav1_w2_z01", "u8", "0"},
                           {"state.dremmon_general.flyscav2_w2_z01", "u8", "0"},
                           {"state.dremmon_general.flyscav3_w2_z01", "u8", "0"}};
        scene.node = ai_bench::ContextTable(kSkyNode);
        AddSkyResources(scene.node);
        scene.node.Add("swell", "interpolator", {{"duration", "100"}, {"start", "-1"}, {"end", "1"}, {"loop", "1"}})
            .Add("pitch", "ai",
                 {{"class", "w2_z01_tangage"}, {"init", ai_bench::InitFile(PitchKeys(In(kSkyNode, "swell"))).Text()}});
        return scene;
    }());
    bench.Play(ai_bench::SplitFuzzInput(data, size));
    return 0;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    return ai_bench::UseLogicFuzzerOptions(argc, argv);
}
