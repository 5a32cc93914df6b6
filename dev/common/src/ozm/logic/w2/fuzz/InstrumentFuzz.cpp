// The three-wheel instrument over arbitrary bytes: its init file (note
// bounds, times, solutions, names), the wheel positions it reads back, and a
// script of frames, clicks on the wheels' hotspots and drags of their rails.

#include "../tests/Zone3Scene.h"

#include <ozm_ai_testbench/FuzzHarness.h>

#include <ozm_ai_w2/Init.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

ai_bench::FuzzBench& Bench()
{
    static ai_bench::FuzzBench bench([] {
        ai_bench::FuzzScene scene;
        scene.registerClasses = &ai::InitAi_w2;
        scene.className = "w2_instrument_music";
        for (const char* name : ai_bench::zone3::kWheelNames)
            scene.variables.push_back({std::string("state.comm1_puzzle.") + name, "f32", "0.5"});
        scene.node = ai_bench::ContextTable("w2_z03_n071");
        ai_bench::zone3::AddInstrumentResources(scene.node);
        scene.geometries = {"wheel_hs0", "wheel_hs1", "wheel_hs2"};
        scene.rails = {"wheel_rail0", "wheel_rail1", "wheel_rail2"};
        return scene;
    }());
    static const bool sounds = [] {
        ai_bench::ContextTable shared("shared");
        for (int i = 0; i < 3; ++i)
            shared.Add("sound.string" + std::to_string(i), "sound");
        bench.Describe(shared);
        return true;
    }();
    (void)sounds;
    return bench;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Bench().Play(ai_bench::SplitFuzzInput(data, size));
    return 0;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    return ai_bench::UseLogicFuzzerOptions(argc, argv);
}
