// Node 073's ambient sounds over arbitrary bytes: its init file, the
// puzzle-over flag and a script of frames and keys.

#include "../tests/Zone4Scene.h"

#include <ozm_ai_testbench/FuzzHarness.h>

#include <ozm_ai_w2/Init.h>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static ai_bench::FuzzBench bench([] {
        ai_bench::FuzzScene scene;
        scene.registerClasses = &ai::InitAi_w2;
        scene.className = "w2_z03_n073";
        scene.variables = {{"state.comm1_puzzle.puzzle_over", "bool", "false"}};
        scene.node = ai_bench::ContextTable(ai_bench::zone4::kAmbient);
        return scene;
    }());
    bench.Play(ai_bench::SplitFuzzInput(data, size));
    return 0;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    return ai_bench::UseLogicFuzzerOptions(argc, argv);
}
