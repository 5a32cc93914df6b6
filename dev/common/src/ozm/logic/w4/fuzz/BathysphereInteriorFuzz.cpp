// Inside the bathysphere over arbitrary bytes: the init file, the chamber's
// state (any water level, the porthole chosen from it) and a script of
// clicks and drags of the door and the lever.

#include "BathysphereFuzz.h"

#include <ozm_ai_testbench/FuzzHarness.h>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static ai_bench::FuzzBench bench(ai_bench::bathysphere_fuzz::Scene(
        ai_bench::bathysphere::kInterior, ai_bench::bathysphere::InteriorNode(false), {"door_grip", "lever_grip"},
        {"door_rail", "lever_rail"}));
    bench.Play(ai_bench::SplitFuzzInput(data, size));
    return 0;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    return ai_bench::UseLogicFuzzerOptions(argc, argv);
}
