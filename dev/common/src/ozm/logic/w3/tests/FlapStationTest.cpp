#include "VantrelScene.h"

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
using namespace vantrel;

constexpr const char* kStation = "w3_z05_n070";
constexpr const char* kFromNode = "w3_z05_n050";
constexpr const char* kBreaker = "global.state.vantrel.breaker_ok";
constexpr const char* kPrisonOpen = "global.state.vantrel.prison_open";

std::string At(const std::string& name) { return In(kStation, name); }

KeyTable StationKeys()
{
    const char* variables[] = {"m_velth_state_variable",
                               "m_selecteur_position_variable",
                               "m_bac_statuette_position_variable",
                               "m_statue_in_velth_container_variable",
                               "m_statue_in_roc_container_variable",
                               "m_elevator_z06_n070_position_variable",
                               "m_instrument_well_tuned_variable"};
    KeyTable keys;
    for (uint32_t i = 0; i < 7; ++i)
        keys.push_back({variables[i], "string", Flag(kFlags[i])});
    keys.insert(keys.end(), {{"m_InitPitch", "f32", "0"},
                             {"m_InitYaw", "f32", "190"},
                             {"m_InitPitchBackFrom70_90", "f32", "43.8"},
                             {"m_InitYawBackFrom70_90", "f32", "211.4"},
                             {"m_MinPitch", "f32", "-43"},
                             {"m_MaxPitch", "f32", "80"},
                             {"m_MinYaw", "f32", "85"},
                             {"m_MaxYaw", "f32", "290"},
                             {"m_MinYawBavetteBasse", "f32", "38"},
                             {"m_MaxYawBavetteBasse", "f32", "243"},
                             {"m_slider_panel", "string", At("lever")},
                             {"m_slider_panel_state", "string", At("lever_video")},
                             {"m_bouton_siege_panel", "string", At("seat")},
                             {"m_bouton_siege_panel_state[0]", "string", At("seat_up")},
                             {"m_bouton_siege_panel_state[1]", "string", At("seat_down")},
                             {"m_bavette_panel", "string", At("flap")},
                             {"m_bavette_panel_state[0]", "string", At("flap_lowering")},
                             {"m_bavette_panel_state[1]", "string", At("flap_raising")},
                             {"m_transition_panel", "string", At("exit")},
                             {"m_transition_panel_state", "string", At("exit_video")},
                             {"m_breaker_panel", "string", At("breaker")},
                             {"m_breaker_panel_state", "string", At("breaker_video")},
                             {"m_breaker_panel_state_kf", "string", At("breaker_video.blown")}});
    for (const char* kind : {"door", "lock"}) {
        const std::string key = std::string("m_prison_") + kind + "_panel";
        for (uint32_t v = 0; v < 2; ++v)
            keys.push_back({Indexed(key, v), "string", At(std::string(kind) + std::to_string(v))});
        if (std::string(kind) == "door")
            for (uint32_t v = 0; v < 2; ++v)
                for (uint32_t s = 0; s < 2; ++s)
                    keys.push_back({Indexed(key + "_state", v, s), "string",
                                    At(std::string(kind) + std::to_string(v) + "_" + std::to_string(s))});
    }
    // The lock panels' states follow their panels in the file.
    KeyTable ordered;
    for (const InitKey& key : keys)
        if (key.key.rfind("m_prison_lock_panel[", 0) != 0)
            ordered.push_back(key);
    for (uint32_t v = 0; v < 2; ++v)
        ordered.push_back({Indexed("m_prison_lock_panel", v), "string", At("lock" + std::to_string(v))});
    for (uint32_t v = 0; v < 2; ++v)
        for (uint32_t s = 0; s < 2; ++s)
            ordered.push_back({Indexed("m_prison_lock_panel_state", v, s), "string",
                               At("lock" + std::to_string(v) + "_" + std::to_string(s))});
    ordered.insert(ordered.end(), {{"m_rail", "string", At("rail")},
                                   {"m_hotspotRail", "string", At("rail_hs")},
                                   {"m_layer_default", "string", "global.station_layer"},
                                   {"m_layerBavetteHaute", "string", "up"},
                                   {"m_layerBavetteBasse", "string", "down"},
                                   {"m_layerAnim", "string", "moving"},
                                   {"m_h_to_w3_z05_n050", "string", At("to_050")},
                                   {"m_bavette_position_variable", "string", kFlapLowered},
                                   {"m_breaker_ok_variable", "string", kBreaker},
                                   {"m_prison_door_opened_variable", "string", kPrisonOpen},
                                   {"m_lights_string", "string", At("lights")}});
    for (uint32_t i = 0; i < 3; ++i)
        ordered.push_back({Indexed("m_bac_light", i), "string", At("bac" + std::to_string(i))});
    for (uint32_t i = 0; i < 3; ++i)
        ordered.push_back({Indexed("m_fig_bac_light", i), "string", At("fig" + std::to_string(i))});
    for (uint32_t i = 0; i < 2; ++i)
        ordered.push_back({Indexed("m_bavette_sound", i), "string", "NULL"});
    return ordered;
}

