/*
 * Tests the bell of zone 3, one shared object that counts its rings, together with the three nodes
 * that use it: the bell up close, the rope that rings it and the shaman who rings it by his
 * videos. SetUp describes the variables, the shared bell and the nodes with init text built from
 * the key tables. Each test then brings the ring count to a known value where it matters, enters a
 * node and checks videos, count and timer. Leaving for the empty node n010 shows what a node gives
 * back to the bell.
 */
#include <ozm_ai_testbench/Bench.h>
#include <ozm_ai_testbench/InitFile.h>
#include <ozm_ai_testbench/ScriptedDraws.h>
#include <ozm_ai_testbench/StandardGlobal.h>

#include <ozm_ai_w4/Init.h>
#include <ozm_ai_w4/w4_ring_bell.h>
#include <ozm_ai_w4/w4_z03_bell.h>

#include <ozm_ai_tavik/AiUserControls.h>

#include <ozm_aisdk/Cursor.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/Video.h>

#include <ozm_tavik/PanelResource.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ai_bench {
namespace {

using ai::ResPtr;

// Without "global." because a context's table takes relative names; the key tables and the bell's
// init text put the prefix back.
constexpr const char* kShamanAtPost = "state.mainage_general.is_shaman_n20";
// The bench's shared context answers to the global context's name.
constexpr const char* kZoneThreeBellRingBell = "global.w4_ring_bell";

// All three nodes name the same bell, so a ring made in one is seen in the count the others start
// from.
KeyTable BellNodeKeys()
{
    return {{"m_bell_panel", "string", "w4_z03_n022.bell"},
            {"m_bell_video", "string", "w4_z03_n022.bell.states.ring"},
            {"m_ringBellAi", "string", kZoneThreeBellRingBell}};
}

KeyTable RopeKeys()
{
    const std::string n = "w4_z03_n021.";
    // Two panels with a video each are driven by one rail; either panel can be clicked to take the
    // rope.
    return {{"m_panel[0]", "string", n + "rope0"},
            {"m_panel[1]", "string", n + "rope1"},
            {"m_video[0]", "string", n + "rope0.states.pull"},
            {"m_video[1]", "string", n + "rope1.states.pull"},
            {"m_rail", "string", n + "rail"},
            {"m_ringBellAi", "string", kZoneThreeBellRingBell}};
}

KeyTable ShamanKeys()
{
    const std::string n = "w4_z03_n020.";
    // The two shaman panels show the same loop and the two bells ring beside it, so index 0 and
    // index 1 of a pair have to stay matched between panels and videos.
    KeyTable keys = {{"m_shaman_panel[0]", "string", n + "shaman0"},
                     {"m_shaman_panel[1]", "string", n + "shaman1"},
                     {"m_shaman_panel_state[0]", "string", n + "shaman0.states.loop"},
                     {"m_shaman_panel_state[1]", "string", n + "shaman1.states.loop"},
                     {"m_isShaman_n20", "string", std::string("global.") + kShamanAtPost},
                     {"m_bellPanel[0]", "string", n + "bell0"},
                     {"m_bellPanel[1]", "string", n + "bell1"},
                     {"m_bellVideo[0]", "string", n + "bell0.states.ring"},
                     {"m_bellVideo[1]", "string", n + "bell1.states.ring"}};
    // Adds twelve keys, m_cloche2_kf[0] to m_cloche5_kf[2]. Their values are names of variables,
    // such as "global.kf.c3_1", not frame numbers; SetUp gives those variables their frames. The
    // inner loop runs over k because the keys are compared in the order they are read.
    for (int c = 2; c <= 5; ++c)
        for (int k = 0; k < 3; ++k)
            keys.push_back({"m_cloche" + std::to_string(c) + "_kf[" + std::to_string(k) + "]", "string",
                            "global.kf.c" + std::to_string(c) + "_" + std::to_string(k)});
    keys.push_back({"m_corde", "string", n + "corde"});
    keys.push_back({"m_corde_static", "string", n + "corde.states.still"});
    keys.push_back({"m_ringBellAi", "string", kZoneThreeBellRingBell});
    return keys;
}

// Key frame c_k: the shaman's at 100 c, bell video 0's at 10 c, bell
// video 1's at 10 c + 1.
uint32_t KeyFrame(int c, int k) { return k == 0 ? 100u * c : 10u * c + (k == 2 ? 1u : 0u); }

// The helpers are static so that the captureless lambdas given to RunUntil can use them.
class ZoneThreeBellTest : public Bench {
protected:
    void SetUp() override
    {
        Bench::SetUp();
        MakeStandardGlobal(*this, "w4_z03_n010");
        // Comes before the tables that name the zone's classes in their "ai" entries.
        ai::InitAi_w4();
        ContextTable global("global");
        // He is at his post by default; the one test without him describes this variable again
        // with 0.
        global.Add(kShamanAtPost, "variable", {{"type", "bool"}, {"value", "1"}});
        // Follows the loop in ShamanKeys name for name. For c = 3 the three frames are 300 for the
        // shaman, 30 for the first bell and 31 for the second, so a mix-up of any two would show
        // in the frames.
        for (int c = 2; c <= 5; ++c)
            for (int k = 0; k < 3; ++k)
                global.Add("kf.c" + std::to_string(c) + "_" + std::to_string(k), "variable",
                           {{"type", "u32"}, {"value", std::to_string(KeyFrame(c, k))}});
        // The block the bell runs for its distant sound; the node of the bell up close takes it
        // away while it is shown.
        global.Add("bell_sound", "block");
        Describe(global);
        Describe(ContextTable("shared").Add("w4_ring_bell", "ai",
                                            {{"class", "w4_ring_bell"},
                                             {"init", InitFile({{"m_isShamanN20", "string", std::string("global.") + kShamanAtPost},
                                                                {"m_timeBeforeRingBellMin", "u32", "4500"},
                                                                {"m_timeBeforeRingBellMax", "u32", "5000"},
                                                                {"m_timeBeforeRingBellLastMin", "u32", "10000"},
                                                                {"m_timeBeforeRingBellLastMax", "u32", "15000"},
                                                                {"m_timeBeforeStartSound", "u32", "1000"},
                                                                {"m_commandBlock", "string", "global.bell_sound"}})
                                                          .Text()}}));
        // Each node's logic is named to activate after its panels, whose
        // activation shows their states again.
        Describe(ContextTable("w4_z03_n022")
                     .Add("bell", "panel", {{"states", "ring:10"}})
                     .Add("zlogic", "ai", {{"class", "w4_z03_bell"}, {"init", InitFile(BellNodeKeys()).Text()}}));
        // Both ropes have the same length, so one rail position gives the same frame in each.
        Describe(ContextTable("w4_z03_n021")
                     .Add("rope0", "panel", {{"states", "pull:80"}})
                     .Add("rope1", "panel", {{"states", "pull:80"}})
                     .Add("rail", "rail")
                     .Add("zlogic", "ai", {{"class", "w4_z03_n021"}, {"init", InitFile(RopeKeys()).Text()}}));
        // The videos have to be longer than the last key frames: c = 5 starts the shaman at 500 of
        // 800 frames and the bells at 50 and 51 of 100.
        Describe(ContextTable("w4_z03_n020")
                     .Add("shaman0", "panel", {{"states", "loop:800"}})
                     .Add("shaman1", "panel", {{"states", "loop:800"}})
                     .Add("bell0", "panel", {{"states", "ring:100"}})
                     .Add("bell1", "panel", {{"states", "ring:100"}})
                     .Add("corde", "panel", {{"states", "still:1"}})
                     .Add("zlogic", "ai", {{"class", "w4_z03_n020"}, {"init", InitFile(ShamanKeys()).Text()}}));
        // An empty node, where nothing but the bell's own timer can ring it.
        Describe(ContextTable("w4_z03_n010"));
        GetJournal().Start();
    }
    void TearDown() override
    {
        GetJournal().Stop();
        Bench::TearDown();
    }
    // Looked up afresh on each call, so no reference to the bell is held from one node to the
    // next.
    static ai::w4_ring_bell& Bell() { return Logic<ai::w4_ring_bell>(kZoneThreeBellRingBell); }
    // Rings the shared bell until its count reads `count`.
    static void SetCount(uint32_t count)
    {
        // The count is stepped on, not written, so `count` has to be a value the counter comes to
        // or the loop does not end. If it already stands there, nothing is rung.
        while (Bell().GetRingCount() != count)
            Bell().AdvanceRingCount();
    }
    static std::string Shown(const std::string& panel)
    {
        tavik::Resource* state = ResPtr(panel.c_str()).Cast<tavik::PanelResource>()->GetCurrentState();
        // A panel that shows no state gives an empty string, which then fails a comparison with a
        // state's name instead of crashing the test.
        return state ? state->GetName() : "";
    }
    static bool Playing(const std::string& video) { return ai::VideoIsPlaying(ResPtr(video.c_str())); }
    static uint32_t Frame(const std::string& video) { return ai::VideoGetCurrentFrame(ResPtr(video.c_str())); }
    static bool Enabled(const std::string& geometry)
    {
        ResPtr handle(geometry.c_str());
        return ai::GeometryIsEnable(handle);
    }
};

TEST_F(ZoneThreeBellTest, TheNodesReadTheirKeysInOrder)
{
    // The rope's logic is read as it stands in its node, so the node has to be entered before
    // Logic can find it.
    Enter("w4_z03_n021");
    struct Case {
        const char* logic;
        KeyTable keys;
    };
    for (const Case& c : {Case{"w4_z03_n021.zlogic", RopeKeys()}}) {
        // A fresh log for each object: it has to exist before ReadInit, and Compare then lists the
        // differences from the table. An empty list means the same keys in the same order.
        KeyLog log;
        ReadInit(Logic<ai::Ai>(c.logic), InitFile(c.keys).Text());
        EXPECT_EQ(std::vector<std::string>{}, log.Compare(c.keys)) << c.logic;
    }
    // These two are read as plain objects, with no node entered for them; reading the init text is
    // all that is tested.
    ai::w4_z03_bell bell;
    ai::w4_z03_n020 shaman;
    for (auto [object, keys] : {std::pair<ai::Ai*, KeyTable>{&bell, BellNodeKeys()}, {&shaman, ShamanKeys()}}) {
        KeyLog log;
        ReadInit(*object, InitFile(keys).Text());
        EXPECT_EQ(std::vector<std::string>{}, log.Compare(keys));
    }
}

// The bell up close plays at every ring, its distant sound silent while
// the node is shown.
TEST_F(ZoneThreeBellTest, TheBellPlaysAtEveryRing)
{
    Enter("w4_z03_n022");
    // "NULL" is the name of the empty handle the node puts in the bell's place for the block; the
    // name is compared because the handle itself holds no resource.
    EXPECT_STREQ("NULL", Bell().GetCommandBlock().GetName()) << "no distant sound while the bell is here";
    EXPECT_EQ("ring", Shown("w4_z03_n022.bell"));
    EXPECT_FALSE(Playing("w4_z03_n022.bell.states.ring"));
    for (int ring = 0; ring < 2; ++ring) {
        // The signal is sent directly, without the timer or the count, so only the node's answer
        // to a ring is tested. The second round shows that the video starts again after having run
        // to its end.
        Bell().GetSignalRing().Emit();
        EXPECT_TRUE(Playing("w4_z03_n022.bell.states.ring")) << ring;
        ASSERT_TRUE(RunUntil([] { return !Playing("w4_z03_n022.bell.states.ring"); }, 100));
    }
    Enter("w4_z03_n010");
    EXPECT_STREQ("global.bell_sound", Bell().GetCommandBlock().GetName()) << "heard again from afar";
}

// Let go before its end the rope springs back and rings nothing; pulled
// to its end it rings once, plays back up out of reach, and is offered
// again once back.
TEST_F(ZoneThreeBellTest, TheRopeRingsOnlyWhenPulledToItsEnd)
{
    Enter("w4_z03_n021");
    ai::w4_z03_n021& rope = Logic<ai::w4_z03_n021>("w4_z03_n021.zlogic");
    EXPECT_EQ(2u, rope.GetBinding().Videos().size());
    // Starts from 2, so that a ring too many or too few shows as a number other than 3.
    SetCount(2);
    EXPECT_TRUE(ClickDirect("w4_z03_n021.rope1").handled);
    EXPECT_TRUE(rope.IsGrabbed());
    EXPECT_EQ(6u, ai::AiUserControls::GetInstance().GetContextualState());
    // This drag also lets go, at 0.4 of the way. The wait below asks for exactly 0, so the rope
    // has to come all the way back, and the count must still be 2 then.
    Drag("w4_z03_n021.rail", 0.4f);
    EXPECT_GT(Frame("w4_z03_n021.rope0.states.pull"), 1u) << "the videos follow the rope";
    ASSERT_TRUE(RunUntil([] { return ai::CursorRailGetControlPointPosition(ResPtr("w4_z03_n021.rail")) == 0.0f; }, 200))
        << "springs back";
    EXPECT_EQ(2u, Bell().GetRingCount());

    ClickDirect("w4_z03_n021.rope0");
    // The last argument keeps hold of the rail, since the logic has to see the end of the rope
    // while it is still grabbed.
    Drag("w4_z03_n021.rail", 1.0f, false);
    ResPtr rail("w4_z03_n021.rail");
    // The vertex signals are sent by hand. Vertex 1 at 0.5 is halfway and must not ring; vertex 2
    // at 1 is the end and takes the count from 2 to 3.
    ai::CursorGetSignalRailControlPointAtVertex(rail).Emit(rail.GetPtr(), 1, 0.5f);
    EXPECT_EQ(2u, Bell().GetRingCount()) << "a vertex on the way";
    ai::CursorGetSignalRailControlPointAtVertex(rail).Emit(rail.GetPtr(), 2, 1.0f);
    EXPECT_EQ(3u, Bell().GetRingCount());
    // The node itself lets go at the end: both its own state and the rail's have to say so, with
    // no release from the test.
    EXPECT_FALSE(rope.IsGrabbed());
    EXPECT_FALSE(ai::CursorRailIsGrabbed(ResPtr("w4_z03_n021.rail")));
    for (const char* panel : {"w4_z03_n021.rope0", "w4_z03_n021.rope1"})
        EXPECT_FALSE(Enabled(panel)) << panel;
    EXPECT_TRUE(Playing("w4_z03_n021.rope0.states.pull"));
    // The videos now play on from the pull's last frame, which is how the rope goes back up.
    EXPECT_GE(Frame("w4_z03_n021.rope1.states.pull"), ai::w4_z03_n021::kLastPullFrame);
    ASSERT_TRUE(RunUntil([] { return Enabled("w4_z03_n021.rope0"); }, 200));
    EXPECT_TRUE(Enabled("w4_z03_n021.rope1"));
    EXPECT_EQ(0.0f, ai::CursorRailGetControlPointPosition(ResPtr("w4_z03_n021.rail")));
    // Checked again after the way back, so that a ring made by the returning rope would show.
    EXPECT_EQ(3u, Bell().GetRingCount());
}

// The shaman's loop and the bell's videos start at the key frames of the
// ring count; count 0 starts at the first frame.
TEST_F(ZoneThreeBellTest, TheShamanStartsWhereTheRingCountStands)
{
    for (uint32_t count = 0; count <= 4; ++count) {
        SetCount(count);
        // The timer is set going first; otherwise the later check that the node has stopped it
        // would prove nothing.
        Bell().RestartRinging();
        Enter("w4_z03_n020");
        // Key frames are numbered one above the count: count 3 takes c = 4, so the shaman starts
        // at 400 and the bells at 40 and 41. Count 0 gives c = 1, which has no key frames, and so
        // frame 1 is expected.
        const int c = static_cast<int>(count) + 1;
        const uint32_t shaman = count == 0 ? 1u : KeyFrame(c, 0);
        // One frame of tolerance, as the video may already have moved on while the node was
        // entered.
        EXPECT_NEAR(shaman, Frame("w4_z03_n020.shaman0.states.loop"), 1) << count;
        EXPECT_NEAR(shaman, Frame("w4_z03_n020.shaman1.states.loop"), 1) << count;
        EXPECT_NEAR(count == 0 ? 1u : KeyFrame(c, 1), Frame("w4_z03_n020.bell0.states.ring"), 1) << count;
        EXPECT_NEAR(count == 0 ? 1u : KeyFrame(c, 2), Frame("w4_z03_n020.bell1.states.ring"), 1) << count;
        EXPECT_TRUE(Playing("w4_z03_n020.shaman0.states.loop")) << count;
        EXPECT_TRUE(ai::VideoGetLooping(ResPtr("w4_z03_n020.shaman1.states.loop"))) << count;
        EXPECT_TRUE(Playing("w4_z03_n020.bell0.states.ring")) << count;
        EXPECT_FALSE(Bell().GetRingTimer().IsStarted()) << "the shaman rings, not the timer";
        EXPECT_EQ(10u, Logic<ai::w4_z03_n020>("w4_z03_n020.zlogic").GetMarkerCount());
        Enter("w4_z03_n010");
        EXPECT_TRUE(Bell().GetRingTimer().IsStarted()) << count;
        // No step is run after Enter, so zero means the timer was started anew and did not go on
        // from where it stood.
        EXPECT_EQ(0u, Bell().GetRingTimer().GetElapsed()) << "restarted from zero";
    }
}

// Each ring of his counts once, though both of his videos ring it; above
// quality 0 the first bell video stays still; leaving mid-ring gives the
// bell back to its timer.
TEST_F(ZoneThreeBellTest, EachRingOfTheShamanCountsOnce)
{
    SetCount(0);
    // Set before the node is entered, so that its logic finds the level when it starts the videos.
    SetQualityLevel(1);
    Enter("w4_z03_n020");
    EXPECT_FALSE(Playing("w4_z03_n020.bell0.states.ring"));
    EXPECT_TRUE(Playing("w4_z03_n020.bell1.states.ring"));
    ASSERT_TRUE(RunUntil([] { return Bell().GetRingCount() == 1; }, 200)) << "at frame 42";
    // Ten more frames let the second video pass the same marker too; the count has to stay at 1.
    Run(10);
    EXPECT_EQ(1u, Bell().GetRingCount());
    ASSERT_TRUE(RunUntil([] { return Bell().GetRingCount() == 2; }, 800)) << "at frame 250";
    // Left after the second ring, in the middle of his loop; the count must keep its 2 while the
    // timer takes over.
    Enter("w4_z03_n010");
    SetQualityLevel(0);
    EXPECT_TRUE(Bell().GetRingTimer().IsStarted());
    EXPECT_EQ(2u, Bell().GetRingCount());
}

// Away from his post the still rope shows, and the bell keeps its timer.
TEST_F(ZoneThreeBellTest, WithoutTheShamanTheRopeHangsStill)
{
    // Replaces the value given in SetUp, before the node is entered and reads it.
    Describe(ContextTable("global").Add(kShamanAtPost, "variable", {{"type", "bool"}, {"value", "0"}}));
    Bell().RestartRinging();
    Enter("w4_z03_n020");
    EXPECT_EQ("still", Shown("w4_z03_n020.corde"));
    EXPECT_EQ("ring", Shown("w4_z03_n020.bell0"));
    EXPECT_FALSE(Playing("w4_z03_n020.shaman0.states.loop"));
    EXPECT_FALSE(Logic<ai::w4_z03_n020>("w4_z03_n020.zlogic").IsRinging());
    // The opposite of the check with the shaman present: here nobody in the node rings, so the
    // timer started above has to run on, both inside the node and after leaving it.
    EXPECT_TRUE(Bell().GetRingTimer().IsStarted());
    Enter("w4_z03_n010");
    EXPECT_TRUE(Bell().GetRingTimer().IsStarted());
}

} // namespace
} // namespace ai_bench
