/*
 * Tests the fireplace puzzle of w1_z09_n030, a grid of 6 by 8 keys behind a window, where a click
 * toggles the neighbours of a key and the right pattern sends the player down to w1_z06_n050.
 * EnterFireplace turns a Setting into state variables, a described node and a live logic object;
 * OpenWindow must come before key clicks, because the keys ignore them while the window is shut.
 * Results are read from the node's buttons, the control mode, beams, faders, journal and current
 * node. The last fixture puts the real w1_z06_n050 below to test the way back.
 */
#include <ozm_ai_testbench/Bench.h>
#include <ozm_ai_testbench/InitFile.h>
#include <ozm_ai_testbench/StandardGlobal.h>

#include <ozm_ai_w1/Init.h>
#include <ozm_ai_w1/w1_z09.h>

#include <ozm_ai_tavik/AiAmuletManager.h>
#include <ozm_ai_tavik/AiGeometryFader.h>
#include <ozm_ai_tavik/AiUserControls.h>

#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/Variable.h>
#include <ozm_aisdk/Video.h>

#include <ozm_tavik/PanelResource.h>

#include <ozm_snd_recorder/RecordingEngine.h>

#include <test_support/DebuggerCapture.h>

#include "GlowFaderInit.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace ai_bench {
namespace {

using ai::ResPtr;

constexpr const char* kFireplacePuzzleNode = "w1_z09_n030";
constexpr const char* kFireplacePuzzleSolved = "global.state.fireplace_puzzle.puzzle_solved";
constexpr const char* kFireplacePuzzleLamp40 = "global.state.welkmoor_general.z09_n040_lamp_open";
constexpr const char* kFireplacePuzzleLamp60 = "global.state.welkmoor_general.z09_n060_lamp_open";
constexpr const char* kFireplacePuzzleOnFloor = "global.state.welkmoor_general.necklace_on_ground";
constexpr const char* kFireplacePuzzleLastNode = "global.state.game.last_node";
// Frames of a key's push video, and its pressed position.
constexpr uint32_t kKeyFrames = 9;
constexpr uint32_t kDown = 5;

using Cell = std::pair<int, int>;
using Pattern = std::set<Cell>;

// Panel names count rows and columns from 1 while the key indices count from 0: the cell (5, 7) is
// "68" in p_key68 but "[5][7]" in m_key_panel[5][7]. One digit for each is enough, as there are 6
// rows and 8 columns.
std::string Digits(int r, int c) { return std::to_string(r + 1) + std::to_string(c + 1); }
std::string At(int r, int c) { return "[" + std::to_string(r) + "][" + std::to_string(c) + "]"; }

// The node's keys in the order it reads them, its key frames given.
KeyTable FireplaceKeys(const Pattern& solution)
{
    const std::string n = std::string(kFireplacePuzzleNode) + ".";
    KeyTable keys = {{"m_puzzleSolved_variable", "string", kFireplacePuzzleSolved},
                     {"m_lamp40Open_variable", "string", kFireplacePuzzleLamp40},
                     {"m_lamp60Open_variable", "string", kFireplacePuzzleLamp60},
                     {"m_lamp40geo[0]", "string", n + "w1_n09_hotspot01"},
                     {"m_lamp40geo[1]", "string", n + "beam40b"},
                     {"m_lamp40faders_name[0]", "string", n + "w1_z09_n030_lightbeem_glow_01"},
                     {"m_lamp40faders_name[1]", "string", n + "w1_z09_n030_lightbeem_glow_02"},
                     {"m_lamp60geo[0]", "string", n + "w1_n09_hotspot02"},
                     {"m_lamp60geo[1]", "string", n + "beam60b"},
                     {"m_lamp60faders_name[0]", "string", n + "w1_z09_n030_lightbeem_glow_03"},
                     {"m_lamp60faders_name[1]", "string", n + "w1_z09_n030_lightbeem_glow_04"}};
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 8; ++c)
            keys.push_back({"m_key_panel" + At(r, c), "string", n + "p_key" + Digits(r, c)});
    keys.insert(keys.end(), {{"m_descente_panel", "string", n + "p_fullscreen"},
                             {"m_fplacebutton_panel", "string", n + "p_fplace_bouton"},
                             {"m_ctrlpnwin_panel", "string", n + "p_cntpnlwindow"},
                             {"m_necklace_panel", "string", n + "p_necklace"},
                             {"m_necklace_panel_state", "string", n + "p_necklace.states.visible"},
                             {"m_necklacefader_name", "string", n + "necklace_glow_fader"}});
    // The videos form a run of their own after the single panels and are not paired with the key
    // panels above. ReadsItsKeysInOrder compares the list in order, so the loops over the grid
    // cannot be joined.
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 8; ++c)
            keys.push_back({"m_key_panel_video" + At(r, c), "string",
                            n + "p_key" + Digits(r, c) + ".states.p_key" + Digits(r, c) + "_push"});
    keys.insert(keys.end(), {{"m_descente_panel_video", "string",
                              n + "p_fullscreen.states.p_fullscreen_descente_o_enfers"},
                             {"m_fplacebutton_panel_video", "string", n + "p_fplace_bouton.states.p_fplace_bouton_on"},
                             {"m_ctrlpnwin_panel_video[0]", "string", n + "p_cntpnlwindow.states.open"},
                             {"m_ctrlpnwin_panel_video[1]", "string", n + "p_cntpnlwindow.states.close"}});
    // The key frame index runs fastest: [0][0][0], [0][0][1], [0][1][0] and so on, 96 rows in all.
    // Index 0 names the released position and index 1 the pressed one, shared by the whole grid.
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 8; ++c)
            for (int k = 0; k < 2; ++k)
                keys.push_back({"m_key_panel_video_kf" + At(r, c) + "[" + std::to_string(k) + "]", "string",
                                n + (k ? "kf_down" : "kf_up")});
    keys.insert(keys.end(), {{"m_descente_panel_video_kf[0]", "string", n + "kf_up"},
                             {"m_descente_panel_video_kf[1]", "string", n + "kf_down"},
                             {"m_h_to_w1_z09_n020", "string", n + "h_to_w1_z09_n020"},
                             {"m_lastNode_variable", "string", kFireplacePuzzleLastNode},
                             {"m_amuletOnFloor_variable", "string", kFireplacePuzzleOnFloor},
                             {"m_worldToGo", "u32", "1"},
                             {"m_zoneToGo", "u32", "6"},
                             {"m_nodeToGo", "u32", "50"}});
    // All 48 cells are written out, with false for those missing from the pattern, so a solution
    // given as a small set still yields the full array.
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 8; ++c)
            keys.push_back({"solutionArray" + At(r, c), "bool", solution.count({r, c}) ? "true" : "false"});
    keys.push_back({"m_soundGrabAmulet", "string", "global.sound.grab_amulet"});
    return keys;
}

