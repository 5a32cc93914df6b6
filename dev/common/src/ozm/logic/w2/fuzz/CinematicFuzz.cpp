// The once-only cinematic over arbitrary bytes: its init file (the
// transition's keys and its own), the played and can-transit flags, and a
// script of frames and clicks of its hotspot.
#include "StandardBench.h"

#include <ozm_ai_testbench/FuzzHarness.h>

#include <ozm_ai_w2/Init.h>

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static ai_bench::FuzzBench& bench = ai_bench::w2fuzz::StandardBench(
        [] {
            ai_bench::FuzzScene scene;
            scene.registerClasses = &ai::InitAi_w2;
            scene.className = "w2_z12_n140";
            scene.variables = {{"state.z12.is_cine_special_played", "bool", "false"},
                               {"state.game.can_transit", "bool", "true"}};
            scene.node = ai_bench::ContextTable("w2_z12_n140");
            scene.node.Add("p_cine", "panel", {{"states", "cine:6"}}).Add("h_cine", "geometry");
            scene.geometries = {"h_cine"};
            return scene;
        },
        [](ai_bench::FuzzBench& bench) {
            bench.Describe(ai_bench::ContextTable("global").Add("transition_interpolator", "interpolator",
                                                                  {{"duration", "50"}}));
        });
    return ai_bench::w2fuzz::PlayInput(bench, data, size);
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    return ai_bench::UseLogicFuzzerOptions(argc, argv);
}
