// The incubator over arbitrary bytes: its init file (any list size, crossed
// and huge delays), whether power row 6 is on, and a script of frames.

#include <ozm_ai_testbench/FuzzHarness.h>

#include <ozm_ai_w5/Init.h>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static ai_bench::FuzzBench bench([] {
        ai_bench::FuzzScene scene;
        scene.registerClasses = &ai::InitAi_w5;
        scene.className = "w5_z04_incub";
        scene.variables = {{"state.power_puzzle.row6_on", "bool", "true"}};
        scene.node = ai_bench::ContextTable("w5_z04_n101");
        scene.node.Add("p0", "panel", {{"states", "egg:12"}}).Add("p1", "panel", {{"states", "egg:12"}});
        return scene;
    }());
    bench.Play(ai_bench::SplitFuzzInput(data, size));
    return 0;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    return ai_bench::UseLogicFuzzerOptions(argc, argv);
}
