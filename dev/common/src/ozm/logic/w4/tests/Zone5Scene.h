/*
 * Builds the world that the zone 5 tests run in. Key tables pair the init keys of a node's logic
 * with resource paths and numbers; the node functions write such a table as init text into an "ai"
 * entry, beside the panels, rails and geometries those paths name. Zone5Bench describes it all in
 * SetUp; a test then sets flags, enters nodes, pulls levers and reads the outcome through the
 * probes. What one node leaves for another travels in the global variables, so a path has to be
 * the same string in the key table, the node's table and the test.
 */
#pragma once

// Zone 5's nodes of the stenope, the trapdoor and Brennock as their tests
// and the zone's scripted run enter them: each node's init file naming the
// resources of its table, the state variables and shared resources they
// use, and a bench with them all described and the probes the tests share.

#include <ozm_ai_testbench/Bench.h>
#include <ozm_ai_testbench/InitFile.h>
#include <ozm_ai_testbench/StandardGlobal.h>

#include <ozm_ai_w4/Init.h>
#include <ozm_ai_w4/w4_z05_trapdoor.h>

#include <ozm_ai_tavik/AiSaveGame.h>
#include <ozm_ai_tavik/AiUserControls.h>

#include <ozm_aisdk/Cursor.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/Layer.h>
#include <ozm_aisdk/Orientation.h>
#include <ozm_aisdk/Variable.h>
#include <ozm_aisdk/Video.h>

#include <ozm_snd_recorder/RecordingEngine.h>

#include <ozm_tavik/PanelResource.h>

#include "world/LayerRecord.h"

#include <test_support/DebuggerCapture.h>

#include <gtest/gtest.h>

#include <string>

