// The lookout of node 170 over arbitrary bytes: its init file, the notebook
// variable and the last node it reads back, and a script of frames, clicks
// of the telescope and the notebook, and drags of the notebook's rail.

#include <ozm_ai_testbench/FuzzHarness.h>

#include <ozm_ai_w2/Init.h>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static ai_bench::FuzzBench bench([] {
        ai_bench::FuzzScene scene;
        scene.registerClasses = &ai::InitAi_w2;
        scene.className = "w2_z06_n170";
        scene.variables = {{"state.dremmon_general.w2_z06_n171_carnetopened", "bool", "false"},
                           {"state.game.last_node", "string", "w2_z06_n180"}};
        scene.node = ai_bench::ContextTable("w2_z06_n170");
        scene.node.Add("p_telescope", "panel", {{"states", "up:20 one:1"}})
            .Add("kf_up", "variable", {{"value", "10"}})
            .Add("h_to_w2_z06_n180", "geometry")
            .Add("p_carnet", "panel", {{"states", "p_carnet_ouvre_f:11 flat:1"}})
            .Add("h_to_w2_z06_n171", "geometry")
            .Add("h_170_carnet", "geometry")
            .Add("r_170_carnet", "rail");
        scene.geometries = {"p_telescope", "h_170_carnet", "h_to_w2_z06_n180"};
        scene.rails = {"r_170_carnet"};
        return scene;
    }());
    bench.Play(ai_bench::SplitFuzzInput(data, size));
    return 0;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    return ai_bench::UseLogicFuzzerOptions(argc, argv);
}
