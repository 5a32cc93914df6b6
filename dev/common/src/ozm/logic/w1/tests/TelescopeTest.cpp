/*
 * Exercises the telescope node w1_z02_n150, where two dials push the view, needles show its angles
 * and a crystal button raises an antenna. The fixture describes and enters the node and runs one
 * frame; dial turns are then emitted as rail signals, and the outcome is read from the camera, the
 * video frames and the journal. Pushes build a velocity that fades over later frames, so a test
 * must run frames before it compares a resting view. The needle and seam arithmetic is tested
 * through static functions without a bench.
 */
#include "ObservatoryNodes.h"

#include <ozm_ai_testbench/Bench.h>
#include <ozm_ai_testbench/InitFile.h>
#include <ozm_ai_testbench/StandardGlobal.h>

#include <ozm_ai_w1/Init.h>
#include <ozm_ai_w1/w1_z02.h>

#include <ozm_ai_tavik/AiAmuletManager.h>
#include <ozm_ai_tavik/AiUserControls.h>

#include <ozm_aisdk/Camera.h>
#include <ozm_aisdk/Cursor.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/Input.h>
#include <ozm_aisdk/Orientation.h>
#include <ozm_aisdk/Video.h>

#include <ozm_tavik/InputEvents.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace ai_bench {
namespace {

using ai::ResPtr;
using Telescope = ai::w1_z02_n150;
using observatory::TelescopeKeys;

constexpr const char* kTelescopeNode = "w1_z02_n150";
const std::string kTelescopeAt = std::string(kTelescopeNode) + ".";

// Fixture for the telescope. The node's description comes from the observatory helpers shared with
// the chair tests, so a change there affects both.
class TelescopeTest : public Bench {
protected:
    void SetUp() override
    {
        Bench::SetUp();
        MakeStandardGlobal(*this, "w1_z02_n170");
        ai::InitAi_w1();
        Describe(ContextTable("global").Add("state.antenna_puzzle.is_activated", "variable", {{"type", "bool"}}));
    }
    // Steps one frame after entering, so the returned logic has already had its first update when
    // a test begins.
    Telescope& EnterTelescope(const std::string& init = InitFile(observatory::TelescopeKeys()).Text())
    {
        Describe(observatory::TelescopeNode(init));
        Enter(kTelescopeNode);
        Step();
        return Logic<Telescope>(kTelescopeAt + "zlogic");
    }
    static void TurnDial(const char* rail, float position)
    {
        ResPtr handle((kTelescopeAt + rail).c_str());
        // Emits the dial's new position, not a change. The logic works out the turn from the
        // position before: 0.2 followed by 0.1 is a turn of -0.1.
        ai::CursorGetSignalRailControlPointChanged(handle).Emit(handle.GetPtr(), position);
    }
    static uint32_t Frame(const std::string& video)
    {
        return ai::VideoGetCurrentFrame(ResPtr((kTelescopeAt + video).c_str()));
    }
    static void RightClick()
    {
        MouseButton(ai::INPUT_CATEGORY_ALWAYS, tavik::MouseEvent::BUTTON_RIGHT, tavik::MouseEvent::STATE_PRESSED);
    }
};

TEST(TelescopeNeedleTest, NeedleFramesStayInsideTheVideo)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float pitch, low, high;
        uint32_t last, frame;
    };
    // Halfway through the range, pitch 60 in 30 to 90, gives frame 31 of 61, and the top gives 60,
    // one short of the count. Values outside are held at the ends; an empty range, a nan or a
    // one-frame video gives frame 1.
    for (const Case& c : {Case{30, 30, 90, 61, 1}, Case{60, 30, 90, 61, 31}, Case{90, 30, 90, 61, 60},
                          Case{200, 30, 90, 61, 60}, Case{0, 30, 90, 61, 1}, Case{45, 45, 45, 61, 1},
                          Case{nan, 30, 90, 61, 1}, Case{60, 30, 90, 1, 1}})
        EXPECT_EQ(c.frame, Telescope::PitchNeedleFrame(c.pitch, c.low, c.high, c.last))
            << c.pitch << " in [" << c.low << ", " << c.high << "] of " << c.last;
    EXPECT_EQ(1u, Telescope::YawNeedleFrame(0.0f, 101));
    EXPECT_EQ(51u, Telescope::YawNeedleFrame(180.0f, 101));
    // Yaw is clamped, not wrapped: 400 degrees shows the last usable frame instead of the one for
    // 40.
    EXPECT_EQ(100u, Telescope::YawNeedleFrame(400.0f, 101)) << "past a full turn";
    EXPECT_EQ(1u, Telescope::YawNeedleFrame(-30.0f, 101)) << "a negative yaw";
}

