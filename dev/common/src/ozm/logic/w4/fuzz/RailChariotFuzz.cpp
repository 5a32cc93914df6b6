// Zone 2's chariot at its rail's end over arbitrary bytes: its init file,
// any saved chariot, block and river states, and pulls of its rail.

#include "IrrigationFuzz.h"

#include <ozm_ai_testbench/FuzzHarness.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    namespace nodes = ai_bench::irrigation_nodes::zone2_chariot;
    static ai_bench::FuzzBench bench(
        ai_bench::irrigation_fuzz::Scene("w4_z02_n300", nodes::EndResources(), {"grab", "to_n290"}, {"rail"}));
    bench.Play(ai_bench::SplitFuzzInput(data, size));
    return 0;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    return ai_bench::UseLogicFuzzerOptions(argc, argv);
}
