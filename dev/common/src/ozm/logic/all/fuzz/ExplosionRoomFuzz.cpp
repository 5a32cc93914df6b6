// The explosion room over arbitrary bytes: its init file, the saved state,
// completion and slider position it reads back, and a script of frames and
// clicks on its exits, with the sound device of its node.

#include "FuzzDisplays.h"

#include <ozm_ai_testbench/FuzzHarness.h>

#include <ozm_ai_all/Init.h>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The lambda runs on the first call only, as the initializer of a function-local static, so
    // the scene is described once and later inputs reuse the same bench.
    static ai_bench::FuzzBench bench([] {
        ai_bench::FuzzScene scene;
        scene.registerClasses = &ai::InitAi_all;
        scene.className = "w5_z02_n030";
        // Each entry gives a name, a type and a value as text. The last two are the variables
        // DeviceInit names with a leading "global."; if they were renamed here, the device's init
        // file would name variables this scene doesn't describe.
        scene.variables = {{"state.sound_puzzle.status", "u32", "0"},
                           {"state.sound_puzzle.completed", "bool", "false"},
                           {"state.sound_puzzle.slider", "f32", "0.5"},
                           {"state.game.last_node", "string", "w5_z02_n020"},
                           {"state.game.can_open_to_subnode", "bool", "false"},
                           {"state.sound_puzzle.enable", "bool", "true"},
                           {"state.sound_device.power_removed", "bool", "false"},
                           {"state.sound_device.flat_lines", "bool", "false"}};
        scene.node = ai_bench::ContextTable("w5_z02_n030");
        scene.node.Add("p1", "panel", {{"states", "intro:12"}})
            .Add("p2", "panel", {{"states", "prompt:12 blast:12 solved:12"}})
            .Add("p3", "panel", {{"states", "last:12"}})
            .Add("p4", "panel", {{"states", "drawer:12"}})
            .Add("b0", "panel", {{"states", "s:1"}})
            .Add("b1", "panel", {{"states", "s:1"}})
            .Add("slider", "panel", {{"states", "pos:11"}})
            .Add("rail", "rail")
            .Add("h0", "geometry")
            .Add("h1", "geometry")
            .Add("h2", "geometry")
            .Add("h3", "geometry")
            .Add("boom", "block")
            .Add("device", "ai", {{"class", "SoundDevice"}, {"init", ai_all_fuzz::DeviceInit()}});
        scene.geometries = {"h0", "h1", "h2"};
        scene.rails = {"rail"};
        return scene;
    }());
    // Called for each input, but the two materials are placed once, through a static inside the
    // function. It stands before Play so that the displays are in the global context when the
    // script starts.
    ai_all_fuzz::PlaceDisplays();
    bench.Play(ai_bench::SplitFuzzInput(data, size));
    return 0;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    return ai_bench::UseLogicFuzzerOptions(argc, argv);
}
