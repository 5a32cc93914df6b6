// The trapdoor crank over arbitrary bytes: its init file (cursor states of
// any value), and a script of frames, clicks on the grip and drags of the
// rail to any position, so that the crank turns back or through, looks at
// the trapdoor and flies through it, also again while a fly-by runs.

#include <ozm_ai_testbench/FuzzHarness.h>

#include <ozm_ai_w4/Init.h>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static ai_bench::FuzzBench bench([] {
        ai_bench::FuzzScene scene;
        scene.registerClasses = &ai::InitAi_w4;
        scene.className = "w4_z06_n240";
        scene.variables = {{"state.game.can_transit", "bool", "true"}};
        scene.node = ai_bench::ContextTable("w4_z06_n240");
        scene.node.Add("crank", "panel", {{"states", "turn:20"}})
            .Add("hatch", "panel", {{"states", "fly:5"}})
            .Add("rail", "rail")
            .Add("grip", "geometry");
        scene.geometries = {"grip"};
        scene.rails = {"rail"};
        return scene;
    }());
    // The fly-by's fade, made once beside the variables.
    static const bool fade = [] {
        bench.Describe(ai_bench::ContextTable("global").Add("transition_interpolator", "interpolator",
                                                            {{"duration", "50"}}));
        return true;
    }();
    (void)fade;
    bench.Play(ai_bench::SplitFuzzInput(data, size));
    return 0;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    return ai_bench::UseLogicFuzzerOptions(argc, argv);
}
