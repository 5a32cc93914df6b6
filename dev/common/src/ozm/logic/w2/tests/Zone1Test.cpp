#include "Zone1Scene.h"

#include <ozm_ai_testbench/ScriptedDraws.h>
#include <ozm_ai_testbench/StandardGlobal.h>

#include <ozm_ai_w2/Init.h>
#include <ozm_ai_w2/w2_z01.h>

#include <ozm_ai_tavik/AiZip.h>

#include <ozm_aisdk/Camera.h>
#include <ozm_aisdk/Cursor.h>
#include <ozm_aisdk/Engine.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/Interpolator.h>
#include <ozm_aisdk/Util.h>
#include <ozm_aisdk/Variable.h>
#include <ozm_aisdk/Video.h>

#include <ozm_tavik/Camera.h>
#include <ozm_tavik/PanelResource.h>

#include <test_support/DebuggerCapture.h>

#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace ai_bench {
namespace {

using ai::ResPtr;
using zone3::Enabled;
using zone3::VideoFrame;
using zone3::VideoPlaying;

constexpr const char* kZone1Elsewhere = "w2_z01_n030";

std::string Shown(const std::string& panel)
{
    ResPtr handle(panel.c_str());
    auto* const resource = dynamic_cast<tavik::PanelResource*>(handle.GetPtr());
    if (!resource || !resource->GetCurrentState())
        return "";
    return resource->GetCurrentState()->GetName();
}

class Zone1Test : public Bench {
protected:
    void SetUp() override
    {
        Bench::SetUp();
        MakeStandardGlobal(*this, kZone1Elsewhere);
        ai::InitAi_w2();
        Describe(zone1::Zone1Global());
        ContextTable trap(zone1::kTrapNode);
        zone1::AddTrap(trap, InitFile(zone1::TrapKeys()).Text());
        Describe(trap);
        DescribeScavenger("0.33");
        ContextTable deck(zone1::kDeckNode);
        zone1::AddDeck(deck, InitFile(zone1::DeckKeys()).Text());
        Describe(deck);
        DescribeSky(InitFile(zone1::PitchKeys(zone1::kSwell)).Text());
        for (const char* node : {kZone1Elsewhere, "w2_z01_n171", "w2_z01_n160"})
            Describe(ContextTable(node).Add("floor", "geometry"));
        m_Data.WriteText("common/zip/w2/z01/n030/readme.txt", "");
        ai::AiZip::GetInstance().Init();
        ai::ZipEnableAllNodes(2, true);
        SetQualityLevel(0);
    }
    void DescribeScavenger(const std::string& chance)
    {
        ContextTable scavenger(zone1::kScavengerNode);
        zone1::AddScavenger(scavenger, InitFile(zone1::ScavengerKeys(chance)).Text());
        Describe(scavenger);
    }
    void DescribeSky(const std::string& pitchInit)
    {
        ContextTable sky(zone1::kSkyNode);
        zone1::AddSky(sky, InitFile(zone1::FlyKeys()).Text(), pitchInit);
        Describe(sky);
    }
    bool RunToRest(const std::string& video)
    {
        return RunUntil([&] { return !VideoPlaying(video); }, 200);
    }
    // The deck entered from `from`.
    ai::w2_z01_n170& EnterDeck(const char* from)
    {
        Enter(from);
        ai::VariableSetValue(ResPtr("global.state.game.last_node"), oxa::BasicString(from));
        Enter(zone1::kDeckNode);
        return Logic<ai::w2_z01_n170>(zone1::In(zone1::kDeckNode, "logic"));
    }
    static std::string Deck(const std::string& name) { return zone1::In(zone1::kDeckNode, name); }
    static bool ZipOn() { return ai::ZipIsNodeEnabled(2, 1, 30); }
};

TEST_F(Zone1Test, EachClassReadsItsKeysInOrder)
{
    const KeyTable tables[] = {zone1::TrapKeys(), zone1::ScavengerKeys(), zone1::DeckKeys(), zone1::FlyKeys(), zone1::PitchKeys("x")};
    ai::Ai* (*const creators[])() = {&ai::w2_z01_n140::Create, &ai::w2_z01_n150::Create, &ai::w2_z01_n170::Create,
                                      &ai::w2_z01_flyscav::Create, &ai::w2_z01_tangage::Create};
    for (size_t i = 0; i < std::size(tables); ++i) {
        std::unique_ptr<ai::Ai> object(creators[i]());
        KeyLog log;
        ReadInit(*object, InitFile(tables[i]).Text());
        EXPECT_EQ(std::vector<std::string>{}, log.Compare(tables[i])) << i;
    }
}

// --- Node 140 ------------------------------------------------------------------------

TEST_F(Zone1Test, TheTrapTogglesOncePerVideoAndKeepsItsState)
{
    for (const bool open : {false, true}) {
        SCOPED_TRACE(open ? "open" : "closed");
        ai::VariableSetValue(ResPtr(zone1::kTrapOpen), open);
        Enter(zone1::kTrapNode);
        EXPECT_TRUE(VideoPlaying(zone1::In(zone1::kTrapNode, "chime.states.swing")));
        EXPECT_EQ(open ? "close" : "open", Shown(zone1::In(zone1::kTrapNode, "trap")));
        const ClickResult click = ClickDirect(zone1::In(zone1::kTrapNode, "trap"));
        EXPECT_TRUE(click.handled && click.stop);
        EXPECT_FALSE(Enabled(zone1::In(zone1::kTrapNode, "trap"))) << "a second click waits for the video";
        ASSERT_TRUE(RunToRest(zone1::In(zone1::kTrapNode, open ? "trap.states.close" : "trap.states.open")));
        EXPECT_TRUE(Enabled(zone1::In(zone1::kTrapNode, "trap")));
        Enter(kZone1Elsewhere);
        EXPECT_EQ(!open, Variable<bool>(zone1::kTrapOpen));
    }
}

// Data without the trap's variable: the trap starts closed, its write is
// skipped with a warning, and leaving it goes on to the next node.
TEST_F(Zone1Test, ATrapWithoutItsVariableIsLeftAndTheGameGoesOn)
{
    ResPtr trapOpen(zone1::kTrapOpen);
    ASSERT_TRUE(trapOpen.Exist());
    trapOpen.Delete();
    ASSERT_FALSE(Exists(zone1::kTrapOpen));
    oxa::test::DebuggerCapture capture;
    Enter(zone1::kTrapNode);
    EXPECT_EQ("open", Shown(zone1::In(zone1::kTrapNode, "trap"))) << "closed, as a missing state reads";
    ClickDirect(zone1::In(zone1::kTrapNode, "trap"));
    Enter(kZone1Elsewhere);
    EXPECT_EQ(kZone1Elsewhere, CurrentNode());
    EXPECT_TRUE(capture.Contains("\"global.state.dremmon_general.shipwreck_piege_ouvert\" is no state variable"))
        << capture.Text();
    EXPECT_FALSE(capture.Contains("failed to deactivate")) << capture.Text();
    EXPECT_FALSE(Exists(zone1::kTrapOpen)) << "no variable is made";
    Enter(zone1::kTrapNode);
    EXPECT_EQ(zone1::kTrapNode, CurrentNode()) << "the trap can be entered again";
}

// --- Node 150 ------------------------------------------------------------------------

// The first visit always has the landing; a later one only when 2u falls
// below the node's chance. While the scavenger is there the passage is
// shut; shooed, it flies off after its current video and the passage opens.
TEST_F(Zone1Test, TheScavengerLandsOnTheFirstVisitAndByChanceAfter)
{
    {
        ScriptedDraws draws{0.99f, 0.1f};
        Enter(zone1::kScavengerNode);
        EXPECT_EQ("land", Shown(zone1::In(zone1::kScavengerNode, "scav")));
        EXPECT_FALSE(Enabled(zone1::In(zone1::kScavengerNode, "h_to_w2_z01_n160")));
        // The landing ends; 2 x 0.1 is below 0.6: the first idle video.
        ASSERT_TRUE(RunUntil([] { return Shown(zone1::In(zone1::kScavengerNode, "scav")) == "idle1"; }, 100));
        Enter(kZone1Elsewhere);
        EXPECT_FALSE(Variable<bool>(zone1::kFirstTime));
    }
    struct Case {
        float raw;
        bool lands;
    };
    // 2u below 0.33 lands: u below 0.165.
    for (const Case& c : {Case{0.16f, true}, Case{0.17f, false}, Case{0.9f, false}}) {
        SCOPED_TRACE(c.raw);
        ScriptedDraws draws{c.raw};
        Enter(zone1::kScavengerNode);
        EXPECT_EQ(c.lands, VideoPlaying(zone1::In(zone1::kScavengerNode, "scav.states.land")));
        EXPECT_EQ(!c.lands, Enabled(zone1::In(zone1::kScavengerNode, "h_to_w2_z01_n160")));
        Enter(kZone1Elsewhere);
    }
}

TEST_F(Zone1Test, AShooedScavengerFliesOffAfterItsVideoAndThePassageOpens)
{
    ai::VariableSetValue(ResPtr(zone1::kFirstTime), true);
    ScriptedDraws draws{0.5f, 0.5f, 0.4f, 0.5f};
    Enter(zone1::kScavengerNode);
    // Shooed during the landing: the flight off follows it directly.
    const ClickResult click = ClickDirect(zone1::In(zone1::kScavengerNode, "scav"));
    EXPECT_TRUE(click.handled && click.stop);
    EXPECT_FALSE(Enabled(zone1::In(zone1::kScavengerNode, "scav")));
    ASSERT_TRUE(RunUntil([] { return Shown(zone1::In(zone1::kScavengerNode, "scav")) == "fly"; }, 100));
    EXPECT_FALSE(Enabled(zone1::In(zone1::kScavengerNode, "h_to_w2_z01_n160")));
    ASSERT_TRUE(RunUntil([] { return Enabled(zone1::In(zone1::kScavengerNode, "h_to_w2_z01_n160")); }, 100));
    Enter(kZone1Elsewhere);
    EXPECT_FALSE(Variable<bool>(zone1::kFirstTime));
}

// Between landing and a click, each idle video ends on a draw: 2u below
// 0.6 gives the first idle video, anything else the second.
TEST_F(Zone1Test, TheScavengersIdleVideosFollowTheDraw)
{
    ScriptedDraws draws{0.0f, 0.29f, 0.31f, 0.2f};
    Enter(zone1::kScavengerNode);
    const char* expected[] = {"idle1", "idle2", "idle1"};
    for (const char* video : expected) {
        const std::string was = Shown(zone1::In(zone1::kScavengerNode, "scav"));
        ASSERT_TRUE(RunUntil([&] { return !VideoPlaying(zone1::In(zone1::kScavengerNode, "scav.states." + was)); }, 100));
        EXPECT_EQ(video, Shown(zone1::In(zone1::kScavengerNode, "scav")));
    }
}

// --- Node 170 ------------------------------------------------------------------------

TEST_F(Zone1Test, TheDeckShowsTheSailsUpOnlyWhenComingFromNode171)
{
    struct Case {
        const char* from;
        bool up;
    };
    for (const Case& c : {Case{"w2_z01_n171", true}, Case{kZone1Elsewhere, false}, Case{"w2_z01_n160", false}}) {
        SCOPED_TRACE(c.from);
        auto& deck = EnterDeck(c.from);
        EXPECT_EQ(c.up, deck.AreSailsUp());
        EXPECT_EQ(c.up, Enabled(Deck("h_to_w2_z01_n171")));
        EXPECT_EQ(!c.up, Enabled(Deck("h_to_w2_z01_n160")));
        EXPECT_EQ(!c.up, Enabled(Deck("winch_hs")));
        EXPECT_TRUE(Enabled(Deck("latch")));
        EXPECT_EQ(c.up ? "v3" : "v2", Shown(Deck("main")));
        EXPECT_TRUE(VideoPlaying(Deck(c.up ? "main.states.v3" : "main.states.v2"))) << "idle loop at quality 0";
        EXPECT_TRUE(VideoPlaying(Deck("mast2.states.v0")));
        Enter(kZone1Elsewhere);
    }
}

// Wound to its end and let go, the winch raises the sails after the down
// loop has run out (at once at another quality); the latch lowers them.
// Quick travel is off while they rise and back on when they are lowered.
TEST_F(Zone1Test, TheWinchRaisesTheSailsAndTheLatchLowersThem)
{
    for (const uint32_t quality : {0u, 2u}) {
        SCOPED_TRACE(quality);
        SetQualityLevel(quality);
        auto& deck = EnterDeck(kZone1Elsewhere);
        EXPECT_EQ(quality == 0, VideoPlaying(Deck("main.states.v2")));

        // Let go early, the crank turns back and nothing else changes.
        ClickDirect(Deck("winch_hs"));
        ai::CursorRailSetControlPointPosition(ResPtr(Deck("winch_rail").c_str()), 0.5f);
        ai::CursorRailRelease(ResPtr(Deck("winch_rail").c_str()));
        EXPECT_TRUE(ai::CursorRailIsMoving(ResPtr(Deck("winch_rail").c_str())));
        EXPECT_TRUE(Enabled(Deck("winch_hs")));

        Run(20);
        ClickDirect(Deck("winch_hs"));
        ResPtr rail(Deck("winch_rail").c_str());
        ai::CursorGetSignalRailControlPointAtVertex(rail).Emit(rail.GetPtr(),
                                                               ai::CursorRailGetNumberOfVertices(rail) - 1, 1.0f);
        EXPECT_FALSE(ai::CursorRailIsGrabbed(rail));
        EXPECT_FALSE(Enabled(Deck("winch_hs")));
        EXPECT_FALSE(Enabled(Deck("latch")));
        EXPECT_FALSE(Enabled(Deck("h_to_w2_z01_n160")));
        EXPECT_FALSE(ZipOn());
        ASSERT_TRUE(RunUntil([&] { return deck.AreSailsUp(); }, 200));
        EXPECT_EQ("v1", Shown(Deck("winch")));
        EXPECT_TRUE(Enabled(Deck("h_to_w2_z01_n171")));
        EXPECT_TRUE(Enabled(Deck("latch")));
        EXPECT_FALSE(Enabled(Deck("winch_hs")));

        ClickDirect(Deck("latch"));
        EXPECT_TRUE(ZipOn());
        EXPECT_FALSE(Enabled(Deck("h_to_w2_z01_n171")));
        ASSERT_TRUE(RunUntil([&] { return !deck.AreSailsUp(); }, 200));
        EXPECT_EQ("v2", Shown(Deck("winch")));
        EXPECT_TRUE(Enabled(Deck("h_to_w2_z01_n160")));
        EXPECT_TRUE(Enabled(Deck("winch_hs")));
        EXPECT_TRUE(Enabled(Deck("latch")));
        Enter(kZone1Elsewhere);
    }
}

TEST_F(Zone1Test, TheLatchWithTheSailsDownOnlyPushesAndComesBack)
{
    auto& deck = EnterDeck(kZone1Elsewhere);
    ClickDirect(Deck("latch"));
    EXPECT_FALSE(Enabled(Deck("latch")));
    EXPECT_FALSE(Enabled(Deck("winch_hs")));
    ASSERT_TRUE(RunUntil([] { return Shown(Deck("latch")) == "v1"; }, 100));
    EXPECT_TRUE(Enabled(Deck("latch")));
    EXPECT_TRUE(Enabled(Deck("winch_hs")));
    EXPECT_FALSE(deck.AreSailsUp());
    EXPECT_TRUE(Enabled(Deck("h_to_w2_z01_n160")));
}

// --- The flying scavengers -----------------------------------------------------------

// Each segment's end draws the next among those allowed to follow it, and
// the state is written at once; every end reseeds the shared generator with
// the frame number.
TEST_F(Zone1Test, TheScavengersChainTheirSegmentsAndWriteTheirStates)
{
    ai::VariableSetValue(ResPtr(zone1::kScavStates[0]), uint8_t{3});
    ai::VariableSetValue(ResPtr(zone1::kScavStates[1]), uint8_t{6});
    ai::VariableSetValue(ResPtr(zone1::kScavStates[2]), uint8_t{12});
    oxa::test::DebuggerCapture capture;
    Enter(zone1::kSkyNode);
    auto& fly = Logic<ai::w2_z01_flyscav>(zone1::In(zone1::kSkyNode, "fly"));
    EXPECT_EQ("s3", Shown(zone1::In(zone1::kSkyNode, "scav1")));
    EXPECT_EQ("s6", Shown(zone1::In(zone1::kSkyNode, "scav2")));
    EXPECT_EQ("s0", Shown(zone1::In(zone1::kSkyNode, "scav3"))) << "a state beyond the segments starts from the first";
    EXPECT_TRUE(capture.Contains(zone1::kScavStates[2])) << capture.Text();

    // Scavenger 1 after 3 draws between 2 and 3, scavenger 2 after 6 takes 3
    // without drawing, scavenger 3 after 0 draws among 1, 3, 4 and 7.
    ScriptedDraws draws{0.6f, 0.6f};
    ASSERT_TRUE(RunUntil([&] { return fly.State(1) == 3; }, 100));
    EXPECT_EQ(2u, draws.TakenFromShared());
    const uint8_t expected[] = {3, 3, 4};
    for (uint32_t i = 0; i < 3; ++i) {
        EXPECT_EQ(expected[i], fly.State(i)) << i;
        EXPECT_EQ(expected[i], Variable<uint8_t>(zone1::kScavStates[i])) << i;
    }
    EXPECT_EQ("s3", Shown(zone1::In(zone1::kSkyNode, "scav2")));
    EXPECT_EQ("s4", Shown(zone1::In(zone1::kSkyNode, "scav3")));
    Enter(kZone1Elsewhere);
    Enter(zone1::kSkyNode);
    EXPECT_EQ("s4", Shown(zone1::In(zone1::kSkyNode, "scav3"))) << "each resumes where it was";
}

// Every segment end reseeds the shared generator with the frame number:
// segments that end in one frame draw the same value, and whoever draws
// from the shared generator next continues that seed's sequence.
TEST_F(Zone1Test, SegmentsEndingInOneFrameDrawAlikeFromTheReseededGenerator)
{
    Enter(zone1::kSkyNode);
    auto& fly = Logic<ai::w2_z01_flyscav>(zone1::In(zone1::kSkyNode, "fly"));
    ASSERT_TRUE(RunUntil([&] { return fly.State(1) != 0; }, 100));
    const uint32_t frame = ai::EngineGetCurrentFrameNumber();
    // Scavenger 1 after 0 took 2 or 3 by 2u, scavenger 3 after 0 took 1, 3,
    // 4 or 7 by 4u: one u gives pairs (2, 1), (2, 3), (3, 4) or (3, 7).
    const uint32_t pair = fly.State(0) * 10u + fly.State(2);
    EXPECT_TRUE(pair == 21 || pair == 23 || pair == 34 || pair == 37) << pair;
    // Each end reseeds with the frame and draws once: the shared generator
    // then stands at the seed's second value.
    const float next = ai::Util::RandNum().Random();
    bool continues = false;
    for (const uint32_t f : {frame, frame - 1}) {
        oxa::RandomUniform fresh(f);
        (void)fresh.Random();
        continues = continues || fresh.Random() == next;
    }
    EXPECT_TRUE(continues);
}

// --- The pitching deck ---------------------------------------------------------------

class PitchTest : public Zone1Test {
protected:
    static oxa::Vector4 Side()
    {
        oxa::Vector4 side;
        tavik::Camera::GetSingletonInstance()->GetTransformationMatrix().Transform(side,
                                                                                   oxa::Vector4(1, 0, 0, 0));
        return side;
    }
    static void Emit(ozm_base::Any value)
    {
        ResPtr swell(zone1::kSwell);
        ai::InterpolatorGetSignalValueChanged(swell).Emit(swell.GetPtr(), value);
    }
};

// A float or a double turns the camera about the axis by the value times
// the amplitude; any other value levels it.
TEST_F(PitchTest, TheValueTurnsTheCameraByTheAmplitude)
{
    ai::CameraSetYaw(0.0f);
    ai::CameraSetPitch(0.0f);
    Enter(zone1::kSkyNode);
    ResPtr swell(zone1::kSwell);
    EXPECT_TRUE(ai::InterpolatorIsPlaying(swell));
    struct Case {
        ozm_base::Any value;
        float degrees;
    };
    const Case cases[] = {{ozm_base::Any(1.0f), 5.0f},
                          {ozm_base::Any(-1.0f), -5.0f},
                          {ozm_base::Any(0.5), 2.5f},
                          {ozm_base::Any(int32_t{1}), 0.0f},
                          {ozm_base::Any(), 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.degrees);
        Emit(c.value);
        const oxa::Vector4 side = Side();
        // About the axis (0, 1, 0) the camera's side turns in its own plane.
        EXPECT_NEAR(std::cos(c.degrees * 0.017453292f), side.x, 1e-5f);
        EXPECT_NEAR(std::sin(c.degrees * 0.017453292f), std::fabs(side.z) * (c.degrees < 0 ? -1.0f : 1.0f), 1e-5f);
    }
    Enter(kZone1Elsewhere);
    EXPECT_FALSE(ai::InterpolatorIsPlaying(swell));
    const oxa::Vector4 side = Side();
    EXPECT_NEAR(1.0f, side.x, 1e-6f) << "the offset is off after the visit";
}

// The axis lies at the given yaw; a second activation keeps the amplitude.
TEST_F(PitchTest, TheAxisFollowsTheYawAndTheAmplitudeHoldsAcrossVisits)
{
    DescribeSky(InitFile(zone1::PitchKeys(zone1::kSwell, "10", "90")).Text());
    ai::CameraSetYaw(0.0f);
    ai::CameraSetPitch(0.0f);
    for (int visit = 0; visit < 2; ++visit) {
        Enter(zone1::kSkyNode);
        Emit(ozm_base::Any(1.0f));
        // About (1, 0, 0) the side vector stays; the view axis turns by 10
        // degrees.
        EXPECT_NEAR(1.0f, Side().x, 1e-5f);
        oxa::Vector4 ahead;
        tavik::Camera::GetSingletonInstance()->GetTransformationMatrix().Transform(ahead, oxa::Vector4(0, 1, 0, 0));
        EXPECT_NEAR(std::cos(10.0f * 0.017453292f), ahead.y, 1e-5f);
        Enter(kZone1Elsewhere);
    }
}

} // namespace
} // namespace ai_bench