// A click on (0, 0) presses its two neighbours, which solves this pattern.
const Pattern kOneClick = {{0, 1}, {1, 0}};

class FireplacePuzzleTest : public Bench {
protected:
    void SetUp() override
    {
        Bench::SetUp();
        MakeStandardGlobal(*this, "w1_z09_n020");
        ai::InitAi_w1();
        // The recording engine's events last a minute.
        snd_test::RecordingEngine::Get().eventHandle = 0x5000;
        snd_test::RecordingEngine::Get().eventLength = 60.0f;
        // These are the variables that EnterFireplace sets or the node's keys name, added to the
        // standard global context. They must be described before a test enters the node.
        Describe(ContextTable("global")
                     .Add("state.fireplace_puzzle.puzzle_solved", "variable", {{"type", "bool"}})
                     .Add("state.welkmoor_general.z09_n040_lamp_open", "variable", {{"type", "bool"}})
                     .Add("state.welkmoor_general.z09_n060_lamp_open", "variable", {{"type", "bool"}})
                     .Add("state.welkmoor_general.necklace_on_ground", "variable", {{"type", "bool"}})
                     .Add("state.game.can_transit", "variable", {{"type", "bool"}, {"value", "1"}})
                     .Add("state.amulet.is_found", "variable", {{"type", "bool"}})
                     .Add("sound.grab_amulet", "sound"));
        // The descent ends here. A plain BenchNode lets the tests see the arrival through
        // CurrentNode without running the room's own logic.
        Describe(ContextTable("w1_z06_n050").Add("node", "ai", {{"class", "BenchNode"}}));
    }

    // The defaults describe the plain case: both lamps lit, puzzle unsolved, player coming from
    // the neighbouring node, and a solution that one click completes. A test changes just the
    // fields it is about.
    struct Setting {
        bool lamp40 = true;
        bool lamp60 = true;
        bool solved = false;
        bool onFloor = false;
        std::string lastNode = "w1_z09_n020";
        Pattern solution = kOneClick;
        bool faders = true;
        // The closing video, when it is not a video of its own.
        std::string closeVideo;
    };

