/*
 * Checks the sequences that play videos on a first visit, with the hand and the hotspots taken
 * away until they end. LiveActionTest covers one real node, from its keys and first visit to pause
 * and later visits. LiveActionModesTest builds a node around the base class and queues two scenes
 * itself, to run the start modes. Signals such as the end of a look-at are partly emitted by hand,
 * so that a test decides when they arrive. Results are read from the videos, hotspots, user
 * controls, journal and global variables.
 */
#include <ozm_ai_testbench/Bench.h>
#include <ozm_ai_testbench/InitFile.h>
#include <ozm_ai_testbench/StandardGlobal.h>

#include <ozm_ai_w4/Init.h>
#include <ozm_ai_w4/w4_z02.h>

#include <ozm_ai_tavik/AiSaveGame.h>
#include <ozm_ai_tavik/AiUserControls.h>

#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/Orientation.h>
#include <ozm_aisdk/Variable.h>
#include <ozm_aisdk/Video.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ai_bench {
namespace {

using ai::ResPtr;

constexpr const char* kLiveActionNode = "w4_z02_n010";
// Written without the "global." prefix because the context table adds names relative to its
// context; code that reads the variable by its full path puts the prefix in front.
constexpr const char* kFirstVisit = "state.live_action_main_age.firstTimeInNode_w4_z02_n010";

// Serves both as the node's init text and as the expected reading order, so the entries must stay
// in the order in which the logic reads them.
KeyTable DremmonKeys()
{
    const std::string n = std::string(kLiveActionNode) + ".";
    return {{"m_firstTimeInNodeVariable", "string", "global." + std::string(kFirstVisit)},
            {"m_ilvanne_deadVariable", "string", "global.state.live_action_main_age.ilvanne_dead"},
            {"m_dremmon_panel", "string", n + "dremmon"},
            {"m_dremmon_panel_state", "string", n + "dremmon.states.scene"},
            {"m_hotSpots[0]", "string", n + "h0"},
            {"m_hotSpots[1]", "string", n + "h1"},
            {"m_hotSpots[2]", "string", n + "h2"},
            {"m_hotSpots[3]", "string", n + "h3"}};
}

class LiveActionTest : public Bench {
protected:
    void SetUp() override
    {
        // The standard global context and the world's classes are set up before the node whose
        // logic names one of those classes. Both variables start as true, so by default a test
        // sees a first visit.
        Bench::SetUp();
        MakeStandardGlobal(*this, "w4_z02_n020");
        ai::InitAi_w4();
        ContextTable global("global");
        global.Add(kFirstVisit, "variable", {{"type", "bool"}, {"value", "true"}})
            .Add("state.live_action_main_age.ilvanne_dead", "variable", {{"type", "bool"}, {"value", "true"}});
        Describe(global);
        ContextTable node(kLiveActionNode);
        node.Add("dremmon", "panel", {{"states", "scene:10"}})
            .Add("h0", "geometry")
            .Add("h1", "geometry")
            .Add("h2", "geometry")
            .Add("h3", "geometry")
            .Add("logic", "ai", {{"class", "w4_z02_n010"}, {"init", InitFile(DremmonKeys()).Text()}});
        Describe(node);
        // An empty node to go to: entering it deactivates the scene's node, which writes the
        // variables back.
        Describe(ContextTable("w4_z02_n020"));
        // Started last, so that the journal holds what the test causes and not the setup.
        GetJournal().Start();
    }
    void TearDown() override
    {
        GetJournal().Stop();
        Bench::TearDown();
    }
    static ai::AiUserControls& Controls() { return ai::AiUserControls::GetInstance(); }
    // The result is ordered h0 to h3, so it can be compared with four equal values at once.
    static std::vector<bool> Hotspots()
    {
        std::vector<bool> enabled;
        for (const char* h : {"h0", "h1", "h2", "h3"}) {
            ResPtr hotspot((std::string(kLiveActionNode) + "." + h).c_str());
            enabled.push_back(ai::GeometryIsEnable(hotspot));
        }
        return enabled;
    }
    static bool Playing() { return ai::VideoIsPlaying(ResPtr("w4_z02_n010.dremmon.states.scene")); }
};

TEST_F(LiveActionTest, ReadsItsKeysInOrder)
{
    // The node is entered first so that the panel and hotspots named by the keys exist. The log
    // starts after that and therefore sees the reads of the separate probe alone, which is not
    // activated.
    Enter(kLiveActionNode);
    KeyLog log;
    ai::w4_z02_n010 probe;
    ReadInit(probe, InitFile(DremmonKeys()).Text());
    EXPECT_EQ(std::vector<std::string>{}, log.Compare(DremmonKeys()));
}

TEST_F(LiveActionTest, TheFirstVisitPlaysTheSceneOnceWithTheHandAndHotspotsAway)
{
    Enter(kLiveActionNode);
    ASSERT_EQ(kLiveActionNode, CurrentNode());
    EXPECT_FALSE(Controls().IsHandShown());
    EXPECT_EQ(std::vector<bool>(4, false), Hotspots());
    EXPECT_TRUE(Playing());
    EXPECT_EQ(std::vector<std::string>{"lookat look_at_live_action start"}, GetJournal().Take("lookat"));
    // (The user controls set the node's mode as the activation ends.) A
    // look-at of another name is not the scene's.
    Controls().SetMode(static_cast<ai::AiUserControls::GameMode>(3));
    // Mode 3 is set just before as a marker: the scene's own look-at end would change it to 0, so
    // its survival shows that the name is compared.
    ai::OrientationGetSignalEndOfLookAt().Emit(oxa::BasicString("look_at_elsewhere"));
    EXPECT_EQ(3u, static_cast<uint32_t>(Controls().GetMode()));
    ASSERT_TRUE(RunUntil([] { return !Playing(); }, 200));
    // The end of the sequence is checked one step after the video has stopped, which gives its
    // handlers time to run.
    Step();
    EXPECT_TRUE(Logic<ai::w4_z02_n010>("w4_z02_n010.logic").IsSequenceDone());
    EXPECT_EQ(std::vector<bool>(4, true), Hotspots());
    EXPECT_TRUE(Controls().IsHandShown());
    EXPECT_EQ(0u, static_cast<uint32_t>(Controls().GetMode()));
    // Leaving writes the first-visit flag as false, and that is what makes the second entry below
    // skip the scene.
    Enter("w4_z02_n020");
    EXPECT_FALSE(Variable<bool>(std::string("global.") + kFirstVisit));
    EXPECT_TRUE(Variable<bool>("global.state.live_action_main_age.ilvanne_dead")) << "written back unchanged";

    // The later visit: nothing plays, the hotspots stay on.
    Enter(kLiveActionNode);
    EXPECT_FALSE(Playing());
    EXPECT_EQ(std::vector<bool>(4, true), Hotspots());
    EXPECT_TRUE(Logic<ai::w4_z02_n010>("w4_z02_n010.logic").IsSequenceDone());
}

// A pause writes the variables as they stand (the scene not yet seen) and
// takes the save point; the scene waits for the resume.
TEST_F(LiveActionTest, APauseKeepsTheSceneForTheResume)
{
    Enter(kLiveActionNode);
    ai::w4_z02_n010& node = Logic<ai::w4_z02_n010>("w4_z02_n010.logic");
    const uint32_t saves = ai::AiSaveGame::GetInstance().GetSavePointCount();
    // Changes the global behind the node's back. The pause writes the node's own copy, read as
    // true at activation, so the false set here is overwritten.
    ai::VariableSetValue(ResPtr("global.state.live_action_main_age.ilvanne_dead"), false);
    node.ResPause();
    EXPECT_EQ(saves + 1, ai::AiSaveGame::GetInstance().GetSavePointCount());
    EXPECT_TRUE(Variable<bool>(std::string("global.") + kFirstVisit)) << "written, not cleared";
    EXPECT_TRUE(Variable<bool>("global.state.live_action_main_age.ilvanne_dead")) << "the value read at activation";
    // The video itself is not held by the pause. It reaches its end while the node's handlers are
    // off, so the sequence stays unfinished.
    ASSERT_TRUE(RunUntil([] { return !Playing(); }, 200));
    Step();
    EXPECT_FALSE(node.IsSequenceDone()) << "its handlers wait";
    // The real last frame went by during the pause, so its signal is emitted again by hand after
    // the resume, when the handlers listen again.
    node.ResResume();
    ai::VideoGetSignalLastFrame(ResPtr("w4_z02_n010.dremmon.states.scene"))
        .Emit(ResPtr("w4_z02_n010.dremmon.states.scene").GetPtr());
    EXPECT_TRUE(node.IsSequenceDone());
}

TEST_F(LiveActionTest, EachActivationQueuesThePairAndHotspotsAgain)
{
    // With the flag cleared nothing is played, so the queued scene stays in the queue and can be
    // counted.
    ai::VariableSetValue(ResPtr((std::string("global.") + kFirstVisit).c_str()), false);
    Enter(kLiveActionNode);
    ai::w4_z02_n010& node = Logic<ai::w4_z02_n010>("w4_z02_n010.logic");
    EXPECT_EQ(1u, node.GetQueuedCount()) << "nothing played";
    EXPECT_EQ(4u, node.GetHotspotCount());
    // Activation appends to the lists and does not clear them: a second one without leaving the
    // node turns 1 scene into 2 and 4 hotspots into 8.
    node.OnActivate();
    EXPECT_EQ(2u, node.GetQueuedCount());
    EXPECT_EQ(8u, node.GetHotspotCount());
}

// The base run in each mode over two scenes on two panels; the scene's own
// look-at end is emitted at once, so the first video is still playing.
class LiveActionModesTest : public LiveActionTest {
protected:
    // The init text names just the first-visit variable, so the node activates with no scenes.
    // They are added afterwards in playing order, p1 before p2, and ReadySequence must follow
    // before a test starts the sequence.
    ai::w4_live_action& EnterScene()
    {
        ContextTable node("w4_z02_n030");
        node.Add("seen", "variable", {{"type", "bool"}, {"value", "true"}})
            .Add("p1", "panel", {{"states", "a:6"}})
            .Add("p2", "panel", {{"states", "b:6"}})
            .Add("h", "geometry")
            .Add("logic", "ai",
                 {{"class", "w4_live_action"}, {"init", "m_firstTimeInNodeVariable(string, w4_z02_n030.seen)\n"}});
        Describe(node);
        Enter("w4_z02_n030");
        auto& scene = Logic<ai::w4_live_action>("w4_z02_n030.logic");
        scene.AddScene(ResPtr("w4_z02_n030.p1"), ResPtr("w4_z02_n030.p1.states.a"));
        scene.AddScene(ResPtr("w4_z02_n030.p2"), ResPtr("w4_z02_n030.p2.states.b"));
        scene.AddHotspot(ResPtr("w4_z02_n030.h"));
        scene.ReadySequence();
        return scene;
    }
    // Hides the inherited Playing() without arguments, which asks about a video of the other node.
    static bool Playing(const char* video) { return ai::VideoIsPlaying(ResPtr(video)); }
    static uint32_t Mode() { return static_cast<uint32_t>(Controls().GetMode()); }
    static bool HotspotOn()
    {
        ResPtr hotspot("w4_z02_n030.h");
        return ai::GeometryIsEnable(hotspot);
    }
};

TEST_F(LiveActionModesTest, EveryModeRunsItsLookAtAndEnd)
{
    struct Case {
        uint32_t mode;
        bool lookAt;
        uint32_t modeAtEnd;
        bool loops;
    };
    // Modes 0, 1 and 4 turn the view first, while 2 and 3 start without a look-at. Modes 1 and 3
    // keep the last video running after the sequence has ended. Mode 2 leaves the controls in mode
    // 3, whereas 0 and 4 return them to 0.
    const Case cases[] = {{0, true, 0, false}, {1, true, 0, true}, {2, false, 3, false}, {3, false, 3, true},
                          {4, true, 0, false}};
    for (const Case& c : cases) {
        const std::string at = "mode " + std::to_string(c.mode);
        ai::w4_live_action& scene = EnterScene();
        // Empties the journal, so that a look-at found below can only come from this start.
        GetJournal().Take();
        scene.StartSequence(c.mode);
        if (!c.lookAt) {
            // (A look-at sets its own mode while it turns the view.)
            EXPECT_EQ(3u, Mode()) << at;
        }
        EXPECT_FALSE(HotspotOn()) << at;
        EXPECT_TRUE(Playing("w4_z02_n030.p1.states.a")) << at;
        EXPECT_EQ(c.lookAt, !GetJournal().Take("lookat").empty()) << at;
        // Emitted for modes 2 and 3 as well, where no look-at is under way.
        ai::OrientationGetSignalEndOfLookAt().Emit(oxa::BasicString(ai::w4_live_action::kLookAtName));
        // In mode 4 the second scene starts as soon as the view has turned, while the first may
        // still be playing. The camera then follows through a modifier and the controls stay in
        // mode 3 until the end.
        if (c.mode == 4) {
            EXPECT_TRUE(Playing("w4_z02_n030.p2.states.b")) << "the look-at's end starts the next scene";
            EXPECT_NE(0u, scene.GetLookAtModifier());
            EXPECT_EQ(3u, Mode());
        } else if (c.lookAt) {
            EXPECT_EQ(0u, Mode()) << at;
        }
        ASSERT_TRUE(RunUntil([&scene] { return scene.IsSequenceDone(); }, 400)) << at;
        Step();
        if (c.loops) {
            EXPECT_TRUE(Playing("w4_z02_n030.p2.states.b")) << at << ": the last scene plays again";
            Controls().SetMode(static_cast<ai::AiUserControls::GameMode>(c.modeAtEnd));
        }
        EXPECT_TRUE(scene.IsSequenceDone()) << at;
        EXPECT_TRUE(HotspotOn()) << at;
        EXPECT_TRUE(Controls().IsHandShown()) << at;
        EXPECT_EQ(c.modeAtEnd, Mode()) << at;
        // The follow of mode 4 must be gone by now; in the other modes there was none to remove.
        EXPECT_EQ(0u, scene.GetLookAtModifier()) << at;
        // Leaves the node so that the next round can describe and enter it again with a new queue.
        Enter("w4_z02_n020");
    }
}

// The follow of mode 4 is the node's: leaving the node while it follows
// takes it away with the panel.
TEST_F(LiveActionModesTest, LeavingWhileTheCameraFollowsRemovesTheFollow)
{
    ai::w4_live_action& scene = EnterScene();
    scene.StartSequence(ai::w4_live_action::MODE_FOLLOW);
    ai::OrientationGetSignalEndOfLookAt().Emit(oxa::BasicString(ai::w4_live_action::kLookAtName));
    // The id is copied before leaving, because the scene belongs to the node and should not be
    // asked afterwards.
    const uint32_t follow = scene.GetLookAtModifier();
    ASSERT_NE(0u, follow);
    Enter("w4_z02_n020");
    // Removing reports whether the modifier was still there, so false proves that leaving had
    // already taken it away.
    EXPECT_FALSE(ai::OrientationRemoveModifier(follow)) << "already gone";
}

// With one scene left to start, the look-at's end finds the queue empty:
// the scene ends and the camera follows nothing.
TEST_F(LiveActionModesTest, AFollowWithNoSceneLeftFollowsNothing)
{
    ai::w4_live_action& scene = EnterScene();
    // Takes the first of the two scenes by hand. StartSequence then takes the second, which leaves
    // the queue at 0 before the look-at ends.
    scene.PlayNext();
    scene.StartSequence(ai::w4_live_action::MODE_FOLLOW);
    EXPECT_EQ(0u, scene.GetQueuedCount());
    ai::OrientationGetSignalEndOfLookAt().Emit(oxa::BasicString(ai::w4_live_action::kLookAtName));
    EXPECT_EQ(0u, scene.GetLookAtModifier());
    // The sequence ends on the look-at signal here, without waiting for a video to finish.
    EXPECT_TRUE(scene.IsSequenceDone());
}

} // namespace
} // namespace ai_bench
