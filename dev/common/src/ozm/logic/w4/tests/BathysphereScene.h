/*
 * Builds a bench scene out of tables: the key functions list the rows of an init file, the node
 * functions list the resources those rows name, and the fixture describes them all before a test
 * runs. The two halves meet only through strings, so a panel, state or index renamed in one must
 * be renamed in the other. The nodes share the global state variables, which tests write and read
 * together as one Chamber. A test normally goes through Visit, which sets those variables while
 * the player is elsewhere and then enters the node; the remaining helpers drive rails and videos
 * or query what is shown.
 */
#pragma once

// The bathysphere's chamber on the bench: the seven shared state variables
// and the nodes around it (the control levers, the drain wheel, the
// interior, the dock and door views), each with a full init file.

#include <ozm_ai_testbench/Bench.h>
#include <ozm_ai_testbench/InitFile.h>
#include <ozm_ai_testbench/StandardGlobal.h>

#include <ozm_ai_w4/Init.h>

#include <ozm_snd_recorder/RecordingEngine.h>

#include <ozm_ai_tavik/AiSaveGame.h>

#include <ozm_aisdk/Cursor.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/Variable.h>
#include <ozm_aisdk/Video.h>

#include <ozm_tavik/PanelResource.h>
#include <ozm_tavik/TextureBox.h>

