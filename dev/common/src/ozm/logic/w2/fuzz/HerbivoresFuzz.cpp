// Over arbitrary bytes, the herbivores of node 100: its init file, the
// first-visit flag, and a script of frames and clicks of the way on.

#include "CreatureScenes.h"

#include <ozm_ai_testbench/FuzzHarness.h>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return ai_bench::w2fuzz::PlayInput(ai_bench::w2fuzz::CreatureBench(0), data, size);
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    return ai_bench::UseLogicFuzzerOptions(argc, argv);
}
