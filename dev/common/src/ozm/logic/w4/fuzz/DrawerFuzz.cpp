// The node before the colour-ball board over arbitrary bytes: its init
// file, the solved and dream-world flags, and a script of frames and clicks
// on its hotspots, so that the reward's timer fires. No actor runs under the
// harness: a drawer naming none fails the reward as the SDK reports it, and
// the rest of the input still plays.

#include <ozm_ai_testbench/FuzzHarness.h>

#include <ozm_ai_w4/Init.h>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static ai_bench::FuzzBench bench([] {
        ai_bench::FuzzScene scene;
        scene.registerClasses = &ai::InitAi_w4;
        scene.className = "w4_z06_n060";
        scene.variables = {{"state.corvathkey_puzzle.is_puzzle_solved", "bool", "false"},
                           {"state.game.dreamworld", "bool", "false"}};
        scene.node = ai_bench::ContextTable("w4_z06_n060");
        scene.node.Add("h_to_w4_z06_n130", "geometry")
            .Add("to_board", "geometry")
            .Add("to_board_dream", "geometry")
            .Add("snd_setvar_tiroir_true", "block");
        scene.geometries = {"h_to_w4_z06_n130", "to_board", "to_board_dream"};
        return scene;
    }());
    bench.Play(ai_bench::SplitFuzzInput(data, size));
    return 0;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    return ai_bench::UseLogicFuzzerOptions(argc, argv);
}