    // The state variables go first, then the node's table, then Enter, because the node reads the
    // variables and looks up its panels, beams and faders when it is entered. The reference
    // returned belongs to the node just entered; a test that enters again takes a new one.
    ai::w1_z09_n030& EnterFireplace(const Setting& s)
    {
        ai::VariableSetValue(ResPtr(kFireplacePuzzleLamp40), s.lamp40);
        ai::VariableSetValue(ResPtr(kFireplacePuzzleLamp60), s.lamp60);
        ai::VariableSetValue(ResPtr(kFireplacePuzzleSolved), s.solved);
        ai::VariableSetValue(ResPtr(kFireplacePuzzleOnFloor), s.onFloor);
        ai::VariableSetValue(ResPtr(kFireplacePuzzleLastNode), oxa::BasicString(s.lastNode.c_str()));
        ContextTable table(kFireplacePuzzleNode);
        for (int r = 0; r < 6; ++r)
            for (int c = 0; c < 8; ++c)
                table.Add("p_key" + Digits(r, c), "panel",
                          {{"states", "p_key" + Digits(r, c) + "_push:" + std::to_string(kKeyFrames)}});
        // The two positions of a key lie at frames 1 and 5 of its 9-frame push video, so the
        // pressed position comes before the end of the video.
        table.Add("kf_up", "variable", {{"value", "1"}})
            .Add("kf_down", "variable", {{"value", std::to_string(kDown)}})
            .Add("p_fullscreen", "panel", {{"states", "p_fullscreen_descente_o_enfers:4"}})
            .Add("p_fplace_bouton", "panel", {{"states", "p_fplace_bouton_on:3"}})
            .Add("p_cntpnlwindow", "panel", {{"states", "open:4 close:4"}})
            .Add("p_necklace", "panel", {{"states", "visible:2"}})
            .Add("h_to_w1_z09_n020", "geometry")
            .Add("descent_hotspot", "geometry", {{"distance", "500"}})
            .Add("descent_fade", "interpolator", {{"duration", "50"}})
            .Add("snd_startrightlazer", "block")
            .Add("snd_startleftlazer", "block");
        for (const char* beam : {"w1_n09_hotspot01", "beam40b", "w1_n09_hotspot02", "beam60b"})
            table.Add(beam, "geometry", {{"distance", "400"}});
        // Each fader glows a geometry of its own beside the beam or amulet.
        for (int i = 1; i <= 5; ++i)
            table.Add("glow" + std::to_string(i), "geometry", {{"distance", "450"}});
        // With faders off, the five fader objects are left out while the node's keys still name
        // them. That is the situation MissingFadersAndTransitionAreReportedAndSkipped needs.
        if (s.faders) {
            for (int i = 1; i <= 4; ++i)
                table.Add("w1_z09_n030_lightbeem_glow_0" + std::to_string(i), "ai",
                          {{"class", "AiGeometryFader"},
                           {"init", FaderInit(std::string(kFireplacePuzzleNode) + ".glow" + std::to_string(i))}});
            table.Add(
                "necklace_glow_fader", "ai",
                {{"class", "AiGeometryFader"}, {"init", FaderInit(std::string(kFireplacePuzzleNode) + ".glow5")}});
        }
        const std::string n = std::string(kFireplacePuzzleNode) + ".";
        // The transition down to w1_z06_n050: world 1, zone 6, node 50, the same numbers as
        // m_worldToGo, m_zoneToGo and m_nodeToGo. It shares its panel and video with the node's
        // m_descente keys.
        table.Add("tr_w1_z06_n050", "ai",
                  {{"class", "AiTransition"},
                   {"init", "m_panel(string, " + n + "p_fullscreen)\nm_interpolator(string, " + n +
                                "descent_fade)\nm_video(string, " + n +
                                "p_fullscreen.states.p_fullscreen_descente_o_enfers)\nm_hotspot(string, " + n +
                                "descent_hotspot)\nm_dest_world(u32, 1)\nm_dest_zone(u32, 6)\n"
                                "m_dest_node(u32, 50)\n"}});
        InitFile init(FireplaceKeys(s.solution));
        // The override has to happen before Text() is called below, as that text is what the logic
        // receives. An empty closeVideo keeps the separate closing video.
        if (!s.closeVideo.empty())
            init.Override("m_ctrlpnwin_panel_video[1]", n + s.closeVideo);
        table.Add("logic", "ai", {{"class", kFireplacePuzzleNode}, {"init", init.Text()}});
        Describe(table);
        Enter(kFireplacePuzzleNode);
        return Logic<ai::w1_z09_n030>(std::string(kFireplacePuzzleNode) + ".logic");
    }

