// The ship's view and the developer keys over arbitrary bytes: the view's
// init file and the level it follows, then keys that change the levels and
// powers under it.

#include "ConsoleFuzz.h"

#include <ozm_ai_testbench/FuzzHarness.h>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static ai_bench::FuzzBench bench([] {
        ai_bench::FuzzScene scene = ai_bench::rockship::ConsoleFuzzScene("w3_rockship", [] {
            ai_bench::ContextTable node(ai_bench::rockship::kView);
            node.Add("ship", "panel").Add("bridge", "panel").Add("bridge_up", "video", {{"frames", "3"}});
            for (int level = 1; level <= 9; ++level)
                node.Add("level" + std::to_string(level), "video", {{"frames", "6"}});
            // The developer node beside the view, so that its keys reach the
            // level the view follows.
            node.Add("debug", "ai", {{"class", "w3_debug"}});
            return node;
        }());
        scene.geometries = {"ship"};
        scene.rails = {};
        return scene;
    }());
    static const bool prepared = (ai_bench::rockship::PreparePuzzle(bench), true);
    (void)prepared;
    bench.Play(ai_bench::SplitFuzzInput(data, size));
    return 0;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    return ai_bench::UseLogicFuzzerOptions(argc, argv);
}
