// The classes of zones 2 and 3 over arbitrary bytes: the first byte picks
// the class (the crystal viewer with its key-frame and solution tables, the
// antenna, the telescope and its chairs, the dome door, the iris, the slider
// display, the locked door, the two-way hotspot, the arrival node, the oil
// lamp, the lamp-and-book node and the clickable lamp), then its init file,
// the state variables it reads back and a script of frames, clicks and drags.

#include "ZoneFuzz.h"

#include <ozm_ai_testbench/FuzzHarness.h>

#include <ozm_ai_w1/w1_z02.h>
#include <ozm_ai_w1/w1_z03.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

const ai::Ai::Creator kClasses[] = {
    &ai::w1_z02_n010::Create, &ai::w1_z02_n030::Create, &ai::w1_z02_n041::Create,
    &ai::w1_z02_n060::Create, &ai::w1_z02_n120::Create, &ai::w1_z02_n150::Create,
    &ai::w1_z02_n160::Create, &ai::w1_z02_n170::Create, &ai::w1_z03_n010::Create,
    &ai::w1_z03_n050::Create, &ai::w1_z03_n060::Create, &ai::w1_z03_n090::Create,
    &ai::w1_z03_oil_lamp_effect::Create, &ai::w1_z03_lampe_livre::Create,
};

std::vector<ai_bench::FuzzVariable> Variables()
{
    std::vector<ai_bench::FuzzVariable> variables = {
        {"state.antenna_puzzle.is_activated", "bool", "true"},
        {"state.crystal_viewer.current_crytal_color", "u32", "0"},
        {"state.crystal_viewer.current_crytal_shape", "u32", "0"},
    };
    for (int d = 0; d < 5; ++d) {
        const std::string door = "state.crystal_viewer.current_door" + std::to_string(d);
        variables.push_back({door + "_open", "bool", "false"});
        variables.push_back({door + "_color", "u32", "0"});
        variables.push_back({door + "_shape", "u32", "0"});
    }
    const std::vector<ai_bench::FuzzVariable> more = {
        {"state.welkmoor_general.dome_door_open", "bool", "false"},
        {"state.sound_puzzle.slider_position", "f32", "0.5"},
        {"state.welkmoor_general.lamp_position", "f32", "0.5"},
        {"state.welkmoor_general.book_open", "bool", "false"},
        {"state.welkmoor_general.z03_n010_door_unlocked", "bool", "false"},
        {"state.welkmoor_general.z04_n120_door_open", "bool", "false"},
        {"state.personality_test.player_personality_w1_z02_n041_SeeOderinCrystalViewer", "bool", "false"},
        {"state.personality_test.player_personalityLB_w1_z03_n090_Quellis", "bool", "false"},
    };
    variables.insert(variables.end(), more.begin(), more.end());
    return variables;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static w1_fuzz::ZoneBench bench(kClasses, "w1_z02_n041", Variables());
    bench.PlayBytes(data, size);
    return 0;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    return ai_bench::UseLogicFuzzerOptions(argc, argv);
}