    static std::string Key(int r, int c) { return std::string(kFireplacePuzzleNode) + ".p_key" + Digits(r, c); }
    static ResPtr KeyVideo(int r, int c)
    {
        return ResPtr((Key(r, c) + ".states.p_key" + Digits(r, c) + "_push").c_str());
    }
    // Values seen in these tests: 11 while the window moves, 4 from the click that completes the
    // pattern, and 0 when the player has control again.
    static uint32_t Mode() { return ai::AiUserControls::GetInstance().GetMode(); }
    static bool Enabled(const std::string& name)
    {
        ResPtr geometry((std::string(kFireplacePuzzleNode) + "." + name).c_str());
        return ai::GeometryIsEnable(geometry);
    }
    // Separate from Enabled: the beams and the necklace are judged by whether they are shown, the
    // keys, the button and the way out by whether they are enabled.
    static bool Visible(const std::string& name)
    {
        ResPtr geometry((std::string(kFireplacePuzzleNode) + "." + name).c_str());
        return ai::GeometryIsVisible(geometry);
    }
    static ai::AiGeometryFader& Fader(int i)
    {
        return Logic<ai::AiGeometryFader>(std::string(kFireplacePuzzleNode) + ".w1_z09_n030_lightbeem_glow_0" +
                                          std::to_string(i));
    }
    // Collects the pressed cells into a set, so a comparison with a Pattern does not depend on the
    // order in which keys were toggled.
    static Pattern Pressed(const ai::w1_z09_n030& node)
    {
        Pattern pressed;
        for (int r = 0; r < 6; ++r)
            for (int c = 0; c < 8; ++c)
                if (node.Buttons().pressed[r][c])
                    pressed.insert({r, c});
        return pressed;
    }
    // Opens the window and lets its video end.
    void OpenWindow(const ai::w1_z09_n030& node)
    {
        ASSERT_TRUE(ClickDirect(std::string(kFireplacePuzzleNode) + ".p_fplace_bouton").handled);
        ASSERT_TRUE(node.IsPanelOpen());
        // The window counts as open from the click, but the keys are enabled when its video ends.
        // Waiting for p_key11 therefore also waits for that video.
        ASSERT_TRUE(RunUntil([] { return Enabled("p_key11"); }, 50));
    }
    // Steps until none of the 48 push videos is playing, for at most 100 steps. The result of
    // RunUntil is not checked, so running into the limit does not fail the test by itself.
    void PlayOut()
    {
        RunUntil([] {
            for (int r = 0; r < 6; ++r)
                for (int c = 0; c < 8; ++c)
                    if (ai::VideoIsPlaying(KeyVideo(r, c)))
                        return false;
            return true;
        }, 100);
    }
};

TEST_F(FireplacePuzzleTest, ReadsItsKeysInOrder)
{
    ai::w1_z09_n030& node = EnterFireplace({});
    // The log is created after the node was entered, so it holds the second, explicit reading and
    // not the one made by the entry.
    KeyLog log;
    ReadInit(node, InitFile(FireplaceKeys(kOneClick)).Text());
    EXPECT_EQ(std::vector<std::string>{}, log.Compare(FireplaceKeys(kOneClick)));
}

TEST_F(FireplacePuzzleTest, TheSolvedTestComparesEveryKey)
{
    ai::FireplaceButtons buttons;
    // Fresh buttons have an empty solution and nothing pressed, and the two match.
    EXPECT_TRUE(buttons.IsSolved());
    uint8_t solution[6][8] = {};
    // The last cell shows that the comparison reaches the end of the grid. Pressing (0, 0)
    // afterwards shows that a surplus key counts as wrong even when every required key is down.
    solution[5][7] = 1;
    buttons.SetSolution(solution);
    EXPECT_FALSE(buttons.IsSolved());
    buttons.pressed[5][7] = 1;
    EXPECT_TRUE(buttons.IsSolved());
    buttons.pressed[0][0] = 1;
    EXPECT_FALSE(buttons.IsSolved());
}

