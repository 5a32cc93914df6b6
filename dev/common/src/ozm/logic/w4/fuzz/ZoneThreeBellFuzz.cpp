// The bell rope over arbitrary bytes: its init file, the world's bell in
// the same node (so that the rope reaches it by the name its init file
// gives), whether the shaman is at his post, and a script of frames,
// clicks on the rope's panels, drags of its rail and keys.

#include <ozm_ai_testbench/FuzzHarness.h>

#include <ozm_ai_w4/Init.h>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static ai_bench::FuzzBench bench([] {
        ai_bench::FuzzScene scene;
        scene.registerClasses = &ai::InitAi_w4;
        scene.className = "w4_z03_n021";
        scene.variables = {{"state.mainage_general.is_shaman_n20", "bool", "true"}};
        scene.node = ai_bench::ContextTable("w4_z03_n021");
        scene.node.Add("rope0", "panel", {{"states", "pull:70"}})
            .Add("rope1", "panel", {{"states", "pull:70"}})
            .Add("rail", "rail")
            .Add("bell", "ai", {{"class", "w4_ring_bell"}});
        scene.geometries = {"rope0", "rope1"};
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
