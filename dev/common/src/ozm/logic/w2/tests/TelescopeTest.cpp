/*
 * Drives the telescope views of two nodes through a test bench: key tables become init text, the
 * init text goes into a described node, and entering that node activates the logic under test.
 * Tests then inject mouse buttons, advance the bench by steps and read the results back from
 * global state such as the camera, the orientation inertia, the mouse sensitivity and the
 * telescope effect. Because that state outlives a node, the fixture first gives it known values,
 * which the view must replace on entry and put back on leaving. A left click starts a zoom and a
 * right click leaves for the node named by the keys.
 */
#include <ozm_ai_testbench/Bench.h>
#include <ozm_ai_testbench/InitFile.h>
#include <ozm_ai_testbench/StandardGlobal.h>

#include <ozm_ai_w2/Init.h>
#include <ozm_ai_w2/w2_telescope.h>
#include <ozm_ai_w2/w2_z03_n072.h>
#include <ozm_ai_w2/w2_z06.h>

#include <ozm_ai_tavik/AiUserControls.h>

#include <ozm_aisdk/AiResource.h>
#include <ozm_aisdk/Camera.h>
#include <ozm_aisdk/Input.h>
#include <ozm_aisdk/Orientation.h>
#include <ozm_aisdk/Variable.h>
#include <ozm_aisdk/Video.h>

#include <ozm_tavik/InputEvents.h>
#include <ozm_tavik/OrvoModuleBase.h>
#include <ozm_tavik/TelescopeEffect.h>

