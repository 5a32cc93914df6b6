// Node 040's crate and balls over arbitrary bytes: its init file, the
// puzzle's variables at any signed value, and a script of frames, clicks on
// the ball and crate hotspots and drags of their rails.

#include "ShipwreckFuzzBench.h"

#include <ozm_ai_testbench/FuzzHarness.h>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace ai_bench::shipwreck;
    static ShipwreckFuzzBench bench(kNode040,
                                    [] {
                                        ai_bench::ContextTable node(kNode040);
                                        AddNode040Resources(node);
                                        return node;
                                    }(),
                                    {"in_hs0", "in_hs1", "in_hs2", "in_hs3", "out_hs", "crate_hs0", "crate_hs1"},
                                    {"in_rail0", "in_rail1", "in_rail2", "in_rail3", "out_rail", "crate_rail0",
                                     "crate_rail1"});
    bench.Play(ai_bench::SplitFuzzInput(data, size));
    return 0;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    return ai_bench::UseLogicFuzzerOptions(argc, argv);
}
