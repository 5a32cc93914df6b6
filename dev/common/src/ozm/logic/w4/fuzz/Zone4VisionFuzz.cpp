// The mouth's visions over arbitrary bytes: its init file, the vision
// counter as a save holds it (any byte) and the shaman's flags, and a script
// of frames and touches of the glowing spots.

#include <ozm_ai_testbench/FuzzHarness.h>

#include <ozm_ai_w4/Init.h>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static ai_bench::FuzzBench bench([] {
        ai_bench::FuzzScene scene;
        scene.registerClasses = &ai::InitAi_w4;
        scene.className = "w4_z04_mouth";
        scene.variables = {{"state.mainage_general.nextVision", "u8", "0"},
                           {"state.mainage_general.is_shaman_first_time_z04_n020", "bool", "true"},
                           {"state.mainage_general.is_shaman_z04_n020", "bool", "false"}};
        scene.node = ai_bench::ContextTable("w4_z04_n100");
        scene.node.Add("cin", "panel", {{"states", "v0:4 v1:4 v2:4 v3:4"}})
            .Add("flash", "geometry")
            .Add("flash2", "geometry", {{"distance", "80"}})
            .Add("glow", "geometry", {{"distance", "90"}});
        scene.geometries = {"flash", "flash2", "glow"};
        return scene;
    }());
    bench.Play(ai_bench::SplitFuzzInput(data, size));
    return 0;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    return ai_bench::UseLogicFuzzerOptions(argc, argv);
}
