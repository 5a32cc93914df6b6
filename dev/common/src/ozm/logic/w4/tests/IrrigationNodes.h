/*
 * Builds the init file and the resources that let a bench run a node's logic class by itself. In
 * each namespace a KeyTable lists key, type and value rows, and a ContextTable declares the
 * panels, rails and geometry those rows name, so the two must agree name for name. Node functions
 * join them by adding a "logic" entry whose init text comes from the keys. The chest and basin
 * namespaces stop at keys and Resources, leaving that join to the caller. Where rows point into
 * the "shared" context, a Shared function describes those resources on the bench and has to run
 * before the node is entered.
 */
#pragma once

// The operated nodes of the irrigation puzzle as its tests and its scripted
// run enter them: each node's init file naming the resources of its table,
// and the shared resources the nodes need.

#include "IrrigationScene.h"

#include <ozm_ai_global/CCStateMachine.h>

#include <string>

namespace ai_bench::irrigation_nodes {

namespace zone1_chariot {

// The context name with its dot. Key rows use the full name, such as w4_z01_n070.rail, while
// Resources adds the same rail under its short name "rail" in the context w4_z01_n070. A rename
// has to be made on both sides.
inline const std::string N = "w4_z01_n070.";

// Collects the rows in three batches: the single panels, the indexed videos of the four side
// panels, and the rest. The layer state rows hold bare state names, not full resource names, and
// must match the names Shared gives to PlaceSharedLayer.
inline KeyTable ChariotKeys()
{
    KeyTable keys = {{"m_Chariot_panel", "string", N + "chariot"},
                     {"m_engInterDroit_panel", "string", N + "gear_r"},
                     {"m_engInterGauche_panel", "string", N + "gear_l"},
                     {"m_fluxDroit_panel", "string", N + "flow_r"},
                     {"m_fluxGauche_panel", "string", N + "flow_l"},
                     {"m_roueAube_panel", "string", N + "wheel"},
                     {"m_transmission_panel", "string", N + "transmission"},
                     {"m_Chariot_panel_video", "string", N + "chariot.states.run"}};
    // The position in this array becomes the index in the key, so the order matters: 0 is loop, 1
    // is stop, 2 is start. For flow_r and i = 1 the row is m_fluxDroit_panel_video[1] with the
    // value w4_z01_n070.flow_r.states.stop.
    const char* videos[] = {"loop", "stop", "start"};
    for (const auto& [key, panel] : std::vector<std::pair<std::string, std::string>>{
             {"m_engInterDroit_panel_video", "gear_r"},
             {"m_engInterGauche_panel_video", "gear_l"},
             {"m_fluxDroit_panel_video", "flow_r"},
             {"m_fluxGauche_panel_video", "flow_l"}})
        for (int i = 0; i < 3; ++i)
            keys.push_back({key + "[" + std::to_string(i) + "]", "string", N + panel + ".states." + videos[i]});
    // The wheel and the transmission have one video each, so their keys carry no index and stay
    // out of the loop above.
    KeyTable rest = {{"m_roueAube_panel_video", "string", N + "wheel.states.turn"},
                     {"m_transmission_panel_video_loop", "string", N + "transmission.states.loop"},
                     {"m_h_Chariot", "string", N + "grab"},
                     {"m_r_Chariot", "string", N + "rail"},
                     {"m_layer_default", "string", "shared.layer_n070"},
                     {"m_layer_r1off_r2on_r3on", "string", "state_r1off_r2on_r3on"},
                     {"m_layer_r1on_r2on_r3off", "string", "state_r1on_r2on_r3off"},
                     {"m_layer_r1on_r2on_r3on", "string", "state_r1on_r2on_r3on"},
                     {"m_railGrabState", "u32", "6"},
                     {"m_railContextualState", "u32", "4"},
                     {"m_rightWater_sound", "string", "shared.sound.water_r"},
                     {"m_leftWater_sound", "string", "shared.sound.water_l"},
                     {"m_leftMech_sound", "string", "shared.sound.mech_l"},
                     {"m_rightMech_sound", "string", "shared.sound.mech_r"}};
    keys.insert(keys.end(), rest.begin(), rest.end());
    return WithIrrigationKeys(keys);
}

// The node's resources, without its logic.
inline ContextTable Resources()
{
    // A states string lists name:length pairs parted by spaces, the length in frames. Each name
    // must be one that a .states. row in ChariotKeys ends with.
    ContextTable node("w4_z01_n070");
    node.Add("chariot", "panel", {{"states", "run:60"}})
        .Add("wheel", "panel", {{"states", "turn:8"}})
        .Add("transmission", "panel", {{"states", "loop:8"}})
        .Add("grab", "geometry")
        .Add("rail", "rail");
    // These four panels share one set of states because ChariotKeys gives each of them the same
    // three videos.
    for (const char* panel : {"gear_r", "gear_l", "flow_r", "flow_l"})
        node.Add(panel, "panel", {{"states", "loop:8 stop:6 start:6"}});
    return node;
}

// Returns a newly built table on each call, so a test can describe and enter the node more than
// once, as the irrigation run does when it comes back to check the layer.
inline ContextTable Node()
{
    ContextTable node = Resources();
    // The class string picks the logic to create, and here it equals the context name. The init
    // text is made from the same keys whose values name the resources added just above.
    node.Add("logic", "ai", {{"class", "w4_z01_n070"}, {"init", InitFile(ChariotKeys()).Text()}});
    return node;
}

// Describes what ChariotKeys names under "shared.". The entry sound.water_r in the context shared
// is the row value shared.sound.water_r, and layer_n070 is the row value shared.layer_n070.
inline void Shared(Bench& bench)
{
    ContextTable shared("shared");
    for (const char* sound : {"sound.water_r", "sound.water_l", "sound.mech_l", "sound.mech_r"})
        shared.Add(sound, "sound");
    bench.Describe(shared);
    // The three states are the ones the m_layer_r1... rows refer to. A state added to the keys
    // needs its name here too.
    PlaceSharedLayer("layer_n070", {"state_r1off_r2on_r3on", "state_r1on_r2on_r3off", "state_r1on_r2on_r3on"});
}

} // namespace zone1_chariot

namespace zone2_chariot {

// Two nodes share this namespace: B prefixes the beam's resources and E those of the beam's end.
// The rows written out for both stay within their own contexts, so there is no Shared function
// here.
inline const std::string B = "w4_z02_n290.";
inline const std::string E = "w4_z02_n300.";

// The right and left sides each have a rail and a grab of their own, while the rope is one panel
// with three states, b0 to b2, indexed by their number.
inline KeyTable BeamKeys()
{
    return WithIrrigationKeys({{"m_chariot_panel", "string", B + "chariot"},
                               {"m_chariot_panel_video", "string", B + "chariot.states.run"},
                               {"m_r_railDroite", "string", B + "rail_r"},
                               {"m_r_railGauche", "string", B + "rail_l"},
                               {"m_h_railDroite", "string", B + "grab_r"},
                               {"m_h_railGauche", "string", B + "grab_l"},
                               {"m_rope_panel", "string", B + "rope"},
                               {"m_rope_panel_state[0]", "string", B + "rope.states.b0"},
                               {"m_rope_panel_state[1]", "string", B + "rope.states.b1"},
                               {"m_rope_panel_state[2]", "string", B + "rope.states.b2"},
                               {"m_railContextualState", "u32", "4"},
                               {"m_railGrabState", "u32", "6"}});
}

// The hook positions' videos and states are held centre, right, left.
inline const char* const kHooks[] = {"centre", "right", "left"};

// Uses kHooks for both the chariot and the hook, so index i means the same position in each. With
// i = 2 the rows are m_chariot_panel_video[2] for chariot.states.left and m_crochet_panel_video[2]
// for hook.states.left.
inline KeyTable EndKeys()
{
    KeyTable keys = {{"m_chariot_panel", "string", E + "chariot"}};
    for (int i = 0; i < 3; ++i)
        keys.push_back({"m_chariot_panel_video[" + std::to_string(i) + "]", "string",
                        E + "chariot.states." + kHooks[i]});
    keys.push_back({"m_crochet_panel", "string", E + "hook"});
    for (int i = 0; i < 3; ++i)
        keys.push_back({"m_crochet_panel_video[" + std::to_string(i) + "]", "string", E + "hook.states." + kHooks[i]});
    // The side goes into both the key and the resource name, but in different places: "left" gives
    // the key m_leftTrap_panel and the resource trap_left. Its three stills follow as
    // m_leftTrap_panel_static[0] to [2], for the states s0 to s2.
    for (const char* side : {"left", "right"}) {
        const std::string panel = std::string(side) + "Trap_panel";
        keys.push_back({"m_" + panel, "string", E + "trap_" + side});
        for (int i = 0; i < 3; ++i)
            keys.push_back({"m_" + std::string(side) + "Trap_panel_static[" + std::to_string(i) + "]", "string",
                            E + "trap_" + side + ".states.s" + std::to_string(i)});
    }
    KeyTable rest = {{"m_h_chariot", "string", E + "grab"},
                     {"m_h_w4_z02_n290", "string", E + "to_n290"},
                     {"m_r_chariot", "string", E + "rail"},
                     {"m_railContextualState", "u32", "4"},
                     {"m_railGrabState", "u32", "6"}};
    keys.insert(keys.end(), rest.begin(), rest.end());
    return WithIrrigationKeys(keys);
}

// The node's resources, without its logic.
inline ContextTable BeamResources()
{
    // One chariot video of 60 frames serves both rails, and the rope's three states have two
    // frames each.
    ContextTable node("w4_z02_n290");
    node.Add("chariot", "panel", {{"states", "run:60"}})
        .Add("rope", "panel", {{"states", "b0:2 b1:2 b2:2"}})
        .Add("rail_r", "rail")
        .Add("rail_l", "rail")
        .Add("grab_r", "geometry")
        .Add("grab_l", "geometry");
    return node;
}

// Entered on its own, apart from EndNode. The two nodes are separate contexts with separate logic,
// so what passes between them in a run is the puzzle's state and not these tables.
inline ContextTable BeamNode()
{
    ContextTable node = BeamResources();
    node.Add("logic", "ai", {{"class", "w4_z02_n290"}, {"init", InitFile(BeamKeys()).Text()}});
    return node;
}

// The node's resources, without its logic.
inline ContextTable EndResources()
{
    ContextTable node("w4_z02_n300");
    // The state names are those of kHooks and are looked up by name, so their order in this string
    // need not follow the index order, although it does.
    node.Add("chariot", "panel", {{"states", "centre:40 right:40 left:40"}})
        .Add("hook", "panel", {{"states", "centre:2 right:2 left:2"}})
        .Add("trap_left", "panel", {{"states", "s0:2 s1:2 s2:2"}})
        .Add("trap_right", "panel", {{"states", "s0:2 s1:2 s2:2"}})
        .Add("grab", "geometry")
        .Add("to_n290", "geometry")
        .Add("rail", "rail");
    return node;
}

inline ContextTable EndNode()
{
    ContextTable node = EndResources();
    node.Add("logic", "ai", {{"class", "w4_z02_n300"}, {"init", InitFile(EndKeys()).Text()}});
    return node;
}

} // namespace zone2_chariot

namespace sluice_gates {

// The prefix for the rows and for the gate names below, which are kept short so that Resources can
// add them as they are.
inline const std::string N = "w4_z02_n160.";
// The order right, left, middle must stay the same as in keyNames inside GateKeys, since one index
// reads both arrays.
inline const char* const kGates[] = {"gate_r", "gate_l", "gate_m"};

// Gives each of the three gates a panel, two videos and two key frame rows, then the four quads
// and four wheels. The water's loop has a key of its own, while its stop and start are the indexed
// videos 0 and 1.
inline KeyTable GateKeys()
{
    KeyTable keys = {{"m_eauDroite_panel", "string", N + "water"},
                     {"m_irrig1_droite_panel", "string", N + "gate_r"},
                     {"m_irrig1_gauche_panel", "string", N + "gate_l"},
                     {"m_irrig1_milieu_panel", "string", N + "gate_m"},
                     {"m_eauDroite_panel_video_loop", "string", N + "water.states.loop"},
                     {"m_eauDroite_panel_video[0]", "string", N + "water.states.stop"},
                     {"m_eauDroite_panel_video[1]", "string", N + "water.states.start"}};
    const char* keyNames[] = {"droite", "gauche", "milieu"};
    // Index 0 opens and index 1 closes. For g = 2 the first row is m_irrig1_milieu_panel_video[0]
    // with the value w4_z02_n160.gate_m.states.open.
    for (int g = 0; g < 3; ++g) {
        keys.push_back({std::string("m_irrig1_") + keyNames[g] + "_panel_video[0]", "string",
                        N + kGates[g] + ".states.open"});
        keys.push_back({std::string("m_irrig1_") + keyNames[g] + "_panel_video[1]", "string",
                        N + kGates[g] + ".states.close"});
    }
    // Six rows share two variables: every gate reads kf_open for j = 0 and kf_close for j = 1. The
    // gates therefore cannot be given different key frames without adding variables in Resources.
    for (int g = 0; g < 3; ++g)
        for (int j = 0; j < 2; ++j)
            keys.push_back({std::string("m_irrig1_") + keyNames[g] + "_panel_video_kf_maxrail[" + std::to_string(j) + "]",
                            "string", N + (j == 0 ? "kf_open" : "kf_close")});
    for (int i = 0; i < 4; ++i)
        keys.push_back({"m_h_quad[" + std::to_string(i) + "]", "string", N + "quad" + std::to_string(i)});
    for (int i = 0; i < 4; ++i)
        keys.push_back({"m_r_wheel[" + std::to_string(i) + "]", "string", N + "wheel" + std::to_string(i)});
    // The row for all three streams on names state_default, while the other two layer rows name
    // the states that Shared lists.
    KeyTable rest = {{"m_railContextualState", "u32", "4"},
                     {"m_railGrabState", "u32", "5"},
                     {"m_layer_default", "string", "shared.layer_n160"},
                     {"m_layer_r7off_r8off_r9off", "string", "state_r7off_r8off_r9off"},
                     {"m_layer_r7on_r8on_r9on", "string", "state_default"},
                     {"m_layer_r7on_r8on_r9off", "string", "state_r7on_r8on_r9off"},
                     {"m_water_fx", "string", N + "water_fx"},
                     {"m_water_r9_sound", "string", "shared.sound.r9"}};
    keys.insert(keys.end(), rest.begin(), rest.end());
    return WithIrrigationKeys(keys);
}

// The node's resources, without its logic.
inline ContextTable Resources(uint32_t frames, uint32_t keyFrame)
{
    // One number fills both key frame variables, and one length serves the open and close videos
    // of all gates. Resources(40, 30) gives "open:40 close:40" and the value 30 in kf_open and
    // kf_close.
    const std::string key = std::to_string(keyFrame);
    const std::string videos = "open:" + std::to_string(frames) + " close:" + std::to_string(frames);
    ContextTable node("w4_z02_n160");
    node.Add("water", "panel", {{"states", "loop:10 stop:6 start:6"}})
        .Add("kf_open", "variable", {{"type", "u32"}, {"value", key}})
        .Add("kf_close", "variable", {{"type", "u32"}, {"value", key}})
        .Add("water_fx", "geometry");
    // Adds the gates under the names that GateKeys prefixes with N.
    for (const char* gate : kGates)
        node.Add(gate, "panel", {{"states", videos}});
    // The counts match the loops in GateKeys: quad0 to quad3 and wheel0 to wheel3.
    for (int i = 0; i < 4; ++i)
        node.Add("quad" + std::to_string(i), "geometry").Add("wheel" + std::to_string(i), "rail");
    return node;
}

// The defaults put the key frame, 30, inside a video of 40 frames. A caller that shortens the
// video should pass a key frame that still lies within it.
inline ContextTable Node(uint32_t frames = 40, uint32_t keyFrame = 30)
{
    ContextTable node = Resources(frames, keyFrame);
    node.Add("logic", "ai", {{"class", "w4_z02_n160"}, {"init", InitFile(GateKeys()).Text()}});
    return node;
}

// The sound and the layer are the two shared resources that GateKeys names.
inline void Shared(Bench& bench)
{
    bench.Describe(ContextTable("shared").Add("sound.r9", "sound"));
    PlaceSharedLayer("layer_n160", {"state_r7off_r8off_r9off", "state_r7on_r8on_r9off"});
}

} // namespace sluice_gates

namespace jacks {

inline const std::string N = "w4_z02_n200.";


// Most rows come from loops whose counts are repeated in Resources, so a change to a number of
// videos has to be made in both functions.
inline KeyTable JackKeys()
{
    KeyTable keys = {{"m_cric1_panel", "string", N + "jack1"},     {"m_cric2_panel", "string", N + "jack2"},
                     {"m_cric3_panel", "string", N + "jack3"},     {"m_riviereDroite_panel", "string", N + "river"},
                     {"m_trappeDroite_panel", "string", N + "trap_r"}, {"m_trappeGauche_panel", "string", N + "trap_l"}};
    // Makes 48 rows, 16 for each jack. The jack number counts from 1 and is part of the name,
    // while the video index counts from 0: the last row is for jack3.states.v15.
    for (int jack = 1; jack <= 3; ++jack)
        for (int i = 0; i < 16; ++i)
            keys.push_back({Indexed("m_cric" + std::to_string(jack) + "_panel_video", i), "string",
                            N + "jack" + std::to_string(jack) + ".states.v" + std::to_string(i)});
    // Jack 2 alone has stills besides its videos. They are states of the same panel, so they need
    // names that differ from v0 to v15.
    for (int i = 0; i < 3; ++i)
        keys.push_back({Indexed("m_cric2_panel_static", i), "string", N + "jack2.states.still" + std::to_string(i)});
    for (int i = 0; i < 2; ++i)
        keys.push_back({Indexed("m_riviereDroite_panel_video", i), "string", N + "river.states.r" + std::to_string(i)});
    keys.push_back({"m_riviereDroite_panel_video_loop", "string", N + "river.states.loop"});
    // The traps differ in size: the right one has four videos and the left one three.
    for (int i = 0; i < 4; ++i)
        keys.push_back({Indexed("m_trappeDroite_panel_video", i), "string", N + "trap_r.states.t" + std::to_string(i)});
    for (int i = 0; i < 3; ++i)
        keys.push_back({Indexed("m_trappeGauche_panel_video", i), "string", N + "trap_l.states.t" + std::to_string(i)});
    // All sixteen rows name the same variable, so every video of the first jack gets the same key
    // frame. The other two jacks have no such rows.
    for (int i = 0; i < 16; ++i)
        keys.push_back({Indexed("m_cric1_panel_video_kfmax", i), "string", N + "kf"});
    // The two handles are numbered alike: r0 and h0 are the rail and the geometry at index 0, r1
    // and h1 those at index 1.
    for (int i = 0; i < 2; ++i)
        keys.push_back({Indexed("m_r_poignee", i), "string", N + "r" + std::to_string(i)});
    for (int i = 0; i < 2; ++i)
        keys.push_back({Indexed("m_h_poignee", i), "string", N + "h" + std::to_string(i)});
    KeyTable rest = {{"m_railContextualState", "u32", "4"},
                     {"m_railGrabState", "u32", "6"},
                     {"m_layer_default", "string", "shared.layer_n200"},
                     {"m_layer_r3off_r4off_r5off_r6off", "string", "state_r3off_r4off_r5off_r6off"},
                     {"m_layer_r3on_r4on_r5on_r6on", "string", "state_r3on_r4on_r5on_r6on"},
                     {"m_layer_r3on_r4on_r5on_r6off", "string", "state_r3on_r4on_r5on_r6off"},
                     {"m_layer_r3on_r4off_r5on_r6on", "string", "state_r3on_r4off_r5on_r6on"},
                     {"m_waterLeftR4_fx", "string", N + "r4_fx"},
                     {"m_waterRightR6_fx", "string", N + "r6_fx"},
                     {"m_waterRightR6_sound", "string", "shared.sound.r6"}};
    keys.insert(keys.end(), rest.begin(), rest.end());
    return WithIrrigationKeys(keys);
}


// The node's resources, without its logic.
inline ContextTable Resources()
{
    // The variable kf holds 15, which lies inside the 20 frames given to each jack video.
    // Shortening those videos to 15 frames or fewer would put the key frame past their last frame.
    ContextTable node("w4_z02_n200");
    node.Add("jack1", "panel", {{"states", States("v", 16, "20")}})
        .Add("jack2", "panel", {{"states", States("v", 16, "20") + " " + States("still", 3, "2")}})
        .Add("jack3", "panel", {{"states", States("v", 16, "20")}})
        .Add("river", "panel", {{"states", "loop:10 r0:6 r1:6"}})
        .Add("trap_r", "panel", {{"states", States("t", 4, "8")}})
        .Add("trap_l", "panel", {{"states", States("t", 3, "8")}})
        .Add("kf", "variable", {{"type", "u32"}, {"value", "15"}})
        .Add("h0", "geometry")
        .Add("h1", "geometry")
        .Add("r0", "rail")
        .Add("r1", "rail")
        .Add("r4_fx", "geometry")
        .Add("r6_fx", "geometry");
    return node;
}

inline ContextTable Node()
{
    ContextTable node = Resources();
    node.Add("logic", "ai", {{"class", "w4_z02_n200"}, {"init", InitFile(JackKeys()).Text()}});
    return node;
}

// Lists all four layer states that JackKeys names, with the one sound it takes from the shared
// context.
inline void Shared(Bench& bench)
{
    bench.Describe(ContextTable("shared").Add("sound.r6", "sound"));
    PlaceSharedLayer("layer_n200", {"state_r3off_r4off_r5off_r6off", "state_r3on_r4on_r5on_r6on",
                                     "state_r3on_r4on_r5on_r6off", "state_r3on_r4off_r5on_r6on"});
}

} // namespace jacks

namespace chest {

inline const std::string N = "w4_z02_n241.";

// The one table here that is returned without WithIrrigationKeys. The subnode row holds a bare
// node name with no dot, and the way back is given as three numbers for world 4, zone 2 and node
// 240.
inline KeyTable ChestKeys()
{
    return {{"m_chest_r", "string", N + "rail"},
            {"m_chest_hs", "string", N + "door"},
            {"m_w4_z02_n242_hs", "string", N + "way_on"},
            {"m_chest_panel", "string", N + "chest"},
            {"m_chest_panel_state", "string", N + "chest.states.open"},
            {"m_chest_panel_state_kf", "string", N + "kf"},
            {"m_subnodeName", "string", "w4_z02_n181"},
            {"m_goBackWorld", "u32", "4"},
            {"m_goBackZone", "u32", "2"},
            {"m_goBackNode", "u32", "240"}};
}


// The node's resources, without its logic.
inline ContextTable Resources()
{
    // The key frame variable holds 61, inside the 80 frames of the opening video.
    ContextTable node("w4_z02_n241");
    node.Add("chest", "panel", {{"states", "open:80"}})
        .Add("kf", "variable", {{"type", "u32"}, {"value", "61"}})
        .Add("rail", "rail")
        .Add("door", "geometry")
        .Add("way_on", "geometry");
    return node;
}

} // namespace chest

namespace basin {

inline const std::string N = "w4_z05_n120.";
// Full names in the global context, shared by the key rows and by tests that read or set the
// variables. Shared describes kClosed, so its text must stay equal to "global." followed by the
// entry name used there.
constexpr const char* kKeyWon = "global.state.w4_z05_121.key_success";
constexpr const char* kKeyGone = "global.state.w4_z05_121.is_age_key_gone";
constexpr const char* kClosed = "global.state.irrigation_puzzle.irrigation_closed";

// Writes the index part of a two-dimensional key: Grip("m_h_quad", 2, 1) gives m_h_quad[2][1].
inline std::string Grip(const char* kind, uint32_t i, uint32_t j)
{
    return std::string(kind) + "[" + std::to_string(i) + "][" + std::to_string(j) + "]";
}
// Names the resource for the same pair of indices: GripName("q", 2, 1) gives w4_z05_n120.q21. The
// digits run together, which stays unambiguous while both indices are below 10.
inline std::string GripName(const char* kind, uint32_t i, uint32_t j)
{
    return N + kind + std::to_string(i) + std::to_string(j);
}

// Joins the wheels, the key and water panels, the eight grips and the remaining rows. The gate
// states are bare state names, and the glare is the one row here that points into the shared
// context.
inline KeyTable BasinKeys()
{
    KeyTable keys = {{"m_roue_panel", "string", N + "wheel"},
                     {"m_roue_panel_d", "string", N + "wheel_d"},
                     {"m_roue_panel_g", "string", N + "wheel_g"},
                     {"m_dremmon_key_panel", "string", N + "key"}};
    // The suffix stands before the index in the key, as in m_roue_panel_video_d[1], and in the
    // resource it follows "wheel", as in wheel_d.states.v1.
    for (const char* side : {"", "_d", "_g"})
        for (int p = 0; p < 2; ++p)
            keys.push_back({std::string("m_roue_panel_video") + side + "[" + std::to_string(p) + "]", "string",
                            N + "wheel" + side + ".states.v" + std::to_string(p)});
    KeyTable rest = {{"m_dremmon_key_panel_texture", "string", N + "key.states.tex"},
                     {"m_dremmon_key_panel_texture_fin", "string", N + "key.states.fin"},
                     {"m_water_panel", "string", N + "water"},
                     {"m_water_video[0]", "string", N + "water.states.fill"},
                     {"m_water_video[1]", "string", N + "water.states.empty"},
                     {"m_water_video[2]", "string", N + "water.states.run"}};
    keys.insert(keys.end(), rest.begin(), rest.end());
    // Four by two gives eight quads, and the next loop gives eight rails with the same index
    // pairs, so q21 and r21 belong together.
    for (uint32_t i = 0; i < 4; ++i)
        for (uint32_t j = 0; j < 2; ++j)
            keys.push_back({"m_h_quad" + Grip("", i, j), "string", GripName("q", i, j)});
    for (uint32_t i = 0; i < 4; ++i)
        for (uint32_t j = 0; j < 2; ++j)
            keys.push_back({"m_r_wheel" + Grip("", i, j), "string", GripName("r", i, j)});
    KeyTable tail = {{"m_ai_chute", "string", N + "chute"},
                     {"m_AgeKeyGoneState", "string", kKeyGone},
                     {"m_is_age_key_success_variable", "string", kKeyWon},
                     {"m_irrigClosed_variable", "string", kClosed},
                     {"m_h_w4_z05_n121", "string", N + "to_n121"},
                     {"m_transitionagekey_panel", "string", N + "flight"},
                     {"m_transitionagekey_panel_state", "string", N + "flight.states.fly"},
                     {"m_gateCloseState", "string", "state_closed"},
                     {"m_gateOpenState", "string", "state_open"},
                     {"m_interpolatorFadeIn", "string", N + "fade_in"},
                     {"m_interpolatorFadeOut", "string", N + "fade_out"},
                     {"m_water_sfx", "string", N + "water_fx"},
                     {"m_mist_sfx", "string", N + "mist_fx"},
                     {"m_sunGlare", "string", "shared.glare"}};
    keys.insert(keys.end(), tail.begin(), tail.end());
    return WithIrrigationKeys(keys);
}


// The node's resources, without its logic; its waterfall is a state machine
// of no states.
inline ContextTable Resources()
{
    ContextTable node("w4_z05_n120");
    // The two videos differ in length, 40 and 90 frames, so a test cannot wait the same time for
    // both.
    for (const char* wheel : {"wheel", "wheel_d", "wheel_g"})
        node.Add(wheel, "panel", {{"states", "v0:40 v1:90"}});
    // The fade out states its start and end because it runs from 1 down to 0. The waterfall's init
    // text is written by hand, with zero for its node count, type and starting node.
    node.Add("key", "panel", {{"states", "tex:2 fin:2"}})
        .Add("water", "panel", {{"states", "fill:20 empty:20 run:10"}})
        .Add("flight", "panel", {{"states", "fly:10"}})
        .Add("to_n121", "geometry")
        .Add("water_fx", "geometry")
        .Add("mist_fx", "geometry")
        .Add("fade_in", "interpolator", {{"duration", "100"}})
        .Add("fade_out", "interpolator", {{"duration", "100"}, {"start", "1"}, {"end", "0"}})
        .Add("chute", "ai",
             {{"class", "CCStateMachine"},
              {"init", "m_CCNodeVectorSize(u32, 0)\nm_CC_type(u32, 0)\nm_starting_node(u32, 0)\n"}});
    // GripName returns the full name, but a ContextTable entry takes the short one. Cutting off
    // the 12 characters of N turns w4_z05_n120.q21 into q21.
    for (uint32_t i = 0; i < 4; ++i)
        for (uint32_t j = 0; j < 2; ++j)
            node.Add(GripName("q", i, j).substr(N.size()), "geometry").Add(GripName("r", i, j).substr(N.size()), "rail");
    return node;
}

// The waterfall's class, the basin's variable, the key flight's
// interpolators and the sun's glare; the key's variables are the caller's.
inline void Shared(Bench& bench)
{
    // Resources gives its chute the class CCStateMachine, and this registers the creator under
    // that same string. It has to come before the node is entered and its logic objects are made.
    ai::Ai::RegisterCreator("CCStateMachine", &ai::CCStateMachine::Create);
    // can_transit starts at 1, while irrigation_closed is given no value here.
    bench.Describe(ContextTable("global")
                       .Add("state.irrigation_puzzle.irrigation_closed", "variable", {{"type", "bool"}})
                       .Add("state.game.can_transit", "variable", {{"type", "bool"}, {"value", "1"}})
                       .Add("transition_interpolator", "interpolator", {{"duration", "50"}})
                       .Add("transition_end_interpolator", "interpolator", {{"duration", "50"}}));
    bench.Describe(ContextTable("shared").Add("glare", "geometry"));
}

} // namespace basin

} // namespace ai_bench::irrigation_nodes
