// The herd that hears the instrument over arbitrary bytes: its init file,
// the warning flag it reads back, and a script of frames (whose second
// omnivore's videos end and start the herd's choices), clicks on the
// instrument's wheels and drags of their rails, whose notes make tunes.

#include "../tests/Zone3Scene.h"

#include <ozm_ai_testbench/FuzzHarness.h>

#include <ozm_ai_w2/Init.h>

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static ai_bench::FuzzBench bench([] {
        ai_bench::FuzzScene scene;
        scene.registerClasses = &ai::InitAi_w2;
        scene.className = "w2_z03_n071";
        scene.variables = {{"state.comm1_puzzle.isPlayerSendWarning", "bool", "false"}};
        for (const char* name : ai_bench::zone3::kWheelNames)
            scene.variables.push_back({std::string("state.comm1_puzzle.") + name, "f32", "0"});
        scene.node = ai_bench::ContextTable("w2_z03_n071");
        // Short videos, so that the herd chooses often.
        ai_bench::zone3::AddHerdPanels(scene.node, 3);
        // The instrument beside it, with short notes that two quick turns
        // of wheels 1 and 2 match as the stay tune and of wheels 2 and 3 as
        // the warning.
        ai_bench::KeyTable keys = ai_bench::zone3::InstrumentKeys("w2_z03_n071");
        for (ai_bench::InitKey& key : keys) {
            if (key.key == "m_shortNoteMin")
                key.value = "0";
            if (key.key == "m_resultatOmni[1][0]")
                key.value = "20";
            if (key.key == "m_resultatOmni[1][1]")
                key.value = "30";
            if (key.key == "m_resultatOmni[1][2]")
                key.value = "0";
        }
        ai_bench::zone3::AddInstrument(scene.node, ai_bench::InitFile(keys).Text());
        scene.geometries = {"wheel_hs0", "wheel_hs1", "wheel_hs2"};
        scene.rails = {"wheel_rail0", "wheel_rail1", "wheel_rail2"};
        return scene;
    }());
    bench.Play(ai_bench::SplitFuzzInput(data, size));
    return 0;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    return ai_bench::UseLogicFuzzerOptions(argc, argv);
}
