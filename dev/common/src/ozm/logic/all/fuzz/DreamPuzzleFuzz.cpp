// The memories puzzle over arbitrary bytes: its init file (neighbour tables,
// positions, counts, ticks), the shared variables and a script of frames and
// keys that the driver turns into hovers, look-at ends, second-button
// presses, path ends and the node's calls.

#include "DreamDriver.h"

#include <ozm_ai_testbench/FuzzHarness.h>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static ai_bench::FuzzBench bench(ai_all_fuzz::DreamScene("w4_dreamworld_puzzle", ""));
    static const bool voices = [] {
        ai_all_fuzz::DescribeVoices(bench);
        return true;
    }();
    (void)voices;
    bench.Play(ai_bench::SplitFuzzInput(data, size));
    return 0;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    return ai_bench::UseLogicFuzzerOptions(argc, argv);
}
