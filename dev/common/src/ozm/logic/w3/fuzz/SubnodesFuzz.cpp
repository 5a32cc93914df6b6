// A lock's close view over arbitrary bytes: its own lock of any index,
// counters of any length, saved states, frames and last affected lock of
// any value, and frames that run the counters and movements.

#include "VantrelFuzz.h"

#include <ozm_ai_testbench/FuzzHarness.h>

#include <ozm_ai_w3/w3_vt_locks.h>

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace ai_bench::vantrel;
    static ai_bench::FuzzBench bench([] {
        ai_bench::FuzzScene scene;
        scene.registerClasses = [] { RegisterVantrelWorld(0, 0, 0); };
        scene.className = "w3_vt_subnodes";
        ai_bench::ContextTable global("global");
        AddLockGlobal(global);
        scene.variables = FuzzVariables(global);
        scene.node = ai_bench::ContextTable("w3_z05_n094");
        scene.node.Add("own", "panel", {{"states", "still:2"}})
            .Add("own_video", "video", {{"frames", "200"}, {"keyframes", "k0:1 k1:10 k2:20 k3:150"}});
        for (uint32_t i = 0; i < 4; ++i)
            scene.node.Add("shared" + std::to_string(i), "panel", {{"states", "still:2"}})
                .Add("shared_video" + std::to_string(i), "video",
                     {{"frames", "40"}, {"keyframes", LockKeyFrameList()}});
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
