// Over arbitrary bytes, the watched scavengers of node 120: its init file,
// and a script of frames (the shake and away timers), and keys that move
// the panels in and out of view.

#include "CreatureScenes.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ai_bench::w2fuzz::CreatureBench(1).Play(ai_bench::SplitFuzzInput(data, size));
    return 0;
}