#include "world/LayerRecord.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace ai_bench {
namespace bathysphere {

// Full paths, context name included, as the key tables and ResPtr take them. The tables that
// declare the variables need them without the leading context, which SetUp cuts off.
constexpr const char* kBathyState = "global.state.bathysphere.bathy_state";
constexpr const char* kDoorState = "global.state.bathysphere.bathydoor_state";
constexpr const char* kWaterLevel = "global.state.bathysphere.water_level";
constexpr const char* kDrainState = "global.state.bathysphere.drain_state";
constexpr const char* kIrrigationZ05 = "global.state.bathysphere.irrigation_z05";
constexpr const char* kIrrigationZ02 = "global.state.bathysphere.irrigation_z02";
constexpr const char* kBathyWater = "global.state.bathysphere.bathy_water";

// These five names serve twice: as the name of the node's context and as the class named in its
// logic row. Changing one therefore changes which class the bench asks for.
constexpr const char* kLevers = "w4_z06_n250";
constexpr const char* kWheel = "w4_z06_n110";
constexpr const char* kInterior = "w4_z06_n080";
constexpr const char* kDock = "w4_z06_n070";
constexpr const char* kDoor = "w4_z06_n030";
// Where the player stands between visits.
constexpr const char* kElsewhere = "w4_z06_n050";

// The chamber's state as the seven variables hold it.
struct Chamber {
    // The defaults are the starting point of a test, which then changes just the fields it is
    // about. ReadChamber fills the struct by position, so the order of the fields is part of its
    // contract: swapping two of the bools would still compile and would silently exchange their
    // values.
    bool bathy = true;
    bool door = true;
    // The dock has a layer state and a water geometry for the levels 0 to 5.
    uint8_t level = 0;
    bool drain = false;
    bool irrigationZ05 = false;
    bool irrigationZ02 = false;
    bool water = false;
};

// The rows that open the lever, wheel, interior and dock tables; the door's table takes the water
// level alone. The caller gets its own table and appends to it, so this order is also the order at
// the head of those init files.
inline KeyTable StateKeys()
{
    return {{"m_bathy_state", "string", kBathyState},       {"m_bathydoor_state", "string", kDoorState},
            {"m_water_level", "string", kWaterLevel},       {"m_drain_state", "string", kDrainState},
            {"m_irrigation_z05", "string", kIrrigationZ05}, {"m_irrigation_z02", "string", kIrrigationZ02},
            {"m_bathy_water", "string", kBathyWater}};
}

// `count` keys "<key>[i]" naming "<node>.<panel>.states.<prefix>i".
inline void AddStates(KeyTable& keys, const std::string& key, const std::string& node, const std::string& panel,
                      const std::string& prefix, int count)
{
    // For example, key "m_engr3_state", panel "gear3", prefix "g" and count 2 append
    // m_engr3_state[0] naming w4_z06_n250.gear3.states.g0 and m_engr3_state[1] naming the same
    // path ending in g1. A count of 0 appends nothing.
    for (int i = 0; i < count; ++i)
        keys.push_back({key + "[" + std::to_string(i) + "]", "string",
                        node + "." + panel + ".states." + prefix + std::to_string(i)});
}

// "<prefix>0:<frames> <prefix>1:<frames> ...".
inline std::string States(const std::string& prefix, int count, int frames)
{
    // The counterpart of AddStates on the resource side: prefix and count must be the same in both
    // calls, or a key would name a state the panel does not have. States("g", 2, 4) gives "g0:4
    // g1:4".
    std::string text;
    // The blank goes before each entry except the first, so the text neither starts nor ends with
    // one.
    for (int i = 0; i < count; ++i)
        text += (i ? " " : "") + prefix + std::to_string(i) + ":" + std::to_string(frames);
    return text;
}

inline KeyTable LeverKeys()
{
    // The rows are appended in the order the init file will list them, so a new key belongs at its
    // place in the sequence and not simply at the end.
    const std::string n = kLevers;
    KeyTable keys = StateKeys();
    keys.push_back({"m_bathy_panel", "string", n + ".view"});
    // Eight states here, matched by the eight that LeverNode gives "view".
    AddStates(keys, "m_bathy_panel_state", n, "view", "v", 8);
    keys.push_back({"m_engr2", "string", n + ".gear2"});
    // A panel with a single state gets a plain key without an index; gears 3 and 4 and the door
    // have several states and go through AddStates.
    keys.push_back({"m_engr2_state", "string", n + ".gear2.states.turn"});
    keys.push_back({"m_engr3", "string", n + ".gear3"});
    AddStates(keys, "m_engr3_state", n, "gear3", "g", 2);
    keys.push_back({"m_engr4", "string", n + ".gear4"});
    AddStates(keys, "m_engr4_state", n, "gear4", "g", 6);
    keys.push_back({"m_porte", "string", n + ".door"});
    AddStates(keys, "m_porte_state", n, "door", "d", 2);
    // The word completes both the key and the resource names. "bathy" gives m_manette_bathy for
    // bathy_lever, its _state for the follow state, _r for bathy_rail and _h for bathy_grip;
    // "porte" gives the same four rows for the other lever.
    for (const char* lever : {"bathy", "porte"}) {
        const std::string name = std::string("m_manette_") + lever;
        keys.push_back({name, "string", n + "." + lever + "_lever"});
        keys.push_back({name + "_state", "string", n + "." + lever + "_lever.states.follow"});
        keys.push_back({name + "_r", "string", n + "." + lever + "_rail"});
        keys.push_back({name + "_h", "string", n + "." + lever + "_grip"});
    }
    keys.push_back({"m_next_node_h[0]", "string", n + ".next0"});
    keys.push_back({"m_next_node_h[1]", "string", n + ".next1"});
    keys.push_back({"m_evacuation", "string", n + ".evacuation"});
    keys.push_back({"m_evacuation_state", "string", n + ".evacuation.states.run"});
    keys.push_back({"m_ecoulement", "string", n + ".flow"});
    keys.push_back({"m_ecoulement_state", "string", n + ".flow.states.loop"});
    return keys;
}

// Each node's table comes without its logic row for a program that adds
// its own object.
inline ContextTable LeverNode(bool withLogic = true)
{
    // The names must cover what LeverKeys refers to. The three h_to_ geometries are extra: no row
    // of LeverKeys names them, they belong to the node itself.
    ContextTable node(kLevers);
    node.Add("view", "panel", {{"states", States("v", 8, 40)}})
        .Add("gear2", "panel", {{"states", "turn:4"}})
        .Add("gear3", "panel", {{"states", States("g", 2, 4)}})
        .Add("gear4", "panel", {{"states", States("g", 6, 4)}})
        .Add("door", "panel", {{"states", States("d", 2, 4)}})
        .Add("bathy_lever", "panel", {{"states", "follow:20"}})
        .Add("porte_lever", "panel", {{"states", "follow:20"}})
        .Add("bathy_rail", "rail")
        .Add("porte_rail", "rail")
        .Add("bathy_grip", "geometry")
        .Add("porte_grip", "geometry")
        .Add("next0", "geometry")
        .Add("next1", "geometry")
        .Add("evacuation", "panel", {{"states", "run:4"}})
        .Add("flow", "panel", {{"states", "loop:4"}})
        .Add("h_to_w4_z06_n050", "geometry")
        .Add("h_to_w4_z06_n070", "geometry")
        .Add("h_to_w4_z06_n700", "geometry");
    // The init text is produced from LeverKeys on the spot, so the logic always reads the same
    // table a test can get by calling that function.
    if (withLogic)
        node.Add("logic", "ai", {{"class", kLevers}, {"init", InitFile(LeverKeys()).Text()}});
    return node;
}

// The sound lives in the shared context and not in the wheel's node, so WheelNode does not declare
// it; SetUp does.
constexpr const char* kEvacuationSound = "shared.sound.evacuation";

inline KeyTable WheelKeys()
{
    const std::string n = kWheel;
    KeyTable keys = StateKeys();
    keys.push_back({"m_bathy[0]", "string", n + ".view0"});
    keys.push_back({"m_bathy[1]", "string", n + ".view1"});
    // The key handed to AddStates already carries the first index and AddStates adds the second.
    // The last row of the loop is m_bathy_states[1][10], naming w4_z06_n110.view1.states.s10.
    for (int k = 0; k < 2; ++k)
        AddStates(keys, "m_bathy_states[" + std::to_string(k) + "]", n, "view" + std::to_string(k), "s", 11);
    keys.push_back({"m_engrenage", "string", n + ".gear"});
    AddStates(keys, "m_engrenage_state", n, "gear", "g", 2);
    keys.push_back({"m_porte", "string", n + ".door"});
    keys.push_back({"m_porte_state", "string", n + ".door.states.still"});
    keys.push_back({"m_roue_panel", "string", n + ".wheel"});
    keys.push_back({"m_roue_panel_state", "string", n + ".wheel.states.turn"});
    // Two loops, so that the four rails come before the four grips in the init file. WheelNode
    // adds them in pairs instead.
    for (int i = 0; i < 4; ++i)
        keys.push_back({"m_roue_rail[" + std::to_string(i) + "]", "string", n + ".rail" + std::to_string(i)});
    for (int i = 0; i < 4; ++i)
        keys.push_back({"m_roue_h[" + std::to_string(i) + "]", "string", n + ".grip" + std::to_string(i)});
    // The suffixes are text and not numbers, which keeps the leading zero of "060". WheelNode
    // repeats this list, and the two must stay the same.
    for (const char* to : {"120", "060", "290", "300"})
        keys.push_back({std::string("m_h_to_") + to, "string", n + ".to_" + to});
    keys.push_back({"m_evacuation_sound", "string", kEvacuationSound});
    return keys;
}

inline ContextTable WheelNode(bool withLogic = true)
{
    // Both views carry the same eleven states, s0 to s10, because WheelKeys names that full set
    // for either of them.
    ContextTable node(kWheel);
    node.Add("view0", "panel", {{"states", States("s", 11, 30)}})
        .Add("view1", "panel", {{"states", States("s", 11, 30)}})
        .Add("gear", "panel", {{"states", States("g", 2, 4)}})
        .Add("door", "panel", {{"states", "still:4"}})
        .Add("wheel", "panel", {{"states", "turn:40"}});
    for (int i = 0; i < 4; ++i)
        node.Add("rail" + std::to_string(i), "rail").Add("grip" + std::to_string(i), "geometry");
    for (const char* to : {"120", "060", "290", "300"})
        node.Add(std::string("to_") + to, "geometry");
    if (withLogic)
        node.Add("logic", "ai", {{"class", kWheel}, {"init", InitFile(WheelKeys()).Text()}});
    return node;
}

inline KeyTable InteriorKeys()
{
    const std::string n = kInterior;
    KeyTable keys = StateKeys();
    keys.push_back({"m_barre_panel[0]", "string", n + ".lever0"});
    keys.push_back({"m_barre_panel[1]", "string", n + ".lever1"});
    // Two levers with two states each: m_barre_panel_state[1][0] names
    // w4_z06_n080.lever1.states.l0.
    for (int k = 0; k < 2; ++k)
        AddStates(keys, "m_barre_panel_state[" + std::to_string(k) + "]", n, "lever" + std::to_string(k), "l", 2);
    keys.push_back({"m_cache_panel", "string", n + ".cover"});
    keys.push_back({"m_cache_panel_state", "string", n + ".cover.states.still"});
    keys.push_back({"m_chute_panel[0]", "string", n + ".fall0"});
    keys.push_back({"m_chute_panel[1]", "string", n + ".fall1"});
    keys.push_back({"m_chute_panel_state[0]", "string", n + ".fall0.states.loop"});
    keys.push_back({"m_chute_panel_state[1]", "string", n + ".fall1.states.loop"});
    for (int l = 0; l < 5; ++l)
        keys.push_back({"m_hublot_panel[" + std::to_string(l) + "]", "string", n + ".porthole" + std::to_string(l)});
    // Each porthole panel holds the still loop and the runs as its states.
    for (int v = 0; v < 11; ++v) {
        // State 0 and the first pair go to panel 0, then each panel takes the next pair: v = 1 and
        // 2 give 0, v = 3 and 4 give 1, v = 9 and 10 give 4.
        const int panel = v == 0 ? 0 : (v - 1) / 2;
        // The state keeps its overall number v and does not restart per panel, so porthole 4 holds
        // h9 and h10.
        keys.push_back({"m_hublot_panel_state[" + std::to_string(v) + "]", "string",
                        n + ".porthole" + std::to_string(panel) + ".states.h" + std::to_string(v)});
    }
    keys.push_back({"m_pompe_panel", "string", n + ".pump"});
    keys.push_back({"m_pompe_panel_state", "string", n + ".pump.states.loop"});
    keys.push_back({"m_porte_panel[0]", "string", n + ".door0"});
    keys.push_back({"m_porte_panel[1]", "string", n + ".door1"});
    keys.push_back({"m_porte_panel_state[0]", "string", n + ".door0.states.swing"});
    keys.push_back({"m_porte_panel_state[1]", "string", n + ".door1.states.swing"});
    keys.push_back({"m_porte_h", "string", n + ".door_grip"});
    keys.push_back({"m_porte_r", "string", n + ".door_rail"});
    keys.push_back({"m_barre_h", "string", n + ".lever_grip"});
    keys.push_back({"m_barre_r", "string", n + ".lever_rail"});
    keys.push_back({"m_outside_h", "string", n + ".outside"});
    return keys;
}

inline ContextTable InteriorNode(bool withLogic = true)
{
    // The two lever panels have states of different lengths, 20 frames for l0 and 10 for l1, so a
    // test can't assume one duration for both.
    ContextTable node(kInterior);
    node.Add("lever0", "panel", {{"states", "l0:20 l1:10"}})
        .Add("lever1", "panel", {{"states", "l0:20 l1:10"}})
        .Add("cover", "panel", {{"states", "still:2"}})
        .Add("fall0", "panel", {{"states", "loop:8"}})
        .Add("fall1", "panel", {{"states", "loop:8"}})
        .Add("porthole0", "panel", {{"states", "h0:8 h1:30 h2:30"}});
    // The inverse of the mapping in InteriorKeys: porthole 1 gets h3 and h4, porthole 4 gets h9
    // and h10. The loop starts at 1 because porthole 0, added above, also holds h0 and so has
    // three states.
    for (int l = 1; l < 5; ++l)
        node.Add("porthole" + std::to_string(l), "panel",
                 {{"states", "h" + std::to_string(2 * l + 1) + ":30 h" + std::to_string(2 * l + 2) + ":30"}});
    node.Add("pump", "panel", {{"states", "loop:8"}})
        .Add("door0", "panel", {{"states", "swing:20"}})
        .Add("door1", "panel", {{"states", "swing:20"}})
        .Add("door_grip", "geometry")
        .Add("door_rail", "rail")
        .Add("lever_grip", "geometry")
        .Add("lever_rail", "rail")
        .Add("outside", "geometry");
    if (withLogic)
        node.Add("logic", "ai", {{"class", kInterior}, {"init", InitFile(InteriorKeys()).Text()}});
    return node;
}

// The dot is part of the string, so resource names are appended to it directly.
const std::string kDockNode = std::string(kDock) + ".";

inline KeyTable DockKeys()
{
    KeyTable keys = StateKeys();
    keys.push_back({"m_hotspot_prec", "string", kDockNode + "way_in"});
    keys.push_back({"m_hotspot_next", "string", kDockNode + "way_on"});
    // The layer is no resource of this node: SetUp places it in the global context under this
    // name.
    keys.push_back({"m_layer_default", "string", "global.dock_layer"});
    // Unlike the panel states, these values are bare state names and not paths. They must match
    // the names SetUp gives the layer's states, "level0" to "level5".
    for (int l = 0; l < 6; ++l)
        keys.push_back({"m_state[" + std::to_string(l) + "]", "string", "level" + std::to_string(l)});
    for (int l = 0; l < 6; ++l)
        keys.push_back({"m_waterGeometry[" + std::to_string(l) + "]", "string", kDockNode + "water" + std::to_string(l)});
    keys.push_back({"m_door_panel", "string", kDockNode + "door"});
    keys.push_back({"m_door_panel_state", "string", kDockNode + "door.states.still"});
    keys.push_back({"m_evacuation_panel", "string", kDockNode + "evacuation"});
    keys.push_back({"m_evacuation_panel_state", "string", kDockNode + "evacuation.states.loop"});
    return keys;
}

inline ContextTable DockNode(bool withLogic = true)
{
    // Six water geometries, one for each index of m_waterGeometry in DockKeys.
    ContextTable dock(kDock);
    dock.Add("way_in", "geometry")
        .Add("way_on", "geometry")
        .Add("door", "panel", {{"states", "still:2"}})
        .Add("evacuation", "panel", {{"states", "loop:8"}});
    for (int l = 0; l < 6; ++l)
        dock.Add("water" + std::to_string(l), "geometry");
    if (withLogic)
        dock.Add("logic", "ai", {{"class", kDock}, {"init", InitFile(DockKeys()).Text()}});
    return dock;
}

inline ContextTable DoorNode()
{
    // The door view depends on the water level alone, so its table does not start from StateKeys,
    // and its logic row is not optional.
    const KeyTable keys{{"m_water_level", "string", kWaterLevel},
                        {"m_door_panel", "string", std::string(kDoor) + ".door"},
                        {"m_door_panel_state", "string", std::string(kDoor) + ".door.states.empty"}};
    ContextTable door(kDoor);
    door.Add("door", "panel", {{"states", "empty:2"}})
        .Add("logic", "ai", {{"class", kDoor}, {"init", InitFile(keys).Text()}});
    return door;
}

// The chamber's variables and the nodes around it, the player elsewhere.
class Scene : public Bench {
protected:
    void SetUp() override
    {
        // The order matters from here on: the bench first, then the standard global context and
        // the w4 classes, and after them the tables whose logic rows name those classes.
        Bench::SetUp();
        // The drain sound lasts until it is stopped.
        snd_test::RecordingEngine::Get().eventHandle = 0x5000;
        snd_test::RecordingEngine::Get().eventLength = 600.0f;
        MakeStandardGlobal(*this, kElsewhere);
        ai::InitAi_w4();
        ContextTable global("global");
        // Rows are named relative to their context, so the seven characters of "global." are cut
        // off: the first one becomes "state.bathysphere.bathy_state". The water level is added
        // apart because its type is u8.
        for (const char* name : {kBathyState, kDoorState, kDrainState, kIrrigationZ05, kIrrigationZ02, kBathyWater})
            global.Add(std::string(name).substr(7), "variable", {{"type", "bool"}});
        global.Add(std::string(kWaterLevel).substr(7), "variable", {{"type", "u8"}});
        Describe(global);
        Describe(ContextTable(kElsewhere));
        // "shared." is seven characters long as well, so the same cut applies.
        Describe(ContextTable("shared").Add(std::string(kEvacuationSound).substr(7), "sound"));
        Describe(LeverNode());
        Describe(WheelNode());
        Describe(InteriorNode());
        // The dock's layer, a state per water level.
        std::vector<std::string> states{"state_default"};
        for (int l = 0; l < 6; ++l)
            states.push_back("level" + std::to_string(l));
        tavik::TextureBox* layer = ai_test::MakeLayer(ai_test::LayerRecord{states});
        // A fatal failure here leaves SetUp at once; googletest then skips the test body but still
        // calls TearDown.
        ASSERT_NE(nullptr, layer);
        // Placed before the dock is described, because the dock's init file names this layer.
        Place(*Manager()->GetGlobalContext(), "dock_layer", layer);
        Describe(DockNode());
        Describe(DoorNode());
        // Started last, so the journal holds nothing of the building above.
        GetJournal().Start();
    }
    void TearDown() override
    {
        // The journal stops before the bench it records is torn down.
        GetJournal().Stop();
        Bench::TearDown();
    }

