// The glow board over arbitrary bytes: its init file, the powers and flags
// it reads (levels far beyond its rows included) and a script of frames.

#include "../tests/BoardScene.h"
#include "ConsoleFuzz.h"

#include <ozm_ai_testbench/FuzzHarness.h>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static ai_bench::FuzzBench bench([] {
        ai_bench::FuzzScene scene =
            ai_bench::rockship::ConsoleFuzzScene("w3_z02_n202", ai_bench::rockship::BoardResources());
        scene.geometries = {"fuse"};
        scene.rails = {};
        return scene;
    }());
    static const bool prepared = (ai_bench::rockship::PreparePuzzle(bench), true);
    (void)prepared;
    bench.Play(ai_bench::SplitFuzzInput(data, size));
    return 0;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    return ai_bench::UseLogicFuzzerOptions(argc, argv);
}
