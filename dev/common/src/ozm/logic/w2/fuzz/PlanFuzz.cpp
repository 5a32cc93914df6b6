// Node 070's plan and wheels over arbitrary bytes: their init file (frame
// rate included), the unrolled flag, the wheel positions and the plan's key
// frame read back from state variables, and a script of frames, clicks on
// the plan and its hotspot and drags of its rail.

#include "../tests/Zone3Scene.h"

#include <ozm_ai_testbench/FuzzHarness.h>

#include <ozm_ai_w2/Init.h>

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static ai_bench::FuzzBench bench([] {
        ai_bench::FuzzScene scene;
        scene.registerClasses = &ai::InitAi_w2;
        scene.className = "w2_z03_n070";
        scene.variables = {{"state.comm1_puzzle.plan_unrolled", "bool", "false"},
                           {"state.fuzz.plan_kf", "u32", "29"}};
        for (const char* name : ai_bench::zone3::kWheelNames)
            scene.variables.push_back({std::string("state.comm1_puzzle.") + name, "f32", "0.5"});
        scene.node = ai_bench::ContextTable(ai_bench::zone3::kPlan);
        ai_bench::zone3::AddPlanResources(scene.node);
        scene.geometries = {"plan_hs", "plan", "h_to_w2_z03_n100"};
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
