// The winch station over arbitrary bytes: its init file, the two freed
// flags, and a script of rock and lever clicks, lever drags and frames.

#include "../tests/WinchScene.h"

#include <ozm_ai_testbench/FuzzHarness.h>

#include <ozm_ai_w3/Init.h>

#include <cstddef>
#include <cstdint>

// libFuzzer calls this once per input in the same process, so state left in the statics carries
// over from one input to the next.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Being static, the bench and its scene are built on the first input and shared by the later
    // ones.
    static ai_bench::FuzzBench bench([] {
        ai_bench::FuzzScene scene;
        scene.registerClasses = &ai::InitAi_w3;
        scene.className = "w3_z04_n170";
        scene.variables = {{"state.corvath_general.z04_n170_blockingrock_free", "bool", "false"},
                           {"state.corvath_general.z04_n110_blockingrock_up", "bool", "false"}};
        // A states entry is a name and a frame count: winch1 alone has a 10-frame jammed state
        // besides the 20-frame turn.
        scene.node = ai_bench::ContextTable("w3_z04_n170")
                         .Add("winch1", "panel", {{"states", "jammed:10 turn:20"}})
                         .Add("winch2", "panel", {{"states", "turn:20"}})
                         .Add("winch3", "panel", {{"states", "turn:20"}})
                         .Add("rock", "panel", {{"states", "loose:10"}})
                         .Add("lever", "panel", {{"states", "pull:21"}})
                         .Add("raised", "variable", {{"value", "12"}})
                         .Add("lever_rail", "rail")
                         .Add("lever_hotspot", "geometry", {{"distance", "40"}});
        // These names must match rows of the node above; rock is a panel there, listed here so
        // that clicks reach it too.
        scene.geometries = {"rock", "lever_hotspot"};
        scene.rails = {"lever_rail"};
        return scene;
    }());
    bench.Play(ai_bench::SplitFuzzInput(data, size));
    return 0;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    return ai_bench::UseLogicFuzzerOptions(argc, argv);
}