    // Writes the variables one after another, the whole chamber each time, so nothing of an
    // earlier state is left over.
    static void SetChamber(const Chamber& c)
    {
        Set(kBathyState, c.bathy);
        Set(kDoorState, c.door);
        Set(kWaterLevel, c.level);
        Set(kDrainState, c.drain);
        Set(kIrrigationZ05, c.irrigationZ05);
        Set(kIrrigationZ02, c.irrigationZ02);
        Set(kBathyWater, c.water);
    }
    static Chamber ReadChamber()
    {
        // Positional: the order must be that of Chamber's fields.
        return {Variable<bool>(kBathyState),    Variable<bool>(kDoorState),     Variable<uint8_t>(kWaterLevel),
                Variable<bool>(kDrainState),    Variable<bool>(kIrrigationZ05), Variable<bool>(kIrrigationZ02),
                Variable<bool>(kBathyWater)};
    }
    template <class T>
    static void Set(const char* name, T value)
    {
        // T comes from the argument, so it should have the variable's declared type: bool, or
        // uint8_t for the water level. A plain literal such as 3 would make T an int; going
        // through Chamber avoids that.
        ai::VariableSetValue(ai::ResPtr(name), value);
    }

    static std::string DockLayer()
    {
        // Gives "state_default" or one of "level0" to "level5", the names the layer was made with.
        return ai::ResPtr("global.dock_layer").Cast<tavik::TextureBox>()->GetCurrentStateName();
    }
    static std::string PanelState(const std::string& panel)
    {
        // The path must name a panel. A panel without a current state gives an empty string, so a
        // test can compare the result without a null check of its own.
        tavik::Resource* state = ai::ResPtr(panel.c_str()).Cast<tavik::PanelResource>()->GetCurrentState();
        return state ? state->GetName() : "";
    }
    // Takes the path of a state, such as "w4_z06_n250.view.states.v0", where PanelState takes that
    // of the panel.
    static bool Playing(const std::string& video) { return ai::VideoIsPlaying(ai::ResPtr(video.c_str())); }
    static bool Enabled(const std::string& geometry)
    {
        ai::ResPtr handle(geometry.c_str());
        return ai::GeometryIsEnable(handle);
    }
    static bool Visible(const std::string& geometry)
    {
        ai::ResPtr handle(geometry.c_str());
        return ai::GeometryIsVisible(handle);
    }
    static float RailAt(const std::string& rail) { return ai::CursorRailGetControlPointPosition(ai::ResPtr(rail.c_str())); }
    static uint32_t SavePoints() { return ai::AiSaveGame::GetInstance().GetSavePointCount(); }

