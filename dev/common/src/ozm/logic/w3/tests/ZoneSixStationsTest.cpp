/*
 * Runs the four zone-6 stations on a test bench and checks what the player would see and which
 * puzzle flags change. The fixture describes the global resources, the two plain nodes and the
 * stations; each test then sets flags, enters a station, moves its rail where it has one, and goes
 * elsewhere. That order matters: a station takes the flags on entering and hands its results back
 * on leaving. So flags are set before the entry, and written results are read after the exit.
 */
#include "ZoneSixScene.h"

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

// Each test gets a fresh bench. The global resources are described before the stations, whose keys
// refer to the flags and to "global.vantrel_layer".
class ZoneSixStationsTest : public Bench {
protected:
    void SetUp() override
    {
        Bench::SetUp();
        MakeStandardGlobal(*this, vantrel::kElsewhere);
        ai::InitAi_w3();
        Describe(vantrel::VantrelGlobal());
        {
            // The layer has no pictures, which its loading reports.
            oxa::test::DebuggerCapture capture;
            ai_test::LayerRecord record;
            // The last three names are the ones LayerKeys hands to the stations; a name changed in
            // one place only would leave a station asking for a state the layer lacks.
            record.states = {"state_default", "ok", "broken", "noelev"};
            Place(*Manager()->GetGlobalContext(), "vantrel_layer", ai_test::MakeLayer(record));
        }
        // These nodes have no logic of their own. One is where the tests go to make a station
        // deactivate, the other is where the elevator ride ends.
        for (const char* node : {vantrel::kElsewhere, vantrel::kRideEnd})
            Describe(ContextTable(node).Add("floor", "geometry"));
        for (const vantrel::Station& station : vantrel::Stations())
            Describe(vantrel::StationNode(station.node, station.logicClass, station.keys));
    }
    // T has to be the class named in the station's logic resource, or a base of it: the test of
    // the key order uses ai::Ai to treat all stations alike.
    template <class T>
    T& EnterStation(const char* node)
    {
        Enter(node);
        return Logic<T>(vantrel::In(node, "logic"));
    }
    static std::string LayerState()
    {
        ResPtr layer("global.vantrel_layer");
        return ai::LayerGetCurrentStateName(layer);
    }
    static float RailAt(const std::string& rail) { return ai::CursorRailGetControlPointPosition(ResPtr(rail.c_str())); }
    // A released rail goes on to its end by itself, so a test must wait here before it reads the
    // final position. The result is false when the rail still moves at the limit, which callers
    // assert on.
    bool RailStill(const std::string& rail)
    {
        return RunUntil([&] { return !ai::CursorRailIsMoving(ResPtr(rail.c_str())); }, 300);
    }
};

// Covers every station's list in one loop, with the node's name in the message to tell which one
// failed.
TEST_F(ZoneSixStationsTest, EachStationReadsItsKeysInOrder)
{
    for (const vantrel::Station& station : vantrel::Stations()) {
        ai::Ai& logic = EnterStation<ai::Ai>(station.node);
        // The log is made after the station was entered, so the reading it is compared with is the
        // explicit one on the next line.
        KeyLog log;
        ReadInit(logic, InitFile(station.keys).Text());
        // Compare returns the differences, so an empty list means that the keys were read as
        // listed.
        EXPECT_EQ(std::vector<std::string>{}, log.Compare(station.keys)) << station.node;
    }
}

// The view shows the layer by the velth and the elevator, and the selector.
TEST_F(ZoneSixStationsTest, TheViewShowsThePuzzlesState)
{
    // Here velth true means broken. The elevator then decides between "broken" (it is here) and
    // "noelev" (it is not); with velth false the layer is "ok".
    struct Case {
        bool velth, elevator, selector;
        const char* layer;
    };
    for (const Case& c : {Case{false, false, true, "ok"}, Case{true, true, false, "broken"},
                          Case{true, false, true, "noelev"}}) {
        // The flags are set only while no station is active. A station works on the copies it took
        // on entering, so a flag set later would not be seen, and leaving could overwrite it.
        vantrel::SetFlag(vantrel::Flag("velth"), c.velth);
        vantrel::SetFlag(vantrel::Flag("elevator_n070"), c.elevator);
        vantrel::SetFlag(vantrel::Flag("selecteur"), c.selector);
        EnterStation<ai::w3_z06_n030>(vantrel::kView);
        EXPECT_EQ(c.layer, LayerState());
        EXPECT_TRUE(vantrel::Enabled(vantrel::In(vantrel::kView, "to_070"))) << "the view has no hotspot towards node 070";
        EXPECT_TRUE(vantrel::Shows(vantrel::In(vantrel::kView, "sel_panel"), vantrel::In(vantrel::kView, c.selector ? "sel_panel_state_1" : "sel_panel_state_0")));
        Enter(vantrel::kElsewhere);
    }
}