namespace ai_bench::zone5 {

// State variables.
inline constexpr const char* kStenopePosition = "global.state.mainage_general.stenope_pos";
// Two irrigation flags in two contexts: the logic and the stenope of node 60 are given this one,
// node 40 is given the next. Setting one leaves the other as it was, so a run through both nodes
// sets both.
inline constexpr const char* kIrrigationClosed = "global.state.bathysphere_puzzle.irrigation";
inline constexpr const char* kIrrigationDone = "global.state.mainage_general.irrigation_done";
// Nodes 40, 50 and 60 are given this variable under the same key, so a lever pulled in one of them
// shows in the others.
inline constexpr const char* kTrapdoor = "global.state.mainage_general.trappe_n040_n060";
inline constexpr const char* kDremmon = "global.state.mainage_general.is_dremmon_n50";
inline constexpr const char* kBridgeUp = "global.state.mainage_general.w4_z06_n140_bridge_up";
// Read by node 130, node 30 and the horn, as kKeyWon is; a test that wants him waiting and the
// horn sounding sets both before entering.
inline constexpr const char* kHere = "global.state.mainage_general.is_brennock_n130";
inline constexpr const char* kFirstTime = "global.state.mainage_general.is_brennock_first_time_n130";
inline constexpr const char* kKeyWon = "global.state.w4_z05_121.is_age_key_success";
inline constexpr const char* kTestBegun = "global.state.mainage_general.is_test_personality_begin_n50";
// SetUp declares a bool variable for each name here, so a new flag has to join the list before a
// test can set it. kStenopePosition stays out because it is an f32 and is declared by itself.
inline constexpr const char* kFlags[] = {kIrrigationClosed, kIrrigationDone, kTrapdoor, kDremmon, kBridgeUp,
                                         kHere,             kFirstTime,      kKeyWon,   kTestBegun};

// Shared resources.
inline constexpr const char* kSpotlights = "shared.p_spotlights_tourne_f";
inline constexpr const char* kHorn = "shared.sound.horn";
inline constexpr const char* kDoorOpen = "shared.sound.door_open";
inline constexpr const char* kDoorClose = "shared.sound.door_close";

// Nodes.
inline constexpr const char* kAway = "w4_z05_n010";
// The trailing dot lets a member's name be appended directly: N40 + "trappe" gives
// "w4_z05_n040.trappe". Enter and ContextTable take the node's name without the dot, which is why
// kAway has none.
inline constexpr const char* N40 = "w4_z05_n040.";
inline constexpr const char* N50 = "w4_z05_n050.";
inline constexpr const char* N60 = "w4_z05_n060.";
inline constexpr const char* N130 = "w4_z05_n130.";
// The scenes' pitches of nodes 50 and 130.
inline constexpr float kDremmonPitch = -20.0f;
// Node130Keys carries the same pitch as the text "-10", and Node50Keys carries kDremmonPitch as
// "-20"; each pair has to be changed together.
inline constexpr float kBrennockPitch = -10.0f;

// A stenope with its panel, video, rail and hotspot in the node; a view of
// it names no rail.
inline KeyTable StenopeKeys(const std::string& node, bool withLever = true)
{
    // The node comes without its dot here, unlike the N constants, since AddStenope passes the
    // table's context name.
    const std::string n = node + ".";
    // Without a lever the rail and hotspot keys stay in the table with the text "NULL", so both
    // forms have the same keys in the same order. The yaws are degrees: with the rail left at 0.5
    // the scripted run expects the projector at m_yawMid, 26.4.
    return {{"m_stenopePosName", "string", kStenopePosition},
            {"m_irrigClosedName", "string", kIrrigationClosed},
            {"m_stenopePanel", "string", n + "stenope"},
            {"m_stenopeVideo", "string", n + "stenope.states.turn"},
            {"m_stenopeVideoOmbre", "string", kSpotlights},
            {"m_stenopeRail", "string", withLever ? n + "stenope_rail" : "NULL"},
            {"m_stenopeRailHotspot", "string", withLever ? n + "stenope_lever" : "NULL"},
            {"m_pitch", "f32", "4"},
            {"m_yawStart", "f32", "33"},
            {"m_yawMid", "f32", "26.4"},
            {"m_yawEnd", "f32", "200"}};
}

// Adds to a node's table what StenopeKeys names under that node. The spotlights' video is not
// added here, as it is a shared resource that SetUp describes once.
inline void AddStenope(ContextTable& table, bool withLever = true)
{
    // A state is written as name and frame count, and is then reached as a path: "turn:90" on this
    // panel becomes "<node>.stenope.states.turn", 90 frames long.
    table.Add("stenope", "panel", {{"states", "turn:90"}});
    // Has to follow the same switch as the keys below: a rail named in the init text but absent
    // from the table would leave its path without a resource.
    if (withLever)
        table.Add("stenope_rail", "rail").Add("stenope_lever", "geometry");
    table.Add("stenope_logic", "ai",
              {{"class", "w4_z05_stenope"}, {"init", InitFile(StenopeKeys(table.Context(), withLever)).Text()}});
}

// PullTo appends "lever" and "rail" to the node's prefix, so the hotspot and rail keep these plain
// names here and in node 50. The last key holds the bare name of a layer state, not a path, and
// has to match a state of the layer that EnterSixty places.
inline KeyTable Node60Keys()
{
    const std::string n = N60;
    return {{"m_manette_panel", "string", n + "lever_panel"},
            {"m_manette_panel_video", "string", n + "lever_panel.states.pull"},
            {"m_trappe_panel", "string", n + "trappedoor"},
            {"m_trappeFerme_video", "string", n + "trappedoor.states.close"},
            {"m_trappeOuvre_video", "string", n + "trappedoor.states.open"},
            {"m_rail", "string", n + "rail"},
            {"m_railHotspot", "string", n + "lever"},
            {"m_chutePanel", "string", n + "chute"},
            {"m_chuteVideo", "string", n + "chute.states.fall"},
            {"m_vortexPanel", "string", n + "vortex"},
            {"m_vortexVideo", "string", n + "vortex.states.spin"},
            {"m_h_to_w4_z05_n040", "string", n + "h_to_w4_z05_n040"},
            {"m_h_to_w4_z05_n070", "string", n + "h_to_w4_z05_n070"},
            {"m_h_to_w4_z05_n080", "string", n + "h_to_w4_z05_n080"},
            {"m_h_to_w4_z05_n090", "string", n + "h_to_w4_z05_n090"},
            {"m_w4_z06_n030_n040_trappe_variable", "string", kTrapdoor},
            {"m_irrigClosed_variable", "string", kIrrigationClosed},
            {"m_layer_tete_remplie", "string", "state_ls_tete_remplie"}};
}

// Index 0 is the scene with its speech, index 1 the panel shown after it. The sounds are the
// shared door sounds; a test ends one by emitting its stop signal, as the recorder plays nothing
// that would be heard to its end.
inline KeyTable Node50Keys()
{
    const std::string n = N50;
    return {{"m_dremmon_panel[0]", "string", n + "dremmon"},
            {"m_dremmon_panel[1]", "string", n + "dremmon_after"},
            {"m_dremmon_panel_state[0]", "string", n + "dremmon.states.speech"},
            {"m_dremmon_panel_state[1]", "string", n + "dremmon_after.states.after"},
            {"m_hotSpots[0]", "string", n + "h0"},
            {"m_hotSpots[1]", "string", n + "h1"},
            {"m_hotSpots[2]", "string", n + "h2"},
            {"m_manette_panel", "string", n + "lever_panel"},
            {"m_manette_panel_video", "string", n + "lever_panel.states.pull"},
            {"m_rail", "string", n + "rail"},
            {"m_railHotspot", "string", n + "lever"},
            {"m_dremmon_n050", "string", kDremmon},
            {"m_w4_z06_n030_n040_trappe_variable", "string", kTrapdoor},
            {"m_w4_z06_n140_bridgeUp_variable", "string", kBridgeUp},
            {"m_doorOpen_sound", "string", kDoorOpen},
            {"m_doorClose_sound", "string", kDoorClose},
            {"m_liveActionMinPitch", "f32", "-20"}};
}

// The state here is "closed", while node 60's panel has "close"; the two panels are separate
// resources and their state names are not interchangeable.
inline KeyTable Node40Keys()
{
    const std::string n = N40;
    return {{"m_trappe_panel", "string", n + "trappe"},
            {"m_trappeOuverte_panel_texture", "string", n + "trappe.states.open"},
            {"m_trappeFermee_panel_texture", "string", n + "trappe.states.closed"},
            {"m_h_to_w4_z05_n060", "string", n + "h_to_w4_z05_n060"},
            {"m_w4_z06_n030_n040_trappe_variable", "string", kTrapdoor},
            {"m_irrigationDone_variable", "string", kIrrigationDone}};
}

// Both states belong to one panel: index 0 is the speech of the first visit, index 1 the idle of
// later ones. kFirstTime tells them apart, and the scripted run waits for it to turn false.
inline KeyTable Node130Keys()
{
    const std::string n = N130;
    return {{"m_brennock_panel", "string", n + "brennock"},
            {"m_brennock_panel_state[0]", "string", n + "brennock.states.speech"},
            {"m_brennock_panel_state[1]", "string", n + "brennock.states.idle"},
            {"m_is_brennock_n130_variable", "string", kHere},
            {"m_is_brennock_first_time_n130_variable", "string", kFirstTime},
            {"m_dremmon_key_puzzle_is_resolvedVariable", "string", kKeyWon},
            {"m_testPeronalityBeginVariable", "string", kTestBegun},
            {"m_h_w4_z05_n030", "string", n + "h_to_w4_z05_n030"},
            {"m_h_w4_z05_n131", "string", n + "h_to_w4_z05_n131"},
            {"m_liveActionMinPitch", "f32", "-10"}};
}

inline KeyTable Node30Keys()
{
    return {{"m_brennock_panel", "string", "w4_z05_n030.brennock"},
            {"m_brennock_panel_state", "string", "w4_z05_n030.brennock.states.wait"},
            {"m_is_brennock_n130_variable", "string", kHere},
            {"m_dremmon_key_puzzle_is_resolvedVariable", "string", kKeyWon}};
}

// The horn has the same two conditions as node 30's own logic but reads them through keys of its
// own, so a renamed variable has to be followed in both tables.
inline KeyTable HornKeys()
{
    return {{"m_horn_sound", "string", kHorn},
            {"m_is_brennock_in_n130_variable", "string", kHere},
            {"m_dremmon_key_resolved_variable", "string", kKeyWon},
            {"m_min_timer_length", "f32", "5000"},
            {"m_max_timer_length", "f32", "10000"}};
}

// Node 60 holds the trapdoor's lever and the stenope.
inline ContextTable Node60()
{
    // Each call builds a fresh table and returns it by value, so a test can add to its copy or
    // replace an entry before describing it without touching another test's node.
    ContextTable n60("w4_z05_n060");
    n60.Add("lever_panel", "panel", {{"states", "pull:30"}})
        .Add("trappedoor", "panel", {{"states", "open:20 close:20"}})
        .Add("rail", "rail")
        .Add("lever", "geometry")
        .Add("chute", "panel", {{"states", "fall:10"}})
        .Add("vortex", "panel", {{"states", "spin:10"}});
    // The four names are the last parts of the m_h_to_ keys in Node60Keys; a passage added there
    // needs its geometry here.
    for (const char* to : {"h_to_w4_z05_n040", "h_to_w4_z05_n070", "h_to_w4_z05_n080", "h_to_w4_z05_n090"})
        n60.Add(to, "geometry");
    n60.Add("logic", "ai", {{"class", "w4_z05_n060"}, {"init", InitFile(Node60Keys()).Text()}});
    // Gives the node a second logic beside its own. The names all start with "stenope", so they
    // don't clash with the node's rail and lever.
    AddStenope(n60);
    return n60;
}

inline ContextTable Node50()
{
    ContextTable n50("w4_z05_n050");
    // The speech is 240 frames long and the run steps through it until kDremmon turns false; only
    // then is the lever offered.
    n50.Add("dremmon", "panel", {{"states", "speech:240"}})
        .Add("dremmon_after", "panel", {{"states", "after:10"}})
        .Add("h0", "geometry")
        .Add("h1", "geometry")
        .Add("h2", "geometry")
        .Add("lever_panel", "panel", {{"states", "pull:30"}})
        .Add("rail", "rail")
        .Add("lever", "geometry")
        .Add("logic", "ai", {{"class", "w4_z05_n050"}, {"init", InitFile(Node50Keys()).Text()}});
    return n50;
}

inline ContextTable Node40()
{
    ContextTable n40("w4_z05_n040");
    // One frame each: these states are still pictures, told apart by which one the panel shows and
    // not by playing.
    n40.Add("trappe", "panel", {{"states", "open:1 closed:1"}})
        .Add("h_to_w4_z05_n060", "geometry")
        .Add("logic", "ai", {{"class", "w4_z05_n040"}, {"init", InitFile(Node40Keys()).Text()}});
    return n40;
}

// The speech is long: its marker stands at frame 2900.
inline ContextTable Node130()
{
    ContextTable n130("w4_z05_n130");
    // 2950 frames leave 50 after the marker. With a speech shorter than 2900 the marker would not
    // be reached, and a test waiting there for the hand and the passages would run out of steps.
    n130.Add("brennock", "panel", {{"states", "speech:2950 idle:20"}})
        .Add("h_to_w4_z05_n030", "geometry")
        .Add("h_to_w4_z05_n131", "geometry")
        .Add("logic", "ai", {{"class", "w4_z05_n130"}, {"init", InitFile(Node130Keys()).Text()}});
    return n130;
}

// Node 30 sees Brennock and hears the horn.
inline ContextTable Node30()
{
    ContextTable n30("w4_z05_n030");
    // The horn sits in this node's table and in no other described here, so its sound is tested by
    // entering node 30.
    n30.Add("brennock", "panel", {{"states", "wait:20"}})
        .Add("logic", "ai", {{"class", "w4_z05_n030"}, {"init", InitFile(Node30Keys()).Text()}})
        .Add("horn", "ai", {{"class", "w4_z05_horn"}, {"init", InitFile(HornKeys()).Text()}});
    return n30;
}

// The probes that only read or set the world are static, so that a lambda without captures can
// call them inside RunUntil.
class Zone5Bench : public Bench {
protected:
    void SetUp() override
    {
        Bench::SetUp();
        // Every sound finds the recording engine's event, a short one.
        snd_test::RecordingEngine::Get().eventHandle = 0x5000;
        // The recording engine is a singleton, so these values hold for whichever sound a test
        // starts.
        snd_test::RecordingEngine::Get().eventLength = 0.5f;
        MakeStandardGlobal(*this, kAway);
        // Comes before the tables below, whose "ai" entries name the zone's classes by string.
        ai::InitAi_w4();
        ContextTable global("global");
        global.Add("state.mainage_general.stenope_pos", "variable", {{"type", "f32"}});
        // A table's entries are named relative to its context, so the first seven characters are
        // cut: "global.state.w4_z05_121.is_age_key_success" is added as
        // "state.w4_z05_121.is_age_key_success". A name without that prefix would lose its own
        // beginning.
        for (const char* name : kFlags)
            global.Add(std::string(name).substr(std::string("global.").size()), "variable", {{"type", "bool"}});
        Describe(global);
        Describe(ContextTable("shared")
                     .Add("p_spotlights_tourne_f", "video", {{"frames", "120"}})
                     .Add("sound.horn", "sound")
                     .Add("sound.door_open", "sound")
                     .Add("sound.door_close", "sound"));
        // An empty node to start from and to leave to, so that entering a tested node is a real
        // arrival.
        Describe(ContextTable(kAway));
        Describe(Node30());
        Describe(Node40());
        Describe(Node50());
        Describe(Node60());
        Describe(Node130());
        // Started last, so that the journal begins with what the test does and not with the
        // set-up.
        GetJournal().Start();
    }
    void TearDown() override
    {
        GetJournal().Stop();
        // The orientation outlives a single test; without this reset the pitch and yaw of one
        // scene would meet the next test.
        ai::OrientationReset();
        Bench::TearDown();
    }

