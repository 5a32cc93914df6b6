// World 3's travel played through: the cabin called at the zone-5 landing,
// ridden up to zone 2, the trapdoor unbarred from below and gone through,
// and the circuit book opened into its sub-node and seen closing on the way
// back.

#include <ozm_ai_testbench/Bench.h>
#include <ozm_ai_testbench/InitFile.h>
#include <ozm_ai_testbench/StandardGlobal.h>

#include <ozm_ai_w3/Init.h>
#include <ozm_ai_w3/w3_ascenseur.h>
#include <ozm_ai_w3/w3_circuit_book_open.h>
#include <ozm_ai_w3/w3_elevator_landings.h>
#include <ozm_ai_w3/w3_z02_n060.h>
#include <ozm_ai_w3/w3_z02_n201.h>

#include <ozm_aisdk/Cursor.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/Orientation.h>
#include <ozm_aisdk/Variable.h>
#include <ozm_aisdk/Video.h>

#include <gtest/gtest.h>

#include <string>

namespace ai_bench {
namespace {

using ai::ResPtr;

// The elevator's recorded level, one u8 that the landing and the cabin both name in their keys.
// SetUp starts it at 2, the call brings it to 0 and the ride up to 1, so the test can follow the
// cabin through this one variable.
constexpr const char* kTravelPlayElevator = "global.state.corvath_general.elevator_state";
constexpr const char* kTrapLock = "global.state.corvath_general.z02_n060_traplock";
constexpr const char* kLanding = "w3_z05_n020";
constexpr const char* kTravelPlayCabin = "w3_z05_n010";
constexpr const char* kZone2Landing = "w3_z02_n010";
constexpr const char* kHandle = "w3_z02_n201";
constexpr const char* kTrap = "w3_z02_n060";
constexpr const char* kBook = "w3_z02_n200";
constexpr const char* kBookSubNode = "w3_z02_n202";

// Joins node and entry into a full resource name: In(kLanding, "cab0.states.arrive") gives
// "w3_z05_n020.cab0.states.arrive". The path has to match an entry SetUp describes for that node.
std::string In(const char* node, const std::string& path) { return std::string(node) + "." + path; }
ResPtr At(const char* node, const std::string& path) { return ResPtr(In(node, path).c_str()); }

// The zone-5 landing's keys in its reader's order.
KeyTable LandingKeys()
{
    // Both cabin panels take their key frame from the one variable "kf", which SetUp sets to 12,
    // inside the 30 frames of "arrive". Changing it moves the key frame for both.
    return {{"m_callbutton_panel", "string", In(kLanding, "button")},
            {"m_callbutton_panel_state", "string", In(kLanding, "button.states.push")},
            {"m_ascenseur_panel[0]", "string", In(kLanding, "cab0")},
            {"m_ascenseur_panel[1]", "string", In(kLanding, "cab1")},
            {"m_ascenseur_panel_state[0]", "string", In(kLanding, "cab0.states.arrive")},
            {"m_ascenseur_panel_state[1]", "string", In(kLanding, "cab1.states.arrive")},
            {"m_ascenseur_panel_state_kf[0]", "string", In(kLanding, "kf")},
            {"m_ascenseur_panel_state_kf[1]", "string", In(kLanding, "kf")},
            {"m_h_to_w3_z05_n010", "string", In(kLanding, "h_cabin")},
            {"m_elevator_state_variable", "string", kTravelPlayElevator},
            {"m_frame_video2", "u32", "13"},
            {"m_callbutton_sound[0]", "string", "shared.sound.call"},
            {"m_callbutton_sound[1]", "string", "shared.sound.here"}};
}

// The zone-5 cabin: up to zone 2's landing, down nowhere it could go.
KeyTable TravelCabinKeys()
{
    // Index 0 of the paired keys is the way up and index 1 the way down. World 3, zone 2, node 10
    // is kZone2Landing, and 3, 5, 20 is kLanding. Both directions share the "ride_up" panel, so
    // the video played does not tell which way was chosen; the node reached does.
    return {{"m_asccontrole_panel", "string", In(kTravelPlayCabin, "lever")},
            {"m_asccontrole_panel_state", "string", In(kTravelPlayCabin, "lever.states.move")},
            {"m_asccontrole_panel_state_kf_neutral", "string", In(kTravelPlayCabin, "kf_neutral")},
            {"m_global_elevator_stateVariable", "string", kTravelPlayElevator},
            {"m_asccontrole_rail", "string", In(kTravelPlayCabin, "rail")},
            {"m_asccontrole_rail_hotspot", "string", In(kTravelPlayCabin, "hot")},
            {"m_joyride_panel[0]", "string", In(kTravelPlayCabin, "ride_up")},
            {"m_joyride_panel[1]", "string", In(kTravelPlayCabin, "ride_up")},
            {"m_joyride_panel_state[0]", "string", In(kTravelPlayCabin, "ride_up.states.go")},
            {"m_joyride_panel_state[1]", "string", In(kTravelPlayCabin, "ride_up.states.go")},
            {"m_world_to_go[0]", "u32", "3"},
            {"m_world_to_go[1]", "u32", "3"},
            {"m_zone_to_go[0]", "u32", "2"},
            {"m_zone_to_go[1]", "u32", "5"},
            {"m_node_to_go[0]", "u32", "10"},
            {"m_node_to_go[1]", "u32", "20"},
            {"m_vertexIndexUp", "u32", "0"},
            {"m_vertexIndexDown", "u32", "2"}};
}

// The handle's keys: its default names but for the unbarring's key frame.
KeyTable HandleKeys()
{
    // The two video states differ only in their ending: adding "debarre_r" or "ouvre_f" gives the
    // state names that SetUp puts on p_trappe00.
    const std::string video = In(kHandle, "p_trappe00.states.p_trappe00_");
    // World 3, zone 2, node 60 is kTrap. The last key names the same lock variable as the trap's
    // own init file, and that is how a pull here unbars the trap there.
    return {{"m_destW", "u32", "3"},
            {"m_destZ", "u32", "2"},
            {"m_destN", "u32", "60"},
            {"m_handleRail", "string", In(kHandle, "r_trappe00")},
            {"m_handleRailHotspot", "string", In(kHandle, "h_trappe00")},
            {"m_unlockPanel", "string", In(kHandle, "p_trappe00")},
            {"m_unlockPanelState", "string", video + "debarre_r"},
            {"m_unlockPanelLastKF", "string", In(kHandle, "kf50")},
            {"m_openPanelState", "string", video + "ouvre_f"},
            {"m_z02_n060_traplock", "string", kTrapLock}};
}

// Holds the whole route in one fixture, so the elevator level and the lock that one node writes
// are still there when the next is entered.
class TravelPlayTest : public Bench {
protected:
    void SetUp() override
    {
        // The base bench and the standard globals come first, because the entries below add to the
        // "global" context. InitAi_w3 runs before any node is entered, since the nodes name world
        // 3's classes only as strings.
        Bench::SetUp();
        MakeStandardGlobal(*this, kZone2Landing);
        ai::InitAi_w3();
        // The lock starts set, so only the handle's pull can account for the trap being open
        // later. The level starts at 2, so the call has a real distance to bring the cabin.
        Describe(ContextTable("global")
                     .Add("state.corvath_general.elevator_state", "variable", {{"type", "u8"}, {"value", "2"}})
                     .Add("state.corvath_general.z02_n060_traplock", "variable", {{"type", "bool"}, {"value", "1"}})
                     .Add("state.game.can_transit", "variable", {{"type", "bool"}, {"value", "1"}})
                     .Add("transition_interpolator", "interpolator", {{"duration", "50"}}));
        Describe(ContextTable("shared").Add("sound.call", "sound").Add("sound.here", "sound"));
        // The ride's destination and the book's sub-node only have to be arrived at, so a plain
        // BenchNode stands in each.
        for (const char* node : {kZone2Landing, kBookSubNode})
            Describe(ContextTable(node).Add("node", "ai", {{"class", "BenchNode"}}));
        // A panel's states are written as name:frames. "arrive" follows a two-frame "idle", and
        // h_cabin is the geometry whose enabling tells the test that the cabin has come.
        Describe(ContextTable(kLanding)
                     .Add("button", "panel", {{"states", "push:5"}})
                     .Add("cab0", "panel", {{"states", "idle:2 arrive:30"}})
                     .Add("cab1", "panel", {{"states", "idle:2 arrive:30"}})
                     .Add("kf", "variable", {{"type", "u32"}, {"value", "12"}})
                     .Add("h_cabin", "geometry")
                     .Add("logic", "ai", {{"class", kLanding}, {"init", InitFile(LandingKeys()).Text()}}));
        Describe(ContextTable(kTravelPlayCabin)
                     .Add("lever", "panel", {{"states", "move:20"}})
                     .Add("kf_neutral", "variable", {{"type", "u32"}, {"value", "10"}})
                     .Add("rail", "rail")
                     .Add("hot", "geometry")
                     .Add("ride_up", "panel", {{"states", "go:20"}})
                     .Add("logic", "ai", {{"class", "w3_ascenseur"}, {"init", InitFile(TravelCabinKeys()).Text()}}));
        // The trap door and the book take their default names, the trap but
        // for its lock.
        Describe(ContextTable(kHandle)
                     .Add("r_trappe00", "rail")
                     .Add("h_trappe00", "geometry")
                     .Add("p_trappe00", "panel", {{"states", "p_trappe00_debarre_r:60 p_trappe00_ouvre_f:20"}})
                     .Add("kf50", "variable", {{"type", "u32"}, {"value", "50"}})
                     .Add("logic", "ai",
                          {{"class", kHandle}, {"init", InitFile(HandleKeys()).Text()}}));
        // Only the lock is given. The rail, geometry, panel and state must therefore keep these
        // names, which the trap's logic looks up by default; the way on to kBook comes from its
        // defaults too.
        Describe(ContextTable(kTrap)
                     .Add("r_trappe", "rail")
                     .Add("h_trappe", "geometry")
                     .Add("p_trappe", "panel", {{"states", "p_trappe_barree_r:40"}})
                     .Add("logic", "ai",
                          {{"class", kTrap}, {"init", InitFile({{"m_z02_n069_traplock", "string", kTrapLock}}).Text()}}));
        // With no init file, the book's logic depends wholly on its default names, so renaming an
        // entry or a state here would cut it off from its rail or its videos.
        Describe(ContextTable(kBook)
                     .Add("r_livre", "rail")
                     .Add("h_livre", "geometry")
                     .Add("p_livre", "panel", {{"states", "p_livre_ouvre_i:80 p_livre_ferme_f:20"}})
                     .Add("logic", "ai", {{"class", "w3_circuit_book_open"}}));
    }
    void TearDown() override
    {
        // The orientation is reached through free functions and not through the bench, so it is
        // reset here to keep a ride or a node change in this test from affecting the next one.
        ai::OrientationReset();
        Bench::TearDown();
    }
    static bool Enabled(const char* node, const std::string& geometry)
    {
        ResPtr handle = At(node, geometry);
        return ai::GeometryIsEnable(handle);
    }
    // Puts the control point at the rail's end and then emits the vertex signal by hand. The
    // position goes first, so a handler of the signal that reads the rail finds it at 1. The index
    // is the vertex count less one: on a two-vertex rail, vertex 1.
    static void ReachLastVertex(const char* node, const std::string& rail)
    {
        ResPtr handle = At(node, rail);
        ai::CursorRailSetControlPointPosition(handle, 1.0f);
        ai::CursorGetSignalRailControlPointAtVertex(handle).Emit(handle.GetPtr(),
                                                                 ai::CursorRailGetNumberOfVertices(handle) - 1, 1.0f);
    }
    // Reads the global variable anew at each call, so it shows what the nodes have stored and not
    // what a logic object holds in its own members.
    static uint8_t Elevator() { return Variable<uint8_t>(kTravelPlayElevator); }
};

// The legs depend on their order, each starting from what the one before left behind. ASSERT
// guards the steps that later legs need, so a failure stops the test where it happens instead of
// as a timeout further on.
TEST_F(TravelPlayTest, CallRideUnbarGoThroughAndSeeTheBookClose)
{
    // The cabin stands in zone 1: the call brings it down to zone 5 and
    // opens the way in.
    Enter(kLanding);
    auto& landing = Logic<ai::w3_elevator_landing>(In(kLanding, "logic"));
    // The way in must be shut before the call; otherwise the wait below would end at once and
    // prove nothing about the cabin's arrival.
    ASSERT_FALSE(Enabled(kLanding, "h_cabin"));
    ASSERT_TRUE(ClickDirect(In(kLanding, "button")).handled);
    ASSERT_TRUE(RunUntil([&] { return Enabled(kLanding, "h_cabin"); }, 800));
    EXPECT_EQ(0, landing.GetElevatorState());

    // In the cabin the lever pushed up rides to zone 2, where the cabin is
    // recorded one level up.
    Enter(kTravelPlayCabin);
    // The landing's logic reported 0 above. Here the shared variable is read after the landing has
    // been left, which shows that the level reached the place where the cabin looks for it.
    EXPECT_EQ(0, Elevator());
    auto& cabin = Logic<ai::w3_ascenseur>(In(kTravelPlayCabin, "logic"));
    ASSERT_TRUE(ClickDirect(In(kTravelPlayCabin, "hot")).handled);
    ResPtr lever = At(kTravelPlayCabin, "rail");
    // Up is vertex 0 in the cabin's keys, at the rail's start, so ReachLastVertex would push the
    // lever to the wrong end.
    ai::CursorRailSetControlPointPosition(lever, 0.0f);
    ai::CursorGetSignalRailControlPointAtVertex(lever).Emit(lever.GetPtr(), 0u, 0.0f);
    // Checked before the wait, so that a push the cabin ignored fails here and not after the full
    // 800.
    ASSERT_TRUE(cabin.IsRideChosen());
    ASSERT_TRUE(RunUntil([] { return CurrentNode() == kZone2Landing; }, 800));
    EXPECT_EQ(1, Elevator());

    // Under the trapdoor the handle pulled home unbars it and the player goes
    // up to the trap door, which now opens all the way and leads on to the
    // circuit book.
    Enter(kHandle);
    ASSERT_TRUE(ClickDirect(In(kHandle, "h_trappe00")).handled);
    ResPtr handle = At(kHandle, "r_trappe00");
    ai::CursorRailSetControlPointPosition(handle, 1.0f);
    // The vertex comes from the handle's own constant, so the test follows the logic if the pulled
    // end moves to another vertex.
    ai::CursorGetSignalRailControlPointAtVertex(handle).Emit(handle.GetPtr(), ai::w3_z02_n201::kPulledVertex, 1.0f);
    // Nothing has run since the signal, so the lock has to be cleared by the signal's handler
    // itself and not when the videos end.
    EXPECT_FALSE(Variable<bool>(kTrapLock));
    // The wait has to cover the rest of the unbarring, from key frame 50 to frame 60, the 20
    // frames of the opening and then the change of node.
    ASSERT_TRUE(RunUntil([] { return CurrentNode() == kTrap; }, 400));
    // A barred trap does not lead on from its last vertex, so a lock still set would otherwise
    // show only as a timeout below.
    ASSERT_FALSE(Logic<ai::w3_z02_n060>(In(kTrap, "logic")).IsLocked());
    ASSERT_TRUE(ClickDirect(In(kTrap, "h_trappe")).handled);
    ReachLastVertex(kTrap, "r_trappe");
    ASSERT_TRUE(RunUntil([] { return CurrentNode() == kBook; }, 100));

    // The book opened at its last vertex takes the player into its sub-node;
    // back from there it closes by itself and is ready again.
    auto& book = Logic<ai::w3_circuit_book_open>(In(kBook, "logic"));
    ASSERT_EQ(ai::w3_circuit_book_open::kReady, book.GetState());
    ASSERT_TRUE(ClickDirect(In(kBook, "h_livre")).handled);
    ReachLastVertex(kBook, "r_livre");
    ASSERT_TRUE(RunUntil([] { return CurrentNode() == kBookSubNode; }, 600));
    Enter(kBook);
    // The node has been left and entered again, so its logic is looked up afresh and the earlier
    // reference is not used any more.
    auto& back = Logic<ai::w3_circuit_book_open>(In(kBook, "logic"));
    // Entered from the trap, the same node started in kReady; entered from its sub-node, it starts
    // by closing.
    EXPECT_EQ(ai::w3_circuit_book_open::kClosing, back.GetState());
    ASSERT_TRUE(RunUntil([&] { return back.GetState() == ai::w3_circuit_book_open::kReady; }, 300));
    EXPECT_TRUE(Enabled(kBook, "h_livre"));
    // Neither the trapdoor nor the book touches the elevator, so the level is still the one the
    // ride recorded.
    EXPECT_EQ(1, Elevator());
}

} // namespace
} // namespace ai_bench
