// Zone 2's sluice gates over arbitrary bytes: their init file (key frames
// of any value), any saved states, and turns of the four wheels, let go
// anywhere, with frames for the water to drain and the gates to move.

#include "IrrigationFuzz.h"

#include <ozm_ai_testbench/FuzzHarness.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    namespace nodes = ai_bench::irrigation_nodes::sluice_gates;
    static ai_bench::FuzzBench bench(ai_bench::irrigation_fuzz::Scene(
        "w4_z02_n160", nodes::Resources(40, 30), {"quad0", "quad1", "quad2", "quad3"},
        {"wheel0", "wheel1", "wheel2", "wheel3"}));
    static const bool shared = (nodes::Shared(bench), true);
    (void)shared;
    bench.Play(ai_bench::SplitFuzzInput(data, size));
    return 0;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    return ai_bench::UseLogicFuzzerOptions(argc, argv);
}