#include <test_support/DebuggerCapture.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace ai_bench {
namespace {

using ai::ResPtr;

// The prefix in at goes before the two interpolator names, so one table serves both nodes:
// "w2_z06_n180." gives "w2_z06_n180.zoom_in". An empty prefix is enough where the keys are read
// but nothing is activated.
KeyTable TelescopeKeys(const std::string& at)
{
    // The row order matters, since the key test compares it with the order of the reads. The yaw
    // range runs through zero: from 300 up to 360 and on to 40, which is 100 degrees wide and
    // holds the initial 330. World 2, zone 6 and node 170 together make the exit "w2_z06_n170".
    return {{"m_MinPitch", "f32", "-20"},
            {"m_MaxPitch", "f32", "15"},
            {"m_MinYaw", "f32", "300"},
            {"m_MaxYaw", "f32", "40"},
            {"m_InitialYaw", "f32", "330"},
            {"m_InitialPitch", "f32", "5"},
            {"m_MinFOV", "f32", "50"},
            {"m_MaxFOV", "f32", "90"},
            {"m_Inertia", "f32", "6"},
            {"m_MouseSensitivity", "f32", "0.25"},
            {"m_fovinterpolator", "string", at + "zoom_in"},
            {"m_fovinterpolatorR", "string", at + "zoom_out"},
            {"m_shakeAmplitude", "f32", "50"},
            {"m_shakeFrequency", "f32", "90"},
            {"m_shakeTheta", "f32", "8"},
            {"m_shakeChaos", "f32", "0.3"},
            {"m_world", "u8", "2"},
            {"m_zone", "u8", "6"},
            {"m_node", "u8", "170"}};
}

// The first table comes by value, so the rows are appended to a copy and the caller's table stays
// as it was. Rows keep their order and duplicates are not merged.
KeyTable Concat(KeyTable first, const KeyTable& second)
{
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

KeyTable ViewKeys()
{
    // This view reads its own three lens keys after the telescope's, the reverse of HerdViewKeys.
    return Concat(TelescopeKeys("w2_z06_n180."), {{"m_lensGeometry", "string", "w2_z06_n180.scope"},
                                                  {"m_lensGeometryHighLight", "string", "w2_z06_n180.scopr_lense_hlt01"},
                                                  {"m_lensCameraDistance", "f32", "12"}});
}

KeyTable HerdViewKeys()
{
    // The view's own keys stand first because it reads them before the telescope's. The three
    // state names must match the states of the "omni" panel that the herd test describes.
    return Concat({{"m_isPlayerSendWarningName", "string", "global.state.comm1_puzzle.isPlayerSendWarning"},
                   {"m_isOmni3FarName", "string", "global.state.comm1_puzzle.isOmni3Far"},
                   {"m_panelOmni", "string", "w2_z03_n072.omni"},
                   {"m_videoOmni[0]", "string", "w2_z03_n072.omni.states.walk"},
                   {"m_videoOmni[1]", "string", "w2_z03_n072.omni.states.eat"},
                   {"m_videoOmni[2]", "string", "w2_z03_n072.omni.states.run"}},
                  TelescopeKeys("w2_z03_n072."));
}

// A node's camera starts with a field of view of 60.
class TelescopeTest : public Bench {
protected:
    void SetUp() override
    {
        Bench::SetUp();
        MakeStandardGlobal(*this, "w2_z06_n160");
        ai::InitAi_w2();
        Describe(ContextTable("global").Add("state.comm1_puzzle.isPlayerSendWarning", "variable", {{"type", "bool"}}));
        // These are the nodes the views leave for. They have to be described before a right click
        // can make one of them the current node.
        for (const char* node : {"w2_z06_n170", "w2_z03_n071"})
            Describe(ContextTable(node));
        // The camera as the node before left it.
        ai::CameraSetMinPitch(-60.0f);
        // Each of these settings differs from its counterpart in TelescopeKeys, for instance a
        // maximum pitch of 60 against 15 and an inertia of 3 against 6. With equal values a test
        // could not tell a restored setting from one the view left behind.
        ai::CameraSetMaxPitch(60.0f);
        ai::CameraSetStartYaw(0.0f);
        ai::CameraSetEndYaw(360.0f);
        ai::OrientationSetInertiaLevel(3.0f);
        Controls().SetFreeLookSensitivity(0.75f);
    }
    static ai::AiUserControls& Controls() { return ai::AiUserControls::GetInstance(); }

    // Describes the node before entering it, so the init text and the interpolator type are in
    // place when the logic activates. Take the returned reference afresh after each entry, as the
    // tests do.
    ai::w2_z06_n180& EnterView(const std::string& init = InitFile(ViewKeys()).Text(),
                               const std::string& inType = "f32")
    {
        DescribeView(init, inType);
        Enter("w2_z06_n180");
        return Logic<ai::w2_z06_n180>("w2_z06_n180.zlogic");
    }
    void DescribeView(const std::string& init, const std::string& inType = "f32")
    {
        // The zoom in starts at 60, the camera's own field of view, and ends at 30; the zoom out
        // runs the same way back. Only the zoom in takes its value type from the caller. The names
        // here must match those that ViewKeys puts in the init text.
        Describe(ContextTable("w2_z06_n180")
                     .Add("zoom_in", "interpolator", {{"type", inType}, {"duration", "200"}, {"start", "60"}, {"end", "30"}})
                     .Add("zoom_out", "interpolator", {{"duration", "200"}, {"start", "30"}, {"end", "60"}})
                     .Add("scope", "geometry")
                     .Add("scopr_lense_hlt01", "geometry")
                     .Add("zlogic", "ai", {{"class", "w2_z06_n180"}, {"init", init}}));
    }
    static void Press(uint32_t button, uint32_t state = tavik::MouseEvent::STATE_PRESSED)
    {
        MouseButton(ai::INPUT_CATEGORY_ALWAYS, button, state);
    }
    static tavik::TelescopeEffect& Effect() { return tavik::OrvoModuleBase::GetSingletonInstance()->GetTelescopeEffect(); }
};

TEST_F(TelescopeTest, KeysAreReadInTheirOrderTheHerdViewsOwnBeforeTheTelescopes)
{
    struct Case {
        const char* className;
        KeyTable keys;
    };
    // The bare telescope gets an empty prefix because its names are never looked up: the objects
    // are created and read here, but not entered through a node.
    for (const Case& c : {Case{"w2_telescope", TelescopeKeys("")}, Case{"w2_z06_n180", ViewKeys()},
                          Case{"w2_z03_n072", HerdViewKeys()}}) {
        std::unique_ptr<ai::Ai> object(ai::CreatorRegistry::Instance().Find(c.className)());
        // The log has to exist before ReadInit runs, as it is not passed in and can only record
        // reads made during its lifetime. An empty result from Compare means that no key differed.
        KeyLog log;
        ReadInit(*object, InitFile(c.keys).Text());
        EXPECT_EQ(std::vector<std::string>{}, log.Compare(c.keys)) << c.className;
    }
}

TEST_F(TelescopeTest, TheViewHoldsTheCameraInItsLimitsAndGivesTheSettingsBackOnLeaving)
{
    EnterView();
    EXPECT_FLOAT_EQ(-20.0f, ai::CameraGetMinPitch());
    EXPECT_FLOAT_EQ(15.0f, ai::CameraGetMaxPitch());
    EXPECT_FLOAT_EQ(300.0f, ai::CameraGetStartYaw());
    EXPECT_FLOAT_EQ(40.0f, ai::CameraGetEndYaw());
    EXPECT_NEAR(330.0f, CameraYaw(), 1e-3f);
    EXPECT_NEAR(5.0f, CameraPitch(), 1e-3f);
    EXPECT_FLOAT_EQ(6.0f, ai::OrientationGetInertiaLevel());
    EXPECT_FLOAT_EQ(0.25f, Controls().GetFreeLookSensitivity());
    EXPECT_FALSE(Controls().IsHandShown());
    EXPECT_TRUE(Effect().IsEnabled());
    EXPECT_FLOAT_EQ(12.0f, Effect().GetCameraDistance());

    // Zoomed in, then left with the other button.
    Press(tavik::MouseEvent::BUTTON_LEFT);
    // Twenty steps are enough for the zoom to finish, so the field of view is exactly the
    // interpolator's end value. Leaving from here also shows that a zoomed view gives back 60 and
    // not 30.
    Run(20);
    EXPECT_FLOAT_EQ(30.0f, ai::CameraGetFOV());
    Press(tavik::MouseEvent::BUTTON_RIGHT);
    Step();
    EXPECT_EQ("w2_z06_n170", CurrentNode());
    EXPECT_FLOAT_EQ(-60.0f, ai::CameraGetMinPitch());
    EXPECT_FLOAT_EQ(60.0f, ai::CameraGetMaxPitch());
    EXPECT_FLOAT_EQ(0.0f, ai::CameraGetStartYaw());
    EXPECT_FLOAT_EQ(360.0f, ai::CameraGetEndYaw());
    EXPECT_FLOAT_EQ(60.0f, ai::CameraGetFOV());
    EXPECT_FLOAT_EQ(3.0f, ai::OrientationGetInertiaLevel());
    EXPECT_FLOAT_EQ(0.75f, Controls().GetFreeLookSensitivity());
    EXPECT_TRUE(Controls().IsHandShown());
    EXPECT_FALSE(Effect().IsEnabled());

    // Back at the view: wide again.
    ai::w2_z06_n180& view = EnterView();
    EXPECT_FALSE(view.IsZoomed());
    Press(tavik::MouseEvent::BUTTON_LEFT);
    Step();
    EXPECT_LT(ai::CameraGetFOV(), 60.0f) << "the first click zooms in";
}

TEST_F(TelescopeTest, ClicksAreIgnoredWhileAZoomRunsAndEachEndFlipsTheZoom)
{
    ai::w2_z06_n180& view = EnterView();
    // Neither a release nor a held button is a click.
    Press(tavik::MouseEvent::BUTTON_LEFT, tavik::MouseEvent::STATE_RELEASED);
    // Taken for clicks, the left release would start a zoom and the held right button would leave
    // the node. The unchanged field of view and node rule out both.
    Press(tavik::MouseEvent::BUTTON_RIGHT, tavik::MouseEvent::STATE_HELD);
    Run(3);
    EXPECT_FLOAT_EQ(60.0f, ai::CameraGetFOV());
    EXPECT_EQ("w2_z06_n180", CurrentNode());

    Press(tavik::MouseEvent::BUTTON_LEFT);
    Run(3);
    // Three steps leave the zoom unfinished, strictly between 60 and 30, so the next two clicks
    // arrive while it is still running.
    const float midway = ai::CameraGetFOV();
    EXPECT_LT(midway, 60.0f);
    EXPECT_GT(midway, 30.0f);
    Press(tavik::MouseEvent::BUTTON_LEFT);
    Press(tavik::MouseEvent::BUTTON_RIGHT);
    Step();
    EXPECT_EQ("w2_z06_n180", CurrentNode()) << "no leaving during a zoom";
    // The zoomed state changes at the end of the run, not at the click, so the test waits for it.
    // The limit of 30 makes a zoom that never ends fail the test instead of hanging it.
    ASSERT_TRUE(RunUntil([&] { return view.IsZoomed(); }, 30));
    EXPECT_FLOAT_EQ(30.0f, ai::CameraGetFOV());

    Press(tavik::MouseEvent::BUTTON_LEFT);
    ASSERT_TRUE(RunUntil([&] { return !view.IsZoomed(); }, 30));
    EXPECT_FLOAT_EQ(60.0f, ai::CameraGetFOV());
}

// Activated again without a deactivation, the view still hears each end of
// a zoom once: one flip of the zoom, not two.
TEST_F(TelescopeTest, ConnectingAgainOnASecondActivationMakesNoSecondConnection)
{
    ai::w2_z06_n180& view = EnterView();
    view.OnActivate();
    Press(tavik::MouseEvent::BUTTON_LEFT);
    Run(20);
    // A doubled connection would flip the state from false to true and back to false, so a true
    // value here proves a single flip.
    EXPECT_TRUE(view.IsZoomed());
    EXPECT_FLOAT_EQ(30.0f, ai::CameraGetFOV());
}

// A pause while zooming holds the zoom; a disabled mouse stays disabled
// through the pause and comes back only with the zoom's end.
TEST_F(TelescopeTest, APauseHoldsTheZoomAndKeepsTheMutedMouseMuted)
{
    ai::w2_z06_n180& view = EnterView();
    Press(tavik::MouseEvent::BUTTON_LEFT);
    Step();
    view.ResPause();
    view.ResResume();
    // The zoom has not ended yet, so resuming must not bring the mouse back: this click has to be
    // ignored. The same click after the zoom's end leaves for node 170.
    Press(tavik::MouseEvent::BUTTON_RIGHT);
    Step();
    EXPECT_EQ("w2_z06_n180", CurrentNode());
    ASSERT_TRUE(RunUntil([&] { return view.IsZoomed(); }, 30));
    Press(tavik::MouseEvent::BUTTON_RIGHT);
    Step();
    EXPECT_EQ("w2_z06_n170", CurrentNode());
}

TEST_F(TelescopeTest, AZoomOfDoublesMovesTheViewAndOneOfVectorsLeavesIt)
{
    ai::w2_z06_n180& wide = EnterView(InitFile(ViewKeys()).Text(), "f64");
    Press(tavik::MouseEvent::BUTTON_LEFT);
    ASSERT_TRUE(RunUntil([&] { return wide.IsZoomed(); }, 30));
    EXPECT_FLOAT_EQ(30.0f, ai::CameraGetFOV());

    // The node is left before it is described again, so that the next entry activates the logic
    // with the new interpolator type.
    Enter("w2_z06_n170");
    ai::w2_z06_n180& vector = EnterView(InitFile(ViewKeys()).Text(), "vector3");
    Press(tavik::MouseEvent::BUTTON_LEFT);
    ASSERT_TRUE(RunUntil([&] { return vector.IsZoomed(); }, 30));
    // The vector's end still flips the zoomed state, but its values never reach the camera, which
    // stays at 60.
    EXPECT_FLOAT_EQ(60.0f, ai::CameraGetFOV());
}

// An init file that names no interpolators stops the activation at the
// first of them with the SDK's error; the node keeps the object inactive,
// says so, and goes on.
TEST_F(TelescopeTest, WithoutInterpolatorsTheActivationFailsWithAClearError)
{
    // The capture must be in place before the node is entered, because the messages are written
    // during activation.
    oxa::test::DebuggerCapture capture;
    DescribeView("");
    Enter("w2_z06_n180");
    EXPECT_EQ("w2_z06_n180", CurrentNode());
    EXPECT_TRUE(capture.Contains("Resource not found")) << capture.Text();
    EXPECT_TRUE(capture.Contains("\"w2_z06_n180.zlogic\" failed to activate")) << capture.Text();
    // Looks up the resource that wraps the logic, since the failed activation is recorded there
    // and not on the logic object itself.
    auto* logic = dynamic_cast<ai::AiResource*>(tavik::Resource::GetResource("w2_z06_n180.zlogic"));
    ASSERT_NE(nullptr, logic) << "the node keeps the object";
    EXPECT_NE(nullptr, logic->GetAi());
    EXPECT_TRUE(logic->HasFailedActivation());
}

TEST_F(TelescopeTest, TheTelescopeLeavesByDefaultForNode71OfZone3)
{
    // With the three target keys left out, the telescope's built-in target decides the exit: world
    // 2, zone 3, node 71. The other keys stay, so the view still activates normally.
    EnterView(InitFile(ViewKeys()).Omit("m_world").Omit("m_zone").Omit("m_node").Text());
    Press(tavik::MouseEvent::BUTTON_RIGHT);
    Step();
    EXPECT_EQ("w2_z03_n071", CurrentNode());
}

TEST_F(TelescopeTest, TheHerdViewShowsItsOmnivoreOnlyBeforeTheWarning)
{
    // No zoom is played in this test, so the interpolators need no values; they are described
    // because the init text names them.
    const ContextTable herd = ContextTable("w2_z03_n072")
                                  .Add("zoom_in", "interpolator")
                                  .Add("zoom_out", "interpolator")
                                  .Add("omni", "panel", {{"states", "walk:30 eat run"}})
                                  .Add("zlogic", "ai", {{"class", "w2_z03_n072"}, {"init", InitFile(HerdViewKeys()).Text()}});
    Describe(herd);
    Enter("w2_z03_n072");
    EXPECT_TRUE(ai::VideoIsPlaying(ResPtr("w2_z03_n072.omni.states.walk")));
    EXPECT_FLOAT_EQ(-20.0f, ai::CameraGetMinPitch()) << "the telescope is the base's";

    // The variable is set while the view is left, so the second entry is the one that finds it
    // true and does not start the walk video.
    Enter("w2_z03_n071");
    ai::VariableSetValue(ResPtr("global.state.comm1_puzzle.isPlayerSendWarning"), true);
    Enter("w2_z03_n072");
    EXPECT_FALSE(ai::VideoIsPlaying(ResPtr("w2_z03_n072.omni.states.walk")));
}

} // namespace
} // namespace ai_bench
