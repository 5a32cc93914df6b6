// The zone-2 landing over arbitrary bytes: its init file (door length and
// key frame, names), the node left and the saved door time, and a script
// of frames, clicks and drags of the lever.

#include <ozm_ai_testbench/FuzzHarness.h>

#include <ozm_ai_w5/Init.h>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static ai_bench::FuzzBench bench([] {
        ai_bench::FuzzScene scene;
        scene.registerClasses = &ai::InitAi_w5;
        scene.className = "w5_z02_n130";
        scene.variables = {{"state.game.last_node", "string", "w5_z02_n131"},
                           {"state.welkmoor_general.door_timer", "u32", "3000"},
                           {"state.welkmoor_general.door_open", "bool", "false"}};
        scene.node = ai_bench::ContextTable("w5_z02_n130");
        scene.node.Add("door0", "panel", {{"states", "move:12"}})
            .Add("kf", "variable", {{"value", "6"}})
            .Add("lever", "panel", {{"states", "pull:11"}})
            .Add("rail", "rail")
            .Add("grab", "geometry")
            .Add("to_cabin", "geometry", {{"distance", "80"}});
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
