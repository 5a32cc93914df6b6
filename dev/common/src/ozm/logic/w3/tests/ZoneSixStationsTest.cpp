#include "VantrelScene.h"

#include <ozm_ai_testbench/StandardGlobal.h>

#include "world/LayerRecord.h"

#include <ozm_ai_w3/Init.h>
#include <ozm_ai_w3/w3_z06_stations.h>

#include <ozm_ai_tavik/AiZip.h>

#include <ozm_aisdk/Cursor.h>
#include <ozm_aisdk/Layer.h>

#include <test_support/DebuggerCapture.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ai_bench {
namespace {

using ai::ResPtr;
using namespace vantrel;

constexpr const char* kView = "w3_z06_n030";
constexpr const char* kSelector = "w3_z06_n040";
constexpr const char* kTray = "w3_z06_n060";
constexpr const char* kButton = "w3_z06_n070";
constexpr const char* kRideEnd = "w3_z01_n250";

KeyTable Keys(const std::string& node, std::initializer_list<std::string> names)
{
    KeyTable keys;
    for (const std::string& name : names)
    {
        std::string resource = name.substr(2);
        for (const char* bracket : {"[", "]"})
            for (size_t at = resource.find(bracket); at != std::string::npos; at = resource.find(bracket))
                resource.replace(at, 1, bracket[0] == '[' ? "_" : "");
        keys.push_back({name, "string", In(node, resource)});
    }
    return keys;
}
KeyTable Append(KeyTable keys, const KeyTable& more)
{
    keys.insert(keys.end(), more.begin(), more.end());
    return keys;
}
KeyTable LayerKeys(const std::string& node, bool withHotspot)
{
    KeyTable keys = {{"m_layer_default", "string", "global.vantrel_layer"}};
    if (withHotspot)
        keys.push_back({"m_hotspot_node_070", "string", In(node, "to_070")});
    keys.insert(keys.end(), {{"m_layerVelthOk", "string", "ok"},
                             {"m_layerVelthBroken", "string", "broken"},
                             {"m_layerVelthBrokenNoElev", "string", "noelev"}});
    return keys;
}
KeyTable RailKeys(const std::string& node)
{
    return Keys(node, {"m_rail_panel", "m_rail_panel_state", "m_rail_panel_state_kf[0]", "m_rail_panel_state_kf[1]",
                       "m_rail", "m_hotspotRail"});
}

KeyTable ViewKeys()
{
    return Append(Append(VantrelFlagKeys(), LayerKeys(kView, false)),
                  Keys(kView, {"m_sel_panel", "m_sel_panel_state[0]", "m_sel_panel_state[1]"}));
}
KeyTable SelectorKeys()
{
    return Append(Append(Append(VantrelFlagKeys(), RailKeys(kSelector)), LayerKeys(kSelector, true)),
                  Keys(kSelector, {"m_con_panel", "m_con_panel_state[0]", "m_con_panel_state[1]"}));
}
KeyTable TrayKeys()
{
    return Append(Append(Append(VantrelFlagKeys(), RailKeys(kTray)), LayerKeys(kTray, true)),
                  Keys(kTray, {"m_fig_droit_panel", "m_fig_gauche_panel", "m_fig_droit_panel_state",
                               "m_fig_gauche_panel_state", "m_fig_droit_panel_state_kf",
                               "m_fig_gauche_panel_state_kf", "m_sel_panel", "m_sel_panel_state[0]",
                               "m_sel_panel_state[1]"}));
}
KeyTable ButtonKeys()
{
    return Append(VantrelFlagKeys(),
                  Keys(kButton, {"m_sel_panel", "m_sel_panel_state[0]", "m_sel_panel_state[1]", "m_bouton_panel",
                                 "m_bouton_panel_state", "m_bouton_r", "m_bouton_h", "m_transition_panel",
                                 "m_transition_panel_state"}));
}

// Every station's resources, whichever it uses; the key names are the
// resources' names without their "m_".
ContextTable StationNode(const std::string& node, const char* logicClass, const KeyTable& keys)
{
    ContextTable table(node);
    table.Add("rail_panel", "panel", {{"states", "still:2"}})
        .Add("rail_panel_state", "video", {{"frames", "30"}, {"keyframes", "start:1 end:21"}})
        .Add("rail", "rail")
        .Add("hotspotRail", "geometry")
        .Add("to_070", "geometry")
        .Add("sel_panel", "panel", {{"states", "still:2"}})
        .Add("sel_panel_state_0", "video", {{"frames", "2"}})
        .Add("sel_panel_state_1", "video", {{"frames", "2"}})
        .Add("con_panel", "panel", {{"states", "still:2"}})
        .Add("con_panel_state_0", "video", {{"frames", "2"}})
        .Add("con_panel_state_1", "video", {{"frames", "2"}})
        .Add("fig_droit_panel", "panel", {{"states", "still:2"}})
        .Add("fig_gauche_panel", "panel", {{"states", "still:2"}})
        .Add("fig_droit_panel_state", "video", {{"frames", "40"}, {"keyframes", "in:31"}})
        .Add("fig_gauche_panel_state", "video", {{"frames", "40"}, {"keyframes", "in:11"}})
        .Add("bouton_panel", "panel", {{"states", "still:2"}})
        .Add("bouton_panel_state", "video", {{"frames", "11"}})
        .Add("bouton_r", "rail")
        .Add("bouton_h", "geometry")
        .Add("transition_panel", "panel", {{"states", "still:2"}})
        .Add("transition_panel_state", "video", {{"frames", "4"}})
        .Add("logic", "ai", {{"class", logicClass}, {"init", InitFile(keys).Text()}});
    return table;
}

// The figurines' key frames are named in the files by their videos.
KeyTable WithKeyFrames(KeyTable keys, const std::string& node)
{
    for (InitKey& key : keys) {
        if (key.key == "m_fig_droit_panel_state_kf")
            key.value = In(node, "fig_droit_panel_state.in");
        if (key.key == "m_fig_gauche_panel_state_kf")
            key.value = In(node, "fig_gauche_panel_state.in");
        if (key.key == "m_rail_panel_state_kf[0]")
            key.value = In(node, "rail_panel_state.start");
        if (key.key == "m_rail_panel_state_kf[1]")
            key.value = In(node, "rail_panel_state.end");
    }
    return keys;
}

struct Station {
    const char* node;
    const char* logicClass;
    KeyTable keys;
};

std::vector<Station> Stations()
{
    return {{kView, "w3_z06_n030", ViewKeys()},
            {kSelector, "w3_z06_n040", WithKeyFrames(SelectorKeys(), kSelector)},
            {kTray, "w3_z06_n060", WithKeyFrames(TrayKeys(), kTray)},
            {kButton, "w3_z06_n070", ButtonKeys()}};
}

class ZoneSixStationsTest : public Bench {
protected:
    void SetUp() override
    {
        Bench::SetUp();
        MakeStandardGlobal(*this, kElsewhere);
        ai::InitAi_w3();
        Describe(VantrelGlobal());
        {
            // The layer has no pictures, which its loading reports.
            oxa::test::DebuggerCapture capture;
            ai_test::LayerRecord record;
            record.states = {"state_default", "ok", "broken", "noelev"};
            Place(*Manager()->GetGlobalContext(), "vantrel_layer", ai_test::MakeLayer(record));
        }
        for (const char* node : {kElsewhere, kRideEnd})
            Describe(ContextTable(node).Add("floor", "geometry"));
        for (const Station& station : Stations())
            Describe(StationNode(station.node, station.logicClass, station.keys));
    }
    template <class T>
    T& EnterStation(const char* node)
    {
        Enter(node);
        return Logic<T>(In(node, "logic"));
    }
    static std::string LayerState()
    {
        ResPtr layer("global.vantrel_layer");
        return ai::LayerGetCurrentStateName(layer);
    }
    static float RailAt(const std::string& rail) { return ai::CursorRailGetControlPointPosition(ResPtr(rail.c_str())); }
    bool RailStill(const std::string& rail)
    {
        return RunUntil([&] { return !ai::CursorRailIsMoving(ResPtr(rail.c_str())); }, 300);
    }
};

TEST_F(ZoneSixStationsTest, EachStationReadsItsKeysInOrder)
{
    for (const Station& station : Stations()) {
        ai::Ai& logic = EnterStation<ai::Ai>(station.node);
        KeyLog log;
        ReadInit(logic, InitFile(station.keys).Text());
        EXPECT_EQ(std::vector<std::string>{}, log.Compare(station.keys)) << station.node;
    }
}

// The view shows the layer by the velth and the elevator, and the selector.
TEST_F(ZoneSixStationsTest, TheViewShowsThePuzzlesState)
{
    struct Case {
        bool velth, elevator, selector;
        const char* layer;
    };
    for (const Case& c : {Case{false, false, true, "ok"}, Case{true, true, false, "broken"},
                          Case{true, false, true, "noelev"}}) {
        SetFlag(Flag("velth"), c.velth);
        SetFlag(Flag("elevator_n070"), c.elevator);
        SetFlag(Flag("selecteur"), c.selector);
        EnterStation<ai::w3_z06_n030>(kView);
        EXPECT_EQ(c.layer, LayerState());
        EXPECT_TRUE(Enabled(In(kView, "to_070"))) << "the view has no hotspot towards node 070";
        EXPECT_TRUE(Shows(In(kView, "sel_panel"), In(kView, c.selector ? "sel_panel_state_1" : "sel_panel_state_0")));
        Enter(kElsewhere);
    }
}

// The selector snaps to the nearer end, the middle going back, and the
// variable changes only when the station is left.
TEST_F(ZoneSixStationsTest, TheSelectorSnapsToTheNearerEndAndIsWrittenOnLeaving)
{
    struct Case {
        float release;
        bool selected;
    };
    for (const Case& c : {Case{0.5f, false}, Case{0.51f, true}, Case{0.2f, false}}) {
        SetFlag(Flag("selecteur"), !c.selected);
        EnterStation<ai::w3_z06_n040>(kSelector);
        const std::string rail = In(kSelector, "rail");
        if (!c.selected) {
            EXPECT_FLOAT_EQ(1.0f, RailAt(rail)) << "shown selected";
        }
        MoveRail(rail, c.release);
        ReleaseRail(rail, c.release);
        EXPECT_TRUE(Enabled(In(kSelector, "hotspotRail")));
        ASSERT_TRUE(RailStill(rail));
        EXPECT_FLOAT_EQ(c.selected ? 1.0f : 0.0f, RailAt(rail)) << c.release;
        EXPECT_EQ(!c.selected, GetFlag(Flag("selecteur"))) << "not before leaving";
        Enter(kElsewhere);
        EXPECT_EQ(c.selected, GetFlag(Flag("selecteur"))) << c.release;
    }
}

TEST_F(ZoneSixStationsTest, TheSelectorsConnectorShowsTheTrayOrHidesWithTheVelthBroken)
{
    struct Case {
        bool velth, tray;
        const char* state;
    };
    for (const Case& c : {Case{false, true, "con_panel_state_1"}, Case{false, false, "con_panel_state_0"},
                          Case{true, true, nullptr}}) {
        SetFlag(Flag("velth"), c.velth);
        SetFlag(Flag("bac_statuette"), c.tray);
        EnterStation<ai::w3_z06_n040>(kSelector);
        if (c.state)
            EXPECT_TRUE(Shows(In(kSelector, "con_panel"), In(kSelector, c.state)));
        else
            EXPECT_FALSE(Visible(In(kSelector, "con_panel")));
        Enter(kElsewhere);
    }
}

// The figurines follow the tray up to their key frames; one whose container
// is empty stays hidden while its video still follows.
TEST_F(ZoneSixStationsTest, TheTrayMovesTheFigurinesAndIsWrittenOnLeaving)
{
    SetFlag(Flag("statue_velth"), true);
    EnterStation<ai::w3_z06_n060>(kTray);
    EXPECT_TRUE(Visible(In(kTray, "fig_droit_panel")));
    EXPECT_FALSE(Visible(In(kTray, "fig_gauche_panel")));
    const std::string rail = In(kTray, "rail");
    MoveRail(rail, 1.0f);
    EXPECT_EQ(31u, VideoFrame(In(kTray, "fig_droit_panel_state")));
    EXPECT_EQ(11u, VideoFrame(In(kTray, "fig_gauche_panel_state")));
    EXPECT_EQ(20u, VideoFrame(In(kTray, "rail_panel_state")));
    EXPECT_FALSE(Visible(In(kTray, "fig_gauche_panel")));
    MoveRail(rail, 0.7f);
    ReleaseRail(rail, 0.7f);
    ASSERT_TRUE(RailStill(rail));
    EXPECT_FLOAT_EQ(1.0f, RailAt(rail));
    Enter(kElsewhere);
    EXPECT_TRUE(GetFlag(Flag("bac_statuette")));

    // Coming back with the tray in shows it in, figurines at their key frames.
    EnterStation<ai::w3_z06_n060>(kTray);
    EXPECT_FLOAT_EQ(1.0f, RailAt(rail));
    EXPECT_EQ(31u, VideoFrame(In(kTray, "fig_droit_panel_state")));
    MoveRail(rail, 0.2f);
    ReleaseRail(rail, 0.2f);
    ASSERT_TRUE(RailStill(rail));
    Enter(kElsewhere);
    EXPECT_FALSE(GetFlag(Flag("bac_statuette")));
}

TEST_F(ZoneSixStationsTest, WithTheVelthBrokenTheTrayLeverCannotBeGrabbed)
{
    SetFlag(Flag("velth"), true);
    SetFlag(Flag("selecteur"), true);
    EnterStation<ai::w3_z06_n060>(kTray);
    EXPECT_FALSE(Enabled(In(kTray, "hotspotRail")));
    EXPECT_TRUE(Shows(In(kTray, "sel_panel"), In(kTray, "sel_panel_state_1")));
}

// The button pulled past 0.95 lets go at once and springs back; back at
// rest it sends the elevator only when the elevator stands here.
TEST_F(ZoneSixStationsTest, TheButtonSendsTheElevatorOnlyWhenPulledFarWithTheElevatorHere)
{
    struct Case {
        float pull;
        bool elevatorHere;
        bool ride;
    };
    for (const Case& c : {Case{0.9f, true, false}, Case{0.96f, false, false}, Case{0.96f, true, true}}) {
        SetFlag(Flag("elevator_n070"), c.elevatorHere);
        auto& button = EnterStation<ai::w3_z06_n070>(kButton);
        const std::string rail = In(kButton, "bouton_r");
        ASSERT_TRUE(ClickDirect(In(kButton, "bouton_h")).handled);
        EXPECT_TRUE(ai::CursorRailIsGrabbed(ResPtr(rail.c_str())));
        MoveRail(rail, c.pull);
        EXPECT_EQ(c.pull > 0.95f, button.IsButtonPulled());
        EXPECT_EQ(c.pull <= 0.95f, ai::CursorRailIsGrabbed(ResPtr(rail.c_str()))) << c.pull;
        ReleaseRail(rail, c.pull);
        ASSERT_TRUE(RailStill(rail));
        EXPECT_FLOAT_EQ(0.0f, RailAt(rail));
        EXPECT_EQ(1u, VideoFrame(In(kButton, "bouton_panel_state")));
        EXPECT_EQ(c.ride, button.GetTransition() != nullptr) << c.pull << " " << c.elevatorHere;
        if (c.ride) {
            ASSERT_TRUE(RunUntil([] { return CurrentNode() == kRideEnd; }, 400));
            EXPECT_FALSE(GetFlag(Flag("elevator_n070"))) << "the elevator left with the player";
        } else {
            Enter(kElsewhere);
            EXPECT_EQ(c.elevatorHere, GetFlag(Flag("elevator_n070")));
        }
    }
}

} // namespace
} // namespace ai_bench
