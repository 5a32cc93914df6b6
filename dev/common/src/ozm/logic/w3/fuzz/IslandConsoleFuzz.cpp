// The island console over arbitrary bytes: its init file, the puzzle's
// state read back and a script of clicks, drags, keys and frames.

#include "ConsoleFuzz.h"

#include <ozm_ai_testbench/FuzzHarness.h>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static ai_bench::FuzzBench bench(ai_bench::rockship::ConsoleFuzzScene("w3_z04_n130", ai_bench::rockship::IslandResources()));
    static const bool prepared = (ai_bench::rockship::PreparePuzzle(bench), true);
    (void)prepared;
    bench.Play(ai_bench::SplitFuzzInput(data, size));
    return 0;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    return ai_bench::UseLogicFuzzerOptions(argc, argv);
}
