// Over arbitrary bytes, the watched scavengers of node 120: its init file,
// and a script of frames (the shake and away timers), and keys that move
// the panels in and out of view.

#include "CreatureScenes.h"

#include <ozm_ai_testbench/FuzzHarness.h>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return ai_bench::w2fuzz::PlayInput(ai_bench::w2fuzz::CreatureBench(1), data, size);
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    return ai_bench::UseLogicFuzzerOptions(argc, argv);
}
