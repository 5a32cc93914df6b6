/*
 * Sets up the colour-ball board on the test bench and drives it through clicks, scripted random
 * draws and emitted signals. The init text and the tables described in SetUp refer to each other
 * by name, so a name changed in one must change in the other. A wanted deal is turned into raw
 * draws and queued before the board is entered. After that a test opens the door, rolls balls and
 * submits; a refused submission deals again and needs its own draws. One button both opens and
 * submits, so each helper depends on the door's state left by the last.
 */
#pragma once

// The colour-ball board on the bench: its init file's keys, the deals a
// test scripts, and a scene with the board's node and the key variables,
// for the board's tests and the zone's runs.

#include <ozm_ai_testbench/Bench.h>
#include <ozm_ai_testbench/InitFile.h>
#include <ozm_ai_testbench/ScriptedDraws.h>
#include <ozm_ai_testbench/StandardGlobal.h>

#include <ozm_ai_w4/ColourBoard.h>
#include <ozm_ai_w4/Init.h>
#include <ozm_ai_w4/w4_z06_n061.h>

#include <ozm_snd_recorder/RecordingEngine.h>

#include <ozm_ai_tavik/AiUserControls.h>

#include <ozm_aisdk/Console.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/Input.h>
#include <ozm_aisdk/Sound.h>
#include <ozm_aisdk/Variable.h>

#include <ozm_tavik/Console.h>
#include <ozm_tavik/InputEvents.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace ai_bench::board_scene {

using namespace ai::w4::board;
using ai::ResPtr;
using Board = ai::w4_z06_n061;

// Follows "global." in a full path, as G builds it, but stands alone in SetUp, where the table is
// itself named global.
inline constexpr const char* kState = "state.corvathkey_puzzle.";
// Key frame k starts at frame k * 4, so the move from 1 to 24, key frame 66, starts at frame 264.
inline constexpr uint32_t kSegmentFrames = 4;

inline std::string G(const std::string& name) { return std::string("global.") + kState + name; }
inline std::string Sol(uint32_t i, uint32_t j) { return "sol" + std::to_string(i) + "_" + std::to_string(j); }
inline std::string KeyName(uint32_t j) { return "key_" + std::to_string(j); }

inline KeyTable BoardKeys()
{
    const std::string n = "w4_z06_n061.";
    // These three name the node the board leaves for: 4, 6 and 60 give w4_z06_n060.
    KeyTable keys{{"m_goBackWorld", "u32", "4"}, {"m_goBackZone", "u32", "6"}, {"m_goBackNode", "u32", "60"}};
    for (uint32_t b = 0; b < kBallCount; ++b)
        keys.push_back({"m_ball_panel[" + std::to_string(b) + "]", "string", n + "ball" + std::to_string(b)});
    for (uint32_t b = 0; b < kBallCount; ++b)
        keys.push_back({"m_ball_panel_state[" + std::to_string(b) + "]", "string", n + "roll" + std::to_string(b)});
    // Key frames are named through roll0 alone; SetUp gives all the roll videos the same list, so
    // a key frame has the same number in each.
    for (uint32_t k = 0; k < kKeyframeCount; ++k)
        keys.push_back({"m_ball_panel_kf[" + std::to_string(k) + "]", "string", n + "roll0.k" + std::to_string(k)});
    for (uint32_t m = 0; m < kNodeCount; ++m)
        keys.push_back({"m_node_panel[" + std::to_string(m) + "]", "string", n + "m" + std::to_string(m)});
    for (uint32_t l = 0; l < kLinkCount; ++l)
        keys.push_back({"m_link_panel[" + std::to_string(l) + "]", "string", n + "l" + std::to_string(l)});
    keys.push_back({"m_door_panel", "string", n + "door"});
    keys.push_back({"m_door_panel_state[0]", "string", n + "door.states.open"});
    keys.push_back({"m_door_panel_state[1]", "string", n + "door.states.close"});
    keys.push_back({"m_resetButton_panel", "string", n + "reset"});
    keys.push_back({"m_resetButton_panel_state", "string", n + "reset.states.push"});
    keys.push_back({"m_numGoodSolutionsByPlayer_variable", "string", G("count")});
    // Row i is one recorded arrangement and j a tip in it: row 0, tip 3 is
    // global.state.corvathkey_puzzle.sol0_3.
    for (uint32_t i = 0; i < kRecordedRows; ++i)
        for (uint32_t j = 0; j < kTipCount; ++j)
            keys.push_back({"m_possibleSolutions_variable[" + std::to_string(i) + "][" + std::to_string(j) + "]",
                            "string", G(Sol(i, j))});
    for (uint32_t j = 0; j < kTipCount; ++j)
        keys.push_back({"m_goodSolution_variable[" + std::to_string(j) + "]", "string", G(KeyName(j))});
    keys.push_back({"m_isCorvathKeyVisited_variable", "string", G("visited")});
    keys.push_back({"m_isPuzzleSolved_variable", "string", G("solved")});
    keys.push_back({"m_success_white", "string", n + "white"});
    keys.push_back({"m_success_interpolator", "string", n + "fade"});
    // The tests rely on the index: 2 runs while a ball rolls, 3 plays on arrival, and 4 plays on a
    // refused submission and on leaving with the door open.
    for (uint32_t s = 0; s < 5; ++s)
        keys.push_back({"m_sounds[" + std::to_string(s) + "]", "string", "global.sound.board" + std::to_string(s)});
    return keys;
}

