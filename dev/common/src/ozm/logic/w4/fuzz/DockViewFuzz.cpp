// The bathysphere's dock view over arbitrary bytes: the init file and the
// chamber's state, any water level choosing its water and layer state.

#include "BathysphereFuzz.h"

#include <ozm_ai_testbench/FuzzHarness.h>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static ai_bench::FuzzBench bench(ai_bench::bathysphere_fuzz::Scene(
        ai_bench::bathysphere::kDock, ai_bench::bathysphere::DockNode(false), {"way_in", "way_on"}, {}));
    bench.Play(ai_bench::SplitFuzzInput(data, size));
    return 0;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    return ai_bench::UseLogicFuzzerOptions(argc, argv);
}
