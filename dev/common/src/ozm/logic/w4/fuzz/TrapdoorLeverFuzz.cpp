// Node 60's trapdoor lever over arbitrary bytes: its init file, the
// trapdoor and the irrigation, and a script of frames, clicks on the lever
// and the ways on and drags of the lever's rail, so that the camera turns
// to the trapdoor and it opens and closes, also while it still moves.

#include <ozm_ai_testbench/FuzzHarness.h>

#include <ozm_ai_w4/Init.h>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static ai_bench::FuzzBench bench([] {
        ai_bench::FuzzScene scene;
        scene.registerClasses = &ai::InitAi_w4;
        scene.className = "w4_z05_n060";
        scene.variables = {{"state.mainage_general.trappe", "bool", "false"},
                           {"state.bathysphere_puzzle.irrigation", "bool", "true"}};
        scene.node = ai_bench::ContextTable("w4_z05_n060");
        scene.node.Add("p_leviertrappe", "panel", {{"states", "p_leviertrappe_active_c:8"}})
            .Add("p_trappedoor", "panel", {{"states", "p_trappedoor_ouvre_i:6"}})
            .Add("rail", "rail")
            .Add("lever", "geometry")
            .Add("h_to_w4_z05_n040", "geometry")
            .Add("h_to_w4_z05_n070", "geometry")
            .Add("h_to_w4_z05_n080", "geometry")
            .Add("h_to_w4_z05_n090", "geometry");
        scene.geometries = {"lever", "h_to_w4_z05_n040"};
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
