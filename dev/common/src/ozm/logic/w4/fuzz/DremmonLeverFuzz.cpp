// Node 50 over arbitrary bytes: its init file, Dremmon's presence and the
// trapdoor, and a script of frames, clicks on the lever and the ways on,
// drags of the lever's rail and keys while Dremmon's scene plays.

#include <ozm_ai_testbench/FuzzHarness.h>

#include <ozm_ai_w4/Init.h>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static ai_bench::FuzzBench bench([] {
        ai_bench::FuzzScene scene;
        scene.registerClasses = &ai::InitAi_w4;
        scene.className = "w4_z05_n050";
        scene.variables = {{"state.mainage_general.is_dremmon_n50", "bool", "true"},
                           {"state.mainage_general.trappe", "bool", "false"},
                           {"state.mainage_general.bridge_up", "bool", "true"}};
        scene.node = ai_bench::ContextTable("w4_z05_n050");
        scene.node.Add("dremmon", "panel", {{"states", "speech:240"}})
            .Add("after", "panel", {{"states", "loop:6"}})
            .Add("lever_panel", "panel", {{"states", "pull:8"}})
            .Add("rail", "rail")
            .Add("lever", "geometry")
            .Add("h0", "geometry")
            .Add("h1", "geometry")
            .Add("h2", "geometry");
        scene.geometries = {"lever", "h0", "h1", "h2"};
        scene.rails = {"rail"};
        return scene;
    }());
    bench.Play(ai_bench::SplitFuzzInput(data, size));
    return 0;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    return ai_bench::UseLogicFuzzerOptions(argc, argv);
}
