// Zone 2's chest over arbitrary bytes: its init file (a key frame of any
// value, any back target), the node the player came from, and drags of the
// door let go anywhere, with clicks and frames.

#include "IrrigationFuzz.h"

#include <ozm_ai_testbench/FuzzHarness.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    namespace nodes = ai_bench::irrigation_nodes::chest;
    static ai_bench::FuzzBench bench(ai_bench::irrigation_fuzz::Scene(
        "w4_z02_n241", nodes::Resources(), {"door", "way_on"}, {"rail"},
        {{"state.game.last_node", "string", "w4_z02_n181"}}));
    bench.Play(ai_bench::SplitFuzzInput(data, size));
    return 0;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    return ai_bench::UseLogicFuzzerOptions(argc, argv);
}
