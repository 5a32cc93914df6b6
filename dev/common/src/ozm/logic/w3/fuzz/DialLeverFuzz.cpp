// Zone 6's dial lever over arbitrary bytes: its init file (the end frame,
// the sensitivity) and a script that grabs, drags and releases the lever
// while frames play its videos.

#include "../tests/DialLeverScene.h"

#include <ozm_ai_testbench/FuzzHarness.h>

#include <ozm_ai_w3/Init.h>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace ai_bench::dial;
    static ai_bench::FuzzBench bench([] {
        ai_bench::FuzzScene scene;
        scene.registerClasses = [] { ai::InitAi_w3(); };
        scene.className = "w3_z06_n071";
        scene.node = LeverNode(kDial6, "");
        scene.geometries = {"hotspot"};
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
