// Node 230's plan over arbitrary bytes: its init file (frame rate included)
// and a script of frames, clicks on the plan and its hotspot and drags of
// its rail.

#include "../tests/Zone2RockScene.h"

#include <ozm_ai_testbench/FuzzHarness.h>

#include <ozm_ai_w2/Init.h>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static ai_bench::FuzzBench bench([] {
        ai_bench::FuzzScene scene;
        scene.registerClasses = &ai::InitAi_w2;
        scene.className = "w2_z02_n230";
        scene.node = ai_bench::ContextTable(ai_bench::zone2::kPlan230);
        ai_bench::zone2::AddPlanResources(scene.node);
        scene.geometries = {"plan_hs", "plan"};
        scene.rails = {"plan_rail"};
        return scene;
    }());
    bench.Play(ai_bench::SplitFuzzInput(data, size));
    return 0;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    return ai_bench::UseLogicFuzzerOptions(argc, argv);
}
