/*
 * Tests the lamp node of zone 4: two handles on rails that aim the lamp, a button that lights it,
 * and the flute scene that holds the camera on a first visit. The frame of the lamp's pivot video
 * ties the parts together: a position from 0 to 1 gives a frame, and either handle moves the lamp
 * and has the other placed to match. EnterLamp sets the saved position and the garden flag before
 * activation, since the node reads both then. Leaving writes light, position, yaw and pitch back
 * to the global variables, where the tests check them.
 */
#include <ozm_ai_testbench/Bench.h>
#include <ozm_ai_testbench/InitFile.h>
#include <ozm_ai_testbench/StandardGlobal.h>

#include "ZoneFourKeys.h"

#include <ozm_ai_w5/w5_z04.h>

#include <ozm_ai_tavik/AiSaveGame.h>
#include <ozm_ai_tavik/AiUserControls.h>

#include <ozm_aisdk/Camera.h>
#include <ozm_aisdk/Cursor.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/Orientation.h>
#include <ozm_aisdk/Video.h>

#include <test_support/DebuggerCapture.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace ai_bench {
namespace {

using ai::ResPtr;
using Lamp = ai::w5_z04_n130;

constexpr const char* kLampNode = "w5_z04_n130";
constexpr const char* kLampExit = "w5_z04_n010";
constexpr const char* kGarden = "global.state.live_action_welkmoor.ilvanne_in_garden2";
constexpr const char* kLampFirstTime = "global.state.live_action_welkmoor.firstTime_w5_z04_n130";
constexpr const char* kSeenFlute = "global.state.personality_test.player_personality_w5_z04_n130_SeeIlvanneFlute";

class FamilyTreeLampTest : public Bench {
protected:
    void SetUp() override
    {
        Bench::SetUp();
        MakeStandardGlobal(*this, kLampExit);
        ai::CreatorRegistry::Instance().Clear();
        ai::Ai::RegisterCreator(kLampNode, &Lamp::Create);
        ai::Ai::RegisterCreator("BenchNode", &BenchNode::Create);
        Describe(ContextTable("global")
                     .Add("state.family_tree.lamp_is_on", "variable", {{"type", "bool"}})
                     .Add("state.family_tree.lamp_position", "variable", {{"type", "f32"}})
                     .Add("state.family_tree.lamp_pitch", "variable", {{"type", "f32"}})
                     .Add("state.family_tree.lamp_yaw", "variable", {{"type", "f32"}})
                     .Add("state.live_action_welkmoor.ilvanne_in_garden2", "variable", {{"type", "bool"}})
                     .Add("state.live_action_welkmoor.firstTime_w5_z04_n130", "variable",
                          {{"type", "bool"}, {"value", "true"}})
                     .Add("state.personality_test.player_personality_w5_z04_n130_SeeIlvanneFlute", "variable",
                          {{"type", "bool"}}));
    }
    // Sets the variables first, because activation reads them. The first-time flag is left alone,
    // so a second call in the same test sees whatever the earlier visit made of it. The logic
    // returned is that of the visit just begun.
    Lamp& EnterLamp(float position, bool inGarden = false)
    {
        ai::VariableSetValue(ResPtr("global.state.family_tree.lamp_position"), position);
        ai::VariableSetValue(ResPtr(kGarden), inGarden);
        Describe(LampNode());        Describe(ContextTable(kLampExit));
        Enter(kLampNode);
        return Logic<Lamp>(std::string(kLampNode) + ".logic");
    }
    static bool Enabled(const char* name)
    {
        ResPtr geometry((std::string(kLampNode) + "." + name).c_str());
        return ai::GeometryIsEnable(geometry);
    }
    static float RailAt(const char* rail)
    {
        return ai::CursorRailGetControlPointPosition(ResPtr((std::string(kLampNode) + "." + rail).c_str()));
    }
    static ResPtr Video(const char* state) { return ResPtr((std::string(kLampNode) + "." + state).c_str()); }
    static ai::AiUserControls& Controls() { return ai::AiUserControls::GetInstance(); }
    static uint32_t Mode() { return static_cast<uint32_t>(Controls().GetMode()); }
};

TEST_F(FamilyTreeLampTest, ReadsItsKeysInOrder)
{
    // Created before the node is entered, so that it catches the reads made during activation.
    KeyLog log;
    EnterLamp(0.0f);
    EXPECT_EQ(std::vector<std::string>{}, log.Compare(LampKeys()));
}

// Handle 2 reaches frame 60: on activation beyond it (greater than 60) its
// hotspot goes off; releasing handle 1 at frame 60 or beyond (at least 60)
// turns it off as well.
TEST_F(FamilyTreeLampTest, HandleTwoIsSwitchedByTheLampsFrame)
{
    // Frame 1 + 99 × 59 / 99 = 60 exactly: handle 2 at its end, still on.
    Lamp& lamp = EnterLamp(59.0f / 99.0f);
    // The activation test is strict, so exactly 60 leaves the hotspot on.
    EXPECT_TRUE(Enabled("h_poignee2"));
    EXPECT_FLOAT_EQ(1.0f, RailAt("r_poignee2"));
    // Handle 2's placing moved the lamp to the frame it shows: 60 of 100.
    EXPECT_FLOAT_EQ(0.6f, lamp.GetPosition());
    EXPECT_FLOAT_EQ(0.6f, RailAt("r_poignee1"));

    // 1 + 99 × 0.6 = 60.4, shown as frame 60. Released there the hotspot goes off, although the
    // same frame left it on during activation.
    Drag("w5_z04_n130.r_poignee1", 0.6f);
    EXPECT_EQ(60u, ai::VideoGetCurrentFrame(Video("p_lanterne.states.pivot")));
    EXPECT_FALSE(Enabled("h_poignee2"));
    // 1 + 99 × 0.3 = 30.7, shown as frame 31, well below 60, so the release switches the hotspot
    // on again.
    Drag("w5_z04_n130.r_poignee1", 0.3f);
    EXPECT_TRUE(Enabled("h_poignee2"));
    // Frame 31 on rail 2 as 31 sixtieths.
    EXPECT_FLOAT_EQ(31.0f * 0.016666668f, RailAt("r_poignee2"));
    // Placing handle 2 moves the lamp to the frame it shows: 31 of 100.
    EXPECT_FLOAT_EQ(0.31f, lamp.GetPosition());
    // −9 + 2 × 99 × 0.31 = 52.38: the angle follows the position after handle 2 has corrected it,
    // not the 0.3 the drag asked for.
    EXPECT_NEAR(-9.0f + 2 * 99.0f * 0.31f, lamp.GetPitch(), 1e-3);

    Enter(kLampExit);
    // 1 + 99 × 0.62 = 62.38 lies beyond 60, so this time the activation itself turns the hotspot
    // off.
    EnterLamp(0.62f);
    EXPECT_FALSE(Enabled("h_poignee2"));
}

TEST_F(FamilyTreeLampTest, HandleTwoMovesTheLampByItsFrameAndPlacesHandleOneOnRelease)
{
    Lamp& lamp = EnterLamp(0.0f);
    const ClickResult click = ClickDirect("w5_z04_n130.h_poignee2");
    EXPECT_TRUE(click.handled && click.stop);
    EXPECT_TRUE(ai::CursorRailIsGrabbed(ResPtr("w5_z04_n130.r_poignee2")));
    // The contextual state is 6 while the handle is held and 4 once it has been let go.
    EXPECT_EQ(6u, Controls().GetContextualState());
    // The click has grabbed the rail; it is let go so that the drag below starts from a free
    // handle.
    ai::CursorRailRelease(ResPtr("w5_z04_n130.r_poignee2"));

    // Rail 2 at 0.5: frame 1 + 59 × 0.5 = 30.5, rounded up to 31, which is
    // 0.31 of the travel.
    Drag("w5_z04_n130.r_poignee2", 0.5f, false);
    EXPECT_EQ(31u, ai::VideoGetCurrentFrame(Video("p_lanterne.states.pivot")));
    ai::CursorRailRelease(ResPtr("w5_z04_n130.r_poignee2"));
    EXPECT_FLOAT_EQ(0.31f, lamp.GetPosition());
    EXPECT_FLOAT_EQ(0.31f, RailAt("r_poignee1"));
    EXPECT_NEAR(-9.0f + 2 * 99.0f * 0.31f, lamp.GetPitch(), 1e-3);
    EXPECT_EQ(4u, Controls().GetContextualState());
}

TEST_F(FamilyTreeLampTest, TheButtonTogglesTheLightKeptForWorldOne)
{
    Lamp& lamp = EnterLamp(0.25f);
    const ResPtr press = Video("p_bouton.states.press");
    // The light starts off, so three clicks give on, off and on. The odd count leaves it on, which
    // is the value the pause below has to write.
    for (const bool expected : {true, false, true}) {
        const ClickResult click = ClickDirect("w5_z04_n130.p_bouton");
        EXPECT_TRUE(click.handled);
        EXPECT_TRUE(ai::VideoIsPlaying(press));
        EXPECT_EQ(expected, lamp.IsLampOn());
        Run(20);
    }
    // A pause writes the lamp as it stands, then takes the save point.
    const uint32_t saves = ai::AiSaveGame::GetInstance().GetSavePointCount();
    lamp.ResPause();
    EXPECT_EQ(saves + 1, ai::AiSaveGame::GetInstance().GetSavePointCount());
    EXPECT_TRUE(Variable<bool>("global.state.family_tree.lamp_is_on"));
    lamp.ResResume();
}

// The angles written are those the position gave on activation, even when
// nothing was touched; the camera's limits are reset.
TEST_F(FamilyTreeLampTest, LeavingWritesAllFourVariablesUntouched)
{
    // Yaw and pitch begin with values the position does not give, so an angle left unwritten would
    // show up as 1 or 2.
    ai::VariableSetValue(ResPtr("global.state.family_tree.lamp_yaw"), 1.0f);
    ai::VariableSetValue(ResPtr("global.state.family_tree.lamp_pitch"), 2.0f);
    ai::VariableSetValue(ResPtr("global.state.family_tree.lamp_is_on"), true);
    // Frame 1 + 99 × 0.75 = 75.25 is beyond handle 2's reach: the position
    // stays as saved.
    EnterLamp(0.75f);
    // A limit of −10 is set by hand, so the −90 found after leaving must come from the node's
    // reset.
    ai::CameraSetMinPitch(-10.0f);
    Enter(kLampExit);
    EXPECT_TRUE(Variable<bool>("global.state.family_tree.lamp_is_on"));
    EXPECT_FLOAT_EQ(0.75f, Variable<float>("global.state.family_tree.lamp_position"));
    EXPECT_NEAR(326.2f, Variable<float>("global.state.family_tree.lamp_yaw"), 1e-3);
    // −9 + 2 × 99 × 0.75 = 139.5, and the value expected is 180 − 139.5 = 40.5.
    EXPECT_NEAR(40.5f, Variable<float>("global.state.family_tree.lamp_pitch"), 1e-3);
    EXPECT_FLOAT_EQ(-90.0f, ai::CameraGetMinPitch());
}

// A save, or world 1, may bring back any float.
TEST_F(FamilyTreeLampTest, ASavedPositionIsHeldToTheTravel)
{
    // Has to exist before the first entry, since the message about a position out of range comes
    // while the node activates.
    oxa::test::DebuggerCapture capture;
    struct Case {
        float saved, held;
    };
    // Numbers beyond an end are held to that end, infinity included. NaN is on neither side and
    // becomes 0.
    for (const Case& c : {Case{std::numeric_limits<float>::quiet_NaN(), 0.0f}, Case{3.0f, 1.0f},
                          Case{-1.0f, 0.0f}, Case{std::numeric_limits<float>::infinity(), 1.0f}}) {
        Lamp& lamp = EnterLamp(c.saved);
        // (At 0, handle 2's placing moves the lamp to its frame 2, 0.02.)
        EXPECT_NEAR(c.held, lamp.GetPosition(), 0.021) << c.saved;
        // A NaN let through would spread into both angles, so they are checked apart from the
        // position.
        EXPECT_TRUE(std::isfinite(lamp.GetYaw()) && std::isfinite(lamp.GetPitch())) << c.saved;
        Enter(kLampExit);
        EXPECT_NEAR(c.held, Variable<float>("global.state.family_tree.lamp_position"), 0.021) << c.saved;
    }
    EXPECT_TRUE(capture.Contains("outside [0, 1]")) << capture.Text();
}

TEST_F(FamilyTreeLampTest, TheFluteSceneHoldsTheCameraOnTheFirstVisitOnly)
{
    // Away from the garden nothing of her runs and the hotspots keep their
    // state.
    EnterLamp(0.0f, false);
    Run(3);
    EXPECT_FALSE(ai::VideoIsPlaying(Video("p_ilv.states.flute")));
    EXPECT_TRUE(Enabled("h_exit") && Enabled("h_other"));
    Enter(kLampExit);

    // The visit without her left the first-time flag true, so this still counts as the first one
    // with her there.
    EnterLamp(0.0f, true);
    Step();
    EXPECT_TRUE(ai::VideoIsPlaying(Video("p_ilv.states.flute")));
    EXPECT_FALSE(Enabled("h_exit"));
    EXPECT_FALSE(Enabled("h_other"));
    EXPECT_FALSE(Controls().IsHandShown());
    // Already noted at the first step of the scene and not at its end, so leaving early does not
    // lose it.
    EXPECT_TRUE(Variable<bool>(kSeenFlute));
    EXPECT_FLOAT_EQ(-50.0f, ai::CameraGetPitch());

    // Another node's look-at is not hers.
    ai::OrientationGetSignalEndOfLookAt().Emit(oxa::BasicString("lookat_elsewhere"));
    EXPECT_NE(11u, Mode());
    ai::OrientationGetSignalEndOfLookAt().Emit(oxa::BasicString("lookat_generic"));
    EXPECT_EQ(11u, Mode());
    // The end of the look-at pins the view: the pitch cannot go below −50, and the yaw has a range
    // of only 0.001 degrees.
    EXPECT_FLOAT_EQ(-50.0f, ai::CameraGetMinPitch());
    EXPECT_FLOAT_EQ(323.0f, ai::CameraGetStartYaw());
    EXPECT_FLOAT_EQ(323.001f, ai::CameraGetEndYaw());

    // From frame 5 the yaw is free, from frame 12 the pitch.
    const ResPtr flute = Video("p_ilv.states.flute");
    // Waiting on the video's frame ties the checks to the scene. At frame 5 the yaw is open up to
    // 360 while the pitch must still be held, so the two releases are seen apart.
    ASSERT_TRUE(RunUntil([&] { return ai::VideoGetCurrentFrame(flute) >= 5; }, 100));
    EXPECT_FLOAT_EQ(360.0f, ai::CameraGetEndYaw());
    EXPECT_FLOAT_EQ(-50.0f, ai::CameraGetMinPitch());
    ASSERT_TRUE(RunUntil([&] { return ai::VideoGetCurrentFrame(flute) >= 12; }, 100));
    EXPECT_FLOAT_EQ(-90.0f, ai::CameraGetMinPitch());

    // The flag falls when the flute scene ends, and by then the exit, the mode, the hand and the
    // idle loop must all have been set.
    ASSERT_TRUE(RunUntil([] { return Variable<bool>(kLampFirstTime) == false; }, 200));
    EXPECT_TRUE(Enabled("h_exit"));
    EXPECT_EQ(0u, Mode());
    EXPECT_TRUE(Controls().IsHandShown());
    EXPECT_TRUE(ai::VideoIsPlaying(Video("p_ilv.states.idle")));
    EXPECT_TRUE(ai::VideoGetLooping(Video("p_ilv.states.idle")));
    Enter(kLampExit);

    // Later: the idle loop at once, the exit on, the other hotspot off.
    EnterLamp(0.0f, true);
    Step();
    EXPECT_TRUE(ai::VideoIsPlaying(Video("p_ilv.states.idle")));
    EXPECT_FALSE(ai::VideoIsPlaying(Video("p_ilv.states.flute")));
    EXPECT_TRUE(Enabled("h_exit"));
    EXPECT_FALSE(Enabled("h_other"));
}

// The first-time flag changes only at the end of the scene. Leaving after five steps therefore
// keeps it true, and the next entry plays the flute again instead of the idle loop.
TEST_F(FamilyTreeLampTest, LeavingDuringTheFluteSceneKeepsItForTheNextVisit)
{
    EnterLamp(0.0f, true);
    Run(5);
    Enter(kLampExit);
    EXPECT_TRUE(Variable<bool>(kLampFirstTime));
    EnterLamp(0.0f, true);
    Step();
    EXPECT_TRUE(ai::VideoIsPlaying(Video("p_ilv.states.flute")));
}

} // namespace
} // namespace ai_bench
