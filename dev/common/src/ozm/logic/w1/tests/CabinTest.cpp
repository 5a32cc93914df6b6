#include "ElevatorTables.h"

#include <ozm_ai_testbench/Bench.h>
#include <ozm_ai_testbench/CabinBench.h>
#include <ozm_ai_testbench/InitFile.h>
#include <ozm_ai_testbench/StandardGlobal.h>

#include <ozm_ai_w1/Init.h>
#include <ozm_ai_w1/w1_z01.h>

#include <ozm_ai_tavik/AiUserControls.h>

#include <ozm_aisdk/Camera.h>
#include <ozm_aisdk/Cursor.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/Orientation.h>
#include <ozm_aisdk/Panel.h>
#include <ozm_aisdk/Variable.h>
#include <ozm_aisdk/Video.h>

#include <test_support/DebuggerCapture.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ai_bench {
namespace {

using ai::ResPtr;
using Cabin = ai::w1_z01_n290;

constexpr const char* kCabin = "w1_z01_n290";
const std::string kCabinAt = std::string(kCabin) + ".";
// Where each stop's last node leads, and its exit.
constexpr const char* kStopNodes[] = {"w1_z02_n130", "w1_z01_n040", "w1_z01_n190"};
// The ride videos' key frames at stop 1, forward and backward.
constexpr uint32_t kForwardAtStop1 = 40;
constexpr uint32_t kBackwardAtStop1 = 50;
constexpr uint32_t kRideFrames = 900;

CabinLayout Layout()
{
    return {.cabin = kCabin,
            .elevatorAtN040 = kHere,
            .elevatorAtN190 = kThere,
            .lastNode = kLastNode,
            .exits = {{1, 2, 130}, {1, 1, 40}, {1, 1, 190}},
            .rideFrames = kRideFrames,
            .forwardLights = {100, 110, 120, 130},
            .backwardLights = {200, 210, 220, 230, 240, 250},
            .rideKeyFrames = true};
}

KeyTable CabinKeys() { return ai_bench::CabinKeys(Layout()); }

class CabinTest : public CabinBench {
protected:
    CabinTest() : CabinBench(kCabin) {}
    void SetUp() override
    {
        Bench::SetUp();
        MakeStandardGlobal(*this, "w1_z01_n041");
        ai::InitAi_w1();
        Describe(ContextTable("global")
                     .Add("state.welkmoor_general.elevator_at_n040", "variable", {{"type", "bool"}})
                     .Add("state.welkmoor_general.elevator_at_n190", "variable", {{"type", "bool"}})
                     .Add("state.game.last_node", "variable", {{"type", "string"}})
                     .Add("state.welkmoor_general.z01_n040_door_open", "variable", {{"type", "bool"}})
                     .Add("state.welkmoor_general.z01_n040_timer", "variable", {})
                     .Add("state.game.can_transit", "variable", {{"type", "bool"}, {"value", "1"}})
                     .Add("transition_interpolator", "interpolator", {{"duration", "50"}}));
        ai::CameraSetMinPitch(-80.0f);
        ai::CameraSetMaxPitch(80.0f);
        Describe(ContextTable("w1_z02_n130").Add("node", "ai", {{"class", "BenchNode"}}));
    }
    void TearDown() override
    {
        ai::OrientationReset();
        Bench::TearDown();
    }
    // The cabin entered from the node of stop `stop`.
    Cabin& EnterCabin(uint32_t stop, const std::string& init = InitFile(CabinKeys()).Text())
    {
        Describe(ContextTable(kStopNodes[stop]).Add("node", "ai", {{"class", "BenchNode"}}));
        Enter(kStopNodes[stop]);
        return EnterCabinAgain(init);
    }
    Cabin& EnterCabinAgain(const std::string& init = InitFile(CabinKeys()).Text())
    {
        ContextTable table = CabinRows(Layout());
        table.Add("kf_up", "variable", {{"value", std::to_string(kForwardAtStop1)}})
            .Add("kf_down", "variable", {{"value", std::to_string(kBackwardAtStop1)}})
            .Add("logic", "ai", {{"class", kCabin}, {"init", init}});
        Describe(table);
        Enter(kCabin);
        return Logic<Cabin>(kCabinAt + "logic");
    }
    static uint32_t Mode() { return ai::AiUserControls::GetInstance().GetMode(); }
};

TEST_F(CabinTest, ReadsTheBaseKeysThenItsOwn)
{
    KeyLog log;
    EnterCabin(1);
    EXPECT_EQ(std::vector<std::string>{}, log.Compare(CabinKeys()));
}

// Every activation puts the light and sound markers on the two front ride
// videos, disabled; an activation again replaces them instead of adding a
// second set, and deactivation takes them all off.
TEST_F(CabinTest, MarkersAreMadeAtEachActivationAndTakenOffAtDeactivation)
{
    Cabin& cabin = EnterCabin(0);
    const std::vector<std::string> up = {"forward_0@100", "forward_1@110", "forward_2@120", "forward_3@130",
                                         "sound forward@278"};
    const std::vector<std::string> down = {"backward_0@200", "backward_1@210", "backward_2@220",
                                           "backward_3@230", "backward_4@240", "backward_5@250",
                                           "sound backward@782"};
    EXPECT_EQ(up, Markers(Ride(0, 0)));
    EXPECT_EQ(down, Markers(Ride(0, 1)));
    EXPECT_TRUE(Markers(Ride(1, 0)).empty()) << "only the front ride video has markers";

    cabin.OnDesactivate();
    cabin.OnActivate();
    EXPECT_EQ(up, Markers(Ride(0, 0)));
    EXPECT_EQ(down, Markers(Ride(0, 1)));
    EXPECT_EQ(4u, cabin.ForwardMarkers().GetCount());
    cabin.OnActivate();
    EXPECT_EQ(up, Markers(Ride(0, 0))) << "a second activation without deactivation";
    EXPECT_EQ(6u, cabin.BackwardMarkers().GetCount());

    cabin.EnableSoundMarker(1, true);
    EXPECT_EQ("sound backward@782 on", Markers(Ride(0, 1)).back());
    cabin.EnableSoundMarker(7, true); // no such marker: nothing
    cabin.OnDesactivate();
    EXPECT_TRUE(Markers(Ride(0, 0)).empty());
    EXPECT_TRUE(Markers(Ride(0, 1)).empty());
    EXPECT_EQ(0u, cabin.SoundMarker(0).GetCount());
}

// Each ride plays from the stop it leaves (1, or the direction's key frame
// at stop 1) to the one it reaches (the key frame, or the end of the
// direction's video), on all four panels; the light markers of the
// direction are enabled and the cabin is at the destination at once.
TEST_F(CabinTest, RidesPlayTheirFramesByStopOnAllFourPanels)
{
    struct Case {
        uint32_t from, to;
        uint32_t direction;
        uint32_t start, end;
    };
    const uint32_t last = kRideFrames;
    const Case cases[] = {{0, 1, 0, 1, kForwardAtStop1}, {0, 2, 0, 1, last},
                          {1, 2, 0, kForwardAtStop1, last}, {1, 0, 1, kBackwardAtStop1, last},
                          {2, 1, 1, 1, kBackwardAtStop1}, {2, 0, 1, 1, last}};
    for (const Case& c : cases) {
        const std::string what = std::to_string(c.from) + " to " + std::to_string(c.to);
        Cabin& cabin = EnterCabin(c.from);
        ASSERT_EQ(static_cast<int32_t>(c.from), cabin.GetElevatorPosition()) << what;
        MoveLever(0, 0.5f * static_cast<float>(c.to));
        EXPECT_EQ(static_cast<int32_t>(c.to), cabin.GetElevatorPosition()) << what;
        ASSERT_EQ(ai::VideoGetLastFrame(At(Ride(0, c.direction))), last) << what;
        for (uint32_t j = 0; j < 4; ++j) {
            const ResPtr video = At(Ride(j, c.direction));
            EXPECT_TRUE(ai::VideoIsPlaying(video)) << what << " panel " << j;
            EXPECT_EQ(c.start, ai::VideoGetCurrentFrame(video)) << what << " panel " << j;
            EXPECT_EQ(c.end, ai::VideoGetStopFrame(video)) << what << " panel " << j;
            EXPECT_FALSE(ai::VideoIsPlaying(At(Ride(j, 1 - c.direction)))) << what << " panel " << j;
        }
        // The panels show the ride of the stop it left.
        const uint32_t shown = c.from == 0 ? 0 : (c.from == 2 ? 1 : c.direction);
        EXPECT_EQ(At(Ride(3, shown)).GetPtr(), State("ride3")) << what;
        const std::string marker = Markers(Ride(0, c.direction)).front();
        EXPECT_EQ(" on", marker.substr(marker.size() - 3)) << what;
        EXPECT_EQ(std::string::npos, Markers(Ride(0, 1 - c.direction)).front().find(" on")) << what;
        for (uint32_t stop = 0; stop < 3; ++stop)
            EXPECT_EQ(stop == c.to, Visible("glow" + std::to_string(stop))) << what;
        Enter(kStopNodes[0]);
        EXPECT_EQ(c.to == 1, Variable<bool>(kHere)) << what;
        EXPECT_EQ(c.to == 2, Variable<bool>(kThere)) << what;
    }
}

// At quality level 2 only the front panel plays, with the hand hidden; the
// side panels jump to the destination when the view faces the front window,
// and the hand comes back at the ride's last frame.
TEST_F(CabinTest, AtQualityTwoOnlyTheFrontPanelRides)
{
    Cabin& cabin = EnterCabin(1);
    // After the first frame, which applies the options' level.
    Step();
    SetQualityLevel(2);
    GetJournal().Take();
    MoveLever(0, 1.0f);
    EXPECT_TRUE(ai::VideoIsPlaying(At(Ride(0, 0))));
    for (uint32_t j = 1; j < 4; ++j)
        EXPECT_FALSE(ai::VideoIsPlaying(At(Ride(j, 0)))) << j;
    EXPECT_EQ(At(Ride(2, 0)).GetPtr(), State("ride2")) << "the side panels wait";
    ASSERT_TRUE(RunUntil([&] { return !GetJournal().Take("lookat lookFrontWindow end").empty(); }, 300, 50));
    for (uint32_t j = 1; j < 4; ++j)
        EXPECT_EQ(At(Ride(j, 1)).GetPtr(), State("ride" + std::to_string(j))) << "at stop 2, panel " << j;
    EXPECT_FALSE(ai::AiUserControls::GetInstance().IsHandShown()) << "the hand stays hidden during the ride";
    ai::AiUserControls::GetInstance().SetMode(ai::AiUserControls::GAME_MODE_STATIC);
    ASSERT_TRUE(RunUntil([&] { return !ai::VideoIsPlaying(At(Ride(0, 0))); }, 400, 100));
    EXPECT_TRUE(ai::AiUserControls::GetInstance().IsHandShown());
    EXPECT_EQ(0u, Mode());
    EXPECT_EQ(2, cabin.GetLeverPosition(0));
    // Another look-at leaves the panels alone.
    ResPtr side = At("ride1");
    ResPtr sideRide = At(Ride(1, 0));
    ai::PanelSetState(side, sideRide);
    ai::OrientationGetSignalEndOfLookAt().Emit(oxa::BasicString("lookElsewhere"));
    EXPECT_EQ(At(Ride(1, 0)).GetPtr(), State("ride1"));
}

TEST_F(CabinTest, LeverOneLeavesThroughTheTransitionOfTheStop)
{
    for (uint32_t stop = 0; stop < 3; ++stop) {
        Cabin& cabin = EnterCabin(stop);
        MoveLever(1, 1.0f);
        ASSERT_NE(nullptr, cabin.CurrentTransition()) << stop;
        ASSERT_TRUE(RunUntil([&] { return CurrentNode() == kStopNodes[stop]; }, 200)) << stop;
        EXPECT_EQ(kCabin, Variable<oxa::BasicString>(kLastNode));
    }
}

// A stop brought back outside the three has no exit: the lever gives a
// warning and no transition, and the rails stay free.
TEST_F(CabinTest, AStopOutsideTheThreeStartsNoTransition)
{
    Cabin& cabin = EnterCabin(1);
    ResPtr rail0 = At("rail0");
    ai::CursorGetSignalRailControlPointAtVertex(rail0).Emit(rail0.GetPtr(), 5, 1.0f);
    ASSERT_EQ(5, cabin.GetLeverPosition(0));
    oxa::test::DebuggerCapture capture;
    MoveLever(1, 1.0f);
    EXPECT_EQ(nullptr, cabin.CurrentTransition());
    EXPECT_TRUE(capture.Contains("stop 5")) << capture.Text();
    float low = -1.0f, high = -1.0f;
    ai::CursorRailGetRange(At("rail1"), low, high);
    EXPECT_FLOAT_EQ(1.0f, high);
    Run(10);
    EXPECT_EQ(kCabin, CurrentNode());
}

// The lever at the upper landing calls the elevator; in the cabin lever 0
// rides it down to the lower landing and lever 1 leaves it there, where the
// doors stand open.
TEST_F(CabinTest, TheLandingCallsTheCabinWhichRidesToTheOtherLanding)
{
    ai::VariableSetValue(ResPtr(kThere), true);
    Describe(LandingTable("w1_z01_n040"));
    Enter("w1_z01_n040");
    ai::w1_z01_n040& upper = Logic<ai::w1_z01_n040>("w1_z01_n040.logic");
    ClickDirect("w1_z01_n040.grab");
    ResPtr rail("w1_z01_n040.rail");
    ai::CursorGetSignalRailControlPointAtVertex(rail).Emit(rail.GetPtr(), 2, 1.0f);
    ASSERT_TRUE(RunUntil([&] { return upper.AreDoorsOpen(); }, 400, 50));

    Cabin& cabin = EnterCabinAgain();
    EXPECT_EQ(ai::WelkmoorJoyride::POSITION_N040, cabin.GetElevatorPosition());
    MoveLever(0, 1.0f);
    ASSERT_TRUE(RunUntil([&] { return !ai::VideoIsPlaying(At(Ride(0, 0))); }, 400, 100));
    float low = -1.0f, high = -1.0f;
    ai::CursorRailGetRange(At("rail0"), low, high);
    EXPECT_FLOAT_EQ(0.0f, low) << "the arrival frees the rails";
    EXPECT_FLOAT_EQ(1.0f, high);

    Describe(LandingTable("w1_z01_n190"));
    MoveLever(1, 1.0f);
    ASSERT_TRUE(RunUntil([&] { return CurrentNode() == "w1_z01_n190"; }, 200));
    ai::w1_z01_n190& lower = Logic<ai::w1_z01_n190>("w1_z01_n190.logic");
    EXPECT_TRUE(lower.AreDoorsOpen());
    ResPtr toCabin("w1_z01_n190.to_cabin");
    EXPECT_TRUE(ai::GeometryIsEnable(toCabin));
    EXPECT_FALSE(Variable<bool>(kHere));
    EXPECT_TRUE(Variable<bool>(kThere));
}

} // namespace
} // namespace ai_bench
