/*
 * Drives the dream-world node and its puzzle through whole visits on a test bench and checks what
 * the player would see and hear. A test describes the global table, the exit node and the scene,
 * enters it, then advances frames until a condition holds or a budget runs out. Look-at ends, path
 * ends, sound stops and button presses are emitted by hand, so their handlers run inside the
 * emitting call and results can be read straight after. Evidence comes from the voice log, the
 * journal of engine calls, geometry visibility, the control mode and global variables. The scene
 * must be described and the voice log watching before the node is entered.
 */
#include "DreamWorldScene.h"
#include "JournalWorld.h"

#include <ozm_ai_testbench/Probes.h>
#include <ozm_ai_testbench/StandardGlobal.h>

#include <ozm_ai_global/AiSplinePath.h>
#include <ozm_ai_tavik/AiUserControls.h>

#include <ozm_aisdk/Anim.h>
#include <ozm_aisdk/Camera.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/NevraNode.h>
#include <ozm_aisdk/Orientation.h>
#include <ozm_aisdk/Sound.h>
#include <ozm_aisdk/Widget.h>

#include <test_support/DebuggerCapture.h>

#include <base/Matrix44.h>
#include <base/Vector3.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace ai_bench {
namespace {

using ai::ResPtr;
using Node = ai::w4_dreamworld;
using Puzzle = ai::w4_dreamworld_puzzle;
using Lines = std::vector<std::string>;
using Mode = ai::AiUserControls::GameMode;

// The node's init override and PressAmulet share this name, so the button the node listens to is
// the one the tests press.
constexpr const char* kBarAmulet = "global.bar.b_amulet";

bool Visible(const std::string& name)
{
    ResPtr handle(dream_scene::N(name).c_str());
    return ai::GeometryIsVisible(handle);
}

class DreamWorldTest : public Bench {
protected:
    // The base bench comes up first, since the standard global and the journal bar are built on
    // it. Both are in place before InitAi_all runs.
    void SetUp() override
    {
        Bench::SetUp();
        MakeStandardGlobal(*this, "w6_z01_n021");
        MakeJournalBar(*this);
        ai::InitAi_all();
    }
    // Builds the scene for a first or a return visit and stops one frame after entry, so a test
    // starts with the node's opening actions done. The amulet key is overridden because the node
    // must point at the bar button created in SetUp.
    void EnterDream(bool firstTime, bool finished = false)
    {
        Describe(dream_scene::DreamGlobal(firstTime, finished));
        Describe(ContextTable("w4_z04_n250"));
        InitFile node(dream_scene::DreamWorldKeys());
        node.Override("m_amuletButton", kBarAmulet);
        Describe(dream_scene::DreamNode(InitFile(dream_scene::PuzzleKeys()).Text(), node.Text()));
        // Watching starts before Enter because a voice may start at once: a return visit expects
        // p17 in the log as soon as this helper returns.
        m_Voices.Watch();
        Enter(dream_scene::kNode);
        Run(1);
    }
    Node& Dream() { return Bench::Logic<Node>(dream_scene::kDreamWorld); }
    Puzzle& ThePuzzle() { return Bench::Logic<Puzzle>(dream_scene::kPuzzle); }
    static Mode GameMode() { return ai::AiUserControls::GetInstance().GetMode(); }
    // Stands in for the camera finishing a turn. The name tells the node which look-at ended, so
    // it must match the one being waited for.
    static void EndLookAt(const char* name) { ai::OrientationGetSignalEndOfLookAt().Emit(oxa::BasicString(name)); }
    bool Played(const std::string& line) const
    {
        // Searches the whole log since Watch and removes nothing, so a negative check covers the
        // visit up to that moment.
        return std::find(m_Voices.m_played.begin(), m_Voices.m_played.end(), line) != m_Voices.m_played.end();
    }
    bool LookAtStarted(const std::string& name) { return !GetJournal().Take("lookat " + name + " start").empty(); }
    bool Requested(const std::string& node)
    {
        // The journal is narrowed to request lines, then compared as whole strings, so a node
        // whose name merely begins the same does not count.
        const Lines requests = GetJournal().Take("request");
        return std::find(requests.begin(), requests.end(), "request " + node) != requests.end();
    }
    // Emits the bar button's press signal directly. The handler runs within Emit, which lets
    // callers check the voice and the mode without running a frame.
    static void PressAmulet()
    {
        ResPtr button(kBarAmulet);
        bool handled = false;
        bool stop = false;
        ai::WidgetButtonGetSignalPress(button).Emit(button.GetPtr(), handled, stop);
        // With no listener, handled would stay false, so this also proves that the node is
        // connected to the button.
        EXPECT_TRUE(handled);
    }
    void SolvePuzzle()
    {
        // Starts at 1: memory 0 is left as it is, and the others are forced to colour 0. The frame
        // run afterwards gives the puzzle an update in which to notice the solution.
        for (uint32_t i = 1; i < dream_scene::kMemories; ++i)
            ThePuzzle().ForceColour(i, 0);
        Run(1);
    }
    // The memories' arrival and the actors' sequence to the exit.
    void GatherAndLeave()
    {
        // Unlike SolvePuzzle this includes memory 0, so the end of the gathering is signalled for
        // the full set.
        for (uint32_t i = 0; i < dream_scene::kMemories; ++i)
            ThePuzzle().GetMemoryPath(i)->GetSignalAllPathEnd().Emit();
        // A failed ASSERT returns from this helper but not from the calling test, so anything
        // added after a call to it would still run.
        ASSERT_TRUE(RunUntil([this] { return !GetJournal().Take("block snd_oskerline").empty(); }, 30));
        EXPECT_TRUE(IsAnimating(dream_scene::N("memories")));
        ASSERT_TRUE(RunUntil([] { return IsAnimating(dream_scene::N("memories02")); }, 40));
        ASSERT_TRUE(RunUntil([this] { return Requested("w4_z04_n250"); }, 60));
        EXPECT_FALSE(Variable<bool>(std::string("global.") + dream_scene::kEntering));
    }