TEST_F(FireplacePuzzleTest, TheButtonOpensAndClosesTheWindowAroundTheKeys)
{
    ai::w1_z09_n030& node = EnterFireplace({});
    EXPECT_FALSE(Enabled("p_key11"));
    EXPECT_TRUE(Enabled("h_to_w1_z09_n020"));
    EXPECT_FALSE(ClickDirect(Key(0, 0)).handled) << "keys ignore clicks while the window is shut";
    ASSERT_TRUE(ClickDirect(std::string(kFireplacePuzzleNode) + ".p_fplace_bouton").handled);
    // During the movement the controls are in mode 11 and the button is disabled, so a second
    // click cannot reverse the window halfway. Both return when the video ends, together with the
    // keys.
    EXPECT_EQ(11u, Mode());
    EXPECT_FALSE(Enabled("p_fplace_bouton"));
    ASSERT_TRUE(RunUntil([] { return Enabled("p_key11"); }, 50));
    EXPECT_EQ(0u, Mode());
    EXPECT_TRUE(Enabled("p_fplace_bouton"));
    EXPECT_TRUE(Enabled("p_key68"));
    // The way back is closed while the window is open, and opens again after the closing video.
    EXPECT_FALSE(Enabled("h_to_w1_z09_n020"));

    // An unsolved pattern is wiped when the window closes.
    ASSERT_TRUE(ClickDirect(Key(2, 2)).handled);
    EXPECT_FALSE(Pressed(node).empty());
    ASSERT_TRUE(ClickDirect(std::string(kFireplacePuzzleNode) + ".p_fplace_bouton").handled);
    EXPECT_FALSE(node.IsPanelOpen());
    EXPECT_FALSE(Enabled("p_key11"));
    ASSERT_TRUE(RunUntil([] { return Enabled("p_fplace_bouton"); }, 50));
    EXPECT_TRUE(Enabled("h_to_w1_z09_n020"));
    EXPECT_TRUE(Pressed(node).empty());
}

// The window's videos may be one video played both ways round (both
// default to one name): its end is told apart by what the window was doing.
TEST_F(FireplacePuzzleTest, OneVideoForBothWindowMovesStillOpensAndCloses)
{
    Setting s;
    // Opening and closing now end with the same video's signal. If the node went by the video
    // alone, it would take the end of the closing for an opening and leave the keys enabled.
    s.closeVideo = "p_cntpnlwindow.states.open";
    ai::w1_z09_n030& node = EnterFireplace(s);
    OpenWindow(node);
    EXPECT_FALSE(Enabled("h_to_w1_z09_n020"));
    ASSERT_TRUE(ClickDirect(Key(2, 2)).handled);
    ASSERT_TRUE(ClickDirect(std::string(kFireplacePuzzleNode) + ".p_fplace_bouton").handled);
    ASSERT_TRUE(RunUntil([] { return Enabled("p_fplace_bouton"); }, 50));
    EXPECT_FALSE(Enabled("p_key11"));
    EXPECT_TRUE(Enabled("h_to_w1_z09_n020"));
    EXPECT_TRUE(Pressed(node).empty());
}

TEST_F(FireplacePuzzleTest, AKeyTogglesItsNeighboursOnly)
{
    struct Case {
        Cell clicked;
        Pattern toggled;
    };
    // Corners have two neighbours, borders three and inner keys four. The clicked key itself is
    // missing from each set, because it does not change.
    const Case cases[] = {
        {{0, 0}, {{0, 1}, {1, 0}}},                 // corner
        {{5, 7}, {{5, 6}, {4, 7}}},                 // corner
        {{0, 3}, {{0, 2}, {0, 4}, {1, 3}}},         // border
        {{3, 0}, {{3, 1}, {2, 0}, {4, 0}}},         // border
        {{2, 4}, {{2, 3}, {2, 5}, {1, 4}, {3, 4}}}, // inside
    };
    for (const Case& c : cases) {
        Setting s;
        // No case toggles (5, 5) alone, so no click completes the pattern and starts the descent
        // in the middle of the test.
        s.solution = {{5, 5}};
        ai::w1_z09_n030& node = EnterFireplace(s);
        OpenWindow(node);
        ASSERT_TRUE(ClickDirect(Key(c.clicked.first, c.clicked.second)).handled);
        EXPECT_EQ(c.toggled, Pressed(node)) << c.clicked.first << "," << c.clicked.second;
        for (const Cell& k : c.toggled)
            EXPECT_TRUE(ai::VideoIsPlaying(KeyVideo(k.first, k.second)));
        // Lets the push videos end before the same key is clicked again, so the second click meets
        // keys at rest.
        PlayOut();
        // A second click releases them again.
        ASSERT_TRUE(ClickDirect(Key(c.clicked.first, c.clicked.second)).handled);
        EXPECT_TRUE(Pressed(node).empty());
        PlayOut();
        // Leaves the node so that the next pass enters it anew with a shut window and no keys
        // pressed.
        Enter("w1_z09_n020");
    }
}

