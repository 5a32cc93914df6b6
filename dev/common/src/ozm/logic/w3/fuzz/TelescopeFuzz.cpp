// The telescope close-up over arbitrary bytes: its init file (limits,
// target windows, forces and inertia included), the tension, and a script
// of frames of any length, clicks on the clouds and keys.

#include "../tests/TelescopeScene.h"

#include <ozm_ai_testbench/FuzzHarness.h>

#include <ozm_ai_w3/Init.h>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static ai_bench::FuzzBench bench([] {
        ai_bench::FuzzScene scene;
        scene.registerClasses = &ai::InitAi_w3;
        scene.className = "w3_z04_n200";
        scene.variables = {{"state.corvath_general.tension", "u8", "0"}};
        // The close-up's resources without its own logic: the probe is the
        // class under test.
        scene.node = ai_bench::ContextTable("w3_z04_n200");
        const ai_bench::ContextTable full = ai_bench::w3::TelescopeNode();
        for (const ai_bench::Row& row : full.Rows())
            if (row.kind != "ai")
                scene.node.Add(row.name, row.kind, row.attributes);
        scene.geometries = {"clouds", "haze"};
        return scene;
    }());
    bench.Play(ai_bench::SplitFuzzInput(data, size));
    return 0;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    return ai_bench::UseLogicFuzzerOptions(argc, argv);
}
