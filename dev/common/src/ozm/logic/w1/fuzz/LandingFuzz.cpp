// The upper elevator landing (and through it the lever base) over arbitrary
// bytes: its init file, the elevator, door and open-time variables it reads
// back, and a script of frames, clicks on the lever and the cabin hotspot
// and drags of the lever's rail.

#include "LeverScene.h"

#include <ozm_ai_testbench/FuzzHarness.h>

#include <ozm_ai_w1/Init.h>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static ai_bench::FuzzBench bench([] {
        ai_bench::FuzzScene scene = w1_fuzz::LeverScene("w1_z01_n040", "w1_z01_n040");
        scene.registerClasses = &ai::InitAi_w1;
        scene.variables = {{"state.welkmoor_general.elevator_at_n040", "bool", "false"},
                           {"state.welkmoor_general.elevator_at_n190", "bool", "false"},
                           {"state.game.last_node", "string", "w1_z01_n290"},
                           {"state.welkmoor_general.z01_n040_door_open", "bool", "false"},
                           {"state.welkmoor_general.z01_n040_timer", "u32", "0"}};
        scene.node.Add("to_cabin", "geometry")
            .Add("kf_open", "variable", {{"value", "10"}})
            .Add("kf_closed", "variable", {{"value", "20"}})
            .Add("door0", "panel", {{"states", "arrive:8 d:30"}})
            .Add("door1", "panel", {{"states", "arrive:8 d:30"}})
            .Add("coming", "panel", {{"states", "c:8"}});
        scene.geometries.push_back("to_cabin");
        return scene;
    }());
    bench.Play(ai_bench::SplitFuzzInput(data, size));
    return 0;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    return ai_bench::UseLogicFuzzerOptions(argc, argv);
}
