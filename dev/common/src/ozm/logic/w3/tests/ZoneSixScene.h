/*
 * Builds the test data for four stations: for each one, the ordered list of init keys its logic
 * class reads and a node table with the resources those keys name. Keys turns key names into
 * resource names, and the per-station functions join such lists with Append in the order of
 * reading. Stations pairs each node with its class and its list; StationNode then writes that list
 * into the init text of the node's logic resource. The same lists serve as input for the logic and
 * as the expected reading order, so a change here affects both.
 */
#pragma once

// The zone-6 vantrel stations on the bench: their init files and one node
// table that holds what any of them uses. Their tests and fuzz programs
// share them.

#include "VantrelScene.h"

#include <initializer_list>
#include <string>
#include <vector>

namespace ai_bench::vantrel {

constexpr const char* kView = "w3_z06_n030";
constexpr const char* kSelector = "w3_z06_n040";
constexpr const char* kTray = "w3_z06_n060";
constexpr const char* kButton = "w3_z06_n070";
constexpr const char* kRideEnd = "w3_z01_n250";

// Each key's value is derived from its name: the first two characters are dropped unchecked, and
// an index becomes a suffix. So "m_sel_panel_state[1]" names the resource "sel_panel_state_1" in
// the node. A name shorter than two characters makes substr throw.
inline KeyTable Keys(const std::string& node, std::initializer_list<std::string> names)
{
    KeyTable keys;
    for (const std::string& name : names)
    {
        std::string resource = name.substr(2);
        // Each pass searches from the start again, which ends because neither replacement contains
        // a bracket.
        for (const char* bracket : {"[", "]"})
            for (size_t at = resource.find(bracket); at != std::string::npos; at = resource.find(bracket))
                resource.replace(at, 1, bracket[0] == '[' ? "_" : "");
        keys.push_back({name, "string", In(node, resource)});
    }
    return keys;
}
// The first list is taken by value, so the caller's own is untouched. The result keeps the order
// of the arguments, which matters because the tests compare the order of reading.
inline KeyTable Append(KeyTable keys, const KeyTable& more)
{
    keys.insert(keys.end(), more.begin(), more.end());
    return keys;
}
// The layer is a global resource and so is not named through the node. The hotspot key, when
// wanted, must stand second, where LoadLayerMembers reads it.
inline KeyTable LayerKeys(const std::string& node, bool withHotspot)
{
    KeyTable keys = {{"m_layer_default", "string", "global.vantrel_layer"}};
    if (withHotspot)
        keys.push_back({"m_hotspot_node_070", "string", In(node, "to_070")});
    // These values are state names, not resources. They must match the states the test fixture
    // gives its layer.
    keys.insert(keys.end(), {{"m_layerVelthOk", "string", "ok"},
                             {"m_layerVelthBroken", "string", "broken"},
                             {"m_layerVelthBrokenNoElev", "string", "noelev"}});
    return keys;
}
// The two key frame entries come out of Keys as "rail_panel_state_kf_0" and "_1", which
// StationNode does not hold; WithKeyFrames replaces them with the video's named key frames.
inline KeyTable RailKeys(const std::string& node)
{
    return Keys(node, {"m_rail_panel", "m_rail_panel_state", "m_rail_panel_state_kf[0]", "m_rail_panel_state_kf[1]",
                       "m_rail", "m_hotspotRail"});
}

// The view is given no hotspot key, so its "to_070" geometry stays enabled whatever the layer
// shows.
inline KeyTable ViewKeys()
{
    return Append(Append(VantrelFlagKeys(), LayerKeys(kView, false)),
                  Keys(kView, {"m_sel_panel", "m_sel_panel_state[0]", "m_sel_panel_state[1]"}));
}
inline KeyTable SelectorKeys()
{
    return Append(Append(Append(VantrelFlagKeys(), RailKeys(kSelector)), LayerKeys(kSelector, true)),
                  Keys(kSelector, {"m_con_panel", "m_con_panel_state[0]", "m_con_panel_state[1]"}));
}
// The figurine keys go by kind, right before left each time: panels, then videos, then key frames.
inline KeyTable TrayKeys()
{
    return Append(Append(Append(VantrelFlagKeys(), RailKeys(kTray)), LayerKeys(kTray, true)),
                  Keys(kTray, {"m_fig_droit_panel", "m_fig_gauche_panel", "m_fig_droit_panel_state",
                               "m_fig_gauche_panel_state", "m_fig_droit_panel_state_kf",
                               "m_fig_gauche_panel_state_kf", "m_sel_panel", "m_sel_panel_state[0]",
                               "m_sel_panel_state[1]"}));
}
inline KeyTable ButtonKeys()
{
    return Append(VantrelFlagKeys(),
                  Keys(kButton, {"m_sel_panel", "m_sel_panel_state[0]", "m_sel_panel_state[1]", "m_bouton_panel",
                                 "m_bouton_panel_state", "m_bouton_r", "m_bouton_h", "m_transition_panel",
                                 "m_transition_panel_state"}));
}

// Every station's resources, whichever it uses; the key names are the
// resources' names without their "m_".
inline ContextTable StationNode(const std::string& node, const char* logicClass, const KeyTable& keys,
                                bool withLogic = true)
{
    // With withLogic false the table holds the resources alone, and logicClass and keys are
    // ignored. Otherwise the logic's init text is made from keys, so a resource named there should
    // be one added here.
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
        .Add("transition_panel_state", "video", {{"frames", "4"}});
    if (withLogic)
        table.Add("logic", "ai", {{"class", logicClass}, {"init", InitFile(keys).Text()}});
    return table;
}

// The figurines' key frames are named in the files by their videos.
inline KeyTable WithKeyFrames(KeyTable keys, const std::string& node)
{
    // Entries are matched by their exact key, so a list without figurines, such as the selector's,
    // gets only its rail key frames changed. The list is a copy and its order stays as it was.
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

// The two pointers are not owned; Stations fills them with string literals and the constants
// above, which outlive any list.
struct Station {
    const char* node;
    const char* logicClass;
    KeyTable keys;
};

// Builds a new list at each call. Only the selector and the tray go through WithKeyFrames, because
// the other two lists have no key frame entries.
inline std::vector<Station> Stations()
{
    return {{kView, "w3_z06_n030", ViewKeys()},
            {kSelector, "w3_z06_n040", WithKeyFrames(SelectorKeys(), kSelector)},
            {kTray, "w3_z06_n060", WithKeyFrames(TrayKeys(), kTray)},
            {kButton, "w3_z06_n070", ButtonKeys()}};
}

} // namespace ai_bench::vantrel
