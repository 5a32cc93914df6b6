// The energy tutorial device over arbitrary bytes: its init file, the
// charges and delays it reads back, and a script that turns the crank,
// lifts the pedestal and clicks the stone and the statuette.

#include "../tests/TutorialDeviceScene.h"

#include <ozm_ai_testbench/FuzzHarness.h>

#include <ozm_ai_w3/Init.h>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace ai_bench::tutorial;
    static ai_bench::FuzzBench bench([] {
        ai_bench::FuzzScene scene;
        scene.registerClasses = [] { ai::InitAi_w3(); };
        scene.className = "w3_tutorial_device";
        scene.variables = {{State("delay1"), "u32", "0"},
                           {State("delay2"), "u32", "0"},
                           {State("stone"), "bool", "0"},
                           {State("statuette"), "u32", "0"},
                           {State("last"), "u32", "0"}};
        scene.node = DeviceNode(false);
        scene.geometries = {"manivelle_h_rail", "socle_h_rail", "pierre_h", "statuette_h"};
        scene.rails = {"manivelle_rail", "socle_rail"};
        return scene;
    }());
    bench.Play(ai_bench::SplitFuzzInput(data, size));
    return 0;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    return ai_bench::UseLogicFuzzerOptions(argc, argv);
}
