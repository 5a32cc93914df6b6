#include "Zone5Scene.h"

#include <ozm_ai_w4/w4_z05_stenope.h>

#include <ozm_aisdk/ScreenEffect.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace ai_bench {
namespace {

using ai::ResPtr;
using Stenope = ai::w4_z05_stenope;

constexpr float kDegrees = 3.14159265f / 180.0f;

class StenopeTest : public zone5::Zone5Bench {
protected:
    void SetUp() override
    {
        Zone5Bench::SetUp();
        // Node 60 with the stenope alone: the trapdoor's lever has tests of
        // its own.
        ContextTable n060("w4_z05_n060");
        zone5::AddStenope(n060);
        Describe(n060);
        ContextTable n070("w4_z05_n070");
        zone5::AddStenope(n070);
        Describe(n070);
        // A view of the stenope without its lever.
        ContextTable n090("w4_z05_n090");
        zone5::AddStenope(n090, false);
        Describe(n090);
        // The node that sees the projection only: the init file's defaults.
        Describe(ContextTable("w4_z05_n080").Add("stenope_logic", "ai", {{"class", "w4_z05_stenope"}}));
    }
    Stenope& EnterWith(const std::string& node, float position, bool irrigationClosed)
    {
        ai::VariableSetValue(ResPtr(zone5::kStenopePosition), position);
        ai::AfxProjectorSetOrientation(0.0f, 0.0f);
        Set(zone5::kIrrigationClosed, irrigationClosed);
        Enter(node);
        return Logic<Stenope>(node + ".stenope_logic");
    }
    // The projector's heading in degrees, in [0, 360).
    static float Heading()
    {
        oxa::Vector3 orientation;
        ai::AfxProjectorGetProjectorOrientation(orientation);
        return std::fmod(orientation.y / kDegrees + 360.0f, 360.0f);
    }
    static float Pitch()
    {
        oxa::Vector3 orientation;
        ai::AfxProjectorGetProjectorOrientation(orientation);
        return orientation.x / kDegrees;
    }
    static ResPtr Rail(const std::string& node) { return ResPtr((node + ".stenope_rail").c_str()); }
};

TEST_F(StenopeTest, ReadsItsKeysInOrder)
{
    Enter(zone5::kAway);
    KeyLog log;
    Stenope probe;
    ReadInit(probe, InitFile(zone5::StenopeKeys("w4_z05_n070")).Text());
    EXPECT_EQ(std::vector<std::string>{}, log.Compare(zone5::StenopeKeys("w4_z05_n070")));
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
        const uint32_t lastOfSpots = ai::VideoGetLastFrame(ResPtr(zone5::kSpotlights));
        EXPECT_EQ(ai::VideoPositionToFrameNumber(1, lastOfTurn - 1, c.position), Frame("w4_z05_n090.stenope.states.turn"));
        EXPECT_EQ(ai::VideoPositionToFrameNumber(1, lastOfSpots - 1, c.position), Frame(zone5::kSpotlights));
        Enter(zone5::kAway);

        EnterWith("w4_z05_n070", c.position, true);
        EXPECT_NEAR(c.heading, Heading(), 1e-3);
        EXPECT_FLOAT_EQ(c.position, ai::CursorRailGetControlPointPosition(Rail("w4_z05_n070")));
        EXPECT_EQ(ai::VideoPositionToFrameNumber(1, 88, c.position), Frame(zone5::kSpotlights));
        EXPECT_EQ(ai::VideoPositionToFrameNumber(1, 88, c.position), Frame("w4_z05_n070.stenope.states.turn"));
        Enter(zone5::kAway);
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
    const Stenope& stenope = Logic<Stenope>("w4_z05_n070.stenope_logic");
    ASSERT_EQ(2u, stenope.GetRailBinder().Videos().size());
    for (const auto& entry : stenope.GetRailBinder().Videos()) {
        EXPECT_EQ(1u, entry.firstFrame);
        EXPECT_EQ(88u, entry.lastFrame);
    }
    ASSERT_TRUE(ClickDirect("w4_z05_n070.stenope_lever").handled);
    EXPECT_TRUE(ai::CursorRailIsGrabbed(Rail("w4_z05_n070")));
    EXPECT_EQ(6u, static_cast<uint32_t>(ai::AiUserControls::GetInstance().GetContextualState()));
    ai::CursorRailSetControlPointPosition(Rail("w4_z05_n070"), 0.75f);
    EXPECT_NEAR(113.2f, Heading(), 1e-3);
    EXPECT_EQ(ai::VideoPositionToFrameNumber(1, 88, 0.75f), Frame(zone5::kSpotlights)) << "the binder's frames";
    EXPECT_FLOAT_EQ(0.0f, Variable<float>(zone5::kStenopePosition)) << "written when let go";
    ai::CursorRailRelease(Rail("w4_z05_n070"));
    EXPECT_FLOAT_EQ(0.75f, Variable<float>(zone5::kStenopePosition));
    Run(30);
    EXPECT_FLOAT_EQ(0.75f, ai::CursorRailGetControlPointPosition(Rail("w4_z05_n070"))) << "no spring-back";
    // Another node shows the lever where it was left.
    Enter(zone5::kAway);
    EnterWith("w4_z05_n060", Variable<float>(zone5::kStenopePosition), true);
    EXPECT_NEAR(113.2f, Heading(), 1e-3);
    EXPECT_FLOAT_EQ(0.75f, ai::CursorRailGetControlPointPosition(Rail("w4_z05_n060")));
}

// While the irrigation is open the lever starts over at node 60: the saved
// position becomes 0, the panel keeps what it shows, yet this visit still
// turns the projector and places the lever at the position read.
TEST_F(StenopeTest, NodeSixtyResetsTheLeverWhileTheIrrigationIsOpen)
{
    EnterWith("w4_z05_n060", 1.0f, false);
    EXPECT_FLOAT_EQ(0.0f, Variable<float>(zone5::kStenopePosition));
    EXPECT_EQ(nullptr, Shown("w4_z05_n060.stenope"));
    EXPECT_NEAR(200.0f, Heading(), 1e-3);
    EXPECT_FLOAT_EQ(1.0f, ai::CursorRailGetControlPointPosition(Rail("w4_z05_n060")));
    Enter(zone5::kAway);

    // Elsewhere, and at node 60 with the irrigation closed, nothing resets.
    for (bool closed : {false, true}) {
        const std::string node = closed ? "w4_z05_n060" : "w4_z05_n070";
        SCOPED_TRACE(node);
        EnterWith(node, 1.0f, closed);
        EXPECT_FLOAT_EQ(1.0f, Variable<float>(zone5::kStenopePosition));
        EXPECT_EQ(ResPtr((node + ".stenope.states.turn").c_str()).GetPtr(), Shown(node + ".stenope"));
        Enter(zone5::kAway);
    }
}

TEST_F(StenopeTest, ANodeWithoutPanelOrRailOnlyTurnsTheProjector)
{
    ai::VideoGoto(ResPtr(zone5::kSpotlights), 5);
    const Stenope& stenope = EnterWith("w4_z05_n080", 0.25f, false);
    EXPECT_NEAR(29.7f, Heading(), 1e-3);
    EXPECT_FLOAT_EQ(0.25f, Variable<float>(zone5::kStenopePosition));
    EXPECT_EQ(5u, Frame(zone5::kSpotlights));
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
        Enter(zone5::kAway);
    }
}

} // namespace
} // namespace ai_bench