class FlapStationTest : public Bench {
protected:
    void SetUp() override
    {
        Bench::SetUp();
        MakeStandardGlobal(*this, kElsewhere);
        ai::InitAi_w3();
        ContextTable global = VantrelGlobal();
        global.Add("state.vantrel.bavette", "variable", {{"type", "bool"}})
            .Add("state.vantrel.breaker_ok", "variable", {{"type", "bool"}, {"value", "1"}})
            .Add("state.vantrel.prison_open", "variable", {{"type", "bool"}});
        Describe(global);
        {
            oxa::test::DebuggerCapture capture;
            ai_test::LayerRecord record;
            record.states = {"state_default", "up", "down", "moving"};
            Place(*Manager()->GetGlobalContext(), "station_layer", ai_test::MakeLayer(record));
        }
        for (const char* node : {kElsewhere, kFromNode, "w3_z05_n080"})
            Describe(ContextTable(node).Add("floor", "geometry"));
        ContextTable station(kStation);
        AddLightChain(*this, station);
        const Attributes shortVideo = {{"frames", "6"}};
        station.Add("lever", "panel", {{"states", "still:2"}})
            .Add("lever_video", "video", {{"frames", "20"}})
            .Add("seat", "panel", {{"states", "still:2"}})
            .Add("seat_up", "video", shortVideo)
            .Add("seat_down", "video", shortVideo)
            .Add("flap", "panel", {{"states", "still:2"}})
            .Add("flap_lowering", "video", shortVideo)
            .Add("flap_raising", "video", shortVideo)
            .Add("exit", "panel", {{"states", "still:2"}})
            .Add("exit_video", "video", shortVideo)
            .Add("breaker", "panel", {{"states", "still:2"}})
            .Add("breaker_video", "video", {{"frames", "10"}, {"keyframes", "blown:9"}})
            .Add("rail", "rail")
            .Add("rail_hs", "geometry")
            .Add("to_050", "geometry");
        for (const char* kind : {"door", "lock"})
            for (uint32_t v = 0; v < 2; ++v) {
                station.Add(std::string(kind) + std::to_string(v), "panel", {{"states", "still:2"}});
                for (uint32_t s = 0; s < 2; ++s)
                    station.Add(std::string(kind) + std::to_string(v) + "_" + std::to_string(s), "video",
                                {{"frames", "2"}});
            }
        for (uint32_t i = 0; i < 3; ++i)
            station.Add("bac" + std::to_string(i), "geometry").Add("fig" + std::to_string(i), "geometry");
        station.Add("station", "ai", {{"class", "w3_z05_n070"}, {"init", InitFile(StationKeys()).Text()}});
        Describe(station);
    }
    Station& EnterStation()
    {
        Enter(kStation);
        Step();
        return Logic<Station>(At("station"));
    }
    static Lights& TheLights() { return Logic<Lights>(At("lights")); }
    static float RangeTop()
    {
        float min = 0.0f, max = 0.0f;
        ai::CursorRailGetRange(ResPtr(At("rail").c_str()), min, max);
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
        ASSERT_TRUE(ClickDirect(At("seat")).handled);
        ASSERT_NE(nullptr, station.GetTransition());
        EXPECT_FALSE(Enabled(At("seat")));
        EndVideo(At("flap_lowering"));
        EXPECT_TRUE(station.IsFlapDown());
    }
    bool RunChain() { return RunUntil([] { return TheLights().GetMode() == Lights::MODE_IDLE; }, 1000, 20); }
};

