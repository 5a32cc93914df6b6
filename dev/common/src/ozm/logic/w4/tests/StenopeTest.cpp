#include <ozm_ai_testbench/Bench.h>
#include <ozm_ai_testbench/InitFile.h>
#include <ozm_ai_testbench/StandardGlobal.h>

#include <ozm_ai_w4/Init.h>
#include <ozm_ai_w4/w4_z05_stenope.h>

#include <ozm_ai_tavik/AiUserControls.h>

#include <ozm_aisdk/Cursor.h>
#include <ozm_aisdk/ScreenEffect.h>
#include <ozm_aisdk/Video.h>

#include <ozm_tavik/PanelResource.h>

#include <test_support/DebuggerCapture.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace ai_bench {
namespace {

using ai::ResPtr;
using Stenope = ai::w4_z05_stenope;

constexpr const char* kPosition = "global.state.mainage_general.stenope_pos";
constexpr const char* kIrrigationClosed = "global.state.bathysphere_puzzle.irrigation";
constexpr const char* kSpotlights = "shared.p_spotlights_tourne_f";
constexpr const char* kAway = "w4_z05_n010";
constexpr float kDegrees = 3.14159265f / 180.0f;

// A node with the whole stenope: its panel, video, rail and hotspot.
KeyTable LeverKeys(const std::string& node)
{
    const std::string n = node + ".";
    return {{"m_stenopePosName", "string", kPosition},
            {"m_irrigClosedName", "string", kIrrigationClosed},
            {"m_stenopePanel", "string", n + "stenope"},
            {"m_stenopeVideo", "string", n + "stenope.states.turn"},
            {"m_stenopeVideoOmbre", "string", kSpotlights},
            {"m_stenopeRail", "string", n + "rail"},
            {"m_stenopeRailHotspot", "string", n + "lever"},
            {"m_pitch", "f32", "4"},
            {"m_yawStart", "f32", "33"},
            {"m_yawMid", "f32", "26.4"},
            {"m_yawEnd", "f32", "200"}};
}

ContextTable LeverNode(const std::string& node)
{
    ContextTable table(node);
    table.Add("stenope", "panel", {{"states", "turn:90"}})
        .Add("rail", "rail")
        .Add("lever", "geometry")
        .Add("logic", "ai", {{"class", "w4_z05_stenope"}, {"init", InitFile(LeverKeys(node)).Text()}});
    return table;
}

class StenopeTest : public Bench {
protected:
    void SetUp() override
    {
        Bench::SetUp();
        MakeStandardGlobal(*this, kAway);
        ai::InitAi_w4();
        Describe(ContextTable("global")
                     .Add("state.mainage_general.stenope_pos", "variable", {{"type", "f32"}})
                     .Add("state.bathysphere_puzzle.irrigation", "variable", {{"type", "bool"}}));
        Describe(ContextTable("shared").Add("p_spotlights_tourne_f", "video", {{"frames", "120"}}));
        Describe(ContextTable(kAway));
        Describe(LeverNode("w4_z05_n060"));
        Describe(LeverNode("w4_z05_n070"));
        // A view of the stenope without its lever.
        KeyTable view = LeverKeys("w4_z05_n090");
        view[5].value = "NULL";
        view[6].value = "NULL";
        Describe(ContextTable("w4_z05_n090")
                     .Add("stenope", "panel", {{"states", "turn:90"}})
                     .Add("logic", "ai", {{"class", "w4_z05_stenope"}, {"init", InitFile(view).Text()}}));
        // The node that sees the projection only: the init file's defaults.
        Describe(ContextTable("w4_z05_n080").Add("logic", "ai", {{"class", "w4_z05_stenope"}}));
    }
    Stenope& EnterWith(const std::string& node, float position, bool irrigationClosed)
    {
        ai::VariableSetValue(ResPtr(kPosition), position);
        ai::VariableSetValue(ResPtr(kIrrigationClosed), irrigationClosed);
        ai::AfxProjectorSetOrientation(0.0f, 0.0f);
        Enter(node);
        return Logic<Stenope>(node + ".logic");
    }
    // The projector's heading in degrees, in [0, 360).
    static float Heading()
    {
        oxa::Vector3 orientation;
        ai::AfxProjectorGetProjectorOrientation(orientation);
        const float degrees = std::fmod(orientation.y / kDegrees + 360.0f, 360.0f);
        return degrees;
    }
    static float Pitch()
    {
        oxa::Vector3 orientation;
        ai::AfxProjectorGetProjectorOrientation(orientation);
        return orientation.x / kDegrees;
    }
    static tavik::Resource* Shown(const std::string& panel)
    {
        return ResPtr(panel.c_str()).Cast<tavik::PanelResource>()->GetCurrentState();
    }
    static uint32_t Frame(const std::string& video) { return ai::VideoGetCurrentFrame(ResPtr(video.c_str())); }
    static ResPtr Rail(const std::string& node) { return ResPtr((node + ".rail").c_str()); }
};

TEST_F(StenopeTest, ReadsItsKeysInOrder)
{
    Enter(kAway);
    KeyLog log;
    Stenope probe;
    ReadInit(probe, InitFile(LeverKeys("w4_z05_n070")).Text());
    EXPECT_EQ(std::vector<std::string>{}, log.Compare(LeverKeys("w4_z05_n070")));
}

// The heading runs from the start down to the middle over the first half
// and up to the end over the second. A view of the stenope shows its video
// and the spotlights at the position's frames of their whole length; where
// the lever is, its rail binds both over frames 1 to 88.
TEST_F(StenopeTest, TheLeverPositionTurnsTheProjectorAndPlacesTheVideos)
{
    struct Case {
        float position, heading;
    };
    for (const Case& c : {Case{0.0f, 33.0f}, Case{0.25f, 29.7f}, Case{0.5f, 26.4f}, Case{0.75f, 113.2f},
                          Case{1.0f, 200.0f}}) {
        SCOPED_TRACE(c.position);
        const Stenope& view = EnterWith("w4_z05_n090", c.position, true);
        EXPECT_NEAR(c.heading, Heading(), 1e-3);
        EXPECT_NEAR(4.0f, Pitch(), 1e-3);
        EXPECT_NEAR(c.heading, view.YawAt(c.position), 1e-4);
        EXPECT_EQ(ResPtr("w4_z05_n090.stenope.states.turn").GetPtr(), Shown("w4_z05_n090.stenope"));
        const uint32_t lastOfTurn = ai::VideoGetLastFrame(ResPtr("w4_z05_n090.stenope.states.turn"));
        const uint32_t lastOfSpots = ai::VideoGetLastFrame(ResPtr(kSpotlights));
        EXPECT_EQ(ai::VideoPositionToFrameNumber(1, lastOfTurn - 1, c.position), Frame("w4_z05_n090.stenope.states.turn"));
        EXPECT_EQ(ai::VideoPositionToFrameNumber(1, lastOfSpots - 1, c.position), Frame(kSpotlights));
        Enter(kAway);

        EnterWith("w4_z05_n070", c.position, true);
        EXPECT_NEAR(c.heading, Heading(), 1e-3);
        EXPECT_FLOAT_EQ(c.position, ai::CursorRailGetControlPointPosition(Rail("w4_z05_n070")));
        EXPECT_EQ(ai::VideoPositionToFrameNumber(1, 88, c.position), Frame(kSpotlights));
        EXPECT_EQ(ai::VideoPositionToFrameNumber(1, 88, c.position), Frame("w4_z05_n070.stenope.states.turn"));
        Enter(kAway);
    }
    // Just below the middle the first formula still holds.
    const Stenope& view = EnterWith("w4_z05_n090", 0.0f, true);
    EXPECT_NEAR(26.4f, view.YawAt(0.4999f), 1e-2);
    EXPECT_LT(view.YawAt(0.4999f), 33.0f);
    EXPECT_TRUE(view.GetRailBinder().Videos().empty());
}

TEST_F(StenopeTest, DraggingTheLeverTurnsTheProjectorAndReleasingKeepsThePosition)
{
    EnterWith("w4_z05_n070", 0.0f, true);
    const Stenope& stenope = Logic<Stenope>("w4_z05_n070.logic");
    ASSERT_EQ(2u, stenope.GetRailBinder().Videos().size());
    for (const auto& entry : stenope.GetRailBinder().Videos()) {
        EXPECT_EQ(1u, entry.firstFrame);
        EXPECT_EQ(88u, entry.lastFrame);
    }
    ASSERT_TRUE(ClickDirect("w4_z05_n070.lever").handled);
    EXPECT_TRUE(ai::CursorRailIsGrabbed(Rail("w4_z05_n070")));
    EXPECT_EQ(6u, static_cast<uint32_t>(ai::AiUserControls::GetInstance().GetContextualState()));
    ai::CursorRailSetControlPointPosition(Rail("w4_z05_n070"), 0.75f);
    EXPECT_NEAR(113.2f, Heading(), 1e-3);
    EXPECT_EQ(ai::VideoPositionToFrameNumber(1, 88, 0.75f), Frame(kSpotlights)) << "the binder's frames";
    EXPECT_FLOAT_EQ(0.0f, Variable<float>(kPosition)) << "written when let go";
    ai::CursorRailRelease(Rail("w4_z05_n070"));
    EXPECT_FLOAT_EQ(0.75f, Variable<float>(kPosition));
    Run(30);
    EXPECT_FLOAT_EQ(0.75f, ai::CursorRailGetControlPointPosition(Rail("w4_z05_n070"))) << "no spring-back";
    // Another node shows the lever where it was left.
    Enter(kAway);
    EnterWith("w4_z05_n060", Variable<float>(kPosition), true);
    EXPECT_NEAR(113.2f, Heading(), 1e-3);
    EXPECT_FLOAT_EQ(0.75f, ai::CursorRailGetControlPointPosition(Rail("w4_z05_n060")));
}

// While the irrigation is open the lever starts over at node 60: the saved
// position becomes 0, the panel keeps what it shows, yet this visit still
// turns the projector and places the lever at the position read.
TEST_F(StenopeTest, NodeSixtyResetsTheLeverWhileTheIrrigationIsOpen)
{
    EnterWith("w4_z05_n060", 1.0f, false);
    EXPECT_FLOAT_EQ(0.0f, Variable<float>(kPosition));
    EXPECT_EQ(nullptr, Shown("w4_z05_n060.stenope"));
    EXPECT_NEAR(200.0f, Heading(), 1e-3);
    EXPECT_FLOAT_EQ(1.0f, ai::CursorRailGetControlPointPosition(Rail("w4_z05_n060")));
    Enter(kAway);

    // Elsewhere, and at node 60 with the irrigation closed, nothing resets.
    for (bool closed : {false, true}) {
        const std::string node = closed ? "w4_z05_n060" : "w4_z05_n070";
        SCOPED_TRACE(node);
        EnterWith(node, 1.0f, closed);
        EXPECT_FLOAT_EQ(1.0f, Variable<float>(kPosition));
        EXPECT_EQ(ResPtr((node + ".stenope.states.turn").c_str()).GetPtr(), Shown(node + ".stenope"));
        Enter(kAway);
    }
}

TEST_F(StenopeTest, ANodeWithoutPanelOrRailOnlyTurnsTheProjector)
{
    ai::VideoGoto(ResPtr(kSpotlights), 5);
    const Stenope& stenope = EnterWith("w4_z05_n080", 0.25f, false);
    EXPECT_NEAR(29.7f, Heading(), 1e-3);
    EXPECT_FLOAT_EQ(0.25f, Variable<float>(kPosition));
    EXPECT_EQ(5u, Frame(kSpotlights));
    EXPECT_TRUE(stenope.GetRailBinder().Videos().empty());
}

// The position is a float a save brings back: it is held to the lever's
// travel, NaN as its start, with a warning.
TEST_F(StenopeTest, ASavedPositionOffTheTravelIsHeldToIt)
{
    struct Case {
        float saved, held;
    };
    for (const Case& c : {Case{1.7f, 1.0f}, Case{-0.5f, 0.0f}, Case{std::numeric_limits<float>::quiet_NaN(), 0.0f},
                          Case{std::numeric_limits<float>::infinity(), 1.0f}}) {
        SCOPED_TRACE(c.saved);
        oxa::test::DebuggerCapture capture;
        const Stenope& stenope = EnterWith("w4_z05_n070", c.saved, true);
        EXPECT_FLOAT_EQ(c.held, stenope.GetPosition());
        EXPECT_NEAR(stenope.YawAt(c.held), Heading(), 1e-3);
        EXPECT_FLOAT_EQ(c.held, ai::CursorRailGetControlPointPosition(Rail("w4_z05_n070")));
        EXPECT_TRUE(capture.Contains("outside [0, 1]")) << capture.Text();
        Enter(kAway);
    }
}

} // namespace
} // namespace ai_bench
