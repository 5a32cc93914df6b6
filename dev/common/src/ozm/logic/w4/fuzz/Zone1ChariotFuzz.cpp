// Zone 1's chariot over arbitrary bytes: its init file, any saved device
// states and streams, and drags of its rail across and past the bands, let
// go anywhere, with frames for the sides to start and stop.

#include "IrrigationFuzz.h"

#include <ozm_ai_testbench/FuzzHarness.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    namespace nodes = ai_bench::irrigation_nodes::zone1_chariot;
    static ai_bench::FuzzBench bench(
        ai_bench::irrigation_fuzz::Scene("w4_z01_n070", nodes::Resources(), {"grab"}, {"rail"}));
    static const bool shared = (nodes::Shared(bench), true);
    (void)shared;
    bench.Play(ai_bench::SplitFuzzInput(data, size));
    return 0;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    return ai_bench::UseLogicFuzzerOptions(argc, argv);
}
