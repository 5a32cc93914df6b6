// Zone 6's key-ball panel over arbitrary bytes: its init file, the stored
// solution, the visited flag and the player's recorded combinations (any
// count), which the draw must avoid.

#include "../tests/KeyBallScene.h"

#include <ozm_ai_testbench/FuzzHarness.h>

#include <ozm_ai_w3/Init.h>

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace ai_bench::keyball;
    static ai_bench::FuzzBench bench([] {
        ai_bench::FuzzScene scene;
        scene.registerClasses = [] { ai::InitAi_w3(); };
        scene.className = "w3_z06_n091";
        scene.variables = {{"state.corvathkey_puzzle.visited", "bool", "0"},
                           {"state.corvathkey_puzzle.count", "u8", "0"}};
        for (uint32_t b = 0; b < 6; ++b)
            scene.variables.push_back({"state.corvathkey_puzzle.good" + std::to_string(b), "u8", "0"});
        for (uint32_t s = 0; s < 10; ++s)
            for (uint32_t b = 0; b < 6; ++b)
                scene.variables.push_back(
                    {"state.corvathkey_puzzle.sol" + std::to_string(s) + "_" + std::to_string(b), "u8", "0"});
        scene.node = KeyBallNode(false);
        return scene;
    }());
    bench.Play(ai_bench::SplitFuzzInput(data, size));
    return 0;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    return ai_bench::UseLogicFuzzerOptions(argc, argv);
}
