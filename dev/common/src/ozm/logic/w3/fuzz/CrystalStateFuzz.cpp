// The node beside zone 2's tutorial device over arbitrary bytes: its init
// file, the charge and lever position it reads back, and frames of any
// length running the charge down.

#include "../tests/Zone2DeviceScene.h"

#include <ozm_ai_testbench/FuzzHarness.h>

#include <ozm_ai_w3/Init.h>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace ai_bench::zone2;
    static ai_bench::FuzzBench bench([] {
        ai_bench::FuzzScene scene;
        scene.registerClasses = [] { ai::InitAi_w3(); };
        scene.className = "w3_z02_tutor_state";
        scene.variables = {{"state.w3_tutorial_device.n104_lever_pos", "s8", "0"},
                           {"state.w3_tutorial_device.n104_crystal_power", "f32", "0"}};
        scene.node = BesideNode(false);
        scene.geometries = {"elmo"};
        return scene;
    }());
    bench.Play(ai_bench::SplitFuzzInput(data, size));
    return 0;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    return ai_bench::UseLogicFuzzerOptions(argc, argv);
}