TEST_F(FireplacePuzzleTest, SolvingWithBothLampsCountsAndPlaysTheDescentAtTheFirstNeighboursEnd)
{
    ai::w1_z09_n030& node = EnterFireplace({});
    OpenWindow(node);
    GetJournal().Take();
    // The click presses (0, 1) and (1, 0), which is the whole of kOneClick. The mode changes with
    // the click, but IsPuzzleSolved turns true when the push video of (0, 1) ends.
    ASSERT_TRUE(ClickDirect(Key(0, 0)).handled);
    EXPECT_EQ(4u, Mode()) << "the pattern is complete";
    // The check runs at the end of the right-hand key (column 0 has no left).
    ASSERT_TRUE(RunUntil([] { return !ai::VideoIsPlaying(KeyVideo(0, 1)); }, 50));
    EXPECT_TRUE(node.IsPuzzleSolved());
    EXPECT_FALSE(Visible("w1_n09_hotspot01"));
    EXPECT_FALSE(Visible("beam60b"));
    // The beams are hidden and the upper alpha limit of their fader drops to 0, so the glow goes
    // out with them.
    EXPECT_FLOAT_EQ(0.0f, Fader(1).AlphaMax());
    ASSERT_TRUE(RunUntil([] { return CurrentNode() == "w1_z06_n050"; }, 200));
    // Read after the descent, because the node writes its state when it is left and not at the
    // moment of solving.
    EXPECT_TRUE(Variable<bool>(kFireplacePuzzleSolved));
}

TEST_F(FireplacePuzzleTest, SolvingWithALampOffDescendsButLeavesTheFlagFalse)
{
    Setting s;
    s.lamp60 = false;
    s.solved = true; // forced false by the lamp that is off
    ai::w1_z09_n030& node = EnterFireplace(s);
    // The stored true does not survive the entry, because lamp 60 is off. The pattern can still be
    // completed and leads down, but the flag stays false and is written back as false.
    EXPECT_FALSE(node.IsPuzzleSolved());
    EXPECT_TRUE(Visible("w1_n09_hotspot01"));
    EXPECT_FALSE(Visible("w1_n09_hotspot02"));
    OpenWindow(node);
    ASSERT_TRUE(ClickDirect(Key(0, 0)).handled);
    ASSERT_TRUE(RunUntil([] { return CurrentNode() == "w1_z06_n050"; }, 200));
    EXPECT_FALSE(Variable<bool>(kFireplacePuzzleSolved));
}

// The check listens to the first neighbour toggled: the left one, or the
// right one in column 0. Another neighbour's end decides nothing.
TEST_F(FireplacePuzzleTest, TheCheckRunsAtTheEndOfTheFirstToggledNeighbour)
{
    Setting s;
    // Exactly the four neighbours of (1, 3), so one click completes the pattern and starts four
    // push videos, of which the left one at (1, 2) decides.
    s.solution = {{1, 2}, {1, 4}, {0, 3}, {2, 3}};
    ai::w1_z09_n030& node = EnterFireplace(s);
    OpenWindow(node);
    ASSERT_TRUE(ClickDirect(Key(1, 3)).handled);
    // Only the left key's end makes the check: stop the others first.
    ai::VideoStop(KeyVideo(1, 4));
    // Emits the end of the right key's video by hand. The pattern is already complete, so a check
    // made here would report the puzzle as solved.
    ai::VideoGetSignalLastFrame(KeyVideo(1, 4)).Emit(KeyVideo(1, 4).GetPtr());
    EXPECT_FALSE(node.IsPuzzleSolved());
    ai::VideoGetSignalLastFrame(KeyVideo(1, 2)).Emit(KeyVideo(1, 2).GetPtr());
    EXPECT_TRUE(node.IsPuzzleSolved());
}

