/*
 * Builds a simulated rock-ship puzzle: DescribePuzzle creates the global variables and shared
 * sounds, the key functions list the init keys of each console, and the node functions join a
 * console's resources to its logic. A key table, once written out as init text, goes to TopNode,
 * BottomNode or IslandNode, and the bench must be given the resulting table before the node is
 * entered. Resources and keys are tied by name alone, so a name changed on one side must change on
 * the other. Key frames come from small formulas, which lets a test compute the frame it expects.
 * The helpers at the end send rail signals and read videos and hotspots back.
 */
#pragma once

// The rock-ship puzzle on the bench: the puzzle's state variables, the
// shared sounds the classes name by default, and the resources and init
// files of the three power consoles, the ship's video and meter, the cabin
// and the glow board. The tests of each class and the fuzz targets share
// them.

#include <ozm_ai_testbench/Bench.h>
#include <ozm_ai_testbench/ContextTable.h>
#include <ozm_ai_testbench/InitFile.h>

#include <ozm_aisdk/Cursor.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/ResPtr.h>
#include <ozm_aisdk/Sound.h>
#include <ozm_aisdk/Variable.h>
#include <ozm_aisdk/Video.h>

#include <cstdint>
#include <string>

namespace ai_bench::rockship {

constexpr const char* kTop = "w3_z02_n070";
constexpr const char* kBottom = "w3_z02_n230";
constexpr const char* kIsland = "w3_z04_n130";
constexpr const char* kCabin = "w3_z02_n500";
constexpr const char* kDock = "w3_z02_n210";
constexpr const char* kBoard = "w3_z02_n202";
// ConsoleBench passes this node to MakeStandardGlobal and describes it with no resources of its
// own.
constexpr const char* kView = "w3_z02_n220";
constexpr const char* kDebug = "w3_z02_n990";

// Init keys need the full path, such as "w3_z02_n070.lever". ContextTable::Add takes the bare
// "lever" instead, because the table already carries its context. These functions are inline so
// that several test sources can include the header without defining them twice.
inline std::string In(const std::string& node, const std::string& name) { return node + "." + name; }
// Array members are spelled with a zero-based index: "m_powerAtState" and 2 give
// "m_powerAtState[2]".
inline std::string Indexed(const std::string& key, uint32_t i) { return key + "[" + std::to_string(i) + "]"; }
inline std::string Puzzle(const std::string& name) { return "global.state.rockship_puzzle." + name; }
// A console's own variables, named after its node's number ("n070").
inline std::string Own(const std::string& node, const std::string& name)
{
    // The last four characters serve the zone 2 consoles: "w3_z02_n230" gives "n230", so its power
    // is "global.state.rockship_puzzle.n230_power". The island is the exception, as its variables
    // also carry the zone; the plain rule would give "n130", which DescribePuzzle never creates.
    const std::string console = node == kIsland ? "z04n130" : node.substr(node.size() - 4);
    return Puzzle(console + "_" + name);
}

// The shared sounds the classes name by default.
constexpr const char* kSounds[] = {
    "SFX_CV_Magnet",
    "SFX_CV_big_Condenseur",
    "SFX_CV_Control_Panel_Light_Small",
    "w3_z02_n230_p_switch_glow_up",
    "w3_z02_n230_p_switch_glow_down",
    "w3_z02_n230_meter_updown_f",
    "w3_z02_n30_meter_updown_f",
    "w3_z02_n500_Rockship_false_Start",
    "w3_z02_n500_Rockship_True_Start",
};
// DescribePuzzle creates the names in kSounds under this same prefix, so a sound used in a key
// table has to be listed there too.
inline std::string Sound(const std::string& name) { return "shared.sound." + name; }

// Signed 8-bit variables: the bench makes them as numbers, the test then
// gives them their type.
inline void SetS8(const std::string& path, int8_t value) { ai::VariableSetValue(ai::ResPtr(path.c_str()), value); }
inline int8_t S8(const std::string& path) { return Bench::Variable<int8_t>(path); }
inline void SetU8(const std::string& path, uint8_t value) { ai::VariableSetValue(ai::ResPtr(path.c_str()), value); }

// The puzzle's variables, every power at 0, the ship at `level`, the
// consoles off and both first looks still to come.
inline void DescribePuzzle(Bench& bench, int8_t level = 7)
{
    // Names in this table are relative to "global", so "state.rockship_puzzle.breaker_ok" here is
    // the variable that Puzzle("breaker_ok") addresses.
    ContextTable global("global");
    // These three names must equal what Own derives from the node names, or the paths written by
    // BaseKeys would point at variables that were not described. The lever starts in state 1,
    // which is the middle one on the three-state consoles.
    for (const char* console : {"n070", "n230", "z04n130"}) {
        const std::string name = std::string("state.rockship_puzzle.") + console;
        global.Add(name + "_power", "variable")
            .Add(name + "_instant", "variable")
            .Add(name + "_console_is_on", "variable", {{"type", "bool"}})
            .Add(name + "_shift", "variable", {{"type", "u8"}})
            .Add(name + "_lever", "variable", {{"type", "u8"}, {"value", "1"}});
    }
    global.Add("state.rockship_puzzle.rockship_level", "variable")
        .Add("state.rockship_puzzle.rockship_zone", "variable", {{"type", "u8"}, {"value", "2"}})
        .Add("state.rockship_puzzle.n070_firsttime", "variable", {{"type", "bool"}, {"value", "1"}})
        .Add("state.rockship_puzzle.n230_firsttime", "variable", {{"type", "bool"}, {"value", "1"}})
        .Add("state.rockship_puzzle.breaker_ok", "variable", {{"type", "bool"}})
        .Add("state.rockship_puzzle.selecteur_position", "variable", {{"type", "bool"}})
        .Add("state.game.can_transit", "variable", {{"type", "bool"}, {"value", "1"}});
    // The table has to be described before the SetS8 calls further down, since they reach the
    // power, instant and level variables by path. Those were added without a type and become
    // signed there, which the island's step of -3 requires.
    bench.Describe(global);
    ContextTable shared("shared");
    for (const char* sound : kSounds)
        shared.Add(std::string("sound.") + sound, "sound");
    bench.Describe(shared);
    for (const char* console : {"n070", "n230", "z04n130"}) {
        const std::string name = Puzzle(console);
        SetS8(name + "_power", 0);
        SetS8(name + "_instant", 0);
    }
    SetS8(Puzzle("rockship_level"), level);
}

// --- The ship's video and meter --------------------------------------------------

// The ship's video: going up, level L stands at frame 20L and its hover
// cycle starts 5 frames before; going down, level L stands at frame
// 200 + 20 (10 - L). The dock's spins sit between the cycle and the
// position of level 2.
constexpr uint32_t kShipFrames = 400;
// Levels 1 to 9 stand at frames 20 to 180, all in the first half of the video.
inline uint32_t PosUp(int level) { return 20u * static_cast<uint32_t>(level); }
// A lower level stands at a later frame, so the video runs forward while the ship sinks: level 9
// is at 220, level 2 at 360, level 1 at 380. The level must not exceed 10, because the difference
// is cast to unsigned and a negative one would wrap to a huge frame.
inline uint32_t PosDown(int level) { return 200u + 20u * static_cast<uint32_t>(10 - level); }
// Level 2 going up has its cycle at 35 and its position at 40, and the four spin frames fill that
// span in rising order. They are literals, so a change to the spacing in PosUp has to be repeated
// here by hand.
constexpr uint32_t kSpinInBeginUp = 35, kSpinInEndUp = 38, kSpinOutBeginUp = 39, kSpinOutEndUp = 40;
// The same four marks for the way down, each 320 frames later: PosDown(2) is 360 and its cycle
// starts at 355.
constexpr uint32_t kSpinInBeginDown = 355, kSpinInEndDown = 358, kSpinOutBeginDown = 359, kSpinOutEndDown = 360;
// The meter's key frame i stands at frame 2i + 1.
constexpr uint32_t kMeterFrames = 40;
// Indexes 0 to 16 are used, giving frames 1 to 33, which stay inside the 40 frames of the meter's
// video.
inline uint32_t MeterFrame(uint32_t index) { return 2 * index + 1; }

// The frame is stored as a variable's decimal text, because the logic's init keys refer to key
// frames by variable name and not by number.
inline void AddFrame(ContextTable& table, const std::string& name, uint32_t frame)
{
    table.Add(name, "variable", {{"value", std::to_string(frame)}});
}

// Adds what AddShipKeys refers to. A node that gets those keys needs this call as well, as the top
// and bottom consoles do.
inline void AddShipResources(ContextTable& table)
{
    table.Add("ship", "panel").Add("updown", "video", {{"frames", std::to_string(kShipFrames)}});
    // Resource names count levels from 1, while the key arrays count from 0. Level 1 yields pu1 =
    // 20, cu1 = 15, pd1 = 380 and cd1 = 375.
    for (int level = 1; level <= 9; ++level) {
        const std::string l = std::to_string(level);
        AddFrame(table, "pu" + l, PosUp(level));
        AddFrame(table, "cu" + l, PosUp(level) - 5);
        AddFrame(table, "pd" + l, PosDown(level));
        AddFrame(table, "cd" + l, PosDown(level) - 5);
    }
    // Each pair must have the same type, a C string with a uint32_t, or the braced list has no
    // single element type for the loop to deduce.
    for (const auto& [name, frame] : {std::pair{"sib_u", kSpinInBeginUp}, std::pair{"sie_u", kSpinInEndUp},
                                      std::pair{"sob_u", kSpinOutBeginUp}, std::pair{"soe_u", kSpinOutEndUp},
                                      std::pair{"sib_d", kSpinInBeginDown}, std::pair{"sie_d", kSpinInEndDown},
                                      std::pair{"sob_d", kSpinOutBeginDown}, std::pair{"soe_d", kSpinOutEndDown}})
        AddFrame(table, name, frame);
    table.Add("meter", "panel").Add("meter_video", "video", {{"frames", std::to_string(kMeterFrames)}});
    for (uint32_t i = 0; i < 17; ++i)
        AddFrame(table, "mk" + std::to_string(i), MeterFrame(i));
}

// The keys of the console base, then of the ship's base.
inline KeyTable BaseKeys(const std::string& node)
{
    const auto at = [&](const char* name) { return In(node, name); };
    // The first five keys name global variables through Own, so they outlive a change of node and
    // can be checked from a test. The later non-empty ones name resources of this node through the
    // lambda, and AddConsoleResources has to supply them.
    return {{"m_powerLevel_variable", "string", Own(node, "power")},
            {"m_instantPowerLevel_variable", "string", Own(node, "instant")},
            {"m_consoleIsOn_variable", "string", Own(node, "console_is_on")},
            {"m_shiftCounter_variable", "string", Own(node, "shift")},
            {"m_leverState_variable", "string", Own(node, "lever")},
            {"m_connection_panel", "string", ""},
            {Indexed("m_connection_panel_video", 0), "string", ""},
            {Indexed("m_connection_panel_video", 1), "string", ""},
            {"m_switch_panel", "string", at("switch")},
            {Indexed("m_switch_panel_video", 0), "string", at("switch_on")},
            {Indexed("m_switch_panel_video", 1), "string", at("switch_off")},
            {"m_cover_panel", "string", at("cover")},
            {"m_cover_panel_video", "string", at("cover_open")},
            {"m_lever_panel", "string", at("lever")},
            {"m_lever_panel_video", "string", at("drag")},
            {"m_lights_panel", "string", ""},
            {"m_lights_panel_video", "string", ""},
            {"m_instantLights_panel", "string", ""},
            {"m_instantLights_panel_video", "string", ""},
            {"m_leverHotspot", "string", at("lever_hs")},
            {"m_leverRail", "string", at("lever_rail")}};
}

// Appends to the table in place, so it must be called straight after BaseKeys to keep the ship's
// keys between the base keys and the lever keys.
inline void AddShipKeys(KeyTable& keys, const std::string& node)
{
    const auto at = [&](const std::string& name) { return In(node, name); };
    keys.push_back({"m_rockshipLevel_variable", "string", Puzzle("rockship_level")});
    keys.push_back({"m_rockship_panel", "string", at("ship")});
    keys.push_back({"m_rockship_panel_video", "string", at("updown")});
    const char* sets[][2] = {{"poskf_up", "pu"}, {"cyclekf_up", "cu"}, {"poskf_down", "pd"}, {"cyclekf_down", "cd"}};
    // All nine entries of one set are written before the next set starts. Element i takes the
    // resource of level i + 1, so m_rockship_panel_video_poskf_up[0] names pu1 and element 8 names
    // pu9.
    for (const auto& set : sets)
        for (uint32_t i = 0; i < 9; ++i)
            keys.push_back({Indexed(std::string("m_rockship_panel_video_") + set[0], i), "string",
                            at(set[1] + std::to_string(i + 1))});
    for (const char* dock : {"dock_kf_up", "dock_cycle_up", "dock_kf_down", "dock_cycle_down"})
        keys.push_back({std::string("m_rockship_panel_video_") + dock, "string", ""});
    const char* spins[][2] = {{"spin_in_begin_up", "sib_u"},   {"spin_in_end_up", "sie_u"},
                              {"spin_out_begin_up", "sob_u"},  {"spin_out_end_up", "soe_u"},
                              {"spin_in_begin_down", "sib_d"}, {"spin_in_end_down", "sie_d"},
                              {"spin_out_begin_down", "sob_d"}, {"spin_out_end_down", "soe_d"}};
    for (const auto& spin : spins)
        keys.push_back({std::string("m_rockship_panel_video_") + spin[0], "string", at(spin[1])});
    // Both powers are named whichever console the table is for. In the bottom console's table this
    // is the very variable that m_powerLevel_variable names, and in the top console's table the
    // same holds for the next key.
    keys.push_back({"m_powerLevelBottom_variable", "string", Puzzle("n230_power")});
    keys.push_back({"m_powerLevelTop_variable", "string", Puzzle("n070_power")});
    keys.push_back({"m_rockshipMeter_panel", "string", at("meter")});
    keys.push_back({"m_rockshipMeter_panel_video", "string", at("meter_video")});
    for (uint32_t i = 0; i < 17; ++i)
        keys.push_back({Indexed("m_rockshipMeter_panel_video_kf", i), "string", at("mk" + std::to_string(i))});
    keys.push_back({"m_soundMagnet", "string", Sound("SFX_CV_Magnet")});
    keys.push_back({"m_soundMagnetPlus", "string", Sound("SFX_CV_big_Condenseur")});
}

// --- The consoles ----------------------------------------------------------------

// A console's scale: its lever positions, light rows and moves.
struct Scale {
    // Number of lever positions, and also of rail vertices. It must be at least 2, because
    // DragFrame divides by states - 1.
    uint32_t states;
    // Lights in each of the three rows (elmo, top and bottom), so a value of 4 makes 12
    // geometries.
    uint32_t rows;
    // Number of connection lights, which does not depend on the number of lever states.
    uint32_t moves;
};
constexpr Scale kTopScale{3, 4, 3};
constexpr Scale kBottomScale{3, 7, 5};
// The only scale with four lever states, hence the four power steps in IslandKeys against three
// for the other consoles.
constexpr Scale kIslandScale{4, 34, 5};

// The lever's drag video: 31 frames, state s at the frame of its vertex.
constexpr uint32_t kDragFrames = 31;
// With three states, states 2, 1 and 0 stand at frames 1, 15 and 29. With four, states 3 to 0
// stand at 1, 10, 19 and 29, since the division drops the fraction (28 / 3 gives 9, 56 / 3 gives
// 18).
inline uint32_t DragFrame(const Scale& scale, uint32_t state)
{
    // States and vertices run in opposite directions: the highest state lies at vertex 0. A test
    // that wants state s must therefore send vertex states - 1 - s. The state has to be below
    // scale.states, or the unsigned subtraction wraps.
    const uint32_t vertex = scale.states - 1 - state;
    return 1 + vertex * (kDragFrames - 3) / (scale.states - 1);
}
// The squeeze videos: 10 frames, squeezed at frame 5.
constexpr uint32_t kSqueezeFrames = 10;
constexpr uint32_t kSqueezed = 5;
// Every light fades in 40 ms, and the round's delays are short.
constexpr uint32_t kFadeSpeed = 40;
constexpr uint32_t kDelay = 100;

// Adds the resources all three consoles have in common, with counts taken from the scale. The key
// functions must be given the same scale, otherwise they would name lights or lever videos that
// were not added.
inline void AddConsoleResources(ContextTable& table, const Scale& scale, bool secondCover = false)
{
    table.Add("switch", "panel")
        .Add("switch_on", "video", {{"frames", "4"}})
        .Add("switch_off", "video", {{"frames", "4"}})
        .Add("cover", "panel")
        .Add("cover_open", "video", {{"frames", "5"}})
        .Add("cover_close", "video", {{"frames", "5"}})
        .Add("lever", "panel")
        .Add("drag", "video", {{"frames", std::to_string(kDragFrames)}})
        .Add("lever_hs", "geometry", {{"distance", "20"}})
        .Add("lever_rail", "rail")
        .Add("button", "panel")
        .Add("push", "video", {{"frames", "3"}})
        .Add("h_sub", "geometry", {{"distance", "60"}})
        .Add("snd_couvercle_ferme", "block");
    // The numeric suffix is the lever state, not the rail vertex: on a three-state console dragkf0
    // holds frame 29, the frame of vertex 2.
    for (uint32_t s = 0; s < scale.states; ++s) {
        table.Add("squeeze" + std::to_string(s), "video", {{"frames", std::to_string(kSqueezeFrames)}});
        AddFrame(table, "squeezed" + std::to_string(s), kSqueezed);
        AddFrame(table, "dragkf" + std::to_string(s), DragFrame(scale, s));
    }
    // Every console gets three exits, although the top and island tables name only h_exit0 and the
    // bottom table names all three. Their distances 61, 62 and 63 differ from each other and from
    // the 60 of h_sub.
    for (uint32_t i = 0; i < 3; ++i)
        table.Add("h_exit" + std::to_string(i), "geometry", {{"distance", std::to_string(61 + i)}});
    // "top" and "bottom" mean rows of lights here, not the consoles: each console has top0, top1
    // and so on.
    for (const char* row : {"elmo", "top", "bottom"})
        for (uint32_t i = 0; i < scale.rows; ++i)
            table.Add(row + std::to_string(i), "geometry", {{"distance", "80"}});
    for (uint32_t i = 0; i < scale.moves; ++i)
        table.Add("conn" + std::to_string(i), "geometry", {{"distance", "80"}});
    // Only the island asks for this cover, to match the three cover2 keys in IslandKeys.
    if (secondCover)
        table.Add("cover2", "panel")
            .Add("cover2_open", "video", {{"frames", "5"}})
            .Add("cover2_close", "video", {{"frames", "5"}});
}

// The keys every console reads after its base's: the cover, the lever's
// videos and the delays.
inline void AddLeverKeys(KeyTable& keys, const std::string& node, const Scale& scale)
{
    keys.push_back({"m_cover_subnode_hotspot", "string", In(node, "h_sub")});
    keys.push_back({"m_cover_panel_video_close", "string", In(node, "cover_close")});
    // Keys are grouped by member and not by state: all the squeeze videos come first, then all the
    // squeezed key frames, then all the drag key frames.
    for (const char* set : {"squeeze", "squeezed", "dragkf"}) {
        // The conversion to std::string makes this a comparison of text; comparing the two C
        // strings directly would compare addresses.
        const std::string key = std::string(set) == "squeeze"    ? "m_lever_panel_video_StartStop"
                                : std::string(set) == "squeezed" ? "m_lever_panel_video_StartStop_kf_squished"
                                                                 : "m_lever_panel_video_kf";
        for (uint32_t s = 0; s < scale.states; ++s)
            keys.push_back({Indexed(key, s), "string", In(node, set + std::to_string(s))});
    }
    keys.push_back({"m_delayBtwElmos", "u32", std::to_string(kDelay)});
    keys.push_back({"m_powerTransferDelay", "u32", std::to_string(kDelay)});
}

inline void AddButtonKeys(KeyTable& keys, const std::string& node)
{
    keys.push_back({"m_button_panel", "string", In(node, "button")});
    keys.push_back({"m_button_panel_state_push", "string", In(node, "push")});
}

// elmoSounds is the number of elmo sounds the console reads: 3 for the top and island consoles, 2
// for the bottom one. The rest of the keys are the same for all three and vary only in count with
// the scale.
inline void AddLightKeys(KeyTable& keys, const std::string& node, const Scale& scale, uint32_t elmoSounds)
{
    const char* rows[][2] = {{"m_elmos_geometries", "elmo"},
                             {"m_top_lights_geometries", "top"},
                             {"m_bottom_lights_geometries", "bottom"}};
    // The whole elmo row comes first, then the whole top row, then the whole bottom row. On the
    // top console that is 12 keys, followed by its 3 connection lights.
    for (const auto& row : rows)
        for (uint32_t i = 0; i < scale.rows; ++i)
            keys.push_back({Indexed(row[0], i), "string", In(node, row[1] + std::to_string(i))});
    for (uint32_t i = 0; i < scale.moves; ++i)
        keys.push_back({Indexed("m_connection_lights_geometries", i), "string", In(node, "conn" + std::to_string(i))});
    for (const char* speed : {"m_elmo_fade_speed", "m_top_lights_fade_speed", "m_bottom_lights_fade_speed",
                              "m_connection_lights_fade_speed"})
        keys.push_back({speed, "u32", std::to_string(kFadeSpeed)});
    for (const char* method : {"m_elmo_fade_method", "m_top_lights_fade_method", "m_bottom_lights_fade_method",
                               "m_connection_lights_fade_method"})
        keys.push_back({method, "u32", "1"});
    keys.push_back({"m_soundGlow", "string", Sound("SFX_CV_Control_Panel_Light_Small")});
    keys.push_back({"m_soundSwitchGlow", "string", Sound("w3_z02_n230_p_switch_glow_up")});
    keys.push_back({"m_soundSwitchGlowDown", "string", Sound("w3_z02_n230_p_switch_glow_down")});
    // Each elmo sound a sound of its own, to tell them apart.
    keys.push_back({"m_soundElmos1", "string", Sound("w3_z02_n30_meter_updown_f")});
    keys.push_back({"m_soundElmos2", "string", Sound("w3_z02_n500_Rockship_false_Start")});
    // Left out for the bottom console, so that its table holds no key beyond the two elmo sounds
    // it is given.
    if (elmoSounds > 2)
        keys.push_back({"m_soundElmos3", "string", Sound("w3_z02_n500_Rockship_True_Start")});
    keys.push_back({"m_soundGageElectricity", "string", Sound("w3_z02_n230_meter_updown_f")});
}

// The power steps of the lever's states, in their order.
inline void AddSteps(KeyTable& keys, const std::string& type, std::initializer_list<int> steps)
{
    uint32_t s = 0;
    // Position in the list is the lever state: {2, 0, 2} writes 2, 0 and 2 to elements 0, 1 and 2.
    // The list alone sets how many keys are written, so pass one step for each lever state of the
    // console.
    for (int step : steps)
        keys.push_back({Indexed("m_powerAtState", s++), type, std::to_string(step)});
}

// The top console: each move to state 0 or 2 adds 1, a move to the middle 0.
inline KeyTable TopKeys(std::initializer_list<int> steps = {1, 0, 1})
{
    // The sequence of these calls is the sequence of the keys. The steps and the exit hotspot
    // stand between the button and the lights, so a new key belongs at its reader's place and not
    // simply at the end.
    KeyTable keys = BaseKeys(kTop);
    AddShipKeys(keys, kTop);
    AddLeverKeys(keys, kTop, kTopScale);
    AddButtonKeys(keys, kTop);
    AddSteps(keys, "u8", steps);
    // A single hotspot, hence a plain key. The bottom console has three and uses the indexed form.
    keys.push_back({"m_hotspots", "string", In(kTop, "h_exit0")});
    AddLightKeys(keys, kTop, kTopScale, 3);
    return keys;
}

// Follows TopKeys, with the three bridges placed between the lever and the button, and two elmo
// sounds. The default steps move the power by 2 at either end of the lever and by 0 in the middle.
inline KeyTable BottomKeys(std::initializer_list<int> steps = {2, 0, 2})
{
    KeyTable keys = BaseKeys(kBottom);
    AddShipKeys(keys, kBottom);
    AddLeverKeys(keys, kBottom, kBottomScale);
    for (uint32_t i = 0; i < 3; ++i)
        keys.push_back({Indexed("m_bridge_panel", i), "string", In(kBottom, "bridge" + std::to_string(i))});
    for (uint32_t i = 0; i < 3; ++i)
        keys.push_back({Indexed("m_bridge_panel_video_deploy", i), "string",
                        In(kBottom, "deploy" + std::to_string(i))});
    for (uint32_t i = 0; i < 3; ++i)
        keys.push_back({Indexed("m_bridge_panel_video_retract", i), "string",
                        In(kBottom, "retract" + std::to_string(i))});
    AddButtonKeys(keys, kBottom);
    AddSteps(keys, "u8", steps);
    for (uint32_t i = 0; i < 3; ++i)
        keys.push_back({Indexed("m_hotspots", i), "string", In(kBottom, "h_exit" + std::to_string(i))});
    AddLightKeys(keys, kBottom, kBottomScale, 2);
    return keys;
}

// The island has no ship video or meter, so AddShipKeys is not called, and IslandResources
// likewise adds no ship resources. The second cover's keys go between the button and the steps.
inline KeyTable IslandKeys(std::initializer_list<int> steps = {7, 0, 7, -3})
{
    KeyTable keys = BaseKeys(kIsland);
    AddLeverKeys(keys, kIsland, kIslandScale);
    AddButtonKeys(keys, kIsland);
    keys.push_back({"m_cover2_panel", "string", In(kIsland, "cover2")});
    keys.push_back({"m_cover2_panel_video_open", "string", In(kIsland, "cover2_open")});
    keys.push_back({"m_cover2_panel_video_close", "string", In(kIsland, "cover2_close")});
    // Signed, unlike the other consoles, because the step of state 3 is -3 and would not fit an
    // unsigned byte.
    AddSteps(keys, "s8", steps);
    keys.push_back({"m_hotspots", "string", In(kIsland, "h_exit0")});
    AddLightKeys(keys, kIsland, kIslandScale, 3);
    return keys;
}

// Each console's node: its resources, then its logic reading `init`.
inline ContextTable TopResources()
{
    ContextTable table(kTop);
    AddConsoleResources(table, kTopScale);
    AddShipResources(table);
    return table;
}

// The bridges are particular to this console; their names must match the bridge, deploy and
// retract keys in BottomKeys.
inline ContextTable BottomResources()
{
    ContextTable table(kBottom);
    AddConsoleResources(table, kBottomScale);
    AddShipResources(table);
    for (uint32_t i = 0; i < 3; ++i)
        table.Add("bridge" + std::to_string(i), "panel")
            .Add("deploy" + std::to_string(i), "video", {{"frames", "5"}})
            .Add("retract" + std::to_string(i), "video", {{"frames", "5"}});
    return table;
}

inline ContextTable IslandResources()
{
    ContextTable table(kIsland);
    AddConsoleResources(table, kIslandScale, true);
    return table;
}

// Takes the table by value, so the caller's copy stays without logic and can be reused with
// another init text.
inline ContextTable WithLogic(ContextTable table, const std::string& init)
{
    // The node's name doubles as the name of its logic class, so the context can be passed for
    // both. The logic is always called "logic", which is the name ConsoleBench looks up after
    // entering the node.
    table.Add("logic", "ai", {{"class", table.Context()}, {"init", init}});
    return table;
}
inline ContextTable TopNode(const std::string& init) { return WithLogic(TopResources(), init); }
inline ContextTable BottomNode(const std::string& init) { return WithLogic(BottomResources(), init); }
inline ContextTable IslandNode(const std::string& init) { return WithLogic(IslandResources(), init); }

// --- Signals sent directly ---------------------------------------------------------

inline void AtVertex(const std::string& rail, uint32_t vertex)
{
    // Emits the signal alone and does not move the control point, so listeners react while the
    // rail itself stays where it was. The position sent is always 0, whatever the vertex.
    ai::ResPtr handle(rail.c_str());
    ai::CursorGetSignalRailControlPointAtVertex(handle).Emit(handle.GetPtr(), vertex, 0.0f);
}
// The default of 0.3 reports a release part of the way along the rail. As with AtVertex, only the
// signal is sent.
inline void ReleaseRail(const std::string& rail, float position = 0.3f)
{
    ai::ResPtr handle(rail.c_str());
    ai::CursorGetSignalRailReleased(handle).Emit(handle.GetPtr(), position);
}
// Reports a new position to the listeners without setting it on the rail, so reading the rail's
// own position afterwards does not return this value on account of the call.
inline void MoveRail(const std::string& rail, float position)
{
    ai::ResPtr handle(rail.c_str());
    ai::CursorGetSignalRailControlPointChanged(handle).Emit(handle.GetPtr(), position);
}
inline bool Playing(const std::string& video) { return ai::VideoIsPlaying(ai::ResPtr(video.c_str())); }
inline uint32_t ShownFrame(const std::string& video) { return ai::VideoGetCurrentFrame(ai::ResPtr(video.c_str())); }
inline bool Enabled(const std::string& geometry)
{
    ai::ResPtr handle(geometry.c_str());
    return ai::GeometryIsEnable(handle);
}

} // namespace ai_bench::rockship
