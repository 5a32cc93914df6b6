/*
 * Drives the w3_z05_n080 logic through rail signals, hotspot clicks and shared variables, then
 * checks the videos, lights, camera limits and node changes that follow. SetUp builds the global
 * world first and adds a real rail parsed from text, because the node's init keys name that rail
 * in the global context. A test sets power or flags before it calls EnterSlider, since the state
 * is shown on entry. Tests that loop enter the node afresh for each case, so nothing is read from
 * a logic of an earlier visit.
 */
#include "StationScene.h"

#include <ozm_ai_testbench/StandardGlobal.h>

#include <ozm_ai_w3/Init.h>
#include <ozm_ai_w3/w3_vantrel_lights.h>
#include <ozm_ai_w3/w3_z05_n080.h>

#include <ozm_aisdk/Camera.h>

#include <ozm_tavik/RailResource.h>

#include "world/Rails.h"

#include <base/ParsedEntry.h>
#include <base/ParsedFile.h>
#include <base/Parser.h>

#include <test_support/DebuggerCapture.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace ai_bench {
namespace {

using ai::ResPtr;
using Slider = ai::w3_z05_n080;

class SliderNodeTest : public Bench {
protected:
    void SetUp() override
    {
        Bench::SetUp();
        MakeStandardGlobal(*this, vantrel::kElsewhere);
        ai::InitAi_w3();
        Describe(vantrel::VantrelGlobal());
        vantrel::PlaceLightCurves();
        // The rail is added to the global context, so this has to come after that context has been
        // built. The node finds the rail there through kRail.
        AddFiveVertexRail();
        // One geometry is all these nodes hold: the tests need them as the place to leave for and
        // as the targets of the slider's two ends.
        for (const char* node : {vantrel::kElsewhere, "w3_z05_n070", "w3_z05_n090"})
            Describe(ContextTable(node).Add("floor", "geometry"));
    }
    // The slider's rail: five vertices left to right, the middle one 2.
    void AddFiveVertexRail()
    {
        std::string vertices;
        // x runs through -4, -2, 0, 2 and 4, which makes the five vertices. The in and out points
        // lie one unit to either side at the same height, so the vertex at -2 has them at -3 and
        // -1 and the rail is a straight line.
        for (int x = -4; x <= 4; x += 2)
            vertices += "    {v position(vector3, " + std::to_string(x) + ", 10, 0) in(vector3, " +
                        std::to_string(x - 1) + ", 10, 0) out(vector3, " + std::to_string(x + 1) + ", 10, 0)}\n";
        // Both texts are written before the rail is loaded from the entry below, which points at
        // the first of them.
        m_Data.WriteText("common/rails/slider_rail.dsc", ai_test::RailDescription("slider_rail_spline"));
        m_Data.WriteText("common/rails/slider_rail_spline.spl",
                         "{spline\n  closed(bool, false)\n  pitch(f32, 0)\n  yaw(f32, 0)\n  {vertices\n" + vertices +
                             "  }\n}\n");
        const std::string entry =
            "resource(rail, slider_rail, \"" + m_Data.Virtual("common/rails/slider_rail.dsc") + "\")\n";
        // The parsed file stays alive until the method returns, so the entry taken from it is
        // still there while Load reads it.
        std::unique_ptr<oxa::ParsedFile> file(oxa::Parser::ParseText(entry.data(), entry.size(), "rail.dsc"));
        auto rail = std::make_unique<tavik::RailResource>();
        rail->SetName("slider_rail");
        // The file is tested first, so a failed parse is not dereferenced. On failure the
        // assertion returns from this helper with the rail still held by its unique_ptr, which
        // deletes it.
        ASSERT_TRUE(file && rail->Load(static_cast<oxa::ParsedEntry*>(file->GetChild(0)), nullptr));
        // The unique_ptr gives the rail up before the context receives it. The raw pointer is kept
        // just for Activate, which follows once the rail has been added.
        tavik::RailResource* const added = rail.release();
        Manager()->GetGlobalContext()->AddResource(added);
        added->Activate();
    }
    // Describes the node anew, enters it, runs one frame and returns the logic of this visit. With
    // withLights false the light chain is left out of the node while the init text still names it.
    Slider& EnterSlider(const std::string& init = InitFile(vantrel::SliderKeys()).Text(), bool withLights = true)
    {
        ContextTable node = vantrel::SliderNode(withLights);
        node.Add("slider_node", "ai", {{"class", "w3_z05_n080"}, {"init", init}});
        Describe(node);
        Enter(vantrel::kSliderNode);
        Step();
        return Logic<Slider>(vantrel::AtSlider("slider_node"));
    }
    // Gives the upper end of the rail's range, the end that the power cases expect to move.
    static float RangeTop()
    {
        float min = 0.0f, max = 0.0f;
        ai::CursorRailGetRange(ResPtr(vantrel::kRail), min, max);
        return max;
    }
    // Sends the rail's vertex signal by hand. The position is not set here: a test that also needs
    // the slider elsewhere calls MoveRail for it.
    static void AtVertex(uint32_t vertex)
    {
        ResPtr rail(vantrel::kRail);
        ai::CursorGetSignalRailControlPointAtVertex(rail).Emit(rail.GetPtr(), vertex, 0.0f);
    }
    // Returns six values in a fixed order, bac0 to bac2 and then fig0 to fig2, so fig1 is at index
    // 4. The expected rows of the tray test are written in this order.
    static std::vector<bool> TrayLights()
    {
        std::vector<bool> shown;
        for (const char* kind : {"bac", "fig"})
            for (uint32_t i = 0; i < 3; ++i)
                shown.push_back(vantrel::Visible(vantrel::AtSlider(kind + std::to_string(i))));
        return shown;
    }
};

TEST_F(SliderNodeTest, ReadsItsKeysInOrder)
{
    Slider& slider = EnterSlider();
    // Made after the node has been entered, so that it holds the keys of the explicit read below
    // and not those read on entry.
    KeyLog log;
    ReadInit(slider, InitFile(vantrel::SliderKeys()).Text());
    EXPECT_EQ(std::vector<std::string>{}, log.Compare(vantrel::SliderKeys()));
}

// Below 4 units the slider cannot be grabbed; up to 10 part of its travel
// is free, from 11 all of it. The lights show the power.
TEST_F(SliderNodeTest, ThePowerFreesTheSlider)
{
    struct Case {
        int8_t power;
        bool grabbable;
        float top;
    };
    // The powers stand in pairs on either side of a limit: 3 and 4 for the hotspot, 10 and 11 for
    // the range.
    for (const Case& c : {Case{3, false, 1.0f}, Case{4, true, 0.55f}, Case{10, true, 0.55f}, Case{11, true, 1.0f}}) {
        vantrel::SetPower(c.power);
        // The rail is global and outlasts the node, so a range narrowed by one case would still be
        // there in the next. After this reset, 1.0 at power 3 is the untouched range, and 0.55 at
        // powers 4 and 10 is set by the node.
        ai::CursorRailSetRange(ResPtr(vantrel::kRail), 0.0f, 1.0f);
        Slider& slider = EnterSlider();
        EXPECT_EQ(c.grabbable, vantrel::Enabled(vantrel::AtSlider("rail_hs"))) << int(c.power);
        EXPECT_FLOAT_EQ(c.top, RangeTop()) << int(c.power);
        // Whatever the power, the slider starts on the middle vertex with its video on frame 20,
        // the neutral key frame of SliderNode.
        EXPECT_EQ(2u, slider.GetSliderVertex());
        EXPECT_EQ(20u, vantrel::VideoFrame(vantrel::AtSlider("slider_video")));
        auto& lights = Logic<ai::w3_vantrel_lights>(vantrel::AtSlider("lights"));
        // Lights are lit from index 0 upward, one for each unit: at power 4, lights 0 to 3 are lit
        // and 4 to 35 are dark.
        for (uint32_t i = 0; i < 36; ++i)
            EXPECT_EQ(i < static_cast<uint32_t>(c.power), lights.IsLightLit(i)) << i;
        Enter(vantrel::kElsewhere);
    }
}

// At an end the slider lets go and leaves: vertex 0 for node 070, vertex 4
// for node 090.
TEST_F(SliderNodeTest, TheEndsLeadToNodes070And090)
{
    // The first pass ends in node 070 and the second entry comes from there, so no trip through
    // kElsewhere is needed between the two.
    for (const auto& [vertex, node] : {std::pair{0u, "w3_z05_n070"}, std::pair{4u, "w3_z05_n090"}}) {
        vantrel::SetPower(11);
        Slider& slider = EnterSlider();
        ASSERT_TRUE(ClickDirect(vantrel::AtSlider("rail_hs")).handled);
        EXPECT_TRUE(ai::CursorRailIsGrabbed(ResPtr(vantrel::kRail)));
        // No release is sent: the vertex signal alone has to make the logic drop the rail and
        // start the transition.
        AtVertex(vertex);
        EXPECT_FALSE(ai::CursorRailIsGrabbed(ResPtr(vantrel::kRail)));
        ASSERT_NE(nullptr, slider.GetTransition()) << vertex;
        EXPECT_TRUE(RunUntil([n = std::string(node)] { return CurrentNode() == n; }, 400)) << node;
    }
}

// Let go on vertex 1 or 3 it stays; on the middle vertex off its neutral
// frame it runs back, the hotspot off meanwhile.
TEST_F(SliderNodeTest, ReleasedInTheMiddleItRunsBackToNeutral)
{
    vantrel::SetPower(11);
    Slider& slider = EnterSlider();
    for (const uint32_t vertex : {1u, 3u}) {
        AtVertex(vertex);
        vantrel::ReleaseRail(vantrel::kRail, 0.3f);
        EXPECT_FALSE(vantrel::Playing(vantrel::AtSlider("slider_video")));
        EXPECT_EQ(nullptr, slider.GetTransition());
    }
    // Moves the slider away from neutral first. If the video already stood on frame 20, the
    // release on vertex 2 would have no way to run back.
    vantrel::MoveRail(vantrel::kRail, 0.8f);
    AtVertex(2);
    vantrel::ReleaseRail(vantrel::kRail, 0.8f);
    EXPECT_TRUE(vantrel::Playing(vantrel::AtSlider("slider_video")));
    EXPECT_FALSE(vantrel::Enabled(vantrel::AtSlider("rail_hs")));
    ASSERT_TRUE(RunUntil([] { return !vantrel::Playing(vantrel::AtSlider("slider_video")); }, 200));
    // The run back may stop one frame to either side of the neutral frame 20.
    EXPECT_NEAR(20, vantrel::VideoFrame(vantrel::AtSlider("slider_video")), 1);
    EXPECT_TRUE(vantrel::Enabled(vantrel::AtSlider("rail_hs")));
}

TEST_F(SliderNodeTest, TheTrayLightsFollowTheFlags)
{
    struct Case {
        bool velth, tray, statueVelth, statueRoc;
        std::vector<bool> lights;
    };
    // In these rows bac0 is lit when velth is set and bac1 when it is clear. bac2 needs the tray
    // flag with velth clear, as the first and third rows show. The fig lights stay dark in the two
    // rows where both statue flags are clear.
    for (const Case& c : {Case{false, true, true, true, {false, true, true, false, true, true}},
                          Case{false, false, false, false, {false, true, false, false, false, false}},
                          Case{true, true, false, false, {true, false, false, false, false, false}},
                          Case{true, false, true, true, {true, false, false, true, true, false}}}) {
        vantrel::SetFlag(vantrel::Flag("velth"), c.velth);
        vantrel::SetFlag(vantrel::Flag("bac_statuette"), c.tray);
        vantrel::SetFlag(vantrel::Flag("statue_velth"), c.statueVelth);
        vantrel::SetFlag(vantrel::Flag("statue_roc"), c.statueRoc);
        EnterSlider();
        EXPECT_EQ(c.lights, TrayLights()) << c.velth << c.tray << c.statueVelth << c.statueRoc;
        Enter(vantrel::kElsewhere);
    }
}

TEST_F(SliderNodeTest, TheCameraLimitsComeBackOnLeaving)
{
    // These limits differ from the node's own 75, 260 and 80, so the checks after leaving can tell
    // restored values from ones left behind.
    ai::CameraSetStartYaw(5.0f);
    ai::CameraSetEndYaw(355.0f);
    ai::CameraSetMaxPitch(60.0f);
    EnterSlider();
    EXPECT_FLOAT_EQ(75.0f, ai::CameraGetStartYaw());
    EXPECT_FLOAT_EQ(260.0f, ai::CameraGetEndYaw());
    EXPECT_FLOAT_EQ(80.0f, ai::CameraGetMaxPitch());
    Enter(vantrel::kElsewhere);
    EXPECT_FLOAT_EQ(5.0f, ai::CameraGetStartYaw());
    EXPECT_FLOAT_EQ(355.0f, ai::CameraGetEndYaw());
    EXPECT_FLOAT_EQ(60.0f, ai::CameraGetMaxPitch());
}

// Without its light chain the node is reported and sets no light.
TEST_F(SliderNodeTest, AMissingLightChainIsReported)
{
    // The capture has to exist before the node is entered, because the report is made during
    // EnterSlider.
    oxa::test::DebuggerCapture capture;
    vantrel::SetPower(11);
    EnterSlider(InitFile(vantrel::SliderKeys()).Text(), false);
    EXPECT_TRUE(capture.Contains(vantrel::AtSlider("lights"))) << capture.Text();
    // The rest of the node goes on working without the chain: the side button takes its click and
    // plays its video.
    EXPECT_TRUE(ClickDirect(vantrel::AtSlider("button")).handled);
    EXPECT_TRUE(vantrel::Playing(vantrel::AtSlider("button_video")));
}

} // namespace
} // namespace ai_bench
