/*
 * Builds a lamp node out of described panels, rails and hotspots, then checks that its handles,
 * button, light and stored state act together. SetUp registers the classes and describes the state
 * variables; EnterLamp then stores a position, describes the node and enters it, so activation
 * starts from that position. A test goes on to move a rail or click the button, and reads the
 * outcome through the lamp object, the sdk calls or the global variables. Those variables also
 * link the two nodes: the neighbour turns the projector to the angles the lamp wrote. The last
 * test calls the matrix helpers directly and enters no node.
 */
#include <ozm_ai_testbench/Bench.h>
#include <ozm_ai_testbench/InitFile.h>
#include <ozm_ai_testbench/StandardGlobal.h>

#include <ozm_ai_w1/w1_z04.h>

#include <ozm_aisdk/Cursor.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/Hotspot.h>
#include <ozm_aisdk/ScreenEffect.h>
#include <ozm_aisdk/Video.h>

#include <ozm_snd_recorder/RecordingEngine.h>

#include <ozm_tavik/Video.h>

#include <test_support/DebuggerCapture.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace ai_bench {
namespace {

using ai::ResPtr;
using ProjectorLamp = ai::w1_z04_n130;

constexpr const char* kProjectorLampNode = "w1_z04_n130";
// With 101 frames the swing's last frame - 1 is 100, so one frame is worth 0.01 of the lamp's
// position.
constexpr uint32_t kSwingFrames = 101;

// The table has two uses: its text initialises the node, and the key log is compared with it, so
// the rows have to stay in the order in which the class reads them. The angles are also the source
// of expected values below. Pitch climbs from -9 at position 0 to 90 at 0.5 and falls back to -9
// at 1. Yaw has two values at 0.5, one for each half: position 0.75 lies midway between 340 and
// 312.4, which gives 326.2.
KeyTable ProjectorLampKeys()
{
    return {{"m_projector", "string", "global.ls_w1_z04_projectorlightset"},
            {"m_zbox", "string", "w1_z04_n130.zboxdummy"},
            {"m_lamp_panel", "string", "w1_z04_n130.p_lanterne"},
            {"m_lamp_panel_state", "string", "w1_z04_n130.p_lanterne.states.swing"},
            {"m_button_panel", "string", "w1_z04_n130.p_bouton"},
            {"m_button_panel_state", "string", "w1_z04_n130.p_bouton.states.press"},
            {"m_lampRail", "string", "w1_z04_n130.r_poignee1"},
            {"m_lampHotspot", "string", "w1_z04_n130.h_poignee1"},
            {"m_lampRail2", "string", "w1_z04_n130.r_poignee2"},
            {"m_lampHotspot2", "string", "w1_z04_n130.h_poignee2"},
            {"m_lampPosition_variable", "string", "global.state.family_tree.lamp_position"},
            {"m_lampIsOn_variable", "string", "global.state.family_tree.lamp_is_on"},
            {"m_lampPitch_variable", "string", "global.state.family_tree.lamp_pitch"},
            {"m_lampYaw_variable", "string", "global.state.family_tree.lamp_yaw"},
            {"m_soundLight", "string", "shared.sound.hum"},
            {"m_YAW_AT_1", "f32", "312.4"},
            {"m_PITCH_AT_1", "f32", "-9"},
            {"m_YAW_AT_050_from_1", "f32", "340"},
            {"m_YAW_AT_050_from_0", "f32", "130"},
            {"m_PITCH_AT_050", "f32", "90"},
            {"m_YAW_AT_0", "f32", "126.4"},
            {"m_PITCH_AT_0", "f32", "-9"},
            {"m_volumetricLight", "string", "w1_z04_n130.beam"},
            {"m_volumetricLightEffect", "string", "w1_z04_n130.beam"},
            {"m_stage0Scale", "f32", "3"},
            {"m_stage0Rotation", "f32", "0.65"},
            {"m_stage0Speed", "vector2", "0.005, -0.01"},
            {"m_stage1Speed", "vector2", "-0.012, 0.02"},
            {"m_projectionPitch", "f32", "13"},
            {"m_projectionYaw", "f32", "36"},
            {"m_scale", "f32", "0.6"}};
}

// The neighbour's rows name the same light, pitch and yaw variables as the lamp's table, which is
// how it picks up the lamp's state. There is no position row, so it depends on the finished angles
// having been written.
KeyTable RestoreKeys()
{
    return {{"m_projector", "string", "global.ls_w1_z04_projectorlightset"},
            {"m_zbox", "string", "w1_z04_n130.zboxdummy"},
            {"m_lampIsOn_variable", "string", "global.state.family_tree.lamp_is_on"},
            {"m_lampPitch_variable", "string", "global.state.family_tree.lamp_pitch"},
            {"m_lampYaw_variable", "string", "global.state.family_tree.lamp_yaw"}};
}

class ProjectorLampTest : public Bench {
protected:
    void SetUp() override
    {
        Bench::SetUp();
        MakeStandardGlobal(*this, "w1_z04_n120");
        // The recording engine is one shared object, so its answers are set again for each test.
        snd_test::RecordingEngine::Get().eventHandle = 0x5000;
        snd_test::RecordingEngine::Get().eventLength = 600.0f;
        // The registry is shared too. Clearing it drops whatever was registered before, so
        // BenchNode has to be registered here along with the two classes under test.
        ai::CreatorRegistry::Instance().Clear();
        ai::Ai::RegisterCreator("w1_z04_n130", &ProjectorLamp::Create);
        ai::Ai::RegisterCreator("w1_z04_n131", &ai::w1_z04_n131::Create);
        ai::Ai::RegisterCreator("BenchNode", &BenchNode::Create);
        // These have to be described before EnterLamp runs, since it writes lamp_position ahead of
        // entering the node. No values are given; the button test relies on the light starting
        // off.
        Describe(ContextTable("global")
                     .Add("state.family_tree.lamp_is_on", "variable", {{"type", "bool"}})
                     .Add("state.family_tree.lamp_position", "variable", {{"type", "f32"}})
                     .Add("state.family_tree.lamp_pitch", "variable", {{"type", "f32"}})
                     .Add("state.family_tree.lamp_yaw", "variable", {{"type", "f32"}}));
        Describe(ContextTable("shared").Add("sound.hum", "sound"));
    }
    // Returns the logic object of the node just entered. Call Leave before entering again, and use
    // the reference from the latest call. A different swingFrames changes how handle 2's frames
    // turn into positions.
    ProjectorLamp& EnterLamp(float position, uint32_t swingFrames = kSwingFrames)
    {
        // Activation reads the stored position, so it must be in place before Enter.
        ai::VariableSetValue(ResPtr("global.state.family_tree.lamp_position"), position);
        Describe(ContextTable(kProjectorLampNode)
                     .Add("p_lanterne", "panel", {{"states", "swing:" + std::to_string(swingFrames)}})
                     .Add("p_bouton", "panel", {{"states", "press:30"}})
                     .Add("r_poignee1", "rail")
                     .Add("r_poignee2", "rail")
                     .Add("h_poignee1", "geometry", {{"distance", "30"}})
                     .Add("h_poignee2", "geometry", {{"distance", "31"}})
                     .Add("beam", "geometry", {{"distance", "90"}})
                     .Add("logic", "ai", {{"class", "w1_z04_n130"}, {"init", InitFile(ProjectorLampKeys()).Text()}}));
        Enter(kProjectorLampNode);
        return Logic<ProjectorLamp>(std::string(kProjectorLampNode) + ".logic");
    }
    // Takes the name without its node prefix. It serves the button panel as well as the handles'
    // hotspots.
    static bool Enabled(const char* name)
    {
        ResPtr hotspot((std::string(kProjectorLampNode) + "." + name).c_str());
        return ai::HotstopIsEnable(hotspot);
    }
    static tavik::Video* Press() { return ResPtr("w1_z04_n130.p_bouton.states.press").Cast<tavik::Video>(); }
    // Counts the markers now on the button's video. The list is new on each call, so two counts
    // can be compared directly.
    static size_t Markers()
    {
        tavik::VideoMarkerList markers;
        Press()->EnumerateMarkers(markers);
        return markers.size();
    }
    static bool BeamShown()
    {
        ResPtr beam("w1_z04_n130.beam");
        return ai::GeometryIsVisible(beam);
    }
};

TEST_F(ProjectorLampTest, BothClassesReadTheirKeysInOrder)
{
    {
        // The log has to exist before the node is entered, because the keys are read on the way
        // in. An empty result from Compare means no difference, and a failure prints the
        // differences themselves. The inner block ends this log before the second class is read.
        KeyLog log;
        EnterLamp(0.0f);
        EXPECT_EQ(std::vector<std::string>{}, log.Compare(ProjectorLampKeys()));
    }
    KeyLog log;
    ai::w1_z04_n131 restore;
    // The second class is read straight from its init text, with no node around it.
    ReadInit(restore, InitFile(RestoreKeys()).Text());
    EXPECT_EQ(std::vector<std::string>{}, log.Compare(RestoreKeys()));
}

TEST_F(ProjectorLampTest, ActivationPlacesBothHandlesAndShutsTheSecondBeyondItsReach)
{
    ProjectorLamp& lamp = EnterLamp(0.3f);
    EXPECT_TRUE(Enabled("h_poignee2"));
    // Handle 2 is put at frame 31 of its 60, which moves the lamp to the
    // frame it shows: 31 of the swing's 100.
    EXPECT_FLOAT_EQ(31.0f / 60.0f, ai::CursorRailGetControlPointPosition(ResPtr("w1_z04_n130.r_poignee2")));
    // Handle 1 follows the frame set by handle 2, so it reads 0.31 and not the stored 0.3.
    EXPECT_FLOAT_EQ(0.31f, ai::CursorRailGetControlPointPosition(ResPtr("w1_z04_n130.r_poignee1")));
    // Below the middle, pitch rises 99 degrees over half the range, or 198 for a whole unit: -9 +
    // 198 * 0.31 = 52.38.
    EXPECT_NEAR(-9.0f + 2 * 99.0f * 0.31f, lamp.GetPitch(), 1e-3);
    Leave();
    EnterLamp(0.8f);
    EXPECT_FALSE(Enabled("h_poignee2"));
}

// A click does not switch the light at once. It shuts the button and plays the press video, and
// the marker on that video toggles the light, the beam and the hum together. The button opens
// again later, which is why the test waits for it before the second click.
TEST_F(ProjectorLampTest, TheButtonSwitchesTheLightAtItsMarker)
{
    ProjectorLamp& lamp = EnterLamp(0.5f);
    EXPECT_FALSE(lamp.IsLightOn());
    EXPECT_FALSE(BeamShown());
    const ClickResult click = ClickDirect("w1_z04_n130.p_bouton");
    EXPECT_TRUE(click.handled);
    EXPECT_FALSE(Enabled("p_bouton"));
    EXPECT_TRUE(RunUntil([&] { return lamp.IsLightOn(); }, 100));
    // Checks that the light did not change ahead of the marker; the video may already be past that
    // frame when the wait ends.
    EXPECT_GE(ai::VideoGetCurrentFrame(ResPtr("w1_z04_n130.p_bouton.states.press")), ProjectorLamp::kMarkerFrame);
    EXPECT_TRUE(BeamShown());
    EXPECT_EQ(1u, SoundInstances("shared.sound.hum"));
    EXPECT_TRUE(RunUntil([] { return Enabled("p_bouton"); }, 100));

    ClickDirect("w1_z04_n130.p_bouton");
    EXPECT_TRUE(RunUntil([&] { return !lamp.IsLightOn(); }, 100));
    EXPECT_FALSE(BeamShown());
    EXPECT_EQ(0u, SoundInstances("shared.sound.hum"));
}

// The marker is attached to a video that outlives the activation, so deactivation has to detach it
// before the lamp's own marker list is emptied. The test checks both sides: the video's list and
// the lamp's.
TEST_F(ProjectorLampTest, TheMarkerIsTakenOffTheButtonVideoBeforeItIsFreed)
{
    ProjectorLamp& lamp = EnterLamp(0.0f);
    EXPECT_EQ(1u, Markers());
    // A second activation replaces the marker instead of adding one.
    lamp.OnActivate();
    EXPECT_EQ(1u, Markers());
    lamp.OnDesactivate();
    EXPECT_EQ(0u, Markers());
    EXPECT_EQ(0u, lamp.GetMarkers().GetCount());
    // The video plays on through its frames without the freed marker.
    ai::VideoPlay(ResPtr("w1_z04_n130.p_bouton.states.press"));
    // Runs 40 steps for a video of 30 frames. The light staying off shows that the marker no
    // longer acts.
    Run(40);
    EXPECT_FALSE(lamp.IsLightOn());
}

TEST_F(ProjectorLampTest, TheStateIsWrittenAndTheNeighbourShowsTheSame)
{
    ProjectorLamp& lamp = EnterLamp(0.25f);
    ClickDirect("w1_z04_n130.p_bouton");
    ASSERT_TRUE(RunUntil([&] { return lamp.IsLightOn(); }, 100));
    // Moving the rail is enough to move the lamp; the new position and angles are then looked for
    // in the variables after ResPause.
    ai::CursorRailSetControlPointPosition(ResPtr("w1_z04_n130.r_poignee1"), 0.75f);
    lamp.ResPause();
    EXPECT_TRUE(Variable<bool>("global.state.family_tree.lamp_is_on"));
    EXPECT_FLOAT_EQ(0.75f, Variable<float>("global.state.family_tree.lamp_position"));
    EXPECT_NEAR(326.2f, Variable<float>("global.state.family_tree.lamp_yaw"), 1e-3);
    // Position 0.75 is midway between pitch 90 and pitch -9, hence 40.5.
    EXPECT_NEAR(40.5f, Variable<float>("global.state.family_tree.lamp_pitch"), 1e-3);
    lamp.ResResume();
    Leave();

    Describe(ContextTable("w1_z04_n131")
                 .Add("logic", "ai", {{"class", "w1_z04_n131"}, {"init", InitFile(RestoreKeys()).Text()}}));
    // Clears the orientation left by the lamp, so that the angles found below must come from the
    // neighbour's entry.
    ai::AfxProjectorSetOrientation(0.0f, 0.0f);
    Enter("w1_z04_n131");
    oxa::Vector3 orientation;
    ai::AfxProjectorGetProjectorOrientation(orientation);
    constexpr float kRadians = 3.14159265f / 180.0f;
    EXPECT_NEAR(40.5f * kRadians, orientation.x, 1e-3);
    // Angles a full turn apart are equal, so both sides are reduced first: 326.2 degrees is about
    // 5.693 radians, which becomes about -0.590.
    EXPECT_NEAR(std::remainder(326.2f * kRadians, 2 * 3.14159265f),
                std::remainder(orientation.y, 2 * 3.14159265f), 1e-3);
}

// A saved position is a float of a state variable; the second handle's
// frame turns into a position through the swing's last frame - 1.
TEST_F(ProjectorLampTest, PositionsStayInTheSwingsRange)
{
    // Set up before the loop so that it catches the message reported while a node is being
    // entered.
    oxa::test::DebuggerCapture capture;
    struct Case {
        float saved, held;
    };
    // Not a number and -2 are held at 0, and 4 is held at 1.
    for (const Case& c : {Case{std::numeric_limits<float>::quiet_NaN(), 0.0f}, Case{4.0f, 1.0f}, Case{-2.0f, 0.0f}}) {
        // One frame is 0.01 of the position, so the tolerance of 0.03 below leaves room for three
        // frames.
        ProjectorLamp& lamp = EnterLamp(c.saved);
        // (Handle 2's placing moves the lamp to the frame it shows.)
        EXPECT_NEAR(c.held, lamp.GetPosition(), 0.03) << c.saved;
        EXPECT_TRUE(std::isfinite(lamp.GetYaw()));
        Leave();
    }
    EXPECT_TRUE(capture.Contains("outside [0, 1]")) << capture.Text();
    // A one-frame swing: handle 2 gives position 0, not a division by 0.
    ProjectorLamp& lamp = EnterLamp(0.0f, 1);
    // With a single frame the divisor, last frame - 1, is 0. The yaw is checked as well, because a
    // position that is not finite would carry through into the angles.
    ai::CursorRailSetControlPointPosition(ResPtr("w1_z04_n130.r_poignee2"), 0.7f);
    EXPECT_FLOAT_EQ(0.0f, lamp.GetPosition());
    EXPECT_TRUE(std::isfinite(lamp.GetYaw()));
}

TEST_F(ProjectorLampTest, TheBeamFrameAndTheStagesKeepThePreviousMatricesWhereNoneExists)
{
    // Starts as the identity so that the comparison after the two refused calls shows that neither
    // wrote to it.
    oxa::Matrix44 matrix = oxa::Matrix44::Identity;
    // At the node's origin, and with the origin on the beam's axis.
    EXPECT_FALSE(ai::BeamMatrix(oxa::Vector3(0, 0, 0), 0.0f, 0.0f, matrix));
    EXPECT_FALSE(ai::BeamMatrix(oxa::Vector3(0, -5, 0), 0.0f, 0.0f, matrix));
    EXPECT_EQ(oxa::Matrix44::Identity, matrix);
    // Elsewhere the columns are an orthonormal frame whose third column is
    // the beam's direction and whose translation is the projector.
    ASSERT_TRUE(ai::BeamMatrix(oxa::Vector3(3, -5, 2), 0.3f, 1.1f, matrix));
    oxa::Vector4 r, u, d, t;
    matrix.GetColumn(0, r);
    matrix.GetColumn(1, u);
    matrix.GetColumn(2, d);
    matrix.GetColumn(3, t);
    EXPECT_NEAR(1.0f, r.x * r.x + r.y * r.y + r.z * r.z, 1e-5);
    EXPECT_NEAR(0.0f, r.x * u.x + r.y * u.y + r.z * u.z, 1e-5);
    EXPECT_NEAR(0.0f, d.x * u.x + d.y * u.y + d.z * u.z, 1e-5);
    // With angles 0.3 and 1.1 this is -0.891 * 0.955, about -0.851. The sign and the order of the
    // two angles both matter here.
    EXPECT_NEAR(-std::sin(1.1f) * std::cos(0.3f), d.x, 1e-5);
    EXPECT_FLOAT_EQ(3.0f, t.x);

    ai::BeamStages stages;
    oxa::Matrix44 stage0 = oxa::Matrix44::Identity, stage1 = oxa::Matrix44::Identity;
    // An all-zero first matrix makes the call return false, and the caller keeps the matrices it
    // had.
    EXPECT_FALSE(stages.Matrices(oxa::Matrix44::Zero, oxa::Matrix44::Identity, oxa::Matrix44::Identity, stage0, stage1));
    EXPECT_TRUE(stages.Matrices(oxa::Matrix44::Identity, oxa::Matrix44::Identity, oxa::Matrix44::Identity, stage0,
                                stage1));
    // With identity cameras stage 1 is its scale 0.2 times the bias times
    // the projection's turn.
    EXPECT_NEAR(0.1f * std::cos(36.0f * 3.14159265f / 180.0f), stage1(0, 0), 1e-6);
    // The offset is 0.2 * 0.5 = 0.1 and is not turned, while the element above is 0.1 * cos 36
    // degrees, about 0.081. The stages object is built with its defaults, so the 36 does not come
    // from the key table at the top.
    EXPECT_NEAR(0.1f, stage1(0, 3), 1e-6);
}

} // namespace
} // namespace ai_bench
