// Zone 2's chariot on the beam over arbitrary bytes: its init file, any
// saved chariot and block states, and drags of both rails let go anywhere.

#include "IrrigationFuzz.h"

#include <ozm_ai_testbench/FuzzHarness.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    namespace nodes = ai_bench::irrigation_nodes::zone2_chariot;
    static ai_bench::FuzzBench bench(ai_bench::irrigation_fuzz::Scene(
        "w4_z02_n290", nodes::BeamResources(), {"grab_r", "grab_l"}, {"rail_r", "rail_l"}));
    bench.Play(ai_bench::SplitFuzzInput(data, size));
    return 0;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    return ai_bench::UseLogicFuzzerOptions(argc, argv);
}
