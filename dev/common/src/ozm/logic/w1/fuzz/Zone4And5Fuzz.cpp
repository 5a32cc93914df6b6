// The classes of zones 4 and 5 over arbitrary bytes: the first byte picks
// the class (the power panel with its key-frame tables, tones and rails, the
// microscope and its close-up, the barred door, the projector lamp and its
// view from node 131, the bellows, the chimney, the sink, the pans and the
// oven with its arrays), then its init file, the state variables it reads
// back and a script of frames, clicks and drags.

#include "ZoneFuzz.h"

#include <ozm_ai_testbench/FuzzHarness.h>

#include <ozm_ai_w1/w1_z04.h>
#include <ozm_ai_w1/w1_z05.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

const ai::Ai::Creator kZone4And5Classes[] = {
    &ai::w1_z04_n110::Create, &ai::w1_z04_n110a::Create, &ai::w1_z04_n112::Create,
    &ai::w1_z04_n120::Create, &ai::w1_z04_n130::Create,  &ai::w1_z04_n131::Create,
    &ai::w1_z05_n020::Create, &ai::w1_z05_n040::Create,  &ai::w1_z05_n050::Create,
    &ai::w1_z05_n052::Create, &ai::w1_z05_n060::Create,  &ai::w1_z05_oven::Create,
};

std::vector<ai_bench::FuzzVariable> Zone4And5Variables()
{
    std::vector<ai_bench::FuzzVariable> variables;
    for (int row = 1; row <= 6; ++row) {
        const std::string name = "state.power_puzzle.row" + std::to_string(row);
        variables.push_back({name + "_powerlevel", "u8", std::to_string(row)});
        variables.push_back({name + "_on", "bool", "false"});
    }
    for (int i = 1; i <= 3; ++i)
        variables.push_back({"state.welkmoor_general.z05_n051_dial" + std::to_string(i) + "_pos", "f32", "0"});
    for (int i = 1; i <= 2; ++i) {
        variables.push_back({"state.welkmoor_general.z05_n051_cur_time_start" + std::to_string(i), "u32", "0"});
        variables.push_back({"state.welkmoor_general.z05_n051_cur_time_stop" + std::to_string(i), "u32", "0"});
    }
    const std::vector<ai_bench::FuzzVariable> more = {
        {"state.power_puzzle.waterwheel_button_on", "bool", "true"},
        {"state.welkmoor_general.microscope_lens_state", "u8", "0"},
        {"state.welkmoor_general.z04_n120_door_open", "bool", "false"},
        {"state.family_tree.lamp_is_on", "bool", "false"},
        {"state.family_tree.lamp_position", "f32", "0.5"},
        {"state.family_tree.lamp_pitch", "f32", "0"},
        {"state.family_tree.lamp_yaw", "f32", "0"},
        {"state.welkmoor_general.z05_n020_fire_started", "bool", "false"},
        {"state.welkmoor_general.z05_n051_max_part_num", "u32", "40"},
        {"state.welkmoor_general.z05_n051_emitter_max_speed", "u32", "10"},
    };
    variables.insert(variables.end(), more.begin(), more.end());
    return variables;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static w1_fuzz::ZoneBench bench(kZone4And5Classes, "w1_z04_n110", Zone4And5Variables());
    bench.PlayBytes(data, size);
    return 0;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    return ai_bench::UseLogicFuzzerOptions(argc, argv);
}