// The selector snaps to the nearer end, the middle going back, and the
// variable changes only when the station is left.
TEST_F(ZoneSixStationsTest, TheSelectorSnapsToTheNearerEndAndIsWrittenOnLeaving)
{
    // The release at 0.5 is the boundary case: exactly the middle still goes back to 0, while 0.51
    // goes on to 1.
    struct Case {
        float release;
        bool selected;
    };
    for (const Case& c : {Case{0.5f, false}, Case{0.51f, true}, Case{0.2f, false}}) {
        // The flag starts as the opposite of the expected result, so the check after leaving
        // cannot pass unless the station wrote it.
        vantrel::SetFlag(vantrel::Flag("selecteur"), !c.selected);
        EnterStation<ai::w3_z06_n040>(vantrel::kSelector);
        const std::string rail = vantrel::In(vantrel::kSelector, "rail");
        // When the result is to be unselected, the flag started as true, so the rail must already
        // stand at 1 on entering.
        if (!c.selected) {
            EXPECT_FLOAT_EQ(1.0f, RailAt(rail)) << "shown selected";
        }
        vantrel::MoveRail(rail, c.release);
        vantrel::ReleaseRail(rail, c.release);
        // The selector's hotspot is expected to stay enabled right after the release, unlike in
        // the base's OnRailReleased, which disables it while the lever's video plays.
        EXPECT_TRUE(vantrel::Enabled(vantrel::In(vantrel::kSelector, "hotspotRail")));
        ASSERT_TRUE(RailStill(rail));
        EXPECT_FLOAT_EQ(c.selected ? 1.0f : 0.0f, RailAt(rail)) << c.release;
        // The rail already rests at its new end here, yet the flag must still have its old value.
        EXPECT_EQ(!c.selected, vantrel::GetFlag(vantrel::Flag("selecteur"))) << "not before leaving";
        Enter(vantrel::kElsewhere);
        EXPECT_EQ(c.selected, vantrel::GetFlag(vantrel::Flag("selecteur"))) << c.release;
    }
}

// A null state stands for a hidden panel. The last case has the tray in as well, which shows that
// the broken velth outranks the tray.
TEST_F(ZoneSixStationsTest, TheSelectorsConnectorShowsTheTrayOrHidesWithTheVelthBroken)
{
    struct Case {
        bool velth, tray;
        const char* state;
    };
    for (const Case& c : {Case{false, true, "con_panel_state_1"}, Case{false, false, "con_panel_state_0"},
                          Case{true, true, nullptr}}) {
        vantrel::SetFlag(vantrel::Flag("velth"), c.velth);
        vantrel::SetFlag(vantrel::Flag("bac_statuette"), c.tray);
        EnterStation<ai::w3_z06_n040>(vantrel::kSelector);
        // The hidden case checks visibility only, since ApplyPanelStates sets no connector state
        // once the velth is broken.
        if (c.state)
            EXPECT_TRUE(vantrel::Shows(vantrel::In(vantrel::kSelector, "con_panel"), vantrel::In(vantrel::kSelector, c.state)));
        else
            EXPECT_FALSE(vantrel::Visible(vantrel::In(vantrel::kSelector, "con_panel")));
        Enter(vantrel::kElsewhere);
    }
}

// The figurines follow the tray up to their key frames; one whose container
// is empty stays hidden while its video still follows.
TEST_F(ZoneSixStationsTest, TheTrayMovesTheFigurinesAndIsWrittenOnLeaving)
{
    // Only one of the two container flags is set, so the right figurine is shown and the left one
    // is hidden.
    vantrel::SetFlag(vantrel::Flag("statue_velth"), true);
    EnterStation<ai::w3_z06_n060>(vantrel::kTray);
    EXPECT_TRUE(vantrel::Visible(vantrel::In(vantrel::kTray, "fig_droit_panel")));
    EXPECT_FALSE(vantrel::Visible(vantrel::In(vantrel::kTray, "fig_gauche_panel")));
    const std::string rail = vantrel::In(vantrel::kTray, "rail");
    vantrel::MoveRail(rail, 1.0f);
    // At position 1 each figurine has stopped at its own "in" key frame, 31 and 11, although both
    // videos have 40 frames. The lever's video shows 20, the frame before its "end" key frame at
    // 21.
    EXPECT_EQ(31u, vantrel::VideoFrame(vantrel::In(vantrel::kTray, "fig_droit_panel_state")));
    EXPECT_EQ(11u, vantrel::VideoFrame(vantrel::In(vantrel::kTray, "fig_gauche_panel_state")));
    EXPECT_EQ(20u, vantrel::VideoFrame(vantrel::In(vantrel::kTray, "rail_panel_state")));
    EXPECT_FALSE(vantrel::Visible(vantrel::In(vantrel::kTray, "fig_gauche_panel")));
    // A release at 0.7 is past the middle, so the tray runs on to 1 and counts as in once the
    // station is left.
    vantrel::MoveRail(rail, 0.7f);
    vantrel::ReleaseRail(rail, 0.7f);
    ASSERT_TRUE(RailStill(rail));
    EXPECT_FLOAT_EQ(1.0f, RailAt(rail));
    Enter(vantrel::kElsewhere);
    EXPECT_TRUE(vantrel::GetFlag(vantrel::Flag("bac_statuette")));

    // Coming back with the tray in shows it in, figurines at their key frames.
    EnterStation<ai::w3_z06_n060>(vantrel::kTray);
    EXPECT_FLOAT_EQ(1.0f, RailAt(rail));
    EXPECT_EQ(31u, vantrel::VideoFrame(vantrel::In(vantrel::kTray, "fig_droit_panel_state")));
    // The way back: 0.2 is short of the middle, so the tray returns and leaving clears the flag
    // that the first half of the test had set.
    vantrel::MoveRail(rail, 0.2f);
    vantrel::ReleaseRail(rail, 0.2f);
    ASSERT_TRUE(RailStill(rail));
    Enter(vantrel::kElsewhere);
    EXPECT_FALSE(vantrel::GetFlag(vantrel::Flag("bac_statuette")));
}

