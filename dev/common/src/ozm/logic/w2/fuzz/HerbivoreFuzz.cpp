// The herbivore in the way over arbitrary bytes: its init file (its chance
// included) and a script of frames and clicks on it and the hotspot behind.

#include "../tests/Zone4Scene.h"

#include <ozm_ai_testbench/FuzzHarness.h>

#include <ozm_ai_w2/Init.h>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static ai_bench::FuzzBench bench([] {
        ai_bench::FuzzScene scene;
        scene.registerClasses = &ai::InitAi_w2;
        scene.className = "herbivore_click";
        scene.node = ai_bench::ContextTable(ai_bench::zone4::kHerbivore);
        ai_bench::zone4::AddHerbivoreResources(scene.node);
        scene.geometries = {"stand", "h_behind"};
        return scene;
    }());
    bench.Play(ai_bench::SplitFuzzInput(data, size));
    return 0;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    return ai_bench::UseLogicFuzzerOptions(argc, argv);
}
