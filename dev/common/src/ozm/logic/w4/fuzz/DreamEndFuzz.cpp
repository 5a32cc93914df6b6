// The dream end over arbitrary bytes: its init file (nodes and videos of
// any value) and the final puzzle's state, any number, which picks the
// video and the next node; frames let the video run to its end.

#include <ozm_ai_testbench/FuzzHarness.h>

#include <ozm_ai_w4/Init.h>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static ai_bench::FuzzBench bench([] {
        ai_bench::FuzzScene scene;
        scene.registerClasses = &ai::InitAi_w4;
        scene.className = "w4_z06_n260";
        scene.variables = {{"state.final_puzzle.final_puzzle_state", "u32", "0"}};
        scene.node = ai_bench::ContextTable("w4_z06_n260");
        scene.node.Add("screen", "panel", {{"states", "end0:3 end1:3 end2:3"}});
        return scene;
    }());
    bench.Play(ai_bench::SplitFuzzInput(data, size));
    return 0;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    return ai_bench::UseLogicFuzzerOptions(argc, argv);
}
