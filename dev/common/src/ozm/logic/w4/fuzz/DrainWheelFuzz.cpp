// The bathysphere's drain wheel over arbitrary bytes: the init file, the
// chamber's state and a script of clicks on the four grips and drags of
// their rails, turns completed, cut short or let go by themselves.

#include "BathysphereFuzz.h"

#include <ozm_ai_testbench/FuzzHarness.h>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static ai_bench::FuzzBench bench(ai_bench::bathysphere_fuzz::Scene(
        ai_bench::bathysphere::kWheel, ai_bench::bathysphere::WheelNode(false),
        {"grip0", "grip1", "grip2", "grip3"}, {"rail0", "rail1", "rail2", "rail3"}));
    bench.Play(ai_bench::SplitFuzzInput(data, size));
    return 0;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    return ai_bench::UseLogicFuzzerOptions(argc, argv);
}
