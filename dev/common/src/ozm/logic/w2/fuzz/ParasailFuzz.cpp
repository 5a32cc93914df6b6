// Node 190's parasail over arbitrary bytes: its init file, the ride
// variable and whether transitions are allowed, and a script of frames and
// clicks on the two hotspots. The layer the node switches lives in the
// global context, placed once for the whole run.

#include "../tests/Zone2Scene.h"

#include "world/LayerRecord.h"

#include <ozm_ai_testbench/FuzzHarness.h>

#include <ozm_ai_w2/Init.h>

#include <test_support/DebuggerCapture.h>

#include <cstddef>
#include <cstdint>

namespace {

class ParasailBench : public ai_bench::FuzzBench {
public:
    ParasailBench() : FuzzBench(Scene())
    {
        // The layer has no pictures, which its loading reports.
        oxa::test::DebuggerCapture capture;
        ai_test::LayerRecord record;
        record.states = {"state_default", "state_before", "state_after"};
        Place(*Manager()->GetGlobalContext(), "parasail_layer", ai_test::MakeLayer(record));
    }

private:
    static ai_bench::FuzzScene Scene()
    {
        ai_bench::FuzzScene scene;
        scene.registerClasses = &ai::InitAi_w2;
        scene.className = "w2_z02_n190";
        scene.variables = {{"state.dremmon_general.parasail_done", "bool", "false"},
                           {"state.game.can_transit", "bool", "true"}};
        scene.node = ai_bench::ContextTable(ai_bench::zone2::kParasail);
        ai_bench::zone2::AddParasailResources(scene.node);
        scene.geometries = {"h_to_w2_z02_n230", "h_to_w2_z12_n010"};
        return scene;
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static ParasailBench bench;
    bench.Play(ai_bench::SplitFuzzInput(data, size));
    return 0;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    return ai_bench::UseLogicFuzzerOptions(argc, argv);
}
