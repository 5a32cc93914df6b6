/*
 * Builds the context tables and init texts from which the bench makes the puzzle's logic objects.
 * For each node one function lists the init keys, and another adds the resources together with an
 * object called logic, whose class is the node's name. The two sides meet through names: a key's
 * value is a path such as w2_z01_n040.in_hs0, and the resource side must add in_hs0 in the same
 * spelling. Small shared builders keep these names alike between nodes. The nodes affect one
 * another through the four global variables, which ShipwreckGlobal describes and SetPuzzle fills.
 */
#pragma once

// The shipwreck puzzle of zone 1 on the bench: the five nodes that share its
// state variables, each with its panels, rails, hotspots and key frames.
// The tests of each node, the play-through and the fuzz target share them.

#include "Zone3Scene.h"

#include <ozm_ai_testbench/Bench.h>
#include <ozm_ai_testbench/ContextTable.h>
#include <ozm_ai_testbench/InitFile.h>

#include <ozm_aisdk/ResPtr.h>
#include <ozm_aisdk/Variable.h>

#include <ozm_tavik/PanelResource.h>

#include <cstdint>
#include <initializer_list>
#include <string>

namespace ai_bench::shipwreck {

using zone3::In;
using zone3::Indexed;

constexpr const char* kNode040 = "w2_z01_n040";
constexpr const char* kNode050 = "w2_z01_n050";
constexpr const char* kNode070 = "w2_z01_n070";
constexpr const char* kNode080 = "w2_z01_n080";
constexpr const char* kNode100 = "w2_z01_n100";

constexpr const char* kCratePosition = "global.state.shipwreck_puzzle.boxposition_state";
// The balls in the crate, while kBoxBalls below is for those in the box. The two paths differ only
// by the elevator_ prefix, and the key m_ballsState_variable takes this one at node 040 but
// kBoxBalls at nodes 070 and 080.
constexpr const char* kCrateBalls = "global.state.shipwreck_puzzle.elevator_ballsbox_state";
constexpr const char* kBoxBalls = "global.state.shipwreck_puzzle.ballsbox_state";
constexpr const char* kElevator = "global.state.shipwreck_puzzle.elevator_state";
// The layers of nodes 050 and 100, placed in the global context.
constexpr const char* kLayer050 = "global.layer050";
// ShipwreckGlobal adds neither layer, so a caller that needs one has to add it to the global
// context's table itself.
constexpr const char* kLayer100 = "global.layer100";

// A roll video: frames 0 to 20, its drag ending at frame 10.
constexpr uint32_t kRollFrames = 21;
constexpr uint32_t kRollKeyFrame = 10;
// An upper crate slide: position 1 at frame 1, the drag from it ends at
// frame 10, position 0 at 20, the drag back ends at 30, the end at 39.
constexpr uint32_t kSlideFrames = 40;
// One slide traced through its 40 frames: dragged out from 1 to 10, on to 20, dragged back from 20
// to 30, and on to 39. A change has to keep the three key frames rising and below the last frame.
constexpr uint32_t kSlideHalfOut = 10;
constexpr uint32_t kSlideOut = 20;
constexpr uint32_t kSlideHalfIn = 30;

inline std::string N(const char* node, const std::string& name) { return In(node, name); }
inline std::string Num(const std::string& name, uint32_t i) { return name + std::to_string(i); }

inline void SetNumber(const char* variable, int32_t value) { ai::VariableSetValue(ai::ResPtr(variable), value); }
inline int32_t Number(const char* variable)
{
    int32_t value = 0;
    ai::VariableGetValue(ai::ResPtr(variable), value);
    return value;
}

// The state the panel shows, as its dotted path below the panel's node
// ("states.slide2"), or "" for none.
inline std::string Shown(const std::string& panel)
{
    ai::ResPtr handle(panel.c_str());
    auto* const resource = dynamic_cast<tavik::PanelResource*>(handle.GetPtr());
    if (!resource || !resource->GetCurrentState())
        return "";
    return std::string("states.") + resource->GetCurrentState()->GetName();
}

// The four puzzle variables, each a signed number.
inline void SetPuzzle(int32_t cratePosition, int32_t crateBalls, int32_t boxBalls, int32_t elevator)
{
    // SetPuzzle(1, 0, 4, 2) puts the crate at position 1 with no balls in it, 4 balls in the box
    // and the elevator at 2. The two ball counts are neighbours of the same type, so swapping them
    // still compiles.
    SetNumber(kCratePosition, cratePosition);
    SetNumber(kCrateBalls, crateBalls);
    SetNumber(kBoxBalls, boxBalls);
    SetNumber(kElevator, elevator);
}

// The names leave out the leading "global.", which the table's context supplies, and must
// otherwise match the path constants above. The init text in AddTransition names can_transit and
// transition_interpolator, so nodes 070 and 100 rely on this context for more than the puzzle
// variables.
inline ContextTable ShipwreckGlobal()
{
    return ContextTable("global")
        .Add("state.shipwreck_puzzle.boxposition_state", "variable")
        .Add("state.shipwreck_puzzle.elevator_ballsbox_state", "variable")
        .Add("state.shipwreck_puzzle.ballsbox_state", "variable")
        .Add("state.shipwreck_puzzle.elevator_state", "variable")
        .Add("state.game.can_transit", "variable", {{"type", "bool"}, {"value", "1"}})
        .Add("transition_interpolator", "interpolator", {{"duration", "50"}})
        .Add("transition_end_interpolator", "interpolator", {{"duration", "50"}});
}

// SlideStates(2) gives "slide0:40 slide1:40 ", the trailing blank included. Node 100 calls it with
// the prefix "move" and three states, so its slides are kSlideFrames long as well.
inline std::string SlideStates(uint32_t counts, const std::string& prefix = "slide")
{
    std::string states;
    for (uint32_t j = 0; j < counts; ++j)
        states += Num(prefix, j) + ":" + std::to_string(kSlideFrames) + " ";
    return states;
}

// A key frame is a variable of its own: the init keys hold its path and the variable holds the
// number, so a different frame needs a change on the resource side only.
inline void AddKeyFrame(ContextTable& table, const std::string& name, uint32_t frame)
{
    table.Add(name, "variable", {{"type", "u32"}, {"value", std::to_string(frame)}});
}

// Keys key[0] to key[count - 1] naming the node's resources <name>0<suffix>
// to <name><count - 1><suffix>.
inline void AddNumberedKeys(KeyTable& keys, const char* node, const std::string& key, uint32_t count,
                            const std::string& name, const std::string& suffix = "")
{
    // The suffix goes after the number: the name "lock", the suffix ".states.unlock" and i = 2
    // give lock2.states.unlock below the node.
    for (uint32_t i = 0; i < count; ++i)
        keys.push_back({Indexed(key, i), "string", N(node, Num(name, i) + suffix)});
}

// The ball rails of nodes 040 and 080: a roll-in hotspot and rail per
// count below four, one roll-out hotspot and rail.
inline void AddBallRailKeys(KeyTable& keys, const char* node)
{
    AddNumberedKeys(keys, node, "m_tobox_hs", 4, "in_hs");
    AddNumberedKeys(keys, node, "m_tobox_rail", 4, "in_rail");
    keys.push_back({"m_frombox_hs", "string", N(node, "out_hs")});
    keys.push_back({"m_frombox_rail", "string", N(node, "out_rail")});
}

// The balls' panel states of each kind (static, in, out) then the key
// frames that end the rolls in and out, each kind four of them, the keys
// named <prefix><kind>[i] and <prefix><kind>_maxkf[i].
inline void AddRollKeys(KeyTable& keys, const char* node, const std::string& prefix,
                        std::initializer_list<const char*> stateKinds)
{
    // The rows are grouped by kind: for the kinds in and out come in[0] to in[3], out[0] to
    // out[3], then in_maxkf[0] to in_maxkf[3] and the same for out. The second loop does not look
    // at stateKinds, so a static state gets no key frame.
    for (const char* kind : stateKinds)
        AddNumberedKeys(keys, node, prefix + kind, 4, std::string("balls.states.") + kind);
    for (const char* kind : {"in", "out"})
        AddNumberedKeys(keys, node, prefix + kind + "_maxkf", 4, std::string("kf_ball_") + kind);
}

inline void AddCrateRailKeys(KeyTable& keys, const char* node)
{
    AddNumberedKeys(keys, node, "m_crate_hs", 2, "crate_hs");
    AddNumberedKeys(keys, node, "m_crate_rail", 2, "crate_rail");
}

// The upper crate's slide of nodes 040 and 070: a video per ball count and
// its three key frames, the keys named <state>[j] and <state>_<kind>_maxkf[j].
inline void AddUpperSlideKeys(KeyTable& keys, const char* node, const std::string& state)
{
    // Five videos, for 0 to 4 balls in the crate. The key frame rows go halfIn, out, halfOut,
    // which are frames 30, 20 and 10, so the order of the rows is not the order of the frames.
    AddNumberedKeys(keys, node, state, 5, "crate.states.slide");
    for (const char* kind : {"halfIn", "out", "halfOut"})
        AddNumberedKeys(keys, node, state + "_" + kind + "_maxkf", 5, std::string("kf_") + kind);
}

// The brake lever's panel and key frame and the four locks it plays, at
// nodes 070 and 100.
inline void AddLeverPanelAndLockKeys(KeyTable& keys, const char* node)
{
    keys.push_back({"m_lever_panel", "string", N(node, "lever")});
    keys.push_back({"m_lever_panel_state", "string", N(node, "lever.states.pull")});
    keys.push_back({"m_lever_panel_state_kf_down", "string", N(node, "kf_down")});
    AddNumberedKeys(keys, node, "m_lock_panel", 4, "lock");
    AddNumberedKeys(keys, node, "m_lock_panel_state", 4, "lock", ".states.unlock");
}

// A roll in and a roll out per ball, as a panel's state list.
inline std::string RollStates()
{
    // The two directions alternate: in0:21 out0:21 in1:21 and so on up to out3:21, eight states in
    // all. The keys find a state by its name and not by its place in this list.
    std::string rolls;
    for (uint32_t i = 0; i < 4; ++i)
        rolls += Num("in", i) + ":" + std::to_string(kRollFrames) + " " + Num("out", i) + ":" +
                 std::to_string(kRollFrames) + " ";
    return rolls;
}

// Adds what AddBallRailKeys names and also the key frame variables of AddRollKeys, but not the
// balls panel, whose states differ between nodes 040 and 080. These hotspots stand at distances 30
// to 33 and 35, those of AddCrateRails at 40 and 41, so no two of them are equally far away.
inline void AddBallRails(ContextTable& table)
{
    for (uint32_t i = 0; i < 4; ++i) {
        table.Add(Num("in_hs", i), "geometry", {{"distance", std::to_string(30 + i)}}).Add(Num("in_rail", i), "rail");
        AddKeyFrame(table, Num("kf_ball_in", i), kRollKeyFrame);
        AddKeyFrame(table, Num("kf_ball_out", i), kRollKeyFrame);
    }
    table.Add("out_hs", "geometry", {{"distance", "35"}}).Add("out_rail", "rail");
}

inline void AddCrateRails(ContextTable& table)
{
    for (uint32_t i = 0; i < 2; ++i)
        table.Add(Num("crate_hs", i), "geometry", {{"distance", std::to_string(40 + i)}})
            .Add(Num("crate_rail", i), "rail");
}

// The five videos share the same three frames, yet each has variables of its own, numbered by ball
// count to match the rows of AddUpperSlideKeys.
inline void AddUpperSlideKeyFrames(ContextTable& table)
{
    for (uint32_t j = 0; j < 5; ++j) {
        AddKeyFrame(table, Num("kf_halfIn", j), kSlideHalfIn);
        AddKeyFrame(table, Num("kf_out", j), kSlideOut);
        AddKeyFrame(table, Num("kf_halfOut", j), kSlideHalfOut);
    }
}

// --- Node 040 ------------------------------------------------------------------------

inline KeyTable Node040Keys()
{
    // The helpers append, so the order of the calls below is the order of the table's rows. It
    // counts wherever a test compares the keys as read against the table.
    KeyTable keys;
    AddBallRailKeys(keys, kNode040);
    AddCrateRailKeys(keys, kNode040);
    keys.push_back({"m_boulet040_panel", "string", N(kNode040, "balls")});
    AddRollKeys(keys, kNode040, "m_boulet040_panel_state_", {"static", "in", "out"});
    keys.push_back({"m_box040_panel", "string", N(kNode040, "crate")});
    AddUpperSlideKeys(keys, kNode040, "m_box040_panel_state");
    keys.push_back({"m_crateState_variable", "string", kCratePosition});
    keys.push_back({"m_ballsState_variable", "string", kCrateBalls});
    return keys;
}

inline void AddNode040Resources(ContextTable& table)
{
    // The static states are one frame long. Together with the eight rolls they give the balls
    // panel twelve states, one for each state row that AddRollKeys makes from the three kinds.
    std::string statics;
    for (uint32_t i = 0; i < 4; ++i)
        statics += Num("static", i) + ":1 ";
    table.Add("balls", "panel", {{"states", statics + RollStates()}})
        .Add("crate", "panel", {{"states", SlideStates(5)}});
    AddBallRails(table);
    AddCrateRails(table);
    AddUpperSlideKeyFrames(table);
}

// The resources have a function of their own, so a caller can take them alone and give the node
// another init text or no logic object.
inline void AddNode040(ContextTable& table)
{
    AddNode040Resources(table);
    table.Add("logic", "ai", {{"class", kNode040}, {"init", InitFile(Node040Keys()).Text()}});
}

// --- Node 050 ------------------------------------------------------------------------

inline KeyTable Node050Keys()
{
    const auto at = [](const std::string& name) { return N(kNode050, name); };
    // Index 0 is the crate up and index 1 the crate down. The two values after the layer are plain
    // names and not paths, so they do not go through the lambda that adds the node's name.
    return {{"m_hs_w2_z01_n030", "string", at("h_to_w2_z01_n030")},
            {"m_box_panel", "string", at("crate")},
            {Indexed("m_box_panel_state", 0), "string", at("crate.states.up")},
            {Indexed("m_box_panel_state", 1), "string", at("crate.states.down")},
            {"m_layer", "string", kLayer050},
            {"m_layerPontHaut", "string", "state_bridge_up"},
            {"m_layerPontBas", "string", "state_default"},
            {"m_crateState_variable", "string", kCratePosition},
            {"m_elevatorState_variable", "string", kElevator}};
}

inline void AddNode050(ContextTable& table)
{
    table.Add("crate", "panel", {{"states", "up:1 down:1"}})
        .Add("h_to_w2_z01_n030", "geometry", {{"distance", "60"}})
        .Add("logic", "ai", {{"class", kNode050}, {"init", InitFile(Node050Keys()).Text()}});
}

// --- The transitions between nodes 070 and 100 -------------------------------------

// A hotspot transition towards `node` of zone 1, named "tr_<suffix>".
inline void AddTransition(ContextTable& table, const char* from, const std::string& suffix, uint32_t node)
{
    const std::string at = std::string(from) + ".";
    // From node 100 with the suffix "070a" and node 70 this adds tr_panel_070a, tr_hotspot_070a
    // and the object tr_070a, bound for world 2, zone 1, node 70. The suffix keeps two transitions
    // to one node apart. The init text is spelled out here, one key(type, value) to a line, and
    // its paths must match the names added just above it. The hotspot's distance of 500 puts it
    // beyond the other hotspots of these nodes.
    table.Add("tr_panel_" + suffix, "panel", {{"states", "go:4"}})
        .Add("tr_hotspot_" + suffix, "geometry", {{"distance", "500"}})
        .Add("tr_" + suffix, "ai",
             {{"class", "AiTransition"},
              {"init", "m_panel(string, " + at + "tr_panel_" + suffix +
                           ")\nm_interpolator(string, global.transition_interpolator)\nm_video(string, " + at +
                           "tr_panel_" + suffix + ".states.go)\nm_hotspot(string, " + at + "tr_hotspot_" + suffix +
                           ")\nm_dest_world(u32, 2)\nm_dest_zone(u32, 1)\nm_dest_node(u32, " + std::to_string(node) +
                           ")\nm_speed_factor(f32, 0.5)\nm_can_transit_variable(string, "
                           "global.state.game.can_transit)\n"}});
}

// The lever's pull video: frames 0 to 20, fully down at frame 15.
constexpr uint32_t kLeverDown = 15;

// --- Node 070 ------------------------------------------------------------------------

inline std::string Weight(uint32_t k, uint32_t role)
{
    return "cw" + std::to_string(k) + ".states.s" + std::to_string(role);
}

inline KeyTable Node070Keys(bool withTransition = true)
{
    const auto at = [](const std::string& name) { return N(kNode070, name); };
    KeyTable keys = {{"m_winch_hs", "string", at("winch_hs")},
                     {"m_winch_rail", "string", at("winch_rail")},
                     {"m_lock_hs", "string", at("lock_hs")}};
    AddCrateRailKeys(keys, kNode070);
    keys.push_back({"m_lever_hs", "string", at("lever_hs")});
    keys.push_back({"m_lever_rail", "string", at("lever_rail")});
    AddLeverPanelAndLockKeys(keys, kNode070);
    keys.push_back({"m_winch_panel", "string", at("winch")});
    keys.push_back({"m_winch_panel_state", "string", at("winch.states.turn")});
    AddNumberedKeys(keys, kNode070, "m_counterweights_panel", 3, "cw");
    // Twelve rows, the weight's index first and the role's second:
    // m_counterweights_panel_state[1][2] names cw1.states.s2. The bounds 3 and 4 have to match the
    // cw panels and their states s0 to s3 in AddNode070Resources.
    for (uint32_t k = 0; k < 3; ++k)
        for (uint32_t r = 0; r < 4; ++r)
            keys.push_back({Indexed(Indexed("m_counterweights_panel_state", k), r), "string", at(Weight(k, r))});
    keys.push_back({"m_box_panel", "string", at("crate")});
    AddUpperSlideKeys(keys, kNode070, "m_box_panel_state");
    keys.push_back({"m_crateBalls_panel", "string", at("crate_balls")});
    AddNumberedKeys(keys, kNode070, "m_crateBalls_panel_state", 5, "crate_balls.states.b");
    keys.push_back({"m_crateState_variable", "string", kCratePosition});
    keys.push_back({"m_elevatorBallsState_variable", "string", kCrateBalls});
    keys.push_back({"m_ballsState_variable", "string", kBoxBalls});
    // The key is in the table either way. Without the transition it names no_such, which
    // AddNode070Resources does not add, so the path leads to no resource.
    keys.push_back({"m_transitionTo_w2_z01_n100_res", "string", withTransition ? at("tr_100") : at("no_such")});
    return keys;
}

inline void AddLocks(ContextTable& table)
{
    for (uint32_t k = 0; k < 4; ++k)
        table.Add(Num("lock", k), "panel", {{"states", "unlock:6"}});
}

inline void AddNode070Resources(ContextTable& table)
{
    table.Add("winch_hs", "geometry", {{"distance", "30"}})
        .Add("winch_rail", "rail")
        .Add("lock_hs", "geometry", {{"distance", "31"}})
        .Add("lever_hs", "geometry", {{"distance", "32"}})
        .Add("lever_rail", "rail")
        .Add("lever", "panel", {{"states", "pull:21"}})
        .Add("winch", "panel", {{"states", "turn:21"}})
        .Add("crate", "panel", {{"states", SlideStates(5)}})
        .Add("crate_balls", "panel", {{"states", "b0:1 b1:1 b2:1 b3:1 b4:1"}});
    // The lever is down at frame 15 while its pull video runs on to frame 20, so reaching the key
    // frame and reaching the video's end are two separate moments.
    AddKeyFrame(table, "kf_down", kLeverDown);
    AddLocks(table);
    for (uint32_t k = 0; k < 3; ++k)
        table.Add(Num("cw", k), "panel", {{"states", "s0:8 s1:8 s2:8 s3:8"}});
    AddCrateRails(table);
    AddUpperSlideKeyFrames(table);
    // Added whatever withTransition says in AddNode070: that flag changes only the key, so tr_100
    // exists in the node even when the logic's init text does not name it.
    AddTransition(table, kNode070, "100", 100);
}

inline void AddNode070(ContextTable& table, bool withTransition = true)
{
    AddNode070Resources(table);
    table.Add("logic", "ai", {{"class", kNode070}, {"init", InitFile(Node070Keys(withTransition)).Text()}});
}

// --- Node 080 ------------------------------------------------------------------------

inline KeyTable Node080Keys()
{
    const auto at = [](const std::string& name) { return N(kNode080, name); };
    KeyTable keys;
    AddBallRailKeys(keys, kNode080);
    keys.push_back({"m_boulet080_panel", "string", at("balls")});
    keys.push_back({"m_box080_panel", "string", at("crate")});
    keys.push_back({"m_crateBalls080_panel", "string", at("crate_balls")});
    // The balls panel of this node has no static states, so only the rolls are listed, in step
    // with the bare RollStates in AddNode080Resources.
    AddRollKeys(keys, kNode080, "m_boulet080_panel_state_", {"in", "out"});
    keys.push_back({"m_box080_panel_state_out", "string", at("crate.states.shown")});
    AddNumberedKeys(keys, kNode080, "m_crateBalls080_panel_state", 4, "crate_balls.states.b");
    keys.push_back({"m_ballsState_variable", "string", kBoxBalls});
    keys.push_back({"m_crateState_variable", "string", kCratePosition});
    keys.push_back({"m_elevatorBallsState_variable", "string", kCrateBalls});
    // The hand and its two clips lie below global.cursor, outside both this node's table and
    // ShipwreckGlobal.
    keys.push_back({"m_hand", "string", "global.cursor.hand_a"});
    keys.push_back({"m_railGrabStartClip", "string", "global.cursor.hand.hand_grab_horiz_s"});
    keys.push_back({"m_railGrabEndClip", "string", "global.cursor.hand.hand_grab_horiz_e"});
    return keys;
}

inline void AddNode080Resources(ContextTable& table)
{
    table.Add("balls", "panel", {{"states", RollStates()}})
        .Add("crate", "panel", {{"states", "shown:1"}})
        .Add("crate_balls", "panel", {{"states", "b0:1 b1:1 b2:1 b3:1"}});
    AddBallRails(table);
}

inline void AddNode080(ContextTable& table)
{
    AddNode080Resources(table);
    table.Add("logic", "ai", {{"class", kNode080}, {"init", InitFile(Node080Keys()).Text()}});
}

// --- Node 100 ------------------------------------------------------------------------

// A lower-deck slide: position 0 at frame 1, the drag from it ends at 10,
// the elevator (position 2) at 20; the way back starts at 22, its drag
// ends at 30, back at position 0 at the end.
constexpr uint32_t kDeckHalfOut = 10;
constexpr uint32_t kDeckOut = 20;
// The way out ends at frame 20 but the way back begins at 22, whereas the upper slide uses frame
// 20 for both. Hence node 100 has outStart key frames, which nodes 040 and 070 do without.
constexpr uint32_t kDeckOutStart = 22;
constexpr uint32_t kDeckHalfIn = 30;

inline KeyTable Node100Keys(bool sharedElevatorVariable = false)
{
    const auto at = [](const std::string& name) { return N(kNode100, name); };
    KeyTable keys = {{"m_winch_hs", "string", at("winch_hs")}, {"m_lock_hs", "string", at("lock_hs")}};
    AddCrateRailKeys(keys, kNode100);
    keys.push_back({"m_lever_hs", "string", at("lever_hs")});
    keys.push_back({"m_lever_rail", "string", at("lever_rail")});
    keys.push_back({"m_node050_hs", "string", at("h_to_w2_z01_n050")});
    AddLeverPanelAndLockKeys(keys, kNode100);
    keys.push_back({"m_box_panel", "string", at("crate")});
    AddNumberedKeys(keys, kNode100, "m_box_panel_state", 3, "crate.states.move");
    // Two rows here against three below: the first two videos have a way back, the third has key
    // frames for the way out only. AddNode100Resources makes the same split with its test j < 2,
    // and the two have to change together.
    AddNumberedKeys(keys, kNode100, "m_box_panel_state_outStart_maxkf", 2, "kf_outStart");
    AddNumberedKeys(keys, kNode100, "m_box_panel_state_halfIn_maxkf", 2, "kf_halfIn");
    AddNumberedKeys(keys, kNode100, "m_box_panel_state_out_maxkf", 3, "kf_out");
    AddNumberedKeys(keys, kNode100, "m_box_panel_state_halfOut_maxkf", 3, "kf_halfOut");
    keys.push_back({"m_fullscreen_panel", "string", at("fullscreen")});
    keys.push_back({"m_fullscreen_panel_state", "string", at("fullscreen.states.down")});
    keys.push_back({"m_crateState_variable", "string", kCratePosition});
    keys.push_back({"m_elevatorBallsState_variable", "string", kCrateBalls});
    // When shared, this key and the one before it both name kCrateBalls, so the object gets one
    // variable for two states and kElevator is not named by this node at all.
    keys.push_back({"m_elevatorState_variable", "string", sharedElevatorVariable ? kCrateBalls : kElevator});
    keys.push_back({"m_layer_default", "string", kLayer100});
    keys.push_back({"m_bridgeDownTextureSet", "string", "state_ascenseur_haut"});
    keys.push_back({"m_bridgeUpTextureSet", "string", "state_bridge_haut"});
    keys.push_back({Indexed("m_transitionTo_w2_z01_n070_res", 0), "string", at("tr_070a")});
    keys.push_back({Indexed("m_transitionTo_w2_z01_n070_res", 1), "string", at("tr_070b")});
    return keys;
}

inline void AddNode100Resources(ContextTable& table)
{
    // Unlike node 070, this node has a winch hotspot without a winch rail or panel, in line with
    // its keys. The distances 30, 31, 32 and 60 leave 40 and 41 to the crate hotspots.
    table.Add("winch_hs", "geometry", {{"distance", "30"}})
        .Add("lock_hs", "geometry", {{"distance", "31"}})
        .Add("lever_hs", "geometry", {{"distance", "32"}})
        .Add("lever_rail", "rail")
        .Add("h_to_w2_z01_n050", "geometry", {{"distance", "60"}})
        .Add("lever", "panel", {{"states", "pull:21"}})
        .Add("crate", "panel", {{"states", SlideStates(3, "move")}})
        .Add("fullscreen", "panel", {{"states", "down:6"}});
    AddKeyFrame(table, "kf_down", kLeverDown);
    AddLocks(table);
    AddCrateRails(table);
    for (uint32_t j = 0; j < 3; ++j) {
        if (j < 2) {
            AddKeyFrame(table, Num("kf_outStart", j), kDeckOutStart);
            AddKeyFrame(table, Num("kf_halfIn", j), kDeckHalfIn);
        }
        AddKeyFrame(table, Num("kf_out", j), kDeckOut);
        AddKeyFrame(table, Num("kf_halfOut", j), kDeckHalfOut);
    }
    AddTransition(table, kNode100, "070a", 70);
    AddTransition(table, kNode100, "070b", 70);
}

// The flag reaches only the init keys; the resources are the same in both cases.
inline void AddNode100(ContextTable& table, bool sharedElevatorVariable = false)
{
    AddNode100Resources(table);
    table.Add("logic", "ai", {{"class", kNode100}, {"init", InitFile(Node100Keys(sharedElevatorVariable)).Text()}});
}

} // namespace ai_bench::shipwreck
