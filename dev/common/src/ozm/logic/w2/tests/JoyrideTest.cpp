/*
 * Drives the w2_joyride logic in a small test node and checks when the ride starts, what it
 * changes and where it leaves the player. A look-at signal starts the panel's video, and the end
 * of that video records the ride and changes the node. Whether the logic reacts at all is settled
 * on arrival by the puzzle variable, so a test passes that value to Describe, which also enters
 * the node. From there the tests emit signals, let frames run and read back variables, visibility
 * and the current node.
 */
#include <ozm_ai_testbench/Bench.h>
#include <ozm_ai_testbench/InitFile.h>
#include <ozm_ai_testbench/StandardGlobal.h>

#include <ozm_ai_w2/Init.h>
#include <ozm_ai_w2/w2_joyride.h>

#include <ozm_ai_tavik/AiSaveGame.h>
#include <ozm_ai_tavik/AiUserControls.h>

#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/Orientation.h>
#include <ozm_aisdk/Variable.h>
#include <ozm_aisdk/Video.h>

#include <test_support/DebuggerCapture.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace ai_bench {
namespace {

using ai::ResPtr;

constexpr const char* kJoyrideNode = "w2_z05_n160";
// Has to be true when the node is activated for the ride to be armed; setting it afterwards is too
// late.
constexpr const char* kDone = "global.state.comm2_puzzle.done";
constexpr const char* kJoyrideRidden = "global.state.dremmon_general.joyride_done";

// The order of the entries matters as much as their names. World 2, zone 5 and node 170 lead to
// w2_z05_n170, which differs from the default destination, so a test can tell keys that were read
// from keys that were not.
KeyTable JoyrideKeys()
{
    const std::string at = std::string(kJoyrideNode) + ".";
    return {{"m_triggerHotspot", "string", at + "trigger"},
            {"m_joyride_panel", "string", at + "fullscr"},
            {"m_joyride_panel_video", "string", at + "fullscr.states.ride"},
            {"m_worldToGo", "u8", "2"},
            {"m_zoneToGo", "u8", "5"},
            {"m_nodeToGo", "u8", "170"},
            {"m_layerdefault", "string", at + "layer"},
            {"m_puzzleDoneVariable", "string", kDone},
            {"m_joyrideVariable", "string", kJoyrideRidden}};
}

class JoyrideTest : public Bench {
protected:
    // Enter comes last because the logic looks at its surroundings on activation. This name hides
    // the base class's Describe, hence the explicit Bench:: on the calls below.
    void Describe(bool controls, bool done, const std::string& init = InitFile(JoyrideKeys()).Text())
    {
        if (controls)
            MakeStandardGlobal(*this, "w2_z05_n150");
        ai::InitAi_w2();
        Bench::Describe(ContextTable("global")
                            .Add("state.comm2_puzzle.done", "variable", {{"type", "bool"}, {"value", done ? "1" : "0"}})
                            .Add("state.dremmon_general.joyride_done", "variable", {{"type", "bool"}}));
        // Both places where a ride ends in these tests: the first by the keys, the second by the
        // defaults.
        for (const char* node : {"w2_z05_n170", "w2_z02_n050"})
            Bench::Describe(ContextTable(node));
        Bench::Describe(ContextTable(kJoyrideNode)
                            .Add("fullscr", "panel", {{"states", "ride:8"}})
                            .Add("other", "video")
                            .Add("layer", "geometry")
                            .Add("zlogic", "ai", {{"class", "w2_joyride"}, {"init", init}}));
        Enter(kJoyrideNode);
    }
    static ResPtr At(const char* name) { return ResPtr((std::string(kJoyrideNode) + "." + name).c_str()); }
    static bool Visible(const char* name)
    {
        ResPtr handle = At(name);
        return ai::GeometryIsVisible(handle);
    }
    // Emits the signal directly, so no camera has to turn; the name alone tells one look-at from
    // another.
    static void LookAtEnds(const char* name) { ai::OrientationGetSignalEndOfLookAt().Emit(oxa::BasicString(name)); }
    // The run is bounded, so a ride that never leaves the node fails the caller's assertion
    // instead of hanging the test.
    bool RideToItsEnd()
    {
        return RunUntil([] { return CurrentNode() != kJoyrideNode; }, 100);
    }
};

TEST_F(JoyrideTest, KeysAreReadInTheirOrder)
{
    Describe(true, false);
    std::unique_ptr<ai::Ai> object(ai::w2_joyride::Create());
    KeyLog log;
    ReadInit(*object, InitFile(JoyrideKeys()).Text());
    EXPECT_EQ(std::vector<std::string>{}, log.Compare(JoyrideKeys()));
}

TEST_F(JoyrideTest, TheFullScreenLookAtStartsTheRideWhoseEndSendsThePlayerOn)
{
    Describe(true, true);
    ai::AiUserControls& controls = ai::AiUserControls::GetInstance();
    // Set to something other than free look first, so that the mode found after the ride shows a
    // real change.
    controls.SetMode(ai::AiUserControls::GAME_MODE_STATIC);
    // Other look-ats and other videos' ends do nothing.
    LookAtEnds("look_at_fullscr");
    // This video is not playing; its signal is emitted by hand and must not be taken for the end
    // of the ride.
    ai::VideoGetSignalLastFrame(At("other")).Emit(At("other").GetPtr());
    EXPECT_FALSE(ai::VideoIsPlaying(At("fullscr.states.ride")));
    EXPECT_EQ(kJoyrideNode, CurrentNode());

    LookAtEnds("look_at_fullscr_panel");
    EXPECT_TRUE(ai::VideoIsPlaying(At("fullscr.states.ride")));
    EXPECT_TRUE(Visible("fullscr"));
    EXPECT_FALSE(Visible("layer"));
    EXPECT_FALSE(controls.IsHandShown());
    ASSERT_TRUE(RideToItsEnd());
    EXPECT_EQ("w2_z05_n170", CurrentNode());
    EXPECT_TRUE(Variable<bool>(kJoyrideRidden));
    EXPECT_EQ(ai::AiUserControls::GAME_MODE_FREE_LOOK, controls.GetMode());
    EXPECT_TRUE(controls.IsHandShown());
}

TEST_F(JoyrideTest, UnarmedAtActivationItStaysSoWhileTheNodeIsActive)
{
    Describe(true, false);
    ai::VariableSetValue(ResPtr(kDone), true);
    LookAtEnds("look_at_fullscr_panel");
    EXPECT_FALSE(ai::VideoIsPlaying(At("fullscr.states.ride")));
    // Even the ride's own video, started by hand, neither records a ride nor moves the player when
    // the logic was not armed.
    ai::VideoPlay(At("fullscr.states.ride"));
    Run(20);
    EXPECT_EQ(kJoyrideNode, CurrentNode());
    EXPECT_FALSE(Variable<bool>(kJoyrideRidden));
}

TEST_F(JoyrideTest, ByDefaultTheRideEndsAtNode50OfZone2AndPausesWithASavePoint)
{
    // The reader moves on one entry a key: entries of other names hold the
    // places of the destination's keys, which keep their defaults.
    KeyTable keys = JoyrideKeys();
    for (InitKey& key : keys) {
        if (key.key == "m_worldToGo" || key.key == "m_zoneToGo" || key.key == "m_nodeToGo")
            key.key = "m_unknown";
    }
    Describe(true, true, InitFile(keys).Text());
    ai::w2_joyride& joyride = Logic<ai::w2_joyride>(std::string(kJoyrideNode) + ".zlogic");
    // Only the difference is checked, so save points taken before the pause do not matter.
    const uint32_t points = ai::AiSaveGame::GetInstance().GetSavePointCount();
    joyride.ResPause();
    EXPECT_EQ(points + 1, ai::AiSaveGame::GetInstance().GetSavePointCount());
    joyride.ResResume();
    LookAtEnds("look_at_fullscr_panel");
    ASSERT_TRUE(RideToItsEnd());
    EXPECT_EQ("w2_z02_n050", CurrentNode());
}

// Without the user controls the ride skips the mode and the hand, with a
// warning, and still records itself and sends the player on.
TEST_F(JoyrideTest, WithoutTheUserControlsTheRideStillEnds)
{
    // Has to exist before Describe, since the warning is already expected once the node has been
    // entered.
    oxa::test::DebuggerCapture capture;
    Describe(false, true);
    EXPECT_TRUE(capture.Contains("global.user_controls")) << capture.Text();
    LookAtEnds("look_at_fullscr_panel");
    ASSERT_TRUE(RideToItsEnd());
    EXPECT_EQ("w2_z05_n170", CurrentNode());
    EXPECT_TRUE(Variable<bool>(kJoyrideRidden));
}

} // namespace
} // namespace ai_bench
