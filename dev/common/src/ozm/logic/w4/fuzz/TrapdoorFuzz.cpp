// The trapdoor handle over arbitrary bytes: its init file, the pulled
// lever, and a script of frames, clicks on the grip and drags of the rail
// to any position, so that the handle glides and the transition starts,
// also again while one runs.

#include <ozm_ai_testbench/FuzzHarness.h>

#include <ozm_ai_w4/Init.h>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static ai_bench::FuzzBench bench([] {
        ai_bench::FuzzScene scene;
        scene.registerClasses = &ai::InitAi_w4;
        scene.className = "w4_z06_n160";
        scene.variables = {{"state.final_puzzle.pulled", "s8", "1"},
                           {"state.game.can_transit", "bool", "true"}};
        scene.node = ai_bench::ContextTable("w4_z06_n160");
        scene.node.Add("trappe", "panel", {{"states", "open:4"}})
            .Add("handle", "panel", {{"states", "throw:8"}})
            .Add("rail", "rail")
            .Add("grip", "geometry");
        scene.geometries = {"grip"};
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
