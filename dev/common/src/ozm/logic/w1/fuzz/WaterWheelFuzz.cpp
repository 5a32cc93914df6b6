// The water wheel over arbitrary bytes: its init file (key frames
// included), the flap and row variables it reads back, and a script of
// frames and clicks on its button.

#include <ozm_ai_testbench/FuzzHarness.h>

#include <ozm_ai_w1/Init.h>

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static ai_bench::FuzzBench bench([] {
        ai_bench::FuzzScene scene;
        scene.registerClasses = &ai::InitAi_w1;
        scene.className = "w1_z01_n140";
        for (const char* name : {"clap1_open", "clap2_open", "row0", "row1", "row2", "row3", "row4", "row5"})
            scene.variables.push_back({std::string("state.welkmoor_general.") + name, "bool", "true"});
        scene.node = ai_bench::ContextTable("w1_z01_n140");
        for (const char* panel : {"p_accu", "p_bt", "p_eaud0", "p_eaug0", "p_roue0", "p_roue1", "p_lightning0"})
            scene.node.Add(panel, "panel", {{"states", "still:2"}});
        scene.node.Add("v_accu", "video", {{"frames", "20"}, {"keyframes", "k0:1 k1:5 k2:10 k3:15"}})
            .Add("v_bt", "video", {{"frames", "10"}, {"keyframes", "k0:1 k1:5 k2:9"}})
            .Add("v_water", "video", {{"frames", "20"}, {"keyframes", "k0:1 k1:8 k2:12 k3:0"}})
            .Add("v_roue", "video", {{"frames", "14"}, {"keyframes", "k0:1 k1:6 k2:12"}});
        scene.geometries = {"p_bt"};
        return scene;
    }());
    bench.Play(ai_bench::SplitFuzzInput(data, size));
    return 0;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    return ai_bench::UseLogicFuzzerOptions(argc, argv);
}
