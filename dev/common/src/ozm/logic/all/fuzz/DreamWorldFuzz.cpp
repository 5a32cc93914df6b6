// The dream-world node over arbitrary bytes: its init file (handles, ticks,
// voice lines), the shared variables and a script of frames and keys that
// the driver turns into look-at ends, voice-line ends, amulet presses,
// traveller clicks and the puzzle's path ends and hovers.

#include "DreamDriver.h"

#include <ozm_ai_testbench/FuzzHarness.h>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static ai_bench::FuzzBench bench(ai_all_fuzz::DreamScene(
        "w4_dreamworld", ai_bench::InitFile(ai_bench::dream_scene::PuzzleKeys()).Text()));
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