TEST_F(FireplacePuzzleTest, BeamsFollowTheLampsAndTheFadersGetTheirLimitsBack)
{
    struct Case {
        bool lamp40;
        bool lamp60;
    };
    for (const Case& c : {Case{true, true}, Case{true, false}, Case{false, true}, Case{false, false}}) {
        Setting s;
        s.lamp40 = c.lamp40;
        s.lamp60 = c.lamp60;
        GetJournal().Take();
        EnterFireplace(s);
        const std::string name = std::to_string(c.lamp40) + std::to_string(c.lamp60);
        EXPECT_EQ(c.lamp40, Visible("w1_n09_hotspot01")) << name;
        EXPECT_EQ(c.lamp40, Visible("beam40b")) << name;
        EXPECT_EQ(c.lamp60, Visible("w1_n09_hotspot02")) << name;
        // Faders 1 and 2 follow lamp 40, faders 3 and 4 lamp 60. With the lamp lit the limits are
        // 0.25 and 0.75; with it off both are 0, which keeps the glow dark.
        EXPECT_FLOAT_EQ(c.lamp40 ? 0.75f : 0.0f, Fader(2).AlphaMax()) << name;
        EXPECT_FLOAT_EQ(c.lamp40 ? 0.25f : 0.0f, Fader(1).AlphaMin()) << name;
        EXPECT_FLOAT_EQ(c.lamp60 ? 0.75f : 0.0f, Fader(3).AlphaMax()) << name;
        const std::vector<std::string> blocks = GetJournal().Take("block");
        // The sound blocks are compared in order: with both lamps lit the one for lamp 40 comes
        // before the one for lamp 60, and with none lit the list is empty.
        std::vector<std::string> expected;
        if (c.lamp40)
            expected.push_back("block snd_startrightlazer");
        if (c.lamp60)
            expected.push_back("block snd_startleftlazer");
        EXPECT_EQ(expected, blocks) << name;
        Enter("w1_z09_n020");
    }
}

TEST_F(FireplacePuzzleTest, MissingFadersAndTransitionAreReportedAndSkipped)
{
    Setting s;
    s.faders = false;
    // Must exist before the node is entered, since the missing faders are reported during the
    // entry.
    oxa::test::DebuggerCapture capture;
    ai::w1_z09_n030& node = EnterFireplace(s);
    EXPECT_TRUE(Visible("w1_n09_hotspot01")) << "the beams are still shown";
    EXPECT_TRUE(capture.Contains("w1_z09_n030_lightbeem_glow_01"));
    OpenWindow(node);
    ASSERT_TRUE(ClickDirect(Key(0, 0)).handled);
    PlayOut();
    // The solving click and the check at the end of the video work as usual; the missing faders
    // cost nothing but their glow.
    EXPECT_TRUE(node.IsPuzzleSolved());
}

TEST_F(FireplacePuzzleTest, TheReturnFromTheDescentShowsTheSolutionAndClosesTheWindow)
{
    Setting s;
    s.solved = true;
    s.lastNode = "w1_z06_n050";
    ai::w1_z09_n030& node = EnterFireplace(s);
    // Coming up from w1_z06_n050 with the puzzle solved, the node sets the keys from the solution.
    // The window starts open, so the way out is disabled and the beams wait.
    EXPECT_EQ(kOneClick, Pressed(node));
    EXPECT_FALSE(Visible("w1_n09_hotspot01")) << "the beams stay off";
    EXPECT_FALSE(Enabled("h_to_w1_z09_n020"));
    // The closing video is not checked right after the entry; it is running after one more step.
    Step();
    EXPECT_TRUE(ai::VideoIsPlaying(ResPtr("w1_z09_n030.p_cntpnlwindow.states.close")));
    ASSERT_TRUE(RunUntil([] { return !ai::VideoIsPlaying(ResPtr("w1_z09_n030.p_cntpnlwindow.states.close")); }, 50));
    EXPECT_EQ(kOneClick, Pressed(node)) << "a solved pattern is kept";
    EXPECT_TRUE(Enabled("h_to_w1_z09_n020"));
    // The beams return at the end of the closing video, together with the way out.
    EXPECT_TRUE(Visible("w1_n09_hotspot01"));
    // Opened again, the solved puzzle sends the player down at once.
    OpenWindow(node);
    EXPECT_EQ(kOneClick, Pressed(node));
    ASSERT_TRUE(RunUntil([] { return CurrentNode() == "w1_z06_n050"; }, 200));
}