TEST(TelescopeSeamTest, AChangeAcrossTheRightDialsSeamKeepsTheTurnsDirection)
{
    struct Case {
        float position, last, change;
    };
    // Going from 0.05 to 0.95 is a plain difference of 0.9, read as a step of -0.1 back over the
    // seam. A difference of 0.85 is still taken as a real turn, so the limit lies between the two.
    for (const Case& c : {Case{0.3f, 0.1f, 0.2f}, Case{0.1f, 0.3f, -0.2f}, Case{0.95f, 0.05f, -0.1f},
                          Case{0.05f, 0.95f, 0.1f}, Case{0.9f, 0.05f, 0.85f}})
        EXPECT_NEAR(c.change, Telescope::RightDialChange(c.position, c.last), 1e-5f) << c.position << " " << c.last;
}

TEST_F(TelescopeTest, ReadsItsKeysInOrderAndStartsLookingAtThirtyDegrees)
{
    KeyLog log;
    EnterTelescope();
    EXPECT_EQ(std::vector<std::string>{}, log.Compare(TelescopeKeys()));
    EXPECT_NEAR(0.0f, CameraYaw(), 1e-4f);
    EXPECT_NEAR(30.0f, CameraPitch(), 1e-4f);
    EXPECT_FLOAT_EQ(30.0f, ai::CameraGetMinPitch());
    EXPECT_FLOAT_EQ(90.0f, ai::CameraGetMaxPitch());
    EXPECT_EQ(ai::AiUserControls::GAME_MODE_SCREEN_FIXED, ai::AiUserControls::GetInstance().GetMode());
    // The grab pose over the dial whatever the init file names (9 there).
    ai::AiUserControls& controls = ai::AiUserControls::GetInstance();
    ResPtr over((kTelescopeAt + "right_grab").c_str());
    // Cleared before entering the hotspot, so the cursor state found after the update comes from
    // this hotspot alone.
    controls.ContextualClear();
    controls.ContextualEnter(over.GetPtr());
    controls.UpdateContextualCursor();
    EXPECT_EQ(4u, controls.GetContextualState());
}

TEST_F(TelescopeTest, ADialTurnPushesTheViewWhichCoastsToAStop)
{
    const Telescope& telescope = EnterTelescope();
    TurnDial("right_rail", 0.1f);
    EXPECT_EQ(11u, Frame("right.states.turn"));
    Step();
    const float first = CameraYaw();
    Step();
    const float second = CameraYaw();
    EXPECT_NE(first, second) << "the push goes on after its frame";
    // Long enough for the velocity to fade below 0.001, the level at which the view is then
    // expected to stand still.
    Run(300);
    EXPECT_LT(std::fabs(telescope.GetVelocity().x), 0.001f);
    const float rest = CameraYaw();
    Run(10);
    EXPECT_FLOAT_EQ(rest, CameraYaw()) << "at rest the camera is left alone";
    // The left dial pushes the pitch; its video turns seven times.
    TurnDial("left_rail", 0.2f);
    // For 0.2 the remainder after one seventh is about 0.0571, times 7 is 0.4 of a turn. 69 * 0.4
    // = 27.6 rounds to 28, and adding 1 gives frame 29.
    EXPECT_EQ(1u + static_cast<uint32_t>(std::floor(69.0f * std::fmod(0.2f, 1.0f / 7.0f) * 7.0f + 0.5f)),
              Frame("left.states.turn"));
    Run(100);
    EXPECT_NEAR(30.0f, CameraPitch(), 1e-4f) << "held at the lowest pitch";
    // The turn to 0.2 pushed downwards against the limit of 30 degrees; going back to 0.1 reverses
    // the push, and the pitch can rise.
    TurnDial("left_rail", 0.1f);
    Run(100);
    EXPECT_GT(CameraPitch(), 30.5f);
}

