/*
 * Each node is built from two halves that must agree by name: a key table, whose strings are
 * mostly paths inside the node, and a function that adds the resources behind those paths to a
 * ContextTable. TotemNode picks both halves by node name and writes the keys as text into the
 * "init" attribute of the "logic" entry. The nodes work on shared variables that TotemGlobal adds,
 * so a scene needs that table as well as its nodes. A resource renamed in one half has to be
 * renamed in the other.
 */
#pragma once

// The resources and init files of the totem area on the bench: the bones
// puzzle of zone 6's node 010, the crossings of nodes 020 and 040, the lever
// of node 050, node 060 and zone 4's node 080, over one bridge flag. The
// tests of each class, the area's play-through and the fuzz targets share
// them.

#include "Zone3Scene.h"

#include <ozm_ai_testbench/ContextTable.h>
#include <ozm_ai_testbench/InitFile.h>

#include <cstdint>
#include <string>

namespace ai_bench::totem {

using zone3::In;
using zone3::Indexed;

constexpr const char* kBones = "w2_z06_n010";
constexpr const char* kCrossing20 = "w2_z06_n020";
constexpr const char* kCrossing40 = "w2_z06_n040";
constexpr const char* kLever = "w2_z06_n050";
constexpr const char* kRaise = "w2_z06_n060";
constexpr const char* kZone4Totem = "w2_z04_n080";
// Full name, with the context in front. TotemGlobal spells the same variable without "global.", so
// the two change together.
constexpr const char* kBridgeDown = "global.state.dremmon_general.totem_bridge_down";
inline std::string BoneFrameVariable(uint32_t bone)
{
    return "global.state.dremmon_general.totem_bone" + std::to_string(bone);
}

constexpr uint32_t kBoneCount = 5;
constexpr uint32_t kBoxPanels = 14;
// A bone video's frames and its eight symbol stops, the first above the
// video's first frame.
constexpr uint32_t kBoneFrames = 81;
// Ascending. The last stop leaves frames above it in the 81-frame video, which lets a test let go
// at frame 75, past every stop.
constexpr uint32_t kStops[8] = {5, 11, 21, 31, 41, 51, 61, 71};
// The stop of each bone's winning symbol.
constexpr uint32_t kWinning[kBoneCount] = {2, 5, 0, 7, 3};
// The winning bridge video runs past both of its shaking frames.
constexpr uint32_t kBridgeWinFrames = 380;
constexpr uint32_t kCounterweightFrames = 30;
// In the winning pull the counterweight starts from the first of these frames and later loops from
// the third, 16; all three lie within its 30 frames.
constexpr uint32_t kCounterweightKeys[3] = {1, 15, 16};
// Long enough to contain frame 270, where the lever's bridge shakes the view.
constexpr uint32_t kLeverBridgeFrames = 280;

// The three keys every totem node's file starts with.
inline KeyTable BaseKeys(const std::string& node)
{
    // The two blocks belong to the node and get its prefix through In; the bridge flag is already
    // a full name and must not.
    return {{Indexed("m_EnterNode", 0), "string", In(node, "enter_up")},
            {Indexed("m_EnterNode", 1), "string", In(node, "enter_down")},
            {"m_BridgeIsDown", "string", kBridgeDown}};
}

inline void AddBaseResources(ContextTable& table)
{
    table.Add("enter_up", "block").Add("enter_down", "block");
}

inline KeyTable BonesKeys()
{
    const auto at = [](const std::string& name) { return In(kBones, name); };
    KeyTable keys = BaseKeys(kBones);
    // The literal 8 is the size of kStops; a stop added there needs this bound raised too.
    for (uint32_t i = 0; i < 8; ++i)
        keys.push_back({Indexed("m_SymbolStop", i), "u32", std::to_string(kStops[i])});
    // Writes one key for all the bones before the next key starts. The suffix follows the bone's
    // number because the state belongs to that bone's panel: m_BonesVideo of bone 2 becomes
    // "bone2.states.slide" inside the node.
    const auto perBone = [&](const char* key, const std::string& name, const std::string& suffix = "") {
        for (uint32_t i = 0; i < kBoneCount; ++i)
            keys.push_back({Indexed(key, i), "string", at(name + std::to_string(i) + suffix)});
    };
    perBone("m_BonesPanel", "bone");
    perBone("m_BonesVideo", "bone", ".states.slide");
    perBone("m_BonesGrabGeometry", "bone_rail");
    perBone("m_BonesGrabHotspot", "bone_hs");
    // How far a bone's rail reaches once the bridge is down; before that the range is 0 to 1.
    keys.push_back({"m_BonesBlockingRailMax", "f32", "0.03"});
    keys.push_back({"m_HandleGrabGeometry", "string", at("handle_rail")});
    keys.push_back({"m_HandleGrabHotspot", "string", at("handle_hs")});
    keys.push_back({"m_HandleBlockingPos", "f32", "0.25"});
    // Shorter than m_HandleBlockingPos, so with the bridge down the handle stops before 0.25,
    // where the pull-again block starts. The test of that block overrides this value with 0.5 to
    // get there.
    keys.push_back({"m_HandleBlockingPosAlreadyWin", "f32", "0.1"});
    // These are indices into the stops, not frames: bone 3 has 7, which means frame 71.
    for (uint32_t i = 0; i < kBoneCount; ++i)
        keys.push_back({Indexed("m_WinningNumber", i), "u32", std::to_string(kWinning[i])});
    keys.push_back({Indexed("m_BridgePanel", 0), "string", at("bridge0")});
    keys.push_back({Indexed("m_BridgePanel", 1), "string", at("bridge1")});
    keys.push_back({"m_BridgeVideoLoose", "string", at("bridge0.states.loose")});
    keys.push_back({"m_BridgeVideoWin", "string", at("bridge1.states.win")});
    // With 0 a bone passes only on its exact frame. Overridden with 2, bone 2, whose winning frame
    // is 5, still passes at 7 but not at 8.
    keys.push_back({"m_WinningDelta", "u32", "0"});
    keys.push_back({"m_HandlePanel", "string", at("handle")});
    keys.push_back({"m_HandleVideoWin", "string", at("handle.states.pull")});
    for (uint32_t i = 0; i < kBoneCount; ++i)
        keys.push_back({Indexed("m_BonesGlobalState", i), "string", BoneFrameVariable(i)});
    // The index selects the case: 0 for a wrong combination, 1 for the winning pull, 2 for a pull
    // with the bridge already down.
    keys.push_back({Indexed("m_WinningCombination", 0), "string", at("loose_pull")});
    keys.push_back({Indexed("m_WinningCombination", 1), "string", at("win_pull")});
    keys.push_back({Indexed("m_WinningCombination", 2), "string", at("pull_again")});
    for (uint32_t i = 0; i < kBoxPanels; ++i)
        keys.push_back({Indexed("m_BoiteAPainPanels", i), "string", at("box" + std::to_string(i))});
    for (uint32_t i = 0; i < kBoxPanels; ++i)
        keys.push_back({Indexed("m_BoiteAPainBloque", i), "string", at("box" + std::to_string(i) + ".states.blocked")});
    for (uint32_t i = 0; i < kBoxPanels; ++i)
        keys.push_back({Indexed("m_BoiteAPainLeve", i), "string", at("box" + std::to_string(i) + ".states.lift")});
    keys.push_back({"m_h_to_w2_z06_n011", "string", at("h_to_w2_z06_n011")});
    keys.push_back({"m_contrepoid_panel", "string", at("counterweight")});
    keys.push_back({"m_contrepoid_panel_state", "string", at("counterweight.states.gfx")});
    // Unlike the symbol stops, these keys hold paths of variables, and the frame numbers are the
    // values AddBonesResources gives those variables.
    for (uint32_t i = 0; i < 3; ++i)
        keys.push_back({Indexed("m_contrepoid_panel_state_kf", i), "string", at("cw_kf" + std::to_string(i))});
    return keys;
}

inline void AddBonesResources(ContextTable& table)
{
    AddBaseResources(table);
    // One attribute lists both states as name:frames, parted by a space. Every panel gets
    // "blocked", though only the first twelve are expected to play it.
    for (uint32_t i = 0; i < kBoxPanels; ++i)
        table.Add("box" + std::to_string(i), "panel", {{"states", "lift:6 blocked:4"}});
    for (uint32_t i = 0; i < kBoneCount; ++i) {
        const std::string n = std::to_string(i);
        // The hotspots get distances 30 to 34, all different and all below the handle's 40.
        table.Add("bone" + n, "panel", {{"states", "slide:" + std::to_string(kBoneFrames)}})
            .Add("bone_rail" + n, "rail")
            .Add("bone_hs" + n, "geometry", {{"distance", std::to_string(30 + i)}});
    }
    table.Add("handle", "panel", {{"states", "pull:21"}})
        .Add("handle_rail", "rail")
        .Add("handle_hs", "geometry", {{"distance", "40"}})
        .Add("bridge0", "panel", {{"states", "loose:10"}})
        .Add("bridge1", "panel", {{"states", "win:" + std::to_string(kBridgeWinFrames)}})
        .Add("loose_pull", "block")
        .Add("win_pull", "block")
        .Add("pull_again", "block")
        .Add("h_to_w2_z06_n011", "geometry", {{"distance", "60"}})
        .Add("counterweight", "panel", {{"states", "gfx:" + std::to_string(kCounterweightFrames)}});
    for (uint32_t i = 0; i < 3; ++i)
        table.Add("cw_kf" + std::to_string(i), "variable",
                  {{"type", "u32"}, {"value", std::to_string(kCounterweightKeys[i])}});
}

inline KeyTable CrossingKeys(const std::string& node, const char* key)
{
    // The two crossing classes read the same kind of target under different key names, so the
    // caller passes the key; the geometry's short name is the same in both nodes.
    KeyTable keys = BaseKeys(node);
    keys.push_back({key, "string", In(node, "h_to_w2_z06_n030")});
    return keys;
}

inline void AddCrossingResources(ContextTable& table)
{
    AddBaseResources(table);
    table.Add("h_to_w2_z06_n030", "geometry", {{"distance", "60"}});
}

inline KeyTable LeverKeys()
{
    const auto at = [](const std::string& name) { return In(kLever, name); };
    KeyTable keys = BaseKeys(kLever);
    keys.push_back({"m_ManettePanel", "string", at("lever")});
    keys.push_back({"m_ManetteVideo", "string", at("lever.states.pull")});
    keys.push_back({"m_ManetteGeometry", "string", at("lever_rail")});
    keys.push_back({"m_ManetteHotspot", "string", at("lever_hs")});
    // The lever's reach once the bridge is down. It must stay below m_BridgeWinningPos, or the
    // lever could come to its winning position again; with the bridge up the reach is the full 0
    // to 1.
    keys.push_back({"m_ManetteBlockingPos", "f32", "0.3"});
    keys.push_back({"m_BridgeWinningPos", "f32", "0.95"});
    keys.push_back({"m_PullDownBridgeCommandBlock", "string", at("pull_down")});
    keys.push_back({Indexed("m_BridgePanel", 0), "string", at("bridge0")});
    keys.push_back({Indexed("m_BridgePanel", 1), "string", at("bridge1")});
    keys.push_back({Indexed("m_BridgeVideo", 0), "string", at("bridge0.states.lower")});
    keys.push_back({Indexed("m_BridgeVideo", 1), "string", at("bridge1.states.lower")});
    return keys;
}

inline void AddLeverResources(ContextTable& table)
{
    AddBaseResources(table);
    table.Add("lever", "panel", {{"states", "pull:21"}})
        .Add("lever_rail", "rail")
        .Add("lever_hs", "geometry", {{"distance", "40"}})
        .Add("pull_down", "block")
        .Add("bridge0", "panel", {{"states", "lower:" + std::to_string(kLeverBridgeFrames)}})
        .Add("bridge1", "panel", {{"states", "lower:" + std::to_string(kLeverBridgeFrames)}});
}

// Each totem node with its resources and its logic object.
inline ContextTable TotemNode(const std::string& node)
{
    ContextTable table(node);
    std::string init;
    if (node == kBones) {
        AddBonesResources(table);
        init = InitFile(BonesKeys()).Text();
    } else if (node == kCrossing20 || node == kCrossing40) {
        // Both crossings have identical resources, and only the key name passed to CrossingKeys
        // tells them apart.
        AddCrossingResources(table);
        init = InitFile(CrossingKeys(node, node == kCrossing20 ? "m_MovingFromZ6N20ToZ6N30"
                                                               : "m_MovingFromZ6N40ToZ6N30"))
                   .Text();
    } else if (node == kLever) {
        AddLeverResources(table);
        init = InitFile(LeverKeys()).Text();
    } else {
        // Nodes 060 and 080 of zone 4 end here, as does any unknown name, without an error. A
        // class with keys of its own needs a branch above.
        AddBaseResources(table);
        init = InitFile(BaseKeys(node)).Text();
    }
    // The node's name serves as the class name too. Tests that override a key build this same
    // entry by hand and describe the node again before arriving.
    table.Add("logic", "ai", {{"class", node}, {"init", init}});
    return table;
}

// The bridge flag and the bones' frames, all bones at the first stop.
inline ContextTable TotemGlobal()
{
    ContextTable table("global");
    // No value is given; the lever test arrives without setting the flag and counts on the bridge
    // being up.
    table.Add("state.dremmon_general.totem_bridge_down", "variable", {{"type", "bool"}});
    // At frame 5 only bone 2 is on its winning stop; the others need 21, 51, 71 and 31. An
    // untouched scene therefore has a wrong combination, which the loose-bridge test relies on.
    for (uint32_t i = 0; i < kBoneCount; ++i)
        table.Add("state.dremmon_general.totem_bone" + std::to_string(i), "variable",
                  {{"type", "u32"}, {"value", std::to_string(kStops[0])}});
    return table;
}

} // namespace ai_bench::totem
