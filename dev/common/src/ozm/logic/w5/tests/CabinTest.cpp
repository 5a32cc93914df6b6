#include "Cabin.h"
#include "Landings.h"

#include <ozm_ai_testbench/Bench.h>
#include <ozm_ai_testbench/CabinBench.h>
#include <ozm_ai_testbench/InitFile.h>
#include <ozm_ai_testbench/StandardGlobal.h>

#include <ozm_ai_w5/Init.h>
#include <ozm_ai_w5/w5_z01.h>

#include <ozm_ai_tavik/AiUserControls.h>

#include <ozm_aisdk/Camera.h>
#include <ozm_aisdk/Cursor.h>
#include <ozm_aisdk/Orientation.h>
#include <ozm_aisdk/Panel.h>
#include <ozm_aisdk/Video.h>

#include <test_support/DebuggerCapture.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ai_bench {
namespace {

using ai::ResPtr;
using Cabin = ai::w5_z01_n290;

const std::string kCabinAt = std::string(w5::kCabin) + ".";
// The node the player comes from for each of the base's three stops.
constexpr const char* kStopNodes[] = {"w5_z02_n130", "w5_z01_n040", "w5_z01_n190"};

class CabinTest : public CabinBench {
protected:
    CabinTest() : CabinBench(w5::kCabin) {}
    void SetUp() override
    {
        Bench::SetUp();
        MakeStandardGlobal(*this, "w5_z01_n030");
        ai::InitAi_w5();
        Describe(w5::LandingGlobals());
        ai::CameraSetMinPitch(-80.0f);
        ai::CameraSetMaxPitch(80.0f);
        for (const char* node : kStopNodes)
            Describe(ContextTable(node).Add("node", "ai", {{"class", "BenchNode"}}));
    }
    void TearDown() override
    {
        ai::OrientationReset();
        Bench::TearDown();
    }
    Cabin& EnterCabin(uint32_t stop)
    {
        Enter(kStopNodes[stop]);
        Describe(w5::CabinTable());
        Enter(w5::kCabin);
        return Logic<Cabin>(kCabinAt + "logic");
    }
    float RangeHigh(const std::string& rail)
    {
        float low = -1.0f, high = -1.0f;
        ai::CursorRailGetRange(At(rail), low, high);
        return high;
    }
};

TEST_F(CabinTest, ReadsTheBaseKeysThenItsOwn)
{
    KeyLog log;
    EnterCabin(1);
    EXPECT_EQ(std::vector<std::string>{}, log.Compare(w5::CabinKeys()));
}

// The light markers sit on the two front ride videos, disabled; an
// activation again replaces them, deactivation takes them off.
TEST_F(CabinTest, LightMarkersAreMadeAtActivationAndTakenOffAtDeactivation)
{
    Cabin& cabin = EnterCabin(0);
    const std::vector<std::string> up = {"forward_0@10", "forward_1@20"};
    const std::vector<std::string> down = {"backward_0@30", "backward_1@40"};
    EXPECT_EQ(up, Markers(Ride(0, 0)));
    EXPECT_EQ(down, Markers(Ride(0, 1)));
    EXPECT_TRUE(Markers(Ride(1, 0)).empty());
    cabin.OnActivate();
    EXPECT_EQ(up, Markers(Ride(0, 0))) << "a second activation adds no second set";
    cabin.OnDesactivate();
    EXPECT_TRUE(Markers(Ride(0, 0)).empty());
    EXPECT_TRUE(Markers(Ride(0, 1)).empty());
    EXPECT_EQ(0u, cabin.ForwardMarkers().GetCount());
}

// Rides both ways: all four windows play the direction's video, the windows
// show the stop left, the direction's light markers are on, the glow of the
// destination shows and the cabin is there at once; at the last frame the
// rails are free again.
TEST_F(CabinTest, RidesPlayAllFourWindowsBetweenTheTwoStops)
{
    struct Case {
        uint32_t from, to, direction;
    };
    for (const Case& c : {Case{0, 1, 0}, Case{1, 0, 1}}) {
        const std::string what = std::to_string(c.from) + " to " + std::to_string(c.to);
        Cabin& cabin = EnterCabin(c.from);
        EXPECT_EQ(At(Ride(3, c.from)).GetPtr(), State("ride3")) << what;
        MoveLever(0, 0.5f * static_cast<float>(c.to));
        EXPECT_EQ(static_cast<int32_t>(c.to), cabin.GetElevatorPosition()) << what;
        for (uint32_t k = 0; k < 4; ++k) {
            EXPECT_TRUE(ai::VideoIsPlaying(At(Ride(k, c.direction)))) << what << " panel " << k;
            EXPECT_FALSE(ai::VideoIsPlaying(At(Ride(k, 1 - c.direction)))) << what << " panel " << k;
        }
        const std::vector<std::string> lit = Markers(Ride(0, c.direction));
        EXPECT_EQ(" on", lit.front().substr(lit.front().size() - 3)) << what;
        EXPECT_EQ(std::string::npos, Markers(Ride(0, 1 - c.direction)).front().find(" on")) << what;
        for (uint32_t stop = 0; stop < 3; ++stop)
            EXPECT_EQ(stop == c.to, Visible("glow" + std::to_string(stop))) << what;
        EXPECT_LT(RangeHigh("rail1"), 1.0f) << what << ": the rails are blocked during the ride";
        ASSERT_TRUE(RunUntil([&] { return !ai::VideoIsPlaying(At(Ride(0, c.direction))); }, 200, 50)) << what;
        EXPECT_FLOAT_EQ(1.0f, RangeHigh("rail0")) << what;
        EXPECT_FLOAT_EQ(1.0f, RangeHigh("rail1")) << what;
        Enter(kStopNodes[2]);
        EXPECT_EQ(c.to == 1, Variable<bool>(w5::kElevatorAtN040)) << what;
    }
}

// The third notch and the current stop are refused: nothing plays and the
// rails stay free.
TEST_F(CabinTest, TheThirdNotchAndTheCurrentStopStartNoRide)
{
    Cabin& cabin = EnterCabin(1);
    MoveLever(0, 1.0f);
    EXPECT_EQ(ai::WelkmoorJoyride::POSITION_N040, cabin.GetElevatorPosition());
    EXPECT_FALSE(cabin.IsRideSoundAllowed());
    MoveLever(0, 0.5f);
    EXPECT_EQ(ai::WelkmoorJoyride::POSITION_N040, cabin.GetElevatorPosition());
    for (uint32_t d = 0; d < 2; ++d)
        for (uint32_t k = 0; k < 4; ++k)
            EXPECT_FALSE(ai::VideoIsPlaying(At(Ride(k, d)))) << d << " " << k;
    EXPECT_FLOAT_EQ(1.0f, RangeHigh("rail0"));
}

// At quality level 2 only the front window plays, the view turns to it and
// the hand hides; the side windows show the destination when that look-at
// ends (no other), and the hand and free look come back at the last frame.
TEST_F(CabinTest, AtQualityTwoOnlyTheFrontWindowRides)
{
    EnterCabin(0);
    Step();
    SetQualityLevel(2);
    GetJournal().Take();
    MoveLever(0, 0.5f);
    EXPECT_TRUE(ai::VideoIsPlaying(At(Ride(0, 0))));
    for (uint32_t k = 1; k < 4; ++k)
        EXPECT_FALSE(ai::VideoIsPlaying(At(Ride(k, 0)))) << k;
    ai::OrientationGetSignalEndOfLookAt().Emit(oxa::BasicString("lookElsewhere"));
    EXPECT_EQ(At(Ride(2, 0)).GetPtr(), State("ride2")) << "another look-at changes no window";
    ASSERT_TRUE(RunUntil([&] { return !GetJournal().Take("lookat lookFrontWindow end").empty(); }, 300, 50));
    for (uint32_t k = 1; k < 4; ++k)
        EXPECT_EQ(At(Ride(k, 1)).GetPtr(), State("ride" + std::to_string(k))) << k;
    EXPECT_FALSE(ai::AiUserControls::GetInstance().IsHandShown());
    ai::AiUserControls::GetInstance().SetMode(ai::AiUserControls::GAME_MODE_STATIC);
    ASSERT_TRUE(RunUntil([&] { return !ai::VideoIsPlaying(At(Ride(0, 0))); }, 400, 50));
    EXPECT_TRUE(ai::AiUserControls::GetInstance().IsHandShown());
    EXPECT_EQ(ai::AiUserControls::GAME_MODE_FREE_LOOK, ai::AiUserControls::GetInstance().GetMode());
}

// Lever 1 leaves through the exit of the stop lever 0 stands at; on the
// third notch through the exit of the stop the cabin stands at.
TEST_F(CabinTest, LeverOneLeavesThroughTheExitOfTheChosenStop)
{
    struct Case {
        uint32_t from;
        float lever0;
        const char* reached;
    };
    for (const Case& c : {Case{0, 0.0f, "w5_z02_n130"}, Case{1, 0.5f, "w5_z01_n040"}, Case{1, 1.0f, "w5_z01_n040"}}) {
        Cabin& cabin = EnterCabin(c.from);
        if (c.lever0 == 1.0f)
            MoveLever(0, c.lever0);
        ASSERT_EQ(static_cast<int32_t>(2 * c.lever0), cabin.GetLeverPosition(0));
        MoveLever(1, 1.0f);
        ASSERT_NE(nullptr, cabin.CurrentTransition()) << c.reached;
        ASSERT_TRUE(RunUntil([&] { return CurrentNode() == c.reached; }, 200)) << c.reached;
        EXPECT_EQ(w5::kCabin, Variable<oxa::BasicString>(w5::kLastNode));
    }
}

// Arriving from the landing out of service puts lever 0 and the cabin on
// its stop, which has no exit here: lever 1 makes no transition (with a
// warning) and the player stays.
TEST_F(CabinTest, TheStopOutOfServiceHasNoExit)
{
    Cabin& cabin = EnterCabin(2);
    ASSERT_EQ(ai::WelkmoorJoyride::POSITION_N190, cabin.GetElevatorPosition());
    oxa::test::DebuggerCapture capture;
    MoveLever(1, 1.0f);
    EXPECT_EQ(nullptr, cabin.CurrentTransition());
    EXPECT_TRUE(capture.Contains("no exit")) << capture.Text();
    Run(20);
    EXPECT_EQ(w5::kCabin, CurrentNode());
}

} // namespace
} // namespace ai_bench
