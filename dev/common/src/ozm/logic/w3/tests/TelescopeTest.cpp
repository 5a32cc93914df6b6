/*
 * Works the telescope close-up by emitting its widgets' signals and sending mouse buttons, then
 * steps frames and reads the camera, videos, widgets and the logic's getters. SetUp prepares the
 * global variables, the interface bar and the outer camera limits before a test calls
 * EnterTelescope. Look places the view and runs the frame in which the logic finds a target, so it
 * has to come before a press of the centre button that is meant to zoom. Requests to leave are
 * read from the journal, which a test empties beforehand. Cases in a loop go back to w3_z04_n190,
 * so that each begins with a new entry.
 */
#include "TelescopeScene.h"

#include <ozm_ai_testbench/Bench.h>
#include <ozm_ai_testbench/InitFile.h>
#include <ozm_ai_testbench/StandardGlobal.h>

#include <ozm_ai_w3/Init.h>
#include <ozm_ai_w3/w3_z04_n200.h>

#include <ozm_ai_tavik/AiAmuletManager.h>
#include <ozm_ai_tavik/AiGameInterfaceBar.h>
#include <ozm_ai_tavik/AiUserControls.h>
#include <ozm_ai_tavik/PictureDeviceHandler.h>

#include <ozm_aisdk/AiResource.h>
#include <ozm_aisdk/Camera.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/Input.h>
#include <ozm_aisdk/Interpolator.h>
#include <ozm_aisdk/Orientation.h>
#include <ozm_aisdk/ScreenEffect.h>
#include <ozm_aisdk/Variable.h>
#include <ozm_aisdk/Video.h>
#include <ozm_aisdk/Widget.h>