    dream_scene::VoiceLog m_Voices;
    oxa::test::DebuggerCapture m_Capture;
};

// Reads the keys into a bare node without entering a scene. The log has to exist before ReadInit
// to record the reads, and an empty comparison means that order and keys agree.
TEST_F(DreamWorldTest, TheInitFileIsReadInItsOrder)
{
    Describe(dream_scene::DreamGlobal(true, false));
    Node node;
    KeyLog log;
    ReadInit(node, InitFile(dream_scene::DreamWorldKeys()).Text());
    EXPECT_EQ(Lines{}, log.Compare(dream_scene::DreamWorldKeys()));
    EXPECT_EQ(std::string("global.sound.p19"), node.GetVoice(Node::P19).GetName());
    EXPECT_EQ(5 * dream_scene::kTick, node.GetTraveller(Node::JAUNE_BAVEUX).appearTick);
    EXPECT_EQ(2 * dream_scene::kTick, node.GetTraveller(Node::EXPLO_RECT).disappearTick);
    EXPECT_EQ(5u, node.GetTraveller(Node::EXPLO_RECT).systemCount);
}

TEST_F(DreamWorldTest, AFirstVisitRunsTheVoicesLightGuideTravellersAndFormationIntoThePuzzle)
{
    EnterDream(true);
    Node& node = Dream();
    EXPECT_EQ(ai::AiUserControls::GAME_MODE_FREE_LOOK_NO_CONTEXTUAL, GameMode());
    for (const char* hidden : {"light_guide", "background", "qtips", "teleport", "explo_rect", "qtips_ps02",
                               "blue_geo_ps01", "jaune_baveux_ps02"})
        EXPECT_FALSE(Visible(hidden)) << hidden;
    EXPECT_FALSE(BarButtonsEnabled()[2]) << "the amulet button is off through a first visit";

    // The light guide after its wait; the camera follows it.
    ASSERT_TRUE(RunUntil([] { return Visible("light_guide"); }, 20));
    ASSERT_TRUE(RunUntil([this] { return LookAtStarted("look_at_light_guide"); }, 20));
    // p01 to p05, then the background and the travellers one after another.
    ASSERT_TRUE(RunUntil([] { return Visible("background"); }, 200));
    // Comparing the full list checks order as well as presence: p03 is not among the lines, and a
    // voice played twice would fail too.
    EXPECT_EQ((Lines{"p01", "p02", "p04", "p05"}), m_Voices.m_played);
    ASSERT_TRUE(RunUntil([] { return Visible("qtips"); }, 20));
    EXPECT_TRUE(LookAtStarted("lookat_qtips"));
    ASSERT_TRUE(RunUntil([] { return Visible("blue_geo_ps01"); }, 20));
    EXPECT_TRUE(LookAtStarted("lookat_blue_geo"));
    // The mode is read right after the signal, so the switch to clickable has to happen in the
    // look-at's end handler and not in a later frame.
    EndLookAt("lookat_blue_geo");
    EXPECT_EQ(ai::AiUserControls::GAME_MODE_FREE_LOOK_CLICKABLE, GameMode());
    ASSERT_TRUE(RunUntil([] { return Visible("jaune_baveux_ps01"); }, 60));
    EXPECT_TRUE(IsAnimating(dream_scene::N("jaune_baveux")));
    // The jaune baveux's departure brings p11, the background's fade-out
    // and, after its wait, memory 0 with the first look at it.
    ASSERT_TRUE(RunUntil([this] { return Played("p11"); }, 100));
    ASSERT_TRUE(RunUntil([this] { return LookAtStarted("look_at_ilvanne_first_time"); }, 40));
    ResPtr first = ThePuzzle().GetFirstMemory();
    EXPECT_TRUE(ai::GeometryIsVisible(first));
    EndLookAt("look_at_ilvanne_first_time");
    EXPECT_EQ(ai::AiUserControls::GAME_MODE_FREE_LOOK_NO_CONTEXTUAL, GameMode());
    // p12 to p15 while the other memories are launched at p13's end.
    ASSERT_TRUE(RunUntil([this] { return Played("p15"); }, 200));
    // Either outcome is accepted because memory 30 may still be waiting on its timer or may
    // already have appeared by the time p15 starts.
    EXPECT_TRUE(ThePuzzle().GetMemoryTimer(30).IsStarted() || Visible("multi_memories.30"));
    ThePuzzle().GetMemoryPath(0)->GetSignalPathEnd().Emit(1);
    EXPECT_TRUE(LookAtStarted("look_at_ilvanne_second_time"));
    EndLookAt("look_at_ilvanne_second_time");
    // Completes the formation by sending ends 0 and 1 for all paths. Memory 0 receives end 1 a
    // second time here, after the emission that triggered the second look.
    for (uint32_t i = 0; i < dream_scene::kMemories; ++i) {
        ThePuzzle().GetMemoryPath(i)->GetSignalPathEnd().Emit(0);
        ThePuzzle().GetMemoryPath(i)->GetSignalPathEnd().Emit(1);
    }
    EXPECT_TRUE(LookAtStarted("look_at_ilvanne_when_puzzle_formation_completed"));
    // These frames show that time alone does not start the puzzle. The mode changes when the last
    // look-at ends.
    Run(10);
    EXPECT_NE(ai::AiUserControls::GAME_MODE_FREE_LOOK_DREAM_WORLD, GameMode()) << "waits for the look-at";
    EndLookAt("look_at_ilvanne_when_puzzle_formation_completed");
    EXPECT_EQ(ai::AiUserControls::GAME_MODE_FREE_LOOK_DREAM_WORLD, GameMode()) << "p15 ended first";
    EXPECT_FALSE(Variable<bool>(std::string("global.") + dream_scene::kFirstTime));
    // The next mode change offers the dream-world amulet.
    ai::AiUserControls::GetInstance().SetMode(ai::AiUserControls::GAME_MODE_DREAM_WORLD_SCREEN);
    (void)node;
}

// Covers the order opposite to the first-visit test, where p15 is over before the formation
// look-at. Here the look-at ends first and the stop of p15 releases the puzzle.
TEST_F(DreamWorldTest, ThePuzzleStartsOnlyOnceBothTheFormationLookAtAndP15HaveEnded)
{
    EnterDream(true);
    // The formation look-at ends first: the puzzle waits for p15.
    EndLookAt("look_at_ilvanne_when_puzzle_formation_completed");
    Run(1);
    EXPECT_NE(ai::AiUserControls::GAME_MODE_FREE_LOOK_DREAM_WORLD, GameMode());
    ResPtr& p15 = Dream().GetVoice(Node::P15);
    // The stop signal is sent by hand, so the test need not play through the visit to reach p15.
    ai::SoundGetSignalStop(p15).Emit(p15.GetPtr());
    EXPECT_EQ(ai::AiUserControls::GAME_MODE_FREE_LOOK_DREAM_WORLD, GameMode());
}

TEST_F(DreamWorldTest, AReturnVisitPlaysP17ThenThePuzzleAndTheAmuletLeavesItUnsolved)
{
    EnterDream(false);
    EXPECT_TRUE(Played("p17"));
    EXPECT_FALSE(Visible("light_guide"));
    EXPECT_FALSE(Visible("background"));
    EXPECT_FLOAT_EQ(-31.9f, CameraPitch());
    // The player has no control while p17 opens the visit. The wait below ends when the puzzle's
    // own mode replaces the static one.
    EXPECT_EQ(ai::AiUserControls::GAME_MODE_STATIC, GameMode());
    ASSERT_TRUE(RunUntil([] { return GameMode() == ai::AiUserControls::GAME_MODE_FREE_LOOK_DREAM_WORLD; }, 20));
    EXPECT_TRUE(BarButtonsEnabled()[2]);
    PressAmulet();
    EXPECT_TRUE(Played("p16"));
    EXPECT_EQ(ai::AiUserControls::GAME_MODE_STATIC, GameMode());
    ASSERT_TRUE(RunUntil([this] { return Requested("w4_z04_n250"); }, 20));
    EXPECT_FALSE(Variable<bool>(std::string("global.") + dream_scene::kEntering));
}

TEST_F(DreamWorldTest, SolvingPlaysP18AndTheGatheringLeadsThroughTheActorsToNode250)
{
    EnterDream(false);
    ASSERT_TRUE(RunUntil([] { return GameMode() == ai::AiUserControls::GAME_MODE_FREE_LOOK_DREAM_WORLD; }, 20));
    SolvePuzzle();
    EXPECT_TRUE(Played("p18"));
    PressAmulet();
    // PressAmulet still expects the press to be handled, so a solved puzzle takes the click
    // without playing p16, the line of an unsolved departure.
    EXPECT_FALSE(Played("p16")) << "a solved puzzle keeps the player";
    GatherAndLeave();
}

TEST_F(DreamWorldTest, LeavingRestoresThePitchLimitsAndTheBar)
{
    ai::CameraSetMinPitch(-20.0f);
    ai::CameraSetMaxPitch(25.0f);
    EnterDream(false);
    // The limits are moved after entry so that finding -20 and 25 again proves a restore. Without
    // this step, a node that left the limits alone would pass as well.
    ai::CameraSetMinPitch(-80.0f);
    ai::CameraSetMaxPitch(80.0f);
    Dream().OnDesactivate();
    EXPECT_FLOAT_EQ(-20.0f, ai::CameraGetMinPitch());
    EXPECT_FLOAT_EQ(25.0f, ai::CameraGetMaxPitch());
}

TEST_F(DreamWorldTest, TravellersPauseOnClickTurnAboutTheFloorAndLoopAfterAppearing)
{
    EnterDream(true);
    Node& node = Dream();
    ASSERT_TRUE(RunUntil([] { return Visible("jaune_baveux_ps01"); }, 400));
    bool handled = false;
    bool stop = false;
    // The handler is called directly with a null geometry. The first click pauses the traveller
    // and its animation, the second resumes both.
    node.OnBlueGeoClick(nullptr, handled, stop);
    EXPECT_TRUE(handled && stop);
    EXPECT_TRUE(node.IsBlueGeoPaused());
    EXPECT_FALSE(IsAnimating(dream_scene::N("blue_geo")));
    node.OnBlueGeoClick(nullptr, handled, stop);
    EXPECT_FALSE(node.IsBlueGeoPaused());
    EXPECT_TRUE(IsAnimating(dream_scene::N("blue_geo")));

    // Each click turns the teleport by one radian about a floor axis.
    for (int click = 0; click < 3; ++click) {
        // The matrix is taken before the extra frame, so that frame lies inside the measured
        // interval and must not turn the teleport by itself.
        const oxa::Matrix44 before = LocalMatrix(dream_scene::N("teleport"));
        Run(1);
        node.OnTeleportClick(nullptr, handled, stop);
        const oxa::Matrix44 after = LocalMatrix(dream_scene::N("teleport"));
        // Starts as a copy to fill the fourth row and column. Just the 3x3 part is transposed, and
        // just rotation entries of the product are read below.
        oxa::Matrix44 inverse = before;
        // The turn R = after * before^-1; for a rotation, before^-1 is its
        // transpose.
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                inverse.m[4 * i + j] = before.m[4 * j + i];
        const oxa::Matrix44 turn = after * inverse;
        // A rotation's trace is 1 + 2 cos(angle), so the cosine is (trace - 1) / 2. For one radian
        // the trace is about 2.0806 and the cosine 0.5403. A turn of minus one radian gives the
        // same value, so the direction is not tested.
        const float cosine = (turn.m[0] + turn.m[5] + turn.m[10] - 1.0f) * 0.5f;
        EXPECT_NEAR(std::cos(1.0f), cosine, 1e-4f) << click;
        // The axis (m[9]-m[6], m[2]-m[8], m[4]-m[1]) / 2 sin: y is 0.
        EXPECT_NEAR(0.0f, turn.m[2] - turn.m[8], 1e-4f) << click;
    }
    // The appear clip once, then the loop.
    ASSERT_TRUE(RunUntil([] { return IsAnimating(dream_scene::N("jaune_baveux")); }, 5));
    Run(20);
    EXPECT_TRUE(IsAnimating(dream_scene::N("jaune_baveux"))) << "the loop clip keeps it going";
}

} // namespace
} // namespace ai_bench
