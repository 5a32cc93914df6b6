/*
 * Drives the microscope node through its lenses, its short pulls and the scene that locks it.
 * EnterMicroscope writes the lens and the vivarium flag before it enters the node, because the
 * logic takes its starting state from them. A pull then runs in three phases, which the tests
 * check one by one: the drag, the vertex handler that changes the lens, and the way back of the
 * lever. The text from Open() tells which close-up is available: "113" for lens 0, "112" for lens
 * 1, "114" for lens 2, and empty while all are shut.
 */
#include <ozm_ai_testbench/Bench.h>
#include <ozm_ai_testbench/InitFile.h>
#include <ozm_ai_testbench/MicroscopeBench.h>
#include <ozm_ai_testbench/StandardGlobal.h>

#include "ZoneFourKeys.h"

#include <ozm_ai_w5/w5_z04.h>

#include <ozm_ai_tavik/AiSaveGame.h>
#include <ozm_ai_tavik/AiUserControls.h>

#include <ozm_aisdk/Cursor.h>
#include <ozm_aisdk/Hotspot.h>
#include <ozm_aisdk/Orientation.h>
#include <ozm_aisdk/Video.h>

#include <ozm_tavik/Video.h>

#include <test_support/DebuggerCapture.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ai_bench {
namespace {

using ai::ResPtr;
using Microscope = ai::w5_z04_n110;

constexpr const char* kMicroscopeNode = "w5_z04_n110";
constexpr const char* kMicroscopeExit = "w5_z04_n090";
constexpr const char* kLens = MicroscopeBench::kLensVariable;
// Set before entry, this flag makes her scene come first. The butterfly flag below picks which of
// the two scenes plays, and the garden flag is written when she has left.
constexpr const char* kMicroscopeAtVivarium = "global.state.live_action_welkmoor.ilvanne_at_vivarium";
constexpr const char* kInGarden2 = "global.state.live_action_welkmoor.ilvanne_in_garden2";
constexpr const char* kMicroscopeButterflies = "global.state.welkmoor_general.butterflys_out";

class MicroscopeTest : public MicroscopeBench {
protected:
    MicroscopeTest() : MicroscopeBench(kMicroscopeNode) {}
    void SetUp() override
    {
        Bench::SetUp();
        MakeStandardGlobal(*this, kMicroscopeExit);
        // The registry is one shared instance, so classes left by another test are dropped first.
        // Clear empties it altogether, which is why both classes needed here are registered after
        // it.
        ai::CreatorRegistry::Instance().Clear();
        ai::Ai::RegisterCreator(kMicroscopeNode, &Microscope::Create);
        ai::Ai::RegisterCreator("BenchNode", &BenchNode::Create);
        ContextTable global("global");
        AddGlobals(global)
            .Add("state.live_action_welkmoor.ilvanne_at_vivarium", "variable", {{"type", "bool"}})
            .Add("state.live_action_welkmoor.ilvanne_in_garden2", "variable", {{"type", "bool"}})
            .Add("state.welkmoor_general.butterflys_out", "variable", {{"type", "bool"}});
        Describe(global);
        Describe(ContextTable(kMicroscopeExit));
    }
    // Each call describes the node anew and enters it, so a test can come back with another lens
    // once it has gone to the exit node. The tests take a new reference on each entry and do not
    // use the old one after leaving.
    Microscope& EnterMicroscope(uint8_t lens, bool atVivarium = false)
    {
        ai::VariableSetValue(ResPtr(kLens), lens);
        ai::VariableSetValue(ResPtr(kMicroscopeAtVivarium), atVivarium);
        Describe(MicroscopeNode());
        Enter(kMicroscopeNode);
        return Logic<Microscope>(std::string(kMicroscopeNode) + ".logic");
    }
    static bool Enabled(const char* name)
    {
        ResPtr hotspot((std::string(kMicroscopeNode) + "." + name).c_str());
        return ai::HotstopIsEnable(hotspot);
    }
    static ai::AiUserControls& Controls() { return ai::AiUserControls::GetInstance(); }
    // The mode as a plain number, to be compared with literals such as 0 and 4.
    static uint32_t Mode() { return static_cast<uint32_t>(Controls().GetMode()); }
};

TEST_F(MicroscopeTest, ReadsItsKeysInOrder)
{
    // The log has to exist before the node is entered, since the keys are read during entry.
    // Compare returns the differences, so an empty list means that names and order agree.
    KeyLog log;
    EnterMicroscope(0);
    EXPECT_EQ(std::vector<std::string>{}, log.Compare(MicroscopeKeys()));
}

TEST_F(MicroscopeTest, APullIsFullFrom65PercentOfTheVertices)
{
    struct Case {
        uint32_t vertex, vertices;
        bool full;
    };
    // The limit itself counts: 13 of 20 is exactly 65 % and full, 12 of 20 is 60 % and not. On a
    // short rail 1 of 3 falls below and 2 of 3 above. With no vertices a pull is never full, even
    // at vertex 5.
    for (const Case& c : {Case{12, 20, false}, Case{13, 20, true}, Case{14, 20, true}, Case{1, 3, false},
                          Case{2, 3, true}, Case{0, 0, false}, Case{5, 0, false}})
        EXPECT_EQ(c.full, Microscope::IsFullPull(c.vertex, c.vertices)) << c.vertex << " of " << c.vertices;
}

TEST_F(MicroscopeTest, EachFullPullTurnsToTheNextLensAndWrapsAfterTheThird)
{
    // The first pull is taken apart into drag, vertex and return so that each phase can be
    // checked; the later ones run through PullToTheEnd.
    Microscope& microscope = EnterMicroscope(0);
    EXPECT_EQ("113", Open());
    EXPECT_EQ(kLensFrames[0], Turret());

    // Held: every close-up is shut; the drag maps onto the way to lens 1.
    Pull(1.0f);
    EXPECT_EQ("", Open());
    // The drag alone stops one frame short of lens 1. The frame itself is reached after the
    // release, as the check behind Settle shows.
    EXPECT_EQ(kLensFrames[1] - 1, Turret());
    EXPECT_EQ(kLeverEnd, Lever());
    ReachTheLastVertex();
    // The lens changes inside the vertex handler, before any step has run, and the same handler
    // lets go of the rail.
    EXPECT_EQ(1u, microscope.GetLensState());
    EXPECT_FALSE(microscope.IsRailGrabbed()) << "released within the vertex handler";
    // Returning: lens 1's close-up is shown, but no click until the lever
    // is back.
    EXPECT_EQ("112", Open());
    EXPECT_FALSE(ClickDirect("w5_z04_n110.h_micros").handled);
    Settle();
    EXPECT_EQ(kLensFrames[1], Turret());
    EXPECT_EQ(1u, Lever());
    // The rail has to be back at its start, or the next pull would begin part of the way along.
    EXPECT_FLOAT_EQ(0.0f, ai::CursorRailGetControlPointPosition(Rail()));
    EXPECT_EQ("112", Open());

    PullToTheEnd();
    Settle();
    EXPECT_EQ(2u, microscope.GetLensState());
    EXPECT_EQ(kLensFrames[2], Turret());
    EXPECT_EQ("114", Open());

    // From lens 2: the turret plays on to its end, the lever forward from
    // the end of its pull; the close-ups stay shut until the lever ends.
    PullToTheEnd();
    EXPECT_EQ(0u, microscope.GetLensState());
    EXPECT_EQ("", Open());
    EXPECT_TRUE(Video("p_manette.states.pull").Cast<tavik::Video>()->Playing());
    EXPECT_FALSE(ClickDirect("w5_z04_n110.h_micros").handled);
    Settle();
    // On the wrap from lens 2 to lens 0 the turret is not wound back: it rests where its forward
    // play ended, at frame 60.
    EXPECT_EQ(60u, Turret());
    EXPECT_EQ(1u, Lever()) << "set back to rest by the rail's reset";
    EXPECT_EQ("113", Open());
    EXPECT_TRUE(ClickDirect("w5_z04_n110.h_micros").handled);
    // The accepted click has taken hold of the rail, so it is let go and everything comes to rest
    // before the node is left.
    ai::CursorRailRelease(Rail());
    Settle();
    Enter(kMicroscopeExit);
    EXPECT_EQ(0u, Variable<uint8_t>(kLens));
}

TEST_F(MicroscopeTest, AShortPullFallsBackOrStaysAtTheLens)
{
    Microscope& microscope = EnterMicroscope(1);
    EXPECT_EQ("112", Open());
    // Below 65 %: the vertex is no full pull.
    Pull(0.5f);
    // The vertex is reported by hand while the rail is still held. The handler must neither change
    // the lens nor release the rail.
    ai::CursorGetSignalRailControlPointAtVertex(Rail()).Emit(Rail().GetPtr(), 1, 0.5f);
    EXPECT_GT(Turret(), kLensFrames[1]);
    ai::CursorRailRelease(Rail());
    EXPECT_EQ(1u, microscope.GetLensState());
    // No step has run since the release, so the turret's way back starts in the release handler
    // itself.
    EXPECT_TRUE(Video("p_microscope.states.turn").Cast<tavik::Video>()->PlayingReverse());
    EXPECT_FALSE(ClickDirect("w5_z04_n110.h_micros").handled) << "off until the lever ends";
    Settle();
    EXPECT_EQ(kLensFrames[1], Turret());
    EXPECT_EQ(1u, Lever());
    EXPECT_EQ("112", Open());

    // Released where it was taken: the turret stays, the click stays on.
    Pull(0.0f);
    // Nothing was moved, so there is no way back whose end could switch the click on again. Were
    // it switched off here, it would stay off.
    ai::CursorRailRelease(Rail());
    EXPECT_EQ(kLensFrames[1], Turret());
    EXPECT_TRUE(Idle("p_microscope.states.turn"));
    EXPECT_TRUE(ClickDirect("w5_z04_n110.h_micros").handled);
    ai::CursorRailRelease(Rail());
}

TEST_F(MicroscopeTest, AnyRailGrabShutsTheCloseUps)
{
    Microscope& microscope = EnterMicroscope(2);
    EXPECT_EQ("114", Open());
    // This is not the node's own rail: the handler takes a grab of any rail as its own and shuts
    // the close-ups.
    ai::CursorRailGrab(ResPtr("w5_z04_n110.r_other"), true);
    EXPECT_TRUE(microscope.IsRailGrabbed());
    EXPECT_EQ("", Open());
    EXPECT_EQ(6u, Controls().GetContextualState());
}

TEST_F(MicroscopeTest, AStrayLensStateIsTakenAsTheFirstAndThePauseSavesTheLens)
{
    // The capture has to be in place before entry, because the message about the stray value 200
    // is raised while the node starts.
    oxa::test::DebuggerCapture capture;
    Microscope& stray = EnterMicroscope(200);
    EXPECT_EQ(0u, stray.GetLensState());
    EXPECT_EQ(kLensFrames[0], Turret());
    EXPECT_EQ("113", Open());
    EXPECT_TRUE(capture.Contains("microscope_lens_state")) << capture.Text();
    Enter(kMicroscopeExit);

    Microscope& microscope = EnterMicroscope(2);
    // The variable is set to 0 while the logic holds lens 2. Reading 2 after the pause therefore
    // shows that ResPause wrote it, and not that the entry value was still there.
    ai::VariableSetValue(ResPtr(kLens), uint8_t(0));
    // The counter belongs to a shared instance and may already have counted other saves, so only
    // its growth by one is checked.
    const uint32_t saves = ai::AiSaveGame::GetInstance().GetSavePointCount();
    microscope.ResPause();
    EXPECT_EQ(saves + 1, ai::AiSaveGame::GetInstance().GetSavePointCount());
    EXPECT_EQ(2u, Variable<uint8_t>(kLens));
    microscope.ResResume();
}

TEST_F(MicroscopeTest, HerLeavingSceneComesFirstAndFreesTheMicroscope)
{
    for (const bool butterfliesOut : {true, false}) {
        SCOPED_TRACE(butterfliesOut ? "butterflies out" : "butterflies in");
        ai::VariableSetValue(ResPtr(kMicroscopeButterflies), butterfliesOut);
        // The first pass leaves this flag true. Without the reset, the check after her leaving
        // would hold in the second pass even if nothing had been written.
        ai::VariableSetValue(ResPtr(kInGarden2), false);
        GetJournal().Start();
        Microscope& microscope = EnterMicroscope(1, true);
        const ResPtr scene = Video(butterfliesOut ? "p_ilv.states.out" : "p_ilv.states.in");
        Step();
        EXPECT_FALSE(microscope.IsMicroscopeUsable());
        EXPECT_TRUE(ai::VideoIsPlaying(scene));
        EXPECT_FALSE(ai::VideoIsPlaying(Video(butterfliesOut ? "p_ilv.states.in" : "p_ilv.states.out")));
        EXPECT_FALSE(Enabled("h0") || Enabled("h1") || Enabled("h2"));
        EXPECT_EQ("", Open());
        EXPECT_EQ(4u, Mode());
        EXPECT_FALSE(Controls().IsHandShown());
        // The click is heard but left to others.
        EXPECT_FALSE(ClickDirect("w5_z04_n110.h_micros").handled);
        EXPECT_FALSE(microscope.IsRailGrabbed());

        // Past frame 6 the camera turns away once; at the scene's end her
        // leaving plays and the camera follows her.
        ASSERT_TRUE(RunUntil([this] { return ai::VideoIsPlaying(Video("p_ilv.states.leave")); }, 200));
        const std::vector<std::string> lookAts = GetJournal().Take("lookat");
        // Exactly three entries: one from the start, one from the turn past frame 6 and one from
        // her leaving. A turn repeated on each later frame would show up here as extra entries.
        ASSERT_EQ(3u, lookAts.size());
        EXPECT_EQ("lookat lookat_generic start", lookAts[0]);
        EXPECT_EQ("lookat lookat start", lookAts[1]);
        EXPECT_EQ("lookat lookat_ilvanne_part2 start", lookAts[2]);
        // The end of the turn is reported by hand under the look-at's name. The mode, 4 during the
        // scene, is 0 again as soon as the handler has run.
        ai::OrientationGetSignalEndOfLookAt().Emit(oxa::BasicString("lookat_ilvanne_part2"));
        EXPECT_EQ(0u, Mode());

        ASSERT_TRUE(RunUntil([&] { return microscope.IsMicroscopeUsable(); }, 200));
        EXPECT_TRUE(Enabled("h0") && Enabled("h1") && Enabled("h2"));
        EXPECT_EQ("", Open()) << "refreshed before the microscope became usable";
        EXPECT_FALSE(Variable<bool>(kMicroscopeAtVivarium));
        EXPECT_TRUE(Variable<bool>(kInGarden2));
        EXPECT_TRUE(Controls().IsHandShown());
        // Taking the rail and letting it go refreshes the close-ups once more, now with the
        // microscope usable, and so lens 1's "112" opens at last.
        EXPECT_TRUE(ClickDirect("w5_z04_n110.h_micros").handled);
        ai::CursorRailRelease(Rail());
        EXPECT_EQ("112", Open());
        GetJournal().Stop();
        Enter(kMicroscopeExit);
    }
}

} // namespace
} // namespace ai_bench
