/*
 * Sets up four nodes on the bench, each from a key table, a function that adds the resources its
 * values name, and one that adds those resources together with the node's logic object. A test
 * turns the keys into init text, passes that text to the Add function and describes the filled
 * table before entering the node. Variables shared between visits come from Zone2Global, which has
 * to be described as well. The book also has helpers that play the player's part on its rail.
 */
#pragma once

// The resources and init files of zone 2's nodes on the bench: the podium,
// foghorn and mailbox of node 010, the linking book of node 012, the second
// mailbox of node 020 and the parasail of node 190. The tests of each class
// and the fuzz targets share them.

#include "Zone3Scene.h"

#include <ozm_ai_testbench/ContextTable.h>
#include <ozm_ai_testbench/InitFile.h>

#include <string>

namespace ai_bench::zone2 {

using zone3::In;
using zone3::Indexed;

// Each of these four strings serves twice: as the node's name in resource paths and as the class
// name of its logic object.
constexpr const char* kPodium = "w2_z02_n010";
constexpr const char* kBook = "w2_z02_n012";
constexpr const char* kMailbox = "w2_z02_n020";
constexpr const char* kParasail = "w2_z02_n190";
constexpr const char* kPodiumUp = "global.state.dremmon_general.podium_up";
// The two mailbox flags have opposite meanings but the same frames: true goes with frame 1 of the
// door and false with frame 20, which is shut then open at node 010, and open then shut at node
// 020.
constexpr const char* kMailbox10 = "global.state.dremmon_general.mailbox_n010";
constexpr const char* kMailbox20 = "global.state.dremmon_general.mailbox_n020";
constexpr const char* kRideDone = "global.state.dremmon_general.parasail_done";
// The parasail's layer, placed in the global context by the tests.
constexpr const char* kParasailLayer = "global.parasail_layer";
constexpr const char* kPersonality = "global.state.personality_test.player_personalityLB_w2_z02_n012_Welkmoor";
constexpr uint32_t kMailboxFrames = 21;
// The bench counts a video's frames from 0: its last is one below its count.
constexpr uint32_t kMailboxLast = kMailboxFrames - 1;
constexpr uint32_t kBookFrames = 30;
// The rail covers the book's video only up to this frame; the rest, up to kBookFrames, plays by
// itself once the rail's end is reached. It must therefore stay below kBookFrames. With the rail
// at 0.5 the tests expect frame 1 + 19 / 2 + 1 = 11, the division dropping its remainder.
constexpr uint32_t kBookKeyFrame = 20;

inline KeyTable PodiumKeys(bool withPassage = true)
{
    const auto at = [](const char* name) { return In(kPodium, name); };
    // Row order matters: the tests compare it with the order in which the class reads its keys.
    // Without the passage the value is empty but the key remains, and AddPodiumResources still
    // describes the hotspot, so a test can check that the class leaves it alone. The last node
    // variable is not in Zone2Global and must come from elsewhere on the bench.
    KeyTable keys = {{"m_foghorn_panel", "string", at("foghorn")},
                     {"m_linkingbook_panel", "string", at("podium")},
                     {"m_mailbox_panel", "string", at("mailbox")},
                     {"m_foghorn_panel_video", "string", at("foghorn.states.pull")},
                     {"m_linkingbook_panel_video", "string", at("podium.states.rise")},
                     {"m_linkingbook_panel_texture", "string", at("podium.states.up")},
                     {"m_mailbox_panel_video", "string", at("mailbox.states.door")},
                     {"m_mailbox_last_frame", "string", at("mailbox_kf")},
                     {"m_fogHornHotspot", "string", at("foghorn_hs")},
                     {"m_fogHornRail", "string", at("foghorn_rail")},
                     {"m_mailboxHotspot", "string", at("mailbox_hs")},
                     {"m_mailboxRail", "string", at("mailbox_rail")},
                     {"m_h_to_w2_z02_n011", "string", withPassage ? at("h_to_w2_z02_n011") : ""},
                     {"m_h_to_w2_z02_n012", "string", at("h_to_w2_z02_n012")},
                     {"m_podiumup_variable", "string", kPodiumUp},
                     {"m_mailBox_open_variable", "string", kMailbox10},
                     {"m_last_node_variable", "string", "global.state.game.last_node"}};
    return keys;
}

inline void AddPodiumResources(ContextTable& table)
{
    // The door's length and its last frame both derive from kMailboxFrames: 21 gives "door:21" and
    // a mailbox_kf of 20. Changing the constant keeps the two in step.
    table.Add("foghorn", "panel", {{"states", "pull:12"}})
        .Add("podium", "panel", {{"states", "rise:8 up:1"}})
        .Add("mailbox", "panel", {{"states", "door:" + std::to_string(kMailboxFrames)}})
        .Add("mailbox_kf", "variable", {{"type", "u32"}, {"value", std::to_string(kMailboxLast)}})
        .Add("foghorn_hs", "geometry", {{"distance", "30"}})
        .Add("foghorn_rail", "rail")
        .Add("mailbox_hs", "geometry", {{"distance", "31"}})
        .Add("mailbox_rail", "rail")
        .Add("h_to_w2_z02_n011", "geometry", {{"distance", "60"}})
        .Add("h_to_w2_z02_n012", "geometry", {{"distance", "61"}});
}

// The init text is the caller's, not built here from PodiumKeys, so the same resources can be used
// with any variant of the file.
inline void AddPodium(ContextTable& table, const std::string& init)
{
    AddPodiumResources(table);
    // Tests fetch the object by the name "logic" within the node, so the name must be the same for
    // all four nodes.
    table.Add("logic", "ai", {{"class", kPodium}, {"init", init}});
}

inline KeyTable BookKeys()
{
    const auto at = [](const char* name) { return In(kBook, name); };
    // The last key is named after a node of world 4, but its value is the page hotspot, and in the
    // tests a click on it ends in world 1. Preview state 0 is the intro and state 1 the loop that
    // follows it.
    return {{"m_rail_book", "string", at("book_rail")},
            {"m_hotspotRailBook", "string", at("book_hs")},
            {"m_linking_book_panel", "string", at("book")},
            {"m_flyby_panel", "string", at("preview")},
            {"m_flyby_fullscreen_panel", "string", at("flyby")},
            {"m_linking_book_panel_state", "string", at("book.states.open")},
            {Indexed("m_flyby_panel_state", 0), "string", at("preview.states.intro")},
            {Indexed("m_flyby_panel_state", 1), "string", at("preview.states.loop")},
            {"m_flyby_fullscreen_panel_state", "string", at("flyby.states.fly")},
            {"m_linking_book_panel_state_kf", "string", at("book_kf")},
            {"m_h_to_w4_z01_n010", "string", at("page_hs")}};
}

inline void AddBookResources(ContextTable& table)
{
    table.Add("book", "panel", {{"states", "open:" + std::to_string(kBookFrames)}})
        .Add("preview", "panel", {{"states", "intro:5 loop:5"}})
        .Add("flyby", "panel", {{"states", "fly:6"}})
        .Add("book_kf", "variable", {{"type", "u32"}, {"value", std::to_string(kBookKeyFrame)}})
        .Add("book_rail", "rail")
        .Add("book_hs", "geometry", {{"distance", "30"}})
        .Add("page_hs", "geometry", {{"distance", "40"}});
}

inline void AddBook(ContextTable& table, const std::string& init)
{
    AddBookResources(table);
    table.Add("logic", "ai", {{"class", kBook}, {"init", init}});
}

inline KeyTable MailboxKeys()
{
    const auto at = [](const char* name) { return In(kMailbox, name); };
    return {{"m_mailbox_panel", "string", at("mailbox")},
            {"m_mailbox_panel_video", "string", at("mailbox.states.door")},
            {"m_mailbox_last_frame", "string", at("mailbox_kf")},
            {"m_mailboxHotspot", "string", at("mailbox_hs")},
            {"m_mailboxRail", "string", at("mailbox_rail")},
            {"m_h_to_w2_z02_n021", "string", at("h_to_w2_z02_n021")},
            {"m_mailBox_open_variable", "string", kMailbox20}};
}

inline void AddMailboxResources(ContextTable& table)
{
    // Several names match those of node 010, such as mailbox_hs and mailbox_kf. They do not
    // collide, because each node has its own context table.
    table.Add("mailbox", "panel", {{"states", "door:" + std::to_string(kMailboxFrames)}})
        .Add("mailbox_kf", "variable", {{"type", "u32"}, {"value", std::to_string(kMailboxLast)}})
        .Add("mailbox_hs", "geometry", {{"distance", "31"}})
        .Add("mailbox_rail", "rail")
        .Add("h_to_w2_z02_n021", "geometry", {{"distance", "60"}});
}

inline void AddMailbox(ContextTable& table, const std::string& init)
{
    AddMailboxResources(table);
    table.Add("logic", "ai", {{"class", kMailbox}, {"init", init}});
}

inline KeyTable ParasailKeys()
{
    const auto at = [](const char* name) { return In(kParasail, name); };
    // Three kinds of value meet here: names within the node, full global paths for the layer and
    // the ride's flag, and bare layer state names. The last must match states of the placed layer;
    // index 0 is shown before the ride and index 1 after it.
    return {{"m_h_to_w2_z12_n010", "string", at("h_to_w2_z12_n010")},
            {"m_h_to_w2_z02_n230", "string", at("h_to_w2_z02_n230")},
            {"m_parasail_panel", "string", at("ride")},
            {"m_plante_panel", "string", at("plant")},
            {"m_parasail_shaking_panel", "string", at("shaking")},
            {"m_parasail_panel_video", "string", at("ride.states.fly")},
            {Indexed("m_plante_panel_video", 0), "string", at("plant.states.sway")},
            {Indexed("m_plante_panel_video", 1), "string", at("plant.states.unused")},
            {"m_parasail_shaking_panel_video", "string", at("shaking.states.shake")},
            {"m_layer_default", "string", kParasailLayer},
            {"m_joyrideDoneVariable", "string", kRideDone},
            {Indexed("m_layer", 0), "string", "state_before"},
            {Indexed("m_layer", 1), "string", "state_after"}};
}

inline void AddParasailResources(ContextTable& table)
{
    // Covers the node's own resources only. The layer named by m_layer_default has to be placed in
    // the global context separately.
    table.Add("ride", "panel", {{"states", "fly:6"}})
        .Add("plant", "panel", {{"states", "sway:6 unused:2"}})
        .Add("shaking", "panel", {{"states", "shake:6"}})
        .Add("h_to_w2_z12_n010", "geometry", {{"distance", "60"}})
        .Add("h_to_w2_z02_n230", "geometry", {{"distance", "40"}});
}

inline void AddParasail(ContextTable& table, const std::string& init)
{
    AddParasailResources(table);
    table.Add("logic", "ai", {{"class", kParasail}, {"init", init}});
}

inline ai::ResPtr BookRail() { return ai::ResPtr(In(kBook, "book_rail").c_str()); }
// The book's rail reports its control point at the last vertex.
inline void BookRailAtLastVertex()
{
    ai::ResPtr rail = BookRail();
    // Emits the signal by hand, so the rail's end can be reported without moving the control
    // point. Vertices count from 0, so a rail with four of them reports vertex 3.
    ai::CursorGetSignalRailControlPointAtVertex(rail).Emit(rail.GetPtr(), ai::CursorRailGetNumberOfVertices(rail) - 1,
                                                           1.0f);
}
// At node 012: the book grabbed and dragged to the rail's end, then frames
// until its preview's intro has ended and the page can be used.
inline bool OpenTheBook(Bench& bench)
{
    // Node 012 must already be entered. The click comes first because it grabs the rail; the
    // position is then set before the signal, so the book stands at its key frame when it starts
    // to open by itself.
    Bench::ClickDirect(In(kBook, "book_hs"));
    ai::CursorRailSetControlPointPosition(BookRail(), 1.0f);
    BookRailAtLastVertex();
    // Gives up after 100 frames and returns false. The page is off on arrival, so finding it
    // enabled shows that the intro has ended.
    return bench.RunUntil([] { return zone3::Enabled(In(kBook, "page_hs")); }, 100);
}

// The variables of the four nodes, their transitions' interpolator and the
// switch that allows transitions.
inline ContextTable Zone2Global()
{
    // can_transit starts at 1 so that clicks can move the player; tests of refused transitions set
    // it to false afterwards.
    return ContextTable("global")
        .Add("state.dremmon_general.podium_up", "variable", {{"type", "bool"}})
        .Add("state.dremmon_general.mailbox_n010", "variable", {{"type", "bool"}})
        .Add("state.dremmon_general.mailbox_n020", "variable", {{"type", "bool"}})
        .Add("state.dremmon_general.parasail_done", "variable", {{"type", "bool"}})
        .Add("state.personality_test.player_personalityLB_w2_z02_n012_Welkmoor", "variable", {{"type", "bool"}})
        .Add("state.game.can_transit", "variable", {{"type", "bool"}, {"value", "1"}})
        .Add("transition_interpolator", "interpolator", {{"duration", "50"}});
}

} // namespace ai_bench::zone2
