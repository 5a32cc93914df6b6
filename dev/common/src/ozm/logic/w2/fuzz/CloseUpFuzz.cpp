// A nest's close-up over arbitrary bytes: its init file, the shown nest and
// the layout it reads (any values), and a script of frames and keys, the
// space key among them.

#include <ozm_ai_testbench/FuzzHarness.h>

#include <ozm_ai_w2/Init.h>

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static ai_bench::FuzzBench bench([] {
        ai_bench::FuzzScene scene;
        scene.registerClasses = &ai::InitAi_w2;
        scene.className = "w2_z05_n08x";
        scene.variables = {{"state.comm2_puzzle.isBackSubNode", "bool", "0"}};
        for (const char* position : {"lastPosOmniShow", "posPred", "posOmniA", "posOmniB", "posOmniC", "posOmniD"})
            scene.variables.push_back({std::string("state.comm2_puzzle.") + position, "u32", "0"});
        scene.node = ai_bench::ContextTable("w2_z05_n084");
        for (uint32_t k = 0; k < 4; ++k)
            scene.node.Add("omni" + std::to_string(k), "panel", {{"states", "v0:3 v1:3"}});
        scene.node.Add("floor", "geometry");
        scene.geometries = {"floor"};
        return scene;
    }());
    bench.Play(ai_bench::SplitFuzzInput(data, size));
    return 0;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    return ai_bench::UseLogicFuzzerOptions(argc, argv);
}
