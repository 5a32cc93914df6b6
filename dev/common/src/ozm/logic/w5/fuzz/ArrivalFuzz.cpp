// The waterfall arrival over arbitrary bytes: its init file (marker frames,
// times, camera limits, names), the photo flag, and a script of frames and
// keys that plays the opening, the markers and the transitions.

#include <ozm_ai_testbench/FuzzHarness.h>

#include <ozm_ai_w5/Init.h>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static ai_bench::FuzzBench bench([] {
        ai_bench::FuzzScene scene;
        scene.registerClasses = &ai::InitAi_w5;
        scene.className = "w5_z01_n010";
        scene.variables = {
            {"state.personality_test.player_personality_w5_z01_n010_TookPhotoIlvenne", "bool", "false"}};
        scene.node = ai_bench::ContextTable("w5_z01_n010");
        scene.node.Add("layer_default", "geometry", {{"distance", "400"}})
            .Add("ilvanne", "panel", {{"states", "first:12 pressed:12 photo:12"}})
            .Add("arrive", "panel", {{"states", "go:4"}})
            .Add("leave", "panel", {{"states", "go:4"}})
            .Add("p_chute01", "panel", {{"states", "p_chute01_bruine:4"}})
            .Add("emit_mist", "geometry", {{"distance", "300"}});
        scene.geometries = {"layer_default"};
        return scene;
    }());
    bench.Play(ai_bench::SplitFuzzInput(data, size));
    return 0;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    return ai_bench::UseLogicFuzzerOptions(argc, argv);
}
