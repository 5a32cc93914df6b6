// Node 080's counterweight box over arbitrary bytes: its init file, the
// puzzle's variables at any signed value, and a script of frames, clicks on
// the ball hotspots and drags of their rails.

#include "ShipwreckFuzzBench.h"

#include <ozm_ai_testbench/FuzzHarness.h>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace ai_bench::shipwreck;
    static ShipwreckFuzzBench bench(kNode080,
                                    [] {
                                        ai_bench::ContextTable node(kNode080);
                                        AddNode080Resources(node);
                                        return node;
                                    }(),
                                    {"in_hs0", "in_hs1", "in_hs2", "in_hs3", "out_hs"},
                                    {"in_rail0", "in_rail1", "in_rail2", "in_rail3", "out_rail"});
    bench.Play(ai_bench::SplitFuzzInput(data, size));
    return 0;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    return ai_bench::UseLogicFuzzerOptions(argc, argv);
}