// The raw draws that deal `balls` (the ball of each start position in id
// order) from the deal's ordered pool.
inline std::vector<float> DealOf(const std::vector<uint8_t>& balls)
{
    // The balls not yet dealt, in ascending order; a draw picks a place in this list, not a ball
    // number.
    std::vector<uint8_t> pool(kBallCount);
    for (uint32_t b = 0; b < kBallCount; ++b)
        pool[b] = static_cast<uint8_t>(b);
    std::vector<float> raw;
    for (const uint8_t ball : balls) {
        const auto at = std::find(pool.begin(), pool.end(), ball);
        // The added half aims at the middle of the wanted place, clear of rounding at its edges.
        // For a deal starting 0, 3: ball 0 is place 0 of 18 and gives 0.5 / 18, about 0.028; ball
        // 3 is then place 2 of 17 and gives 2.5 / 17, about 0.147.
        raw.push_back((static_cast<float>(at - pool.begin()) + 0.5f) / static_cast<float>(pool.size()));
        // Each ball may be named once and must be below kBallCount, because erase needs an
        // iterator to an element, not the end.
        pool.erase(at);
    }
    return raw;
}

// A deal in which every triangle, once its spoke's ball and its own are
// moved up to the tip, holds one family's three colours: the tips then show
// 20, 1, 20, 1, 20, 1.
inline const std::vector<uint8_t> kSolvableDeal{0, 3, 6, 9, 12, 15, 1, 4, 7, 10, 13, 16, 2, 5, 8, 11, 14, 17};
// FillTips brings ball 3, colour 1, from position 2 to tip 3, and ball 12, colour 20, from
// position 6 to tip 7; the other triangles repeat this pair. The first entry is 20, so the key's
// order does not begin at tip 3.
inline constexpr uint8_t kSolvableKey[kTipCount] = {20, 1, 20, 1, 20, 1};