TEST_F(TelescopeTest, TheCrystalButtonRaisesTheAntennaOnce)
{
    EnterTelescope();
    EXPECT_TRUE(ClickDirect(kTelescopeAt + "button").handled);
    EXPECT_TRUE(Variable<bool>("global.state.antenna_puzzle.is_activated"));
    ResPtr glow((kTelescopeAt + "glow").c_str());
    EXPECT_TRUE(ai::GeometryIsVisible(glow));
    // Leaving and entering again builds on the global flag set by the click, which now makes the
    // button refuse clicks and show its pressed frame.
    Enter("w1_z02_n170");
    EnterTelescope();
    EXPECT_FALSE(ClickDirect(kTelescopeAt + "button").handled) << "already raised, the button takes no click";
    EXPECT_EQ(6u, Frame("button.states.press")) << "it shows pressed";
}

TEST_F(TelescopeTest, ARightClickLeavesForTheChairAFrameLaterButNotDuringAFlashback)
{
    EnterTelescope();
    GetJournal().Take();
    ai::AiAmuletManager::GetInstance().m_signalFlashback.Emit();
    RightClick();
    // Three frames exceed the one-frame delay of a departure, so a click merely postponed by the
    // flashback would show up here.
    Run(3);
    EXPECT_TRUE(GetJournal().Take("request").empty());
    ai::AiAmuletManager::GetInstance().m_signalEndFlashback.Emit();
    // A look-at of another name only pauses the dials.
    ai::OrientationGetSignalEndOfLookAt().Emit(oxa::BasicString("elsewhere"));
    Run(2);
    EXPECT_TRUE(GetJournal().Take("request").empty());
    GetJournal().Take();
    RightClick();
    EXPECT_TRUE(GetJournal().Take("request").empty()) << "one frame's delay";
    Step();
    EXPECT_EQ(std::vector<std::string>{"request w1_z02_n170"}, GetJournal().Take("request"));
}

TEST_F(TelescopeTest, TheCentringLookAtLeaves)
{
    EnterTelescope();
    GetJournal().Take();
    // This look-at name makes the node leave, whereas the one called elsewhere in the test above
    // does not.
    ai::OrientationGetSignalEndOfLookAt().Emit(oxa::BasicString("toCenter"));
    Step();
    EXPECT_EQ(std::vector<std::string>{"request w1_z02_n170"}, GetJournal().Take("request"));
}

TEST_F(TelescopeTest, APauseAndResumeKeepTheViewAndItsLimits)
{
    Telescope& telescope = EnterTelescope();
    TurnDial("right_rail", 0.2f);
    // Lets the push die out first; otherwise the remaining velocity would move the yaw and hide
    // whether the pause kept it.
    Run(300);
    const float yaw = CameraYaw();
    telescope.ResPause();
    telescope.ResResume();
    EXPECT_FLOAT_EQ(yaw, CameraYaw());
    EXPECT_FLOAT_EQ(30.0f, ai::CameraGetMinPitch());
    Run(5);
    EXPECT_NEAR(yaw, CameraYaw(), 1e-3f);
}

} // namespace
} // namespace ai_bench