    static void Set(const char* variable, bool value) { ai::VariableSetValue(ai::ResPtr(variable), value); }
    static bool On(const std::string& geometry)
    {
        ai::ResPtr handle(geometry.c_str());
        return ai::GeometryIsEnable(handle);
    }
    static bool Visible(const std::string& geometry)
    {
        ai::ResPtr handle(geometry.c_str());
        return ai::GeometryIsVisible(handle);
    }
    // The state a panel shows.
    static tavik::Resource* Shown(const std::string& panel)
    {
        // Yields the state itself, to be compared by pointer with Res of the state's path. The
        // path has to name a panel, as the cast's result is used at once.
        return ai::ResPtr(panel.c_str()).Cast<tavik::PanelResource>()->GetCurrentState();
    }
    static tavik::Resource* Res(const std::string& path) { return ai::ResPtr(path.c_str()).GetPtr(); }
    static bool Playing(const std::string& video) { return ai::VideoIsPlaying(ai::ResPtr(video.c_str())); }
    static uint32_t Frame(const std::string& video) { return ai::VideoGetCurrentFrame(ai::ResPtr(video.c_str())); }
    static ai::AiUserControls& Hand() { return ai::AiUserControls::GetInstance(); }
    static uint32_t Mode() { return static_cast<uint32_t>(Hand().GetMode()); }
    static void SetMode(uint32_t mode) { Hand().SetMode(static_cast<ai::AiUserControls::GameMode>(mode)); }
    static uint32_t Saves() { return ai::AiSaveGame::GetInstance().GetSavePointCount(); }
    // The sounds started since the last call.
    uint32_t SoundsStarted()
    {
        uint32_t started = 0;
        // Take removes what it returns, so each call starts a new count. A test calls it once and
        // drops the result to forget earlier sounds. Sound lines other than a start request are
        // taken too, but not counted.
        for (const std::string& line : GetJournal().Take("sound"))
            started += line.find("SendSoundRequest") != std::string::npos ? 1 : 0;
        return started;
    }

