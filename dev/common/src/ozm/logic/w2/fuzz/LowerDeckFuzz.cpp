// Node 100's crate, lever, latch and elevator over arbitrary bytes: its
// init file, the puzzle's variables at any signed value, and a script of
// frames, clicks and drags of its rails.

#include "ShipwreckFuzzBench.h"

#include <ozm_ai_testbench/FuzzHarness.h>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace ai_bench::shipwreck;
    static ShipwreckFuzzBench bench(kNode100,
                                    [] {
                                        ai_bench::ContextTable node(kNode100);
                                        AddNode100Resources(node);
                                        return node;
                                    }(),
                                    {"lock_hs", "lever_hs", "crate_hs0", "crate_hs1", "h_to_w2_z01_n050"},
                                    {"lever_rail", "crate_rail0", "crate_rail1"});
    bench.Play(ai_bench::SplitFuzzInput(data, size));
    return 0;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    return ai_bench::UseLogicFuzzerOptions(argc, argv);
}
