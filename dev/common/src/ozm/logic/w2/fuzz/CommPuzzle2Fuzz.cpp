// The second communication puzzle over arbitrary bytes: its init file, the
// puzzle's stored layout and flags (any position, any flag), and a script
// of frames, clicks on the instrument's wheels and drags of their rails,
// whose quick notes make the tunes that move the omnivores and throw fruit.

#include "../tests/Zone5Scene.h"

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
        scene.className = "w2_z05_n080";
        for (const char* flag : {"isPredArriveN40", "isComm2PuzzleFinish", "isPredIntroPlayed", "isBackSubNode"})
            scene.variables.push_back({std::string("state.comm2_puzzle.") + flag, "bool", "0"});
        for (const char* position : {"posPred", "posOmniA", "posOmniB", "posOmniC", "posOmniD", "posNoOmni",
                                     "lastPosOmniShow"})
            scene.variables.push_back({std::string("state.comm2_puzzle.") + position, "u32", "0"});
        for (const char* name : ai_bench::zone3::kWheelNames)
            scene.variables.push_back({std::string("state.comm1_puzzle.") + name, "f32", "0"});
        scene.node = ai_bench::ContextTable(ai_bench::zone5::kNode080);
        ai_bench::zone5::AddNode080Resources(scene.node);
        // Quick notes: one turn of wheel 1 then of wheel 2 is tune 2, of
        // wheels 2 and 3 tune 3, of wheels 3 and 1 tune 4, and so on.
        ai_bench::KeyTable keys = ai_bench::zone3::InstrumentKeys(ai_bench::zone5::kNode080);
        const uint16_t notes[7][3] = {{30, 30, 30}, {31, 31, 31}, {10, 20, 0}, {20, 30, 0},
                                      {30, 10, 0},  {20, 10, 0},  {10, 30, 0}};
        for (ai_bench::InitKey& key : keys) {
            if (key.key == "m_shortNoteMin")
                key.value = "0";
            for (uint32_t r = 0; r < 7; ++r)
                for (uint32_t c = 0; c < 3; ++c)
                    if (key.key == ai_bench::zone5::Pair("m_resultatOmni", r, c))
                        key.value = std::to_string(notes[r][c]);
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