TEST_F(FlapStationTest, ReadsItsKeysInOrder)
{
    Station& station = EnterStation();
    KeyLog log;
    ReadInit(station, InitFile(StationKeys()).Text());
    EXPECT_EQ(std::vector<std::string>{}, log.Compare(StationKeys()));
}

// With 3 units the lights come on one after another and the lever stays
// held to a tenth of its rail; the seat button waits for the chain.
TEST_F(FlapStationTest, LoweringTheFlapChainsTheLightsUpToThePower)
{
    SetPower(3);
    Station& station = EnterStation();
    EXPECT_EQ("up", LayerState());
    EXPECT_TRUE(Enabled(At("to_050")));
    EXPECT_FALSE(Enabled(At("rail_hs")));
    Lower(station);
    EXPECT_TRUE(GetFlag(kFlapLowered));
    EXPECT_EQ("down", LayerState());
    EXPECT_FALSE(Enabled(At("to_050")));
    EXPECT_EQ(Lights::MODE_LIGHTING, TheLights().GetMode());
    EXPECT_EQ(2, TheLights().GetTargetIndex());
    EXPECT_FALSE(Enabled(At("seat")));
    ASSERT_TRUE(RunChain());
    for (uint32_t i = 0; i < 36; ++i)
        EXPECT_EQ(i < 3, TheLights().IsLightLit(i)) << i;
    EXPECT_TRUE(Enabled(At("seat")));
    EXPECT_TRUE(Enabled(At("rail_hs")));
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
    for (const Case& c : {Case{4, true, 1.0f}, Case{36, true, 1.0f}, Case{3, true, 0.1f}, Case{12, false, 0.1f},
                          Case{40, true, 0.1f}}) {
        SetPower(c.power);
        SetFlag(kFlapLowered, true);
        SetFlag(kBreaker, c.breaker);
        EnterStation();
        EXPECT_FLOAT_EQ(c.top, RangeTop()) << int(c.power) << c.breaker;
        Enter(kElsewhere);
    }
}

// Over 36 units the chain lights every light, then flashes; at the peak the
// camera turns to the breaker, which blows when the turn ends, for good.
TEST_F(FlapStationTest, AnOverloadBlowsTheBreaker)
{
    SetPower(40);
    Station& station = EnterStation();
    Lower(station);
    ASSERT_TRUE(RunUntil([] { return TheLights().GetMode() == Lights::MODE_FLASH; }, 1000, 20));
    for (uint32_t i = 0; i < 36; ++i)
        EXPECT_TRUE(TheLights().IsLightLit(i)) << "every light came on before the flash: " << i;
    Run(20, 20);
    EXPECT_TRUE(station.IsBreakerOk()) << "until the camera has turned";
    EndLookAt("LookAtExplosion");
    EXPECT_FALSE(station.IsBreakerOk());
    EXPECT_TRUE(Playing(At("breaker_video")));
    Enter(kElsewhere);
    EXPECT_FALSE(GetFlag(kBreaker));
    EnterStation();
    EXPECT_EQ(9u, VideoFrame(At("breaker_video"))) << "shown blown";
}

// The pause is not the base's: the node keeps listening, and an overload in
// view blows the breaker.
TEST_F(FlapStationTest, APauseWithAnOverloadInViewBlowsTheBreakerAndKeepsTheConnections)
{
    SetPower(40);
    SetFlag(kFlapLowered, true);
    Station& station = EnterStation();
    station.ResPause();
    EXPECT_FALSE(station.IsBreakerOk());
    EXPECT_FALSE(GetFlag(kBreaker));
    EXPECT_TRUE(ClickDirect(At("seat")).handled) << "still connected";
    station.ResResume();

    Enter(kElsewhere);
    SetPower(36);
    SetFlag(kBreaker, true);
    Station& calm = EnterStation();
    calm.ResPause();
    EXPECT_TRUE(calm.IsBreakerOk());
    calm.ResResume();
}

