// The bell over arbitrary bytes: its init file (crossed and huge periods
// included), whether the shaman is at his post, and a script of frames that
// lets it ring and sound, and clicks and keys that do nothing to it.

#include <ozm_ai_testbench/FuzzHarness.h>

#include <ozm_ai_w4/Init.h>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static ai_bench::FuzzBench bench([] {
        ai_bench::FuzzScene scene;
        scene.registerClasses = &ai::InitAi_w4;
        scene.className = "w4_ring_bell";
        scene.variables = {{"state.mainage_general.is_shaman_n20", "bool", "true"}};
        scene.node = ai_bench::ContextTable("w4_z03_n020");
        scene.node.Add("bell_sound", "block").Add("spot", "geometry");
        scene.geometries = {"spot"};
        return scene;
    }());
    bench.Play(ai_bench::SplitFuzzInput(data, size));
    return 0;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    return ai_bench::UseLogicFuzzerOptions(argc, argv);
}
