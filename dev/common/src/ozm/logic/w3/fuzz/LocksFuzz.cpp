// The locks over arbitrary bytes: chord lists of any values, saved states,
// frames and last affected lock of any value, and frames that run the
// replayed movements to their ends.

#include "VantrelFuzz.h"

#include <ozm_ai_testbench/FuzzHarness.h>

#include <ozm_ai_w3/w3_vt_locks.h>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace ai_bench::vantrel;
    static ai_bench::FuzzBench bench([] {
        ai_bench::FuzzScene scene;
        scene.registerClasses = [] { RegisterVantrelWorld(0, 0, 0); };
        scene.className = "w3_vt_locks";
        ai_bench::ContextTable global("global");
        AddLockGlobal(global);
        scene.variables = FuzzVariables(global);
        scene.node = ai_bench::ContextTable(kRoom);
        AddLocks(scene.node, "", false);
        return scene;
    }());
    ai::w3_vt_locks::ResetSharedLockStates();
    bench.Play(ai_bench::SplitFuzzInput(data, size));
    return 0;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    return ai_bench::UseLogicFuzzerOptions(argc, argv);
}
