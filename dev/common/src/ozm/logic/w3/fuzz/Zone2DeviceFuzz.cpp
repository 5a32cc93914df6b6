// Zone 2's tutorial device over arbitrary bytes: its init file, the crystal
// charge and lever position it reads back, and a script that turns the
// crank, squeezes and drags the lever, touches the crystal and lets frames
// run the simulation.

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
        scene.className = "w3_z02_n104";
        scene.variables = {{"state.w3_tutorial_device.n104_lever_pos", "s8", "0"},
                           {"state.w3_tutorial_device.n104_crystal_power", "f32", "0"}};
        scene.node = DeviceNode();
        scene.geometries = {"wheelRailHotspot", "leverRailHotspot", "crystal"};
        scene.rails = {"wheelRail", "leverRail"};
        return scene;
    }());
    bench.Play(ai_bench::SplitFuzzInput(data, size));
    return 0;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    return ai_bench::UseLogicFuzzerOptions(argc, argv);
}
