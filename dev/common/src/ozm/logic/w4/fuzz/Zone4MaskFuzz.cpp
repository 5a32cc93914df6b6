// Node 230 before the mask over arbitrary bytes: its init file (whose first
// members name the story's variables), the puzzles' flags, and a script of
// frames while the full-screen video or the wait for the mask runs.

#include <ozm_ai_testbench/FuzzHarness.h>

#include <ozm_ai_w4/Init.h>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static ai_bench::FuzzBench bench([] {
        ai_bench::FuzzScene scene;
        scene.registerClasses = &ai::InitAi_w4;
        scene.className = "w4_z04_n230";
        scene.variables = {{"state.3guides_puzzle.3guidesPuzzle_won", "bool", "true"},
                           {"state.dream_world_puzzle.isDreamworldPuzzleFinish", "bool", "false"},
                           {"state.dream_world_puzzle.isLiveActionFinishStartDream", "bool", "false"},
                           {"state.dream_world_puzzle.isEnteringTheDreamWorld", "bool", "false"}};
        scene.node = ai_bench::ContextTable("w4_z04_n230");
        scene.node.Add("screen", "panel", {{"states", "dream:6"}}).Add("cmd_dream_mask_effect", "block");
        return scene;
    }());
    bench.Play(ai_bench::SplitFuzzInput(data, size));
    return 0;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    return ai_bench::UseLogicFuzzerOptions(argc, argv);
}