class ColourBoardScene : public Bench {
protected:
    void SetUp() override
    {
        Bench::SetUp();
        MakeStandardGlobal(*this, "w6_z01_n021");
        ai::InitAi_w4();
        // Sounds play on for a minute, so that the tests can count them.
        snd_test::RecordingEngine::Get().eventHandle = 0x5000;
        snd_test::RecordingEngine::Get().eventLength = 60.0f;
        // Described before the board, whose init text names these variables and sounds.
        ContextTable global("global");
        global.Add(std::string(kState) + "count", "variable", {{"type", "u8"}})
            .Add(std::string(kState) + "visited", "variable", {{"type", "bool"}})
            .Add(std::string(kState) + "solved", "variable", {{"type", "bool"}});
        for (uint32_t i = 0; i < kRecordedRows; ++i)
            for (uint32_t j = 0; j < kTipCount; ++j)
                global.Add(std::string(kState) + Sol(i, j), "variable", {{"type", "u8"}});
        for (uint32_t j = 0; j < kTipCount; ++j)
            global.Add(std::string(kState) + KeyName(j), "variable", {{"type", "u8"}});
        for (uint32_t s = 0; s < 5; ++s)
            global.Add("sound.board" + std::to_string(s), "sound");
        Describe(global);
        std::string keyframes;
        for (uint32_t k = 0; k < kKeyframeCount; ++k)
            keyframes += "k" + std::to_string(k) + ":" + std::to_string(k * kSegmentFrames) + " ";
        ContextTable board("w4_z06_n061");
        // The roll video's extra frame closes the last segment, which starts at (kKeyframeCount -
        // 1) * 4 and ends at kKeyframeCount * 4.
        for (uint32_t b = 0; b < kBallCount; ++b)
            board.Add("ball" + std::to_string(b), "panel", {{"states", "rest:1"}})
                .Add("roll" + std::to_string(b), "video",
                     {{"frames", std::to_string(kKeyframeCount * kSegmentFrames + 1)},
                      {"rate", "250"},
                      {"keyframes", keyframes}});
        for (uint32_t m = 0; m < kNodeCount; ++m)
            board.Add("m" + std::to_string(m), "geometry");
        for (uint32_t l = 0; l < kLinkCount; ++l)
            board.Add("l" + std::to_string(l), "geometry");
        board.Add("door", "panel", {{"states", "open:4 close:4"}})
            .Add("reset", "panel", {{"states", "push:2"}})
            .Add("white", "geometry")
            .Add("fade", "interpolator", {{"duration", "100"}})
            .Add("node", "ai", {{"class", "w4_z06_n061"}, {"init", InitFile(BoardKeys()).Text()}});
        Describe(board);
        GetJournal().Start();
        m_scripted = std::make_unique<ScriptedDraws>();
    }
    void TearDown() override
    {
        m_scripted.reset();
        GetJournal().Stop();
        Bench::TearDown();
    }

