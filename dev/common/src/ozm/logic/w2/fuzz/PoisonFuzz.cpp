// The poison jar over arbitrary bytes: its init file (the warp list, its
// node and handles), the saved effect, and a script of frames and clicks of
// the jar.

#include <ozm_ai_testbench/FuzzHarness.h>

#include <ozm_ai_w2/Init.h>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static ai_bench::FuzzBench bench([] {
        ai_bench::FuzzScene scene;
        scene.registerClasses = &ai::InitAi_w2;
        scene.className = "w2_poison";
        scene.variables = {{"state.dremmon_general.w2_z01_poison_active", "bool", "false"}};
        scene.node = ai_bench::ContextTable("w2_z01_n140");
        scene.node.Add("p_jarrepoison", "panel", {{"states", "squeeze:6 one:1"}})
            .Add("warped", "geometry")
            .Add("front", "interpolator", {{"duration", "100"}})
            .Add("back", "interpolator", {{"type", "f64"}, {"duration", "300"}});
        scene.geometries = {"p_jarrepoison", "warped"};
        return scene;
    }());
    bench.Play(ai_bench::SplitFuzzInput(data, size));
    return 0;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    return ai_bench::UseLogicFuzzerOptions(argc, argv);
}