// The selector flag is set too, so that the panel's state 1 proves the station still shows the
// selector while its own lever is locked.
TEST_F(ZoneSixStationsTest, WithTheVelthBrokenTheTrayLeverCannotBeGrabbed)
{
    vantrel::SetFlag(vantrel::Flag("velth"), true);
    vantrel::SetFlag(vantrel::Flag("selecteur"), true);
    EnterStation<ai::w3_z06_n060>(vantrel::kTray);
    EXPECT_FALSE(vantrel::Enabled(vantrel::In(vantrel::kTray, "hotspotRail")));
    EXPECT_TRUE(vantrel::Shows(vantrel::In(vantrel::kTray, "sel_panel"), vantrel::In(vantrel::kTray, "sel_panel_state_1")));
}

// The button pulled past 0.95 lets go at once and springs back; back at
// rest it sends the elevator only when the elevator stands here.
TEST_F(ZoneSixStationsTest, TheButtonSendsTheElevatorOnlyWhenPulledFarWithTheElevatorHere)
{
    // The three cases are a pull too short with the elevator here, a pull far enough without it,
    // and both conditions met; only the last starts a ride.
    struct Case {
        float pull;
        bool elevatorHere;
        bool ride;
    };
    for (const Case& c : {Case{0.9f, true, false}, Case{0.96f, false, false}, Case{0.96f, true, true}}) {
        vantrel::SetFlag(vantrel::Flag("elevator_n070"), c.elevatorHere);
        auto& button = EnterStation<ai::w3_z06_n070>(vantrel::kButton);
        const std::string rail = vantrel::In(vantrel::kButton, "bouton_r");
        // The rail is grabbed by a click on the button's hotspot, as a player would do it, so the
        // later check that the rail let go means something.
        ASSERT_TRUE(ClickDirect(vantrel::In(vantrel::kButton, "bouton_h")).handled);
        EXPECT_TRUE(ai::CursorRailIsGrabbed(ResPtr(rail.c_str())));
        vantrel::MoveRail(rail, c.pull);
        // Both checks come before the release. At 0.96 the button counts as pulled and the rail
        // has already let go, while at 0.9 it is still held.
        EXPECT_EQ(c.pull > 0.95f, button.IsButtonPulled());
        EXPECT_EQ(c.pull <= 0.95f, ai::CursorRailIsGrabbed(ResPtr(rail.c_str()))) << c.pull;
        vantrel::ReleaseRail(rail, c.pull);
        ASSERT_TRUE(RailStill(rail));
        EXPECT_FLOAT_EQ(0.0f, RailAt(rail));
        EXPECT_EQ(1u, vantrel::VideoFrame(vantrel::In(vantrel::kButton, "bouton_panel_state")));
        EXPECT_EQ(c.ride, button.GetTransition() != nullptr) << c.pull << " " << c.elevatorHere;
        if (c.ride) {
            // The ride changes the node by itself, so this case waits for the arrival instead of
            // calling Enter. Arriving has also deactivated the station, which is why the flag can
            // be read next.
            ASSERT_TRUE(RunUntil([] { return CurrentNode() == vantrel::kRideEnd; }, 400));
            EXPECT_FALSE(vantrel::GetFlag(vantrel::Flag("elevator_n070"))) << "the elevator left with the player";
        } else {
            // Without a ride, leaving must give the elevator flag back as it was.
            Enter(vantrel::kElsewhere);
            EXPECT_EQ(c.elevatorHere, vantrel::GetFlag(vantrel::Flag("elevator_n070")));
        }
    }
}

} // namespace
} // namespace ai_bench
