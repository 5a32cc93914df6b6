/*
 * Builds the key-ball scene as data: the init keys the logic reads, the global variables behind
 * them, and the node with its six panels and videos. The path helpers are shared by the key table
 * and by the tests that set or read the same variables. KeyBallGlobal() and KeyBallNode() must
 * spell the names as the helpers do, since the init text refers to them by path.
 */
#pragma once

// Zone 6's key-ball panel on the bench: six ball panels whose videos hold
// the six colours' key frames "kf0" to "kf5" at frames 1, 3, ..., 11, and
// the corvath key puzzle's variables. Its tests and fuzz program share them.

#include <ozm_ai_testbench/Bench.h>
#include <ozm_ai_testbench/ContextTable.h>
#include <ozm_ai_testbench/InitFile.h>

#include <cstdint>
#include <string>

namespace ai_bench::keyball {

constexpr const char* kNode = "w3_z06_n091";
constexpr const char* kAway = "w3_z06_n090";
constexpr const char* kCount = "global.state.corvathkey_puzzle.count";
constexpr const char* kVisited = "global.state.corvathkey_puzzle.visited";

inline std::string At(const std::string& name) { return std::string(kNode) + "." + name; }
// Nests for two-dimensional keys: Indexed(Indexed("k", 2), 3) gives "k[2][3]".
inline std::string Indexed(const std::string& key, uint32_t i) { return key + "[" + std::to_string(i) + "]"; }
inline std::string Good(uint32_t ball) { return "global.state.corvathkey_puzzle.good" + std::to_string(ball); }
inline std::string Recorded(uint32_t s, uint32_t ball)
{
    return "global.state.corvathkey_puzzle.sol" + std::to_string(s) + "_" + std::to_string(ball);
}
inline std::string BallVideo(uint32_t ball) { return At("ball_video" + std::to_string(ball)); }
// Colour index 0 gives frame 1 and index 5 gives frame 11, which still lies within the videos' 12
// frames.
inline uint32_t ColourFrame(uint32_t index) { return 1 + 2 * index; }

// The order of the rows matters, because a test compares it with the order in which the logic
// reads its keys. Each array is finished before the next begins, with the ball as the outer index
// of the key frames and the solution as the outer index of the recorded codes; 116 keys in all.
inline KeyTable KeyBallKeys()
{
    KeyTable keys;
    for (uint32_t b = 0; b < 6; ++b)
        keys.push_back({Indexed("m_ball_panel", b), "string", At("ball" + std::to_string(b))});
    for (uint32_t b = 0; b < 6; ++b)
        keys.push_back({Indexed("m_ball_panel_state", b), "string", BallVideo(b)});
    for (uint32_t b = 0; b < 6; ++b)
        for (uint32_t c = 0; c < 6; ++c)
            keys.push_back({Indexed(Indexed("m_ball_panel_state_kf", b), c), "string",
                            BallVideo(b) + ".kf" + std::to_string(c)});
    keys.push_back({"m_numGoodSolutionsByPlayer_variable", "string", kCount});
    for (uint32_t s = 0; s < 10; ++s)
        for (uint32_t b = 0; b < 6; ++b)
            keys.push_back({Indexed(Indexed("m_possibleSolutions_variable", s), b), "string", Recorded(s, b)});
    for (uint32_t b = 0; b < 6; ++b)
        keys.push_back({Indexed("m_goodSolution_variable", b), "string", Good(b)});
    keys.push_back({"m_isCorvathKeyVisited_variable", "string", kVisited});
    return keys;
}

inline ContextTable KeyBallGlobal()
{
    // Names are relative to the table, so "state.corvathkey_puzzle.count" here is the variable
    // that kCount addresses with "global." in front.
    ContextTable global("global");
    global.Add("state.corvathkey_puzzle.count", "variable", {{"type", "u8"}})
        .Add("state.corvathkey_puzzle.visited", "variable", {{"type", "bool"}});
    for (uint32_t b = 0; b < 6; ++b)
        global.Add("state.corvathkey_puzzle.good" + std::to_string(b), "variable", {{"type", "u8"}});
    for (uint32_t s = 0; s < 10; ++s)
        for (uint32_t b = 0; b < 6; ++b)
            global.Add("state.corvathkey_puzzle.sol" + std::to_string(s) + "_" + std::to_string(b), "variable",
                       {{"type", "u8"}});
    return global;
}

// Passing false leaves out the logic object and keeps the panels and videos.
inline ContextTable KeyBallNode(bool withLogic = true)
{
    ContextTable node(kNode);
    std::string keyFrames;
    // Builds "kf0:1 kf1:3 kf2:5 kf3:7 kf4:9 kf5:11"; the same string serves all six videos.
    for (uint32_t c = 0; c < 6; ++c)
        keyFrames += (c ? " kf" : "kf") + std::to_string(c) + ":" + std::to_string(ColourFrame(c));
    for (uint32_t b = 0; b < 6; ++b)
        node.Add("ball" + std::to_string(b), "panel", {{"states", "still:2"}})
            .Add("ball_video" + std::to_string(b), "video", {{"frames", "12"}, {"keyframes", keyFrames}});
    if (withLogic)
        node.Add("keyball", "ai", {{"class", "w3_z06_n091"}, {"init", InitFile(KeyBallKeys()).Text()}});
    return node;
}

} // namespace ai_bench::keyball
