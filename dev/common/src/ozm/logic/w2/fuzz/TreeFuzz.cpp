// Over arbitrary bytes, the tree of node 130: its init file, the eating and
// fruit flags, and a script of frames, clicks of the tree and drags of its
// rail.

#include "CreatureScenes.h"

#include <ozm_ai_testbench/FuzzHarness.h>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return ai_bench::w2fuzz::PlayInput(ai_bench::w2fuzz::CreatureBench(2), data, size);
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    return ai_bench::UseLogicFuzzerOptions(argc, argv);
}
