// Zone 6's tuning instrument over arbitrary bytes: its init file (key
// frames, combination, camera limits), the notches and tuned flag it reads
// back, and a script that grabs and drags the wheels, clicks the handles and
// the elevator button.

#include "../tests/TuningInstrumentScene.h"

#include <ozm_ai_testbench/FuzzHarness.h>

#include <ozm_ai_w3/Init.h>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace ai_bench::tuning;
    static ai_bench::FuzzBench bench([] {
        ai_bench::FuzzScene scene;
        scene.registerClasses = [] { ai::InitAi_w3(); };
        scene.className = "w3_z06_n080";
        scene.variables = {{"state.vantrel.tuned", "bool", "0"},
                           {"state.tuning.notch0", "u8", "0"},
                           {"state.tuning.notch1", "u8", "0"},
                           {"state.tuning.notch2", "u8", "0"}};
        scene.node = InstrumentNode("");
        scene.geometries = {"hotspot0", "hotspot1", "hotspot2", "manette0", "manette1", "manette2", "button"};
        scene.rails = {"rail0", "rail1", "rail2"};
        return scene;
    }());
    bench.Play(ai_bench::SplitFuzzInput(data, size));
    return 0;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    return ai_bench::UseLogicFuzzerOptions(argc, argv);
}
