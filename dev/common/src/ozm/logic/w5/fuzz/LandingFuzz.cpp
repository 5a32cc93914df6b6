// The zone-1 landing over arbitrary bytes: its init file (door length,
// names), the power, the node left and the saved door time, and a script of
// frames, clicks on the lever and the door hotspot, and drags of the lever.

#include <ozm_ai_testbench/FuzzHarness.h>

#include <ozm_ai_w5/Init.h>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static ai_bench::FuzzBench bench([] {
        ai_bench::FuzzScene scene;
        scene.registerClasses = &ai::InitAi_w5;
        scene.className = "w5_z01_n040";
        scene.variables = {{"state.welkmoor_general.power_row5", "bool", "true"},
                           {"state.game.last_node", "string", "w5_z01_n290"},
                           {"state.welkmoor_general.door_timer", "u32", "0"},
                           {"state.welkmoor_general.door_open", "bool", "false"}};
        scene.node = ai_bench::ContextTable("w5_z01_n040");
        scene.node.Add("door0", "panel", {{"states", "open:8 close:8"}})
            .Add("door1", "panel", {{"states", "open:8 close:8"}})
            .Add("lever", "panel", {{"states", "pull:11"}})
            .Add("rail", "rail")
            .Add("grab", "geometry")
            .Add("to_cabin", "geometry", {{"distance", "80"}})
            .Add("glow", "geometry", {{"distance", "300"}});
        scene.geometries = {"grab", "to_cabin"};
        scene.rails = {"rail"};
        return scene;
    }());
    bench.Play(ai_bench::SplitFuzzInput(data, size));
    return 0;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    return ai_bench::UseLogicFuzzerOptions(argc, argv);
}
