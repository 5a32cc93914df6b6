/*
 * Checks a station whose flap, row of 36 lights, lever and breaker depend on each other and on a
 * stored power value. Power and flags are set before EnterStation. Lowering the flap starts a
 * chain that lights up to the power; raising it first runs the chain back down. The lever gets its
 * full rail only with 4 to 36 units and an intact breaker, and more than 36 units blow the
 * breaker. Videos and look-at turns are ended by hand, while the chains run on simulated frames.
 */
#include "StationScene.h"

#include <ozm_ai_testbench/StandardGlobal.h>

#include <ozm_ai_w3/Init.h>
#include <ozm_ai_w3/w3_vantrel_lights.h>
#include <ozm_ai_w3/w3_z05_n070.h>

#include <ozm_aisdk/Camera.h>
#include <ozm_aisdk/Layer.h>

#include "world/LayerRecord.h"

#include <test_support/DebuggerCapture.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ai_bench {
namespace {

using ai::ResPtr;
using Lights = ai::w3_vantrel_lights;
using Station = ai::w3_z05_n070;

class FlapStationTest : public Bench {
protected:
    void SetUp() override
    {
        Bench::SetUp();
        MakeStandardGlobal(*this, vantrel::kElsewhere);
        ai::InitAi_w3();
        ContextTable global = vantrel::VantrelGlobal();
        // The breaker starts intact, so a test that says nothing about it gets a working one. The
        // flap and prison flags are given no starting value.
        global.Add("state.vantrel.bavette", "variable", {{"type", "bool"}})
            .Add("state.vantrel.breaker_ok", "variable", {{"type", "bool"}, {"value", "1"}})
            .Add("state.vantrel.prison_open", "variable", {{"type", "bool"}});
        Describe(global);
        vantrel::PlaceLightCurves();
        {
            oxa::test::DebuggerCapture capture;
            // The layer lives in the global context, where LayerState finds it as
            // global.station_layer. Its state names have to include the "up" and "down" that the
            // tests compare.
            ai_test::LayerRecord record;
            record.states = {"state_default", "up", "down", "moving"};
            Place(*Manager()->GetGlobalContext(), "station_layer", ai_test::MakeLayer(record));
        }
        // Bare nodes with just a floor, there so that the tests can arrive from them or leave for
        // them.
        for (const char* node : {vantrel::kElsewhere, vantrel::kFromNode, "w3_z05_n080"})
            Describe(ContextTable(node).Add("floor", "geometry"));
        Describe(vantrel::StationNode());
    }
    // The station node is described once in SetUp, so coming back only needs another Enter. The
    // single Step gives the logic a frame before anything is checked.
    Station& EnterStation()
    {
        Enter(vantrel::kStation);
        Step();
        return Logic<Station>(vantrel::At("station"));
    }
    static Lights& TheLights() { return Logic<Lights>(vantrel::At("lights")); }
    // Only the upper limit matters here: 1.0 is the whole rail, 0.1 a lever held near its start.
    static float RangeTop()
    {
        float min = 0.0f, max = 0.0f;
        ai::CursorRailGetRange(ResPtr(vantrel::At("rail").c_str()), min, max);
        return max;
    }
    static std::string LayerState()
    {
        ResPtr layer("global.station_layer");
        return ai::LayerGetCurrentStateName(layer);
    }
    // The seat button lowers the flap; the flap's video ends.
    void Lower(Station& station)
    {
        // A failed ASSERT leaves this helper only, and the calling test goes on. The seat must be
        // disabled while the flap moves, and IsFlapDown turns true once the video has ended.
        ASSERT_TRUE(ClickDirect(vantrel::At("seat")).handled);
        ASSERT_NE(nullptr, station.GetTransition());
        EXPECT_FALSE(vantrel::Enabled(vantrel::At("seat")));
        vantrel::EndVideo(vantrel::At("flap_lowering"));
        EXPECT_TRUE(station.IsFlapDown());
    }
    // Idle is also the mode when no chain was ever started, so callers check the mode or the
    // current index before relying on this.
    bool RunChain() { return RunUntil([] { return TheLights().GetMode() == Lights::MODE_IDLE; }, 1000, 20); }
};

TEST_F(FlapStationTest, ReadsItsKeysInOrder)
{
    Station& station = EnterStation();
    KeyLog log;
    ReadInit(station, InitFile(vantrel::StationKeys()).Text());
    EXPECT_EQ(std::vector<std::string>{}, log.Compare(vantrel::StationKeys()));
}

// With 3 units the lights come on one after another and the lever stays
// held to a tenth of its rail; the seat button waits for the chain.
TEST_F(FlapStationTest, LoweringTheFlapChainsTheLightsUpToThePower)
{
    vantrel::SetPower(3);
    Station& station = EnterStation();
    EXPECT_EQ("up", LayerState());
    EXPECT_TRUE(vantrel::Enabled(vantrel::At("to_050")));
    EXPECT_FALSE(vantrel::Enabled(vantrel::At("rail_hs")));
    Lower(station);
    EXPECT_TRUE(vantrel::GetFlag(vantrel::kFlapLowered));
    EXPECT_EQ("down", LayerState());
    EXPECT_FALSE(vantrel::Enabled(vantrel::At("to_050")));
    EXPECT_EQ(Lights::MODE_LIGHTING, TheLights().GetMode());
    // Lights count from 0, so 3 units give target index 2 and light 0, 1 and 2 in the loop below.
    EXPECT_EQ(2, TheLights().GetTargetIndex());
    EXPECT_FALSE(vantrel::Enabled(vantrel::At("seat")));
    ASSERT_TRUE(RunChain());
    for (uint32_t i = 0; i < 36; ++i)
        EXPECT_EQ(i < 3, TheLights().IsLightLit(i)) << i;
    EXPECT_TRUE(vantrel::Enabled(vantrel::At("seat")));
    EXPECT_TRUE(vantrel::Enabled(vantrel::At("rail_hs")));
    EXPECT_FLOAT_EQ(0.1f, RangeTop());
    EXPECT_FLOAT_EQ(38.0f, ai::CameraGetStartYaw());
    EXPECT_FLOAT_EQ(243.0f, ai::CameraGetEndYaw());
}

TEST_F(FlapStationTest, TheLeverIsUsableFromFourToThirtySixUnitsWithTheBreakerIntact)
{
    struct Case {
        int8_t power;
        bool breaker;
        float top;
    };
    // 4 and 36 are the inclusive ends of the usable range; 3 and 40 fall just below and well above
    // it. 12 units would do, but the broken breaker holds the lever to 0.1 all the same.
    for (const Case& c : {Case{4, true, 1.0f}, Case{36, true, 1.0f}, Case{3, true, 0.1f}, Case{12, false, 0.1f},
                          Case{40, true, 0.1f}}) {
        vantrel::SetPower(c.power);
        // Entering with the flap already lowered skips its video, so the rail can be checked right
        // after the entry.
        vantrel::SetFlag(vantrel::kFlapLowered, true);
        vantrel::SetFlag(vantrel::kBreaker, c.breaker);
        EnterStation();
        // int8_t would print as a character, hence the int.
        EXPECT_FLOAT_EQ(c.top, RangeTop()) << int(c.power) << c.breaker;
        Enter(vantrel::kElsewhere);
    }
}

// Over 36 units the chain lights every light, then flashes; at the peak the
// camera turns to the breaker, which blows when the turn ends, for good.
TEST_F(FlapStationTest, AnOverloadBlowsTheBreaker)
{
    vantrel::SetPower(40);
    Station& station = EnterStation();
    Lower(station);
    ASSERT_TRUE(RunUntil([] { return TheLights().GetMode() == Lights::MODE_FLASH; }, 1000, 20));
    for (uint32_t i = 0; i < 36; ++i)
        EXPECT_TRUE(TheLights().IsLightLit(i)) << "every light came on before the flash: " << i;
    // Gives the flash time to reach its peak and start the camera turn. The breaker has to survive
    // until the look-at is ended by hand.
    Run(20, 20);
    EXPECT_TRUE(station.IsBreakerOk()) << "until the camera has turned";
    vantrel::EndLookAt("LookAtExplosion");
    EXPECT_FALSE(station.IsBreakerOk());
    EXPECT_TRUE(vantrel::Playing(vantrel::At("breaker_video")));
    Enter(vantrel::kElsewhere);
    EXPECT_FALSE(vantrel::GetFlag(vantrel::kBreaker));
    EnterStation();
    // On a return the video stands at frame 9, which shows the stored flag and not a new
    // explosion.
    EXPECT_EQ(9u, vantrel::VideoFrame(vantrel::At("breaker_video"))) << "shown blown";
}

// The pause is not the base's: the node keeps listening, and an overload in
// view blows the breaker.
TEST_F(FlapStationTest, APauseWithAnOverloadInViewBlowsTheBreakerAndKeepsTheConnections)
{
    vantrel::SetPower(40);
    vantrel::SetFlag(vantrel::kFlapLowered, true);
    Station& station = EnterStation();
    station.ResPause();
    EXPECT_FALSE(station.IsBreakerOk());
    // Read while still in the room: the pause itself must have stored the blown breaker, without
    // waiting for the node to be left.
    EXPECT_FALSE(vantrel::GetFlag(vantrel::kBreaker));
    EXPECT_TRUE(ClickDirect(vantrel::At("seat")).handled) << "still connected";
    station.ResResume();

    Enter(vantrel::kElsewhere);
    // 36 is the highest power that is no overload. The breaker flag has to be set again because
    // the first half cleared it.
    vantrel::SetPower(36);
    vantrel::SetFlag(vantrel::kBreaker, true);
    Station& calm = EnterStation();
    calm.ResPause();
    EXPECT_TRUE(calm.IsBreakerOk());
    calm.ResResume();
}

// With the lights on the seat button puts them out from the top first; the
// flap rises when they are out.
TEST_F(FlapStationTest, RaisingTheFlapPutsTheLightsOutFirst)
{
    vantrel::SetPower(12);
    vantrel::SetFlag(vantrel::kFlapLowered, true);
    Station& station = EnterStation();
    EXPECT_TRUE(TheLights().IsLightLit(11));
    ClickDirect(vantrel::At("seat"));
    // No transition yet: the click only starts the chain, which begins at index 11, the top light
    // for 12 units. Light 0 goes out last, and then the flap_raising transition appears.
    EXPECT_EQ(nullptr, station.GetTransition());
    EXPECT_EQ(11, TheLights().GetCurrentIndex());
    ASSERT_TRUE(RunChain());
    EXPECT_FALSE(TheLights().IsLightLit(0));
    ASSERT_NE(nullptr, station.GetTransition());
    EXPECT_TRUE(station.GetTransition()->GetVideo() == vantrel::At("flap_raising").c_str());
    vantrel::EndVideo(vantrel::At("flap_raising"));
    EXPECT_FALSE(station.IsFlapDown());
    EXPECT_EQ("up", LayerState());
    EXPECT_TRUE(vantrel::Enabled(vantrel::At("to_050")));
}

// Arriving from node 050 faces the station; from elsewhere the view stays.
// Leaving gives the camera its limits back.
TEST_F(FlapStationTest, TheCameraFacesTheStationOnlyFromNode050)
{
    Enter(vantrel::kFromNode);
    // -80 differs from the station's own -43, so the check after leaving can tell a restored limit
    // from one left behind. Likewise yaw 20, and 120 further down, differ from the 190 that faces
    // the station.
    ai::CameraSetMinPitch(-80.0f);
    ai::CameraSetYaw(20.0f);
    EnterStation();
    EXPECT_FLOAT_EQ(190.0f, ai::CameraGetYaw());
    EXPECT_FLOAT_EQ(0.0f, ai::CameraGetPitch());
    EXPECT_FLOAT_EQ(-43.0f, ai::CameraGetMinPitch());
    Enter(vantrel::kElsewhere);
    EXPECT_FLOAT_EQ(-80.0f, ai::CameraGetMinPitch());
    ai::CameraSetYaw(120.0f);
    EnterStation();
    EXPECT_FLOAT_EQ(120.0f, ai::CameraGetYaw());
}

TEST_F(FlapStationTest, TheLeverAtItsEndLeavesForNode080)
{
    // 12 units with the flap down give the lever its whole rail.
    vantrel::SetPower(12);
    vantrel::SetFlag(vantrel::kFlapLowered, true);
    Station& station = EnterStation();
    ResPtr rail(vantrel::At("rail").c_str());
    ASSERT_TRUE(ClickDirect(vantrel::At("rail_hs")).handled);
    // Letting go halfway is not enough to leave: the lever runs back, and its hotspot stays
    // disabled until lever_video stops.
    vantrel::MoveRail(vantrel::At("rail"), 0.5f);
    vantrel::ReleaseRail(vantrel::At("rail"), 0.5f);
    EXPECT_FALSE(vantrel::Enabled(vantrel::At("rail_hs"))) << "the lever runs back";
    ASSERT_TRUE(RunUntil([] { return !vantrel::Playing(vantrel::At("lever_video")); }, 200));
    EXPECT_TRUE(vantrel::Enabled(vantrel::At("rail_hs")));
    ClickDirect(vantrel::At("rail_hs"));
    // Emits the arrival at vertex 2 directly instead of dragging the lever there. The transition
    // it starts must end in node 080, which SetUp has described.
    ai::CursorGetSignalRailControlPointAtVertex(rail).Emit(rail.GetPtr(), 2u, 1.0f);
    ASSERT_NE(nullptr, station.GetTransition());
    EXPECT_TRUE(RunUntil([] { return CurrentNode() == "w3_z05_n080"; }, 400));
}

// The prison's panels show the door's state from the flap's side.
TEST_F(FlapStationTest, ThePrisonPanelsShowTheDoorFromTheFlapsSide)
{
    for (const bool down : {false, true})
        for (const bool open : {false, true}) {
            vantrel::SetFlag(vantrel::kFlapLowered, down);
            vantrel::SetFlag(vantrel::kPrisonOpen, open);
            EnterStation();
            // The index picks the panel for the flap's side and the suffix picks the door's state.
            // With the flap down and the door closed, door1 shows door1_1 and lock1 shows lock1_1,
            // while door0 and lock0 are hidden.
            const uint32_t view = down ? 1 : 0;
            const std::string state = open ? "_0" : "_1";
            EXPECT_TRUE(vantrel::Visible(vantrel::At("door" + std::to_string(view))));
            EXPECT_FALSE(vantrel::Visible(vantrel::At("door" + std::to_string(1 - view))));
            EXPECT_FALSE(vantrel::Visible(vantrel::At("lock" + std::to_string(1 - view))));
            EXPECT_TRUE(vantrel::Shows(vantrel::At("door" + std::to_string(view)), vantrel::At("door" + std::to_string(view) + state)));
            EXPECT_TRUE(vantrel::Shows(vantrel::At("lock" + std::to_string(view)), vantrel::At("lock" + std::to_string(view) + state)));
            Enter(vantrel::kElsewhere);
        }
}

} // namespace
} // namespace ai_bench
