// The elevator cabin over arbitrary bytes: its init file (exits, marker
// frames, shakes, names), the stop variables and the node left, and a
// script of frames, clicks on and drags of both levers.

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
        scene.node = ai_bench::ContextTable("w5_z01_n290");
        scene.node.Add("lever0", "panel", {{"states", "pull:11"}})
            .Add("lever1", "panel", {{"states", "pull:11"}})
            .Add("rail0", "rail")
            .Add("rail1", "rail")
            .Add("hot0", "geometry")
            .Add("hot1", "geometry", {{"distance", "60"}});
        for (const char* glow : {"glow0", "glow1", "glow2"})
            scene.node.Add(glow, "geometry", {{"distance", "300"}});
        for (const char* ride : {"ride0", "ride1", "ride2", "ride3"})
            scene.node.Add(ride, "panel", {{"states", "up:12 down:12"}});
        for (const char* exit : {"exit0", "exit1"})
            scene.node.Add(exit, "panel", {{"states", "go:4"}});
        scene.geometries = {"hot0", "hot1"};
        scene.rails = {"rail0", "rail1"};
        return scene;
    }());
    bench.Play(ai_bench::SplitFuzzInput(data, size));
    return 0;
}
