#pragma once

// What the rock-ship puzzle's fuzz programs share: the puzzle's variables,
// the shared sounds its classes play, and a console's node with the
// resources the tests' scene gives it (clicked and dragged by the script).

#include "../tests/ConsoleScene.h"

#include <ozm_ai_testbench/FuzzHarness.h>

#include <ozm_ai_w3/Init.h>

#include <string>
#include <vector>

namespace ai_bench::rockship {

inline std::vector<FuzzVariable> PuzzleVariables()
{
    std::vector<FuzzVariable> variables;
    for (const char* console : {"n070", "n230", "z04n130"}) {
        const std::string name = std::string("state.rockship_puzzle.") + console;
        variables.push_back({name + "_power", "u32", "0"});
        variables.push_back({name + "_instant", "u32", "0"});
        variables.push_back({name + "_console_is_on", "bool", "false"});
        variables.push_back({name + "_shift", "u8", "0"});
        variables.push_back({name + "_lever", "u8", "1"});
    }
    variables.push_back({"state.rockship_puzzle.rockship_level", "u32", "7"});
    variables.push_back({"state.rockship_puzzle.rockship_zone", "u8", "2"});
    variables.push_back({"state.rockship_puzzle.n070_firsttime", "bool", "true"});
    variables.push_back({"state.rockship_puzzle.n230_firsttime", "bool", "true"});
    variables.push_back({"state.rockship_puzzle.breaker_ok", "bool", "false"});
    variables.push_back({"state.rockship_puzzle.selecteur_position", "bool", "false"});
    return variables;
}

// The signed levels as the classes read them, then the shared sounds.
inline void PreparePuzzle(Bench& bench)
{
    for (const char* console : {"n070", "n230", "z04n130"}) {
        SetS8(Puzzle(std::string(console) + "_power"), 0);
        SetS8(Puzzle(std::string(console) + "_instant"), 0);
    }
    SetS8(Puzzle("rockship_level"), 7);
    ContextTable shared("shared");
    for (const char* sound : kSounds)
        shared.Add(std::string("sound.") + sound, "sound");
    bench.Describe(shared);
}

// A console's scene: its node's resources; the button, the switch, the lever
// and an exit clicked, the lever's rail dragged.
inline FuzzScene ConsoleFuzzScene(const char* className, const ContextTable& node)
{
    FuzzScene scene;
    scene.registerClasses = &ai::InitAi_w3;
    scene.className = className;
    scene.variables = PuzzleVariables();
    scene.node = node;
    scene.geometries = {"button", "switch", "lever_hs", "h_exit0"};
    scene.rails = {"lever_rail"};
    return scene;
}

} // namespace ai_bench::rockship
