// Over arbitrary bytes, the three scavengers of node 190: its init file,
// and a script of frames whose timers and videos take their turns.

#include "CreatureScenes.h"

#include <ozm_ai_testbench/FuzzHarness.h>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return ai_bench::w2fuzz::PlayInput(ai_bench::w2fuzz::CreatureBench(3), data, size);
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    return ai_bench::UseLogicFuzzerOptions(argc, argv);
}