TEST_F(FireplacePuzzleTest, TheAmuletOnTheFloorDrawsTheViewOnceAndIsTaken)
{
    Setting s;
    // The node clears the variable as soon as it has shown the amulet, so a later entry does not
    // show it again.
    s.onFloor = true;
    EnterFireplace(s);
    EXPECT_FALSE(Variable<bool>(kFireplacePuzzleOnFloor)) << "cleared at the activation that shows it";
    GetJournal().Take();
    ASSERT_TRUE(RunUntil([&] {
        // Take removes the lines it returns, so each step looks at new ones. The end of the
        // camera's look is the moment at which the amulet is taken.
        for (const std::string& line : GetJournal().Take("lookat"))
            if (line == "lookat lookat_amulet end")
                return true;
        return false;
    }, 300));
    EXPECT_TRUE(ai::AiAmuletManager::GetInstance().HasBeenFound());
    EXPECT_FALSE(Visible("p_necklace"));
    EXPECT_FLOAT_EQ(0.0f, Logic<ai::AiGeometryFader>("w1_z09_n030.necklace_glow_fader").AlphaMax());
    // The grab sound is counted one step after the look has ended.
    Step();
    EXPECT_EQ(1u, SoundInstances("global.sound.grab_amulet"));
    EXPECT_EQ(0u, Mode());
}

TEST_F(FireplacePuzzleTest, StateIsWrittenAtDeactivationAndPause)
{
    ai::w1_z09_n030& node = EnterFireplace({});
    OpenWindow(node);
    ASSERT_TRUE(ClickDirect(Key(0, 0)).handled);
    ASSERT_TRUE(RunUntil([&] { return node.IsPuzzleSolved(); }, 50));
    // Solving changes the node alone; the variable follows when the node is paused or left. A
    // value read in between is still the old one.
    EXPECT_FALSE(Variable<bool>(kFireplacePuzzleSolved));
    node.ResPause();
    EXPECT_TRUE(Variable<bool>(kFireplacePuzzleSolved));
}

// The whole journey with the real room downstairs: its wall button brings
// the player back up.
class FireplaceDescentTest : public FireplacePuzzleTest {
protected:
    void SetUp() override
    {
        // The base set-up has to run first, as it describes the global context and w1_z06_n050, to
        // which this one adds the transition's interpolator and the room's real panels and logic.
        FireplacePuzzleTest::SetUp();
        Describe(ContextTable("global").Add("transition_interpolator", "interpolator", {{"duration", "50"}}));
        const std::string n = "w1_z06_n050.";
        Describe(ContextTable("w1_z06_n050")
                     .Add("button", "panel", {{"states", "push:3"}})
                     .Add("fade", "panel", {{"states", "up:4"}})
                     .Add("logic", "ai",
                          {{"class", "w1_z06_n050"},
                           {"init", "m_wall_button_panel(string, " + n + "button)\nm_wall_button_panel_state(string, " +
                                        n + "button.states.push)\nm_transition_panel(string, " + n +
                                        "fade)\nm_transition_panel_state(string, " + n + "fade.states.up)\n"}}));
    }
};

TEST_F(FireplaceDescentTest, SolvedWithBothLampsItLeadsDownAndBackToTheSolutionShown)
{
    ai::w1_z09_n030& node = EnterFireplace({});
    OpenWindow(node);
    ASSERT_TRUE(ClickDirect(Key(0, 0)).handled);
    ASSERT_TRUE(RunUntil([] { return CurrentNode() == "w1_z06_n050"; }, 300));
    EXPECT_TRUE(Variable<bool>(kFireplacePuzzleSolved));

    EXPECT_TRUE(ClickDirect("w1_z06_n050.button").handled);
    ASSERT_TRUE(RunUntil([] { return CurrentNode() == kFireplacePuzzleNode; }, 300));
    // The wall button leaves its own node's name behind. Together with the stored solved flag it
    // makes the fireplace show the solution and close its window.
    EXPECT_EQ(std::string("w1_z06_n050"), Variable<oxa::BasicString>(kFireplacePuzzleLastNode).c_str());
    // The node has been left and entered again, so its logic is looked up anew and the earlier
    // reference is not used for these checks.
    const ai::w1_z09_n030& back = Logic<ai::w1_z09_n030>(std::string(kFireplacePuzzleNode) + ".logic");
    EXPECT_TRUE(back.IsPuzzleSolved());
    EXPECT_EQ(kOneClick, Pressed(back));
    ResPtr closing("w1_z09_n030.p_cntpnlwindow.states.close");
    // First waits for the closing video to start. Without this step the next wait could succeed at
    // once, before the video had begun, and the way out would still be disabled.
    ASSERT_TRUE(RunUntil([&] { return ai::VideoIsPlaying(closing); }, 10));
    ASSERT_TRUE(RunUntil([&] { return !ai::VideoIsPlaying(closing); }, 50));
    EXPECT_TRUE(Enabled("h_to_w1_z09_n020"));
    EXPECT_TRUE(Visible("w1_n09_hotspot01")) << "the beams are back";
}

} // namespace
} // namespace ai_bench
