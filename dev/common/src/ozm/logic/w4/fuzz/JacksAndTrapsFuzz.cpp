// Zone 2's jacks and traps over arbitrary bytes: their init file, any saved
// chariot and block states (outside the jack table too), and cranks of both
// handles, with frames for the jacks, traps and river to run.

#include "IrrigationFuzz.h"

#include <ozm_ai_testbench/FuzzHarness.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    namespace nodes = ai_bench::irrigation_nodes::jacks;
    static ai_bench::FuzzBench bench(
        ai_bench::irrigation_fuzz::Scene("w4_z02_n200", nodes::Resources(), {"h0", "h1"}, {"r0", "r1"}));
    static const bool shared = (nodes::Shared(bench), true);
    (void)shared;
    bench.Play(ai_bench::SplitFuzzInput(data, size));
    return 0;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    return ai_bench::UseLogicFuzzerOptions(argc, argv);
}