#include <ozm_tavik/InputEvents.h>

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace ai_bench {
namespace {

using ai::ResPtr;
using Telescope = ai::w3_z04_n200;
using w3::kTelescopeAt;

// The variable that m_tension names. SetUp describes it as u8, so the gauge test can go up to 255.
const std::string kTelescopeTension = "global.state.corvath_general.tension";

ResPtr AtTelescope(const std::string& name) { return ResPtr((kTelescopeAt + name).c_str()); }

class TelescopeTest : public Bench {
protected:
    void SetUp() override
    {
        Bench::SetUp();
        MakeStandardGlobal(*this, "w3_z04_n190");
        ai::InitAi_w3();
        Describe(ContextTable("global")
                     .Add("state.corvath_general.tension", "variable", {{"type", "u8"}})
                     .Add("state.zip.has_use_zip", "variable", {{"type", "bool"}}));
        Describe(ContextTable("shared").Add("sound.zoom_in", "sound").Add("sound.zoom_out", "sound"));
        // The tests enter the close-up from this node and return to it, and it is the node that a
        // right click requests.
        Describe(ContextTable("w3_z04_n190").Add("node", "ai", {{"class", "BenchNode"}}));
        // The bar's exit zone and zip panel, which its forced exit zone reads.
        Describe(ContextTable("global").Add(
            "game_interface_bar", "widgets",
            {{"file", "{bar_frame:widget2d}\n{exit_zone:widget2d}\n{zip:widget2d}\n"}}));
        // The bar reads its keys before it is placed, and the widgets they name are described just
        // above. The pointer is kept so that a test can reach the bar's picture device handler.
        m_Bar = new ai::AiGameInterfaceBar();
        ReadInit(*m_Bar, InitFile({{"m_buttonWidget[0]", "string", ""},
                                   {"m_buttonWidget[1]", "string", ""},
                                   {"m_buttonWidget[2]", "string", ""},
                                   {"m_buttonWidget[3]", "string", ""},
                                   {"m_journal", "string", "global.journal"},
                                   {"m_saveGame", "string", "global.save_game"},
                                   {"m_amuletManager", "string", "global.amulet_manager"},
                                   {"m_frame", "string", "global.game_interface_bar.bar_frame"},
                                   {"m_exitSubnodeZone", "string", "global.game_interface_bar.exit_zone"}})
                             .Text());
        Place(*Manager()->GetGlobalContext(), "game_interface_bar_logic", new ai::AiResource(m_Bar));
        // These limits differ from the telescope's own, 30 to 90 and 23 to 41.3, so a test can see
        // that leaving brings them back.
        ai::CameraSetMinPitch(-80.0f);
        ai::CameraSetMaxPitch(80.0f);
        ai::CameraSetStartYaw(0.0f);
        ai::CameraSetEndYaw(360.0f);
        ai::CameraSetFOV(75.0f);
    }
    void TearDown() override
    {
        // Reset while the bench still stands, so that a look-at begun by one test is not carried
        // into the next.
        ai::OrientationReset();
        Bench::TearDown();
    }
    // Runs no frame after entering. The first Step is left to the test, because the logic sets its
    // control mode in that frame and a test may want to change the mode before or after it.
    Telescope& EnterTelescope(const std::string& init = InitFile(w3::TelescopeKeys()).Text())
    {
        Describe(w3::TelescopeNode(init));
        Enter("w3_z04_n200");
        return Logic<Telescope>(kTelescopeAt + "zlogic");
    }
    static ai::AiUserControls& Controls() { return ai::AiUserControls::GetInstance(); }
    // Only the signal is emitted and no cursor is moved, so a test can have several buttons
    // hovered at once until Unhover is called for each.
    static void Hover(const char* button)
    {
        ResPtr widget = AtTelescope(std::string("ui.button_") + button);
        ai::WidgetGetSignalEnter(widget).Emit(widget.GetPtr());
    }
    static void Unhover(const char* button)
    {
        ResPtr widget = AtTelescope(std::string("ui.button_") + button);
        ai::WidgetGetSignalLeave(widget).Emit(widget.GetPtr());
    }
    // The handler answers through the two references. True means that it set both, so the press
    // was taken and also kept from going further.
    static bool Press(const char* button)
    {
        ResPtr widget = AtTelescope(std::string("ui.button_") + button);
        bool handled = false;
        bool stop = false;
        ai::WidgetButtonGetSignalPress(widget).Emit(widget.GetPtr(), handled, stop);
        return handled && stop;
    }
    // Serves the five button panels, the ones with a "push" state. The gauge and the other panels
    // have states of other names.
    static uint32_t Frame(const char* panel)
    {
        return ai::VideoGetCurrentFrame(AtTelescope(std::string(panel) + ".states.push"));
    }
    // Goes in as a mouse event and not through a widget, so the logic gets it whichever buttons
    // are hovered.
    static void LeftRelease()
    {
        MouseButton(ai::INPUT_CATEGORY_ALWAYS, tavik::MouseEvent::BUTTON_LEFT, tavik::MouseEvent::STATE_RELEASED);
    }
    static void RightClick()
    {
        MouseButton(ai::INPUT_CATEGORY_ALWAYS, tavik::MouseEvent::BUTTON_RIGHT, tavik::MouseEvent::STATE_PRESSED);
    }
    // Places the view and lets one steering frame look at it.
    void Look(float yaw, float pitch)
    {
        // Both angles are set before the single Step, so that the frame sees the final direction
        // and not one new angle with one old.
        ai::CameraSetYaw(yaw);
        ai::CameraSetPitch(pitch);
        Step();
    }
    // Takes the entries out of the journal, so a later call reports just the requests made since.
    std::vector<std::string> Requests() { return GetJournal().Take("request"); }

    ai::AiGameInterfaceBar* m_Bar = nullptr;
};

TEST_F(TelescopeTest, ActivationPlacesAndLimitsTheCameraThenSetsTheModeAndDropsTheDepthOfField)
{
    KeyLog log;
    // Switched on beforehand, so that finding it off later shows that the logic did it.
    ai::AfxDepthOfFieldEnable();
    EnterTelescope();
    EXPECT_EQ(std::vector<std::string>{}, log.Compare(w3::TelescopeKeys()));
    EXPECT_NEAR(32.8f, CameraYaw(), 1e-4f);
    EXPECT_FLOAT_EQ(30.0f, ai::CameraGetMinPitch());
    EXPECT_FLOAT_EQ(90.0f, ai::CameraGetMaxPitch());
    EXPECT_FLOAT_EQ(23.0f, ai::CameraGetStartYaw());
    EXPECT_FLOAT_EQ(41.3f, ai::CameraGetEndYaw());
    EXPECT_EQ(1u, Frame("up"));
    EXPECT_EQ(1u, Frame("center"));
    // The mode is changed by hand twice. The first frame after entry replaces it with the fixed
    // screen mode, and the second frame leaves the change alone.
    Controls().SetMode(ai::AiUserControls::GAME_MODE_FREE_LOOK);
    Step();
    EXPECT_EQ(ai::AiUserControls::GAME_MODE_SCREEN_FIXED, Controls().GetMode());
    Controls().SetMode(ai::AiUserControls::GAME_MODE_FREE_LOOK);
    Step();
    EXPECT_FALSE(ai::AfxDepthOfFieldIsEnabled());
    EXPECT_EQ(ai::AiUserControls::GAME_MODE_FREE_LOOK, Controls().GetMode()) << "the mode is set once";

    Enter("w3_z04_n190");
    EXPECT_FLOAT_EQ(-80.0f, ai::CameraGetMinPitch());
    EXPECT_FLOAT_EQ(80.0f, ai::CameraGetMaxPitch());
    EXPECT_FLOAT_EQ(0.0f, ai::CameraGetStartYaw());
    EXPECT_FLOAT_EQ(360.0f, ai::CameraGetEndYaw());
}

TEST_F(TelescopeTest, TheGaugeStandsAtTheTensionsKeyFrameAndAboveTheLastAtTheLast)
{
    struct Case {
        uint8_t tension;
        uint32_t frame;
    };
    // 0, 4 and 8 have key frames of their own. 9 and 255 lie past the nine entries and have to be
    // held at index 8, frame 18, instead of reading beyond it.
    for (const Case& c : {Case{0, w3::TensionFrame(0)}, Case{4, w3::TensionFrame(4)}, Case{8, w3::TensionFrame(8)},
                          Case{9, w3::TensionFrame(8)}, Case{255, w3::TensionFrame(8)}}) {
        // Set before entering: the gauge is checked without a Step, so it has to be placed during
        // the entry itself.
        ai::VariableSetValue(ResPtr(kTelescopeTension.c_str()), c.tension);
        EnterTelescope();
        EXPECT_EQ(c.frame, ai::VideoGetCurrentFrame(AtTelescope("gauge.states.slide"))) << int(c.tension);
        Enter("w3_z04_n190");
    }
}

TEST_F(TelescopeTest, AHeldArrowPushesTheViewWhichDriftsAndComesToRest)
{
    const Telescope& telescope = EnterTelescope();
    // Pitch 50 is far from the targets at 31, and yaw 32 leaves room up to the limit of 41.3 for
    // the view to drift.
    Look(32.0f, 50.0f);
    Hover("left");
    EXPECT_TRUE(Press("left"));
    Step();
    EXPECT_FLOAT_EQ(32.0f, CameraYaw()) << "the first push moves the view a frame later";
    Step();
    const float first = CameraYaw();
    EXPECT_GT(first, 32.0f) << "the left arrow turns the view to larger yaws";
    Run(4);
    // first - 32 is the way made by a single push. Four more frames at that same speed would cover
    // four times as much, so a longer way shows that the speed grows while the arrow is held.
    EXPECT_GT(CameraYaw() - first, 4 * (first - 32.0f)) << "each held frame adds its impulse";
    EXPECT_NEAR(50.0f, CameraPitch(), 1e-4f);
    // Sliding off the held arrow ends the push and plays its release.
    Unhover("left");
    EXPECT_FALSE(telescope.IsPressed());
    EXPECT_TRUE(ai::VideoIsPlaying(AtTelescope("left.states.push")));
    Hover("left");
    Step();
    // The absolute value is compared, so the check does not depend on which sign the velocity has
    // for a left push.
    const float speed = std::fabs(telescope.GetVelocity().x);
    Step();
    EXPECT_LT(std::fabs(telescope.GetVelocity().x), speed) << "entering again does not push without a press";
    // A frame of no length moves nothing.
    const float yaw = CameraYaw();
    Step(0);
    EXPECT_FLOAT_EQ(yaw, CameraYaw());
    Run(400);
    EXPECT_LT(std::fabs(telescope.GetVelocity().x), 1e-4f);
    // A yaw written from outside has to stay once the drift has ended. If the logic still wrote
    // the camera at rest, it would pull the view back.
    ai::CameraSetYaw(30.0f);
    Run(3);
    EXPECT_FLOAT_EQ(30.0f, CameraYaw()) << "at rest the camera is left alone";

    // The up arrow raises the pitch.
    Unhover("left");
    Hover("up");
    EXPECT_TRUE(Press("up"));
    Run(3);
    EXPECT_GT(CameraPitch(), 50.0f);
    // Here the push ends through the mouse button, while above it ended by leaving the arrow. Both
    // clear IsPressed.
    LeftRelease();
    EXPECT_FALSE(telescope.IsPressed());
}

TEST_F(TelescopeTest, ALeftReleasePlaysTheFirstHoveredArrowsReleaseOnly)
{
    EnterTelescope();
    Hover("up");
    Hover("right");
    Hover("down");
    // The arrows were hovered in the order up, right, down, yet right has to win, so a fixed order
    // decides and not the order of hovering. No press came before, so the video has to jump from
    // frame 1 to the pressed frame 8.
    LeftRelease();
    EXPECT_TRUE(ai::VideoIsPlaying(AtTelescope("right.states.push"))) << "right comes before up and down";
    EXPECT_FALSE(ai::VideoIsPlaying(AtTelescope("up.states.push")));
    EXPECT_FALSE(ai::VideoIsPlaying(AtTelescope("down.states.push")));
    EXPECT_EQ(w3::kPressedFrame, Frame("right")) << "from the pressed key frame, with no press before";
    // The other three are still hovered, and left gets its release all the same.
    Hover("left");
    LeftRelease();
    EXPECT_TRUE(ai::VideoIsPlaying(AtTelescope("left.states.push")));
}

TEST_F(TelescopeTest, ATargetIsSeenInsideItsOpenWindowOneChangeAFrame)
{
    const Telescope& telescope = EnterTelescope();
    Step();
    const float y = w3::kTargetYaw[0];
    const float p = w3::kTargetPitch[0];
    struct Case {
        float yaw, pitch;
        bool seen;
    };
    // The window reaches 0.7 degrees to each side with the edge itself outside: yaw 36.69 with
    // pitch 30.31 is seen, yaw 35.3 and 36.7 are not. The pitch cases use 0.701 and so lie just
    // past the edge.
    for (const Case& c : {Case{y, p, true}, Case{y + 0.69f, p - 0.69f, true}, Case{y - 0.7f, p, false},
                          Case{y + 0.7f, p, false}, Case{y, p + 0.701f, false}, Case{y, p - 0.701f, false},
                          Case{y + 2.0f, p, false}}) {
        // Looks away first so that target 0 is out of view again. Without this, a case could pass
        // on what the previous one left.
        Look(30.0f, 50.0f);
        Look(c.yaw, c.pitch);
        EXPECT_EQ(c.seen, telescope.IsTargetInView(0)) << c.yaw << " " << c.pitch;
    }
    // Targets 0 and 2 overlap: the lower index first, the other a frame later.
    Look(30.0f, 50.0f);
    // 36.25 is a quarter of a degree from both 36 and 36.5, so it lies in both windows.
    Look(36.25f, 31.0f);
    EXPECT_TRUE(telescope.IsTargetInView(0));
    EXPECT_FALSE(telescope.IsTargetInView(2));
    EXPECT_EQ(0u, telescope.GetCurrentTarget());
    Step();
    EXPECT_TRUE(telescope.IsTargetInView(2));
    EXPECT_EQ(2u, telescope.GetCurrentTarget());
    Run(10);
    EXPECT_EQ(5u, Frame("center")) << "the centre button lit";
    // Leaving goes one target a frame too: 0 drops out in the frame of Look, 2 is checked after
    // one more. The current target is already cleared with the first.
    Look(30.0f, 50.0f);
    EXPECT_FALSE(telescope.IsTargetInView(0));
    EXPECT_EQ(Telescope::kNoTarget, telescope.GetCurrentTarget());
    Step();
    EXPECT_FALSE(telescope.IsTargetInView(2));
}

TEST_F(TelescopeTest, TheCentreButtonZoomsOntoTheTargetAndBackWithTheRightInterpolators)
{
    struct Case {
        uint32_t target;
        const char* in;
        const char* out;
        float zoomedFov;
    };
    // The pair of interpolators does not follow the target's index: target 2 takes pair 0 down to
    // 20 degrees, target 1 takes pair 1 down to 30.
    for (const Case& c : {Case{2, "in0", "out0", 20.0f}, Case{1, "in1", "out1", 30.0f}}) {
        Telescope& telescope = EnterTelescope();
        Step();
        // Half a degree off is inside the window but not at its centre, so the view to come back
        // to differs from the target itself: 39.5 against 39 for target 1. For target 2 the yaw is
        // 37, a full degree from target 0 and so out of its window.
        Look(w3::kTargetYaw[c.target] + 0.5f, w3::kTargetPitch[c.target] + 0.5f);
        ASSERT_EQ(c.target, telescope.GetCurrentTarget());
        EXPECT_TRUE(Press("center"));
        ResPtr in = AtTelescope(c.in);
        EXPECT_TRUE(ai::InterpolatorIsPlaying(in)) << c.in;
        EXPECT_FALSE(telescope.IsZoomed()) << "the flag flips at the interpolator's end";
        ASSERT_TRUE(RunUntil([&] { return telescope.IsZoomed(); }, 200));
        EXPECT_NEAR(c.zoomedFov, ai::CameraGetFOV(), 1.0f);
        // While zoomed the force scale is 0, which is why the held arrow below has no effect.
        // Zooming out brings it back to 0.01.
        EXPECT_FLOAT_EQ(0.0f, telescope.GetForceScale());
        // The look-at turns the camera onto the target.
        Run(60);
        EXPECT_NEAR(w3::kTargetYaw[c.target], CameraYaw(), 0.05f);
        // Zoomed, the steering rests: a held arrow moves nothing.
        Hover("left");
        Press("left");
        const float yaw = CameraYaw();
        Run(5);
        EXPECT_FLOAT_EQ(yaw, CameraYaw());
        // The arrow is let go and left before zooming out, so that no push is still held when the
        // steering comes back.
        LeftRelease();
        Unhover("left");

        EXPECT_TRUE(Press("center"));
        ResPtr out = AtTelescope(c.out);
        EXPECT_TRUE(ai::InterpolatorIsPlaying(out)) << c.out;
        ASSERT_TRUE(RunUntil([&] { return !telescope.IsZoomed(); }, 200));
        EXPECT_NEAR(75.0f, ai::CameraGetFOV(), 1.0f);
        EXPECT_FLOAT_EQ(0.01f, telescope.GetForceScale());
        // The interpolator's end only settles the field of view. The camera gets further frames to
        // turn back to the earlier yaw.
        Run(60);
        EXPECT_NEAR(w3::kTargetYaw[c.target] + 0.5f, CameraYaw(), 0.05f) << "back to the view of the zoom in";
        Enter("w3_z04_n190");
    }
}

TEST_F(TelescopeTest, TheCentreButtonWithNoTargetInViewZoomsNowhere)
{
    const Telescope& telescope = EnterTelescope();
    Look(30.0f, 50.0f);
    // The press is still taken although there is nothing to zoom onto.
    EXPECT_TRUE(Press("center"));
    Run(20);
    EXPECT_FALSE(telescope.IsZoomed());
    for (const char* name : {"in0", "in1"}) {
        ResPtr in = AtTelescope(name);
        EXPECT_FALSE(ai::InterpolatorIsPlaying(in)) << name;
    }
}

TEST_F(TelescopeTest, ARightClickLeavesExceptInThePictureDeviceModes)
{
    struct Case {
        ai::AiUserControls::GameMode mode;
        bool leaves;
    };
    for (const Case& c : {Case{ai::AiUserControls::GAME_MODE_PICTURE_DEVICE, false},
                          Case{ai::AiUserControls::GAME_MODE_PICTURE_DEVICE_STATIC, false},
                          Case{ai::AiUserControls::GAME_MODE_SCREEN_FIXED, true},
                          Case{ai::AiUserControls::GAME_MODE_FREE_LOOK, true}}) {
        EnterTelescope();
        Step();
        // Set after the Step, because the first frame after entry sets the mode itself and would
        // overwrite the case.
        Controls().SetMode(c.mode);
        // Clears what entering the node has put into the journal, so that just the right click can
        // account for a request.
        GetJournal().Take();
        RightClick();
        EXPECT_EQ(c.leaves, !Requests().empty()) << c.mode;
        Enter("w3_z04_n190");
    }
    // Even while a zoom runs.
    EnterTelescope();
    Step();
    Look(w3::kTargetYaw[0], w3::kTargetPitch[0]);
    Press("center");
    // One frame into the zoom the interpolator is still far from its end, so the right click
    // arrives in the middle of it.
    Step();
    GetJournal().Take();
    RightClick();
    EXPECT_EQ(std::vector<std::string>{"request w3_z04_n190"}, Requests());
}

TEST_F(TelescopeTest, FlashbacksAndThePictureDeviceTakeTheEyepieceDownAndSuspendTheMouse)
{
    Telescope& telescope = EnterTelescope();
    Step();
    Look(w3::kTargetYaw[0], w3::kTargetPitch[0]);
    Press("center");
    Run(3);
    // A flashback in mid zoom keeps the field of view of its start.
    ai::CameraSetFOV(61.7f);
    ai::AiAmuletManager& amulet = ai::AiAmuletManager::GetInstance();
    amulet.m_signalFlashback.Emit();
    EXPECT_FALSE(ai::WidgetIsVisible(AtTelescope("ui.telescope")));
    EXPECT_FALSE(ai::WidgetIsVisible(AtTelescope("ui.black")));
    // During the flashback the field of view is 75, the value from before the zoom, although the
    // zoom had already changed it.
    EXPECT_FLOAT_EQ(75.0f, ai::CameraGetFOV());
    GetJournal().Take();
    RightClick();
    EXPECT_TRUE(Requests().empty()) << "the mouse is suspended";
    amulet.m_signalEndFlashback.Emit();
    EXPECT_TRUE(ai::WidgetIsVisible(AtTelescope("ui.telescope")));
    // The fraction is cut and not rounded: 61.7 comes back as 61, where rounding would give 62.
    EXPECT_FLOAT_EQ(61.0f, ai::CameraGetFOV()) << "whole degrees";
    // A pause in a flashback keeps the mouse suspended.
    amulet.m_signalFlashback.Emit();
    // The resume must not wake the mouse, because the flashback that suspended it is still
    // running.
    telescope.ResPause();
    telescope.ResResume();
    RightClick();
    EXPECT_TRUE(Requests().empty());
    amulet.m_signalEndFlashback.Emit();

    // Opening the picture device also hides the geometries listed in geometryToHide, clouds and
    // haze, and cancelling shows them again together with the widgets.
    ai::PictureDeviceHandler& device = *m_Bar->GetPictureDeviceHandler();
    device.m_signalDeviceOpen.Emit();
    EXPECT_FALSE(ai::WidgetIsVisible(AtTelescope("ui.black")));
    ResPtr clouds = AtTelescope("clouds");
    EXPECT_FALSE(ai::GeometryIsVisible(clouds));
    RightClick();
    EXPECT_TRUE(Requests().empty());
    device.m_signalDeviceCancel.Emit();
    ResPtr haze = AtTelescope("haze");
    EXPECT_TRUE(ai::GeometryIsVisible(haze));
    EXPECT_TRUE(ai::WidgetIsVisible(AtTelescope("ui.black")));
    // With the flashback and the device both over, the right click works again and leaves exactly
    // one request.
    RightClick();
    EXPECT_EQ(std::vector<std::string>{"request w3_z04_n190"}, Requests());
}

TEST_F(TelescopeTest, APauseKeepsTheZoomedFieldOfViewAndTheSuspendedSteering)
{
    Telescope& telescope = EnterTelescope();
    Step();
    Look(w3::kTargetYaw[1], w3::kTargetPitch[1]);
    Press("center");
    ASSERT_TRUE(RunUntil([&] { return telescope.IsZoomed(); }, 200));
    // Lets the look-at finish, so that the pitch compared further down does not change by itself.
    Run(60);
    ai::CameraSetFOV(30.9f);
    Hover("down");
    Press("down");
    telescope.ResPause();
    // Changed between pause and resume, so the 30 found afterwards has to come from the 30.9 kept
    // at the pause, cut to whole degrees.
    ai::CameraSetFOV(75.0f);
    telescope.ResResume();
    EXPECT_FLOAT_EQ(30.0f, ai::CameraGetFOV());
    EXPECT_FALSE(telescope.IsPressed());
    const float pitch = CameraPitch();
    // The pause dropped the earlier press, so the arrow is pressed anew. The view still must not
    // move, as the telescope is zoomed.
    Hover("down");
    Press("down");
    Run(5);
    EXPECT_FLOAT_EQ(pitch, CameraPitch()) << "the steering stays suspended";
}

} // namespace
} // namespace ai_bench