    // Enters the board with the deal scripted; the door stays closed.
    void EnterBoard(const std::vector<uint8_t>& deal = kSolvableDeal)
    {
        // Queued before entry, because entering the board deals at once and takes one draw for
        // each ball.
        const std::vector<float> raw = DealOf(deal);
        for (const float r : raw)
            m_draws().Add({r});
        Enter("w4_z06_n061");
        Step();
    }
    // Opens the door over the deal and waits until it has opened.
    void OpenDoor()
    {
        // Call this only with the door closed: the same button submits the arrangement when the
        // door is open.
        ClickDirect("w4_z06_n061.reset");
        // Markers are off while the door is closed, so marker 1 coming on shows that the opening
        // has finished.
        ASSERT_TRUE(RunUntil([] { return Enabled(Marker(1)); }, 60));
    }
    static Board& Node() { return Logic<Board>("w4_z06_n061.node"); }
    static std::string Marker(uint32_t n) { return "w4_z06_n061.m" + std::to_string(n); }
    static bool Visible(const std::string& geometry)
    {
        ResPtr handle(geometry.c_str());
        return ai::GeometryIsVisible(handle);
    }
    static bool Enabled(const std::string& geometry)
    {
        ResPtr handle(geometry.c_str());
        return ai::GeometryIsEnable(handle);
    }
    // The markers and channels now shown.
    static std::pair<std::set<uint32_t>, std::set<uint32_t>> Shown()
    {
        std::set<uint32_t> nodes, links;
        for (uint32_t n = 0; n < kNodeCount; ++n)
            if (Visible(Marker(n)))
                nodes.insert(n);
        for (uint32_t l = 0; l < kLinkCount; ++l)
            if (Visible("w4_z06_n061.l" + std::to_string(l)))
                links.insert(l);
        return {nodes, links};
    }
    // Rolls the ball on `from` to `to` and waits for it to arrive; the route taken.
    std::vector<uint8_t> Roll(uint32_t from, uint32_t to)
    {
        // The first click picks the ball and the second sends it, so `from` must hold a ball and
        // `to` must be within its reach.
        ClickDirect(Marker(from));
        ClickDirect(Marker(to));
        // Read while the ball is still under way. The route includes both ends: from 2 to 0 it is
        // 2, 1, 0.
        const std::vector<uint8_t> path = Node().GetPath();
        EXPECT_TRUE(RunUntil([] { return Node().GetTargetNode() == Board::kNoNode; }, 200)) << from << "->" << to;
        return path;
    }
    // Moves the spokes' and the triangles' balls up to the tips.
    void FillTips()
    {
        // The spoke's outer ball goes first, since a ball cannot enter an occupied position: for k
        // = 0, 2 to 3 empties 2, and then 1 to 2 fills it again.
        for (uint32_t k = 0; k < 6; ++k) {
            Roll(4 * k + 2, 4 * k + 3);
            Roll(4 * k + 1, 4 * k + 2);
        }
    }
    void SetKey(const uint8_t (&key)[kTipCount])
    {
        for (uint32_t j = 0; j < kTipCount; ++j)
            ai::VariableSetValue(ResPtr(G(KeyName(j)).c_str()), key[j]);
        // With this set, a submission is compared with the key; while it is unset, a new
        // well-formed arrangement is recorded instead.
        ai::VariableSetValue(ResPtr(G("visited").c_str()), true);
    }
    static void SecondButton()
    {
        MouseButton(ai::INPUT_CATEGORY_ALWAYS, tavik::MouseEvent::BUTTON_RIGHT, tavik::MouseEvent::STATE_PRESSED);
    }
    static void SoundEnds(uint32_t s)
    {
        // The sounds last a minute, so a test ends one by emitting its stop signal itself.
        ResPtr sound(("global.sound.board" + std::to_string(s)).c_str());
        ai::SoundGetSignalStop(sound).Emit(sound.GetPtr());
    }
    // Submits and lets the refusal close the door over a new deal.
    void SubmitRefused(const std::vector<uint8_t>& nextDeal = kSolvableDeal)
    {
        ClickDirect("w4_z06_n061.reset");
        EXPECT_EQ(1u, SoundInstances("global.sound.board4"));
        // The new deal is made when sound 4 ends, so its draws must be waiting before SoundEnds.
        for (const float r : DealOf(nextDeal))
            m_draws().Add({r});
        SoundEnds(4);
        EXPECT_FALSE(Node().IsOpen());
        // Time for the door to close, so that OpenDoor can follow directly.
        Run(20);
    }
    static std::string ConsoleText()
    {
        // Without an active page the text is empty. A test that wants just the new lines cuts off
        // the length of the text it took earlier.
        const tavik::ConsolePage* page = tavik::Console::GetSingletonInstance()->GetPage(ai::ConsoleGetActivePage());
        std::string text;
        if (page)
            for (auto line = page->GetText().Begin(); line != page->GetText().End(); ++line)
                text += std::string(line->c_str()) + "\n";
        return text;
    }

    // Made once the bench has reset the draw hook.
    std::unique_ptr<ScriptedDraws> m_scripted;
    // Usable only between SetUp and TearDown, since m_scripted is null outside them.
    ScriptedDraws& m_draws() { return *m_scripted; }
};

} // namespace ai_bench::board_scene