    // Takes the node's lever (its hotspot and rail under the prefix) and
    // brings it to the vertex, 2 being the rail's last.
    static void PullTo(const std::string& lever, uint32_t vertex)
    {
        // A failed ASSERT leaves this function but not the calling test, which goes on with the
        // rail unpulled; its later expectations then fail as well.
        ASSERT_TRUE(ClickDirect(lever + "lever").handled);
        ai::ResPtr rail((lever + "rail").c_str());
        ASSERT_TRUE(ai::CursorRailIsGrabbed(rail));
        // The rail has three vertices, 0 to 2, spread evenly over positions 0 to 1: vertex 1 lies
        // at 0.5 and vertex 2 at 1.
        ai::CursorRailSetControlPointPosition(rail, vertex / 2.0f);
        // The position was set directly, without a drag, so the signal that tells the node's logic
        // of the vertex is sent by hand, with the position that belongs to it.
        ai::CursorGetSignalRailControlPointAtVertex(rail).Emit(rail.GetPtr(), vertex, vertex / 2.0f);
    }
    static float RailPosition(const std::string& rail)
    {
        return ai::CursorRailGetControlPointPosition(ai::ResPtr(rail.c_str()));
    }

    // Node 60 with the basin's layer, which the trapdoor node sets while the
    // irrigation runs: the node is entered with the irrigation closed, the
    // layer placed, and the irrigation then set as asked.
    void EnterSixty(bool irrigationClosed)
    {
        // The flag has to be true before Enter: with the irrigation running, the logic would ask
        // for the layer's state while the layer is not there yet.
        Set(kIrrigationClosed, true);
        Enter("w4_z05_n060");
        {
            // The layer has no pictures, which its loading reports.
            oxa::test::DebuggerCapture capture;
            // The capture above lives only to the end of this block, so reports made after the
            // layer is placed reach the test as usual.
            ai_test::LayerRecord record;
            record.states = {"state_default", "state_ls_tete_remplie"};
            // Placed in the current context, which is node 60 only once Enter has returned.
            Place(*Manager()->GetCurrentContext(), "layer_default", ai_test::MakeLayer(record));
        }
        // With true this changes nothing; with false the logic meets a running irrigation with its
        // layer in place.
        Set(kIrrigationClosed, irrigationClosed);
    }
    static std::string LayerState(const std::string& path)
    {
        ai::ResPtr layer(path.c_str());
        return ai::LayerGetCurrentStateName(layer);
    }
};

} // namespace ai_bench::zone5