// With the lights on the seat button puts them out from the top first; the
// flap rises when they are out.
TEST_F(FlapStationTest, RaisingTheFlapPutsTheLightsOutFirst)
{
    SetPower(12);
    SetFlag(kFlapLowered, true);
    Station& station = EnterStation();
    EXPECT_TRUE(TheLights().IsLightLit(11));
    ClickDirect(At("seat"));
    EXPECT_EQ(nullptr, station.GetTransition());
    EXPECT_EQ(11, TheLights().GetCurrentIndex());
    ASSERT_TRUE(RunChain());
    EXPECT_FALSE(TheLights().IsLightLit(0));
    ASSERT_NE(nullptr, station.GetTransition());
    EXPECT_TRUE(station.GetTransition()->GetVideo() == At("flap_raising").c_str());
    EndVideo(At("flap_raising"));
    EXPECT_FALSE(station.IsFlapDown());
    EXPECT_EQ("up", LayerState());
    EXPECT_TRUE(Enabled(At("to_050")));
}

// Arriving from node 050 faces the station; from elsewhere the view stays.
// Leaving gives the camera its limits back.
TEST_F(FlapStationTest, TheCameraFacesTheStationOnlyFromNode050)
{
    Enter(kFromNode);
    ai::CameraSetMinPitch(-80.0f);
    ai::CameraSetYaw(20.0f);
    EnterStation();
    EXPECT_FLOAT_EQ(190.0f, ai::CameraGetYaw());
    EXPECT_FLOAT_EQ(0.0f, ai::CameraGetPitch());
    EXPECT_FLOAT_EQ(-43.0f, ai::CameraGetMinPitch());
    Enter(kElsewhere);
    EXPECT_FLOAT_EQ(-80.0f, ai::CameraGetMinPitch());
    ai::CameraSetYaw(120.0f);
    EnterStation();
    EXPECT_FLOAT_EQ(120.0f, ai::CameraGetYaw());
}

TEST_F(FlapStationTest, TheLeverAtItsEndLeavesForNode080)
{
    SetPower(12);
    SetFlag(kFlapLowered, true);
    Station& station = EnterStation();
    ResPtr rail(At("rail").c_str());
    ASSERT_TRUE(ClickDirect(At("rail_hs")).handled);
    MoveRail(At("rail"), 0.5f);
    ReleaseRail(At("rail"), 0.5f);
    EXPECT_FALSE(Enabled(At("rail_hs"))) << "the lever runs back";
    ASSERT_TRUE(RunUntil([] { return !Playing(At("lever_video")); }, 200));
    EXPECT_TRUE(Enabled(At("rail_hs")));
    ClickDirect(At("rail_hs"));
    ai::CursorGetSignalRailControlPointAtVertex(rail).Emit(rail.GetPtr(), 2u, 1.0f);
    ASSERT_NE(nullptr, station.GetTransition());
    EXPECT_TRUE(RunUntil([] { return CurrentNode() == "w3_z05_n080"; }, 400));
}

// The prison's panels show the door's state from the flap's side.
TEST_F(FlapStationTest, ThePrisonPanelsShowTheDoorFromTheFlapsSide)
{
    for (const bool down : {false, true})
        for (const bool open : {false, true}) {
            SetFlag(kFlapLowered, down);
            SetFlag(kPrisonOpen, open);
            EnterStation();
            const uint32_t view = down ? 1 : 0;
            const std::string state = open ? "_0" : "_1";
            EXPECT_TRUE(Visible(At("door" + std::to_string(view))));
            EXPECT_FALSE(Visible(At("door" + std::to_string(1 - view))));
            EXPECT_FALSE(Visible(At("lock" + std::to_string(1 - view))));
            EXPECT_TRUE(Shows(At("door" + std::to_string(view)), At("door" + std::to_string(view) + state)));
            EXPECT_TRUE(Shows(At("lock" + std::to_string(view)), At("lock" + std::to_string(view) + state)));
            Enter(kElsewhere);
        }
}

} // namespace
} // namespace ai_bench
