// The elevator cabin over arbitrary bytes: its init file (exits, marker
// frames, shakes, names), the stop variables and the node left, and a
// script of frames, clicks on and drags of both levers.

#include <ozm_ai_testbench/CabinBench.h>
#include <ozm_ai_testbench/FuzzHarness.h>

#include <ozm_ai_w5/Init.h>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static ai_bench::FuzzBench bench([] {
        ai_bench::FuzzScene scene;
        scene.registerClasses = &ai::InitAi_w5;
        scene.className = "w5_z01_n290";
        scene.variables = {{"state.welkmoor_general.elevator_at_n040", "bool", "true"},
                           {"state.welkmoor_general.elevator_at_n190", "bool", "false"},
                           {"state.game.last_node", "string", "w5_z01_n190"}};
        ai_bench::CabinLayout layout;
        layout.cabin = "w5_z01_n290";
        layout.exits.resize(2);
        layout.rideFrames = 12;
        scene.node = ai_bench::CabinRows(layout);
        scene.geometries = {"hot0", "hot1"};
        scene.rails = {"rail0", "rail1"};
        return scene;
    }());
    bench.Play(ai_bench::SplitFuzzInput(data, size));
    return 0;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    return ai_bench::UseLogicFuzzerOptions(argc, argv);
}