    // Leaves the node shown (when it is one of these) and enters `node` with
    // the chamber in that state.
    void Visit(const std::string& node, const Chamber& chamber)
    {
        // Going elsewhere first means the variables change while none of the chamber's nodes is
        // shown, and that asking for the node already shown is still a real entry.
        if (CurrentNode() != kElsewhere)
            Enter(kElsewhere);
        // Set after leaving, so that whatever the node left behind in the variables is
        // overwritten.
        SetChamber(chamber);
        Enter(node);
        // One frame, so that work the node leaves to its first frame is done before the test
        // looks.
        Run(1);
    }

    // The rail let go at `position`; frames until its glide is over.
    void LetGo(const std::string& rail, float position)
    {
        ai::ResPtr handle(rail.c_str());
        // The rail is moved before the release is signalled, so whoever handles the signal finds
        // it at the position it is told.
        ai::CursorRailSetControlPointPosition(handle, position);
        ai::CursorGetSignalRailReleased(handle).Emit(handle.GetPtr(), position);
        // The wait is bounded, so a glide that never ends fails the test instead of hanging it. A
        // fatal assertion in a helper returns from the helper only: the failure is recorded and
        // the caller goes on.
        ASSERT_TRUE(RunUntil([&] { return !ai::CursorRailIsMoving(handle); }, 200)) << rail;
    }
    // Frames until the video has played to its end.
    void PlayOut(const std::string& video)
    {
        // A video that is not playing meets the condition, so the video has to be running before
        // this is called.
        ASSERT_TRUE(RunUntil([&] { return !Playing(video); }, 200)) << video;
        // Two more frames give the logic time to react to the end.
        Run(2);
    }
};

} // namespace bathysphere
} // namespace ai_bench
