// The bathysphere's control levers over arbitrary bytes: the init file, the
// chamber's state (any water level) and a script of clicks and drags of both
// levers to any position, so that arrivals, view videos and the water rules
// meet in any order.

#include "BathysphereFuzz.h"

#include <ozm_ai_testbench/FuzzHarness.h>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static ai_bench::FuzzBench bench(ai_bench::bathysphere_fuzz::Scene(
        ai_bench::bathysphere::kLevers, ai_bench::bathysphere::LeverNode(false), {"bathy_grip", "porte_grip"},
        {"bathy_rail", "porte_rail"}));
    bench.Play(ai_bench::SplitFuzzInput(data, size));
    return 0;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    return ai_bench::UseLogicFuzzerOptions(argc, argv);
}
