/*
 * Builds a cabin for the bench from one CabinLayout, then drives and reads it by path. CabinKeys
 * writes the logic's keys and CabinRows the resources those keys point at, so a panel, rail or
 * state renamed in one must be renamed in the other. The CabinBench methods use the same short
 * names, such as "hot0" or "ride2.states.up", put after m_At.
 */
#include <ozm_ai_testbench/CabinBench.h>

#include <ozm_aisdk/Cursor.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/VideoMarker.h>

#include <ozm_tavik/PanelResource.h>
#include <ozm_tavik/Video.h>

namespace ai_bench {

KeyTable CabinKeys(const CabinLayout& layout)
{
    const std::string at = layout.cabin + ".";
    KeyTable keys = {{"m_lever_panel[0]", "string", at + "lever0"},
                     {"m_lever_panel[1]", "string", at + "lever1"},
                     {"m_lever_panel_state[0]", "string", at + "lever0.states.pull"},
                     {"m_lever_panel_state[1]", "string", at + "lever1.states.pull"},
                     {"m_lever_panel_state_kf", "string", ""},
                     {"m_rail[0]", "string", at + "rail0"},
                     {"m_rail[1]", "string", at + "rail1"},
                     {"m_railHotspot[0]", "string", at + "hot0"},
                     {"m_railHotspot[1]", "string", at + "hot1"},
                     {"m_railSensitivity", "f32", "0.5"},
                     {"m_elevator_at_n040Variable", "string", layout.elevatorAtN040},
                     {"m_elevator_at_n190Variable", "string", layout.elevatorAtN190},
                     {"m_last_node_variable", "string", layout.lastNode},
                     {"m_glow[0]", "string", at + "glow0"},
                     {"m_glow[1]", "string", at + "glow1"},
                     {"m_glow[2]", "string", at + "glow2"},
                     {"m_glow_interpolator", "string", ""},
                     {"m_exterior_lightset_interpolator", "string", ""},
                     {"m_exterior_lightset", "string", ""}};
    for (const char* sound : {"m_sndImpactStart", "m_sndImpactEnd", "m_sndElevator_Arrive", "m_sndElevator_n040_n130",
                              "m_sndElevator_n040_n190", "m_sndElevator_n130_n040", "m_sndElevator_n190_n040"})
        keys.push_back({sound, "string", "NULL"});
    keys.push_back({"m_time_arrive", "u32", "200"});
    for (const char* shake : {"m_shake_time", "m_shakeAmplitude", "m_shakeFrequency", "m_shakeTheta", "m_shakeChaos",
                              "m_perpetualShake_time", "m_perpetualShakeAmplitude", "m_perpetualShakeFrequency",
                              "m_perpetualShakeTheta", "m_perpetualShakeChaos"})
        keys.push_back({shake, "f32", "0.5"});
    // The number of exits sizes each per-stop array below, so that index s means the same stop in
    // the panels, their states and the destinations.
    const size_t stops = layout.exits.size();
    for (size_t s = 0; s < stops; ++s)
        keys.push_back({"m_transition_panel[" + std::to_string(s) + "]", "string", at + "exit" + std::to_string(s)});
    for (size_t s = 0; s < stops; ++s)
        keys.push_back({"m_transition_panel_state[" + std::to_string(s) + "]", "string",
                        at + "exit" + std::to_string(s) + ".states.go"});
    for (int j = 0; j < 4; ++j)
        keys.push_back({"m_joyride_panel[" + std::to_string(j) + "]", "string", at + "ride" + std::to_string(j)});
    // The first index is the direction, 0 for up and 1 for down, and the second the panel: [1][2]
    // gets "ride2.states.down", the path Ride(2, 1) builds.
    for (int d = 0; d < 2; ++d)
        for (int j = 0; j < 4; ++j)
            keys.push_back({"m_joyride_panel_state[" + std::to_string(d) + "][" + std::to_string(j) + "]", "string",
                            at + "ride" + std::to_string(j) + ".states." + (d == 0 ? "up" : "down")});
    // The four panels share one key frame path per direction. CabinRows makes no "kf_up" or
    // "kf_down" row, so a layout that sets rideKeyFrames needs them added to the table.
    if (layout.rideKeyFrames)
        for (int d = 0; d < 2; ++d)
            for (int j = 0; j < 4; ++j)
                keys.push_back({"m_joyride_panel_state_kf[" + std::to_string(d) + "][" + std::to_string(j) + "]",
                                "string", at + (d == 0 ? "kf_up" : "kf_down")});
    // The order here must follow the order of the numbers in an exit: a first exit of {1, 2, 40}
    // gives m_world_to_go[0] = 1, m_zone_to_go[0] = 2 and m_node_to_go[0] = 40.
    const char* parts[] = {"m_world_to_go", "m_zone_to_go", "m_node_to_go"};
    for (size_t p = 0; p < 3; ++p)
        for (size_t s = 0; s < stops; ++s)
            keys.push_back({std::string(parts[p]) + "[" + std::to_string(s) + "]", "u32",
                            std::to_string(layout.exits[s][p])});
    // The light lists have their own lengths, apart from the number of exits; an empty one writes
    // no key.
    for (size_t i = 0; i < layout.forwardLights.size(); ++i)
        keys.push_back({"m_forward_lightset_marker_frames_nb[" + std::to_string(i) + "]", "u32",
                        std::to_string(layout.forwardLights[i])});
    for (size_t i = 0; i < layout.backwardLights.size(); ++i)
        keys.push_back({"m_backward_lightset_marker_frames_nb[" + std::to_string(i) + "]", "u32",
                        std::to_string(layout.backwardLights[i])});
    return keys;
}

ContextTable CabinRows(const CabinLayout& layout)
{
    ContextTable table(layout.cabin);
    table.Add("lever0", "panel", {{"states", "pull:11"}})
        .Add("lever1", "panel", {{"states", "pull:11"}})
        .Add("rail0", "rail")
        .Add("rail1", "rail")
        .Add("hot0", "geometry")
        .Add("hot1", "geometry", {{"distance", "60"}});
    for (const char* glow : {"glow0", "glow1", "glow2"})
        table.Add(glow, "geometry", {{"distance", "300"}});
    // Both directions last equally long: rideFrames of 12 gives "up:12 down:12".
    const std::string frames = std::to_string(layout.rideFrames);
    for (const char* ride : {"ride0", "ride1", "ride2", "ride3"})
        table.Add(ride, "panel", {{"states", "up:" + frames + " down:" + frames}});
    for (size_t s = 0; s < layout.exits.size(); ++s)
        table.Add("exit" + std::to_string(s), "panel", {{"states", "go:4"}});
    return table;
}

// The two parts are joined as they are, so m_At must already end with its separator.
ai::ResPtr CabinBench::At(const std::string& path) const { return ai::ResPtr((m_At + path).c_str()); }

// Any direction other than 0 counts as down.
std::string CabinBench::Ride(uint32_t panel, uint32_t direction)
{
    return "ride" + std::to_string(panel) + ".states." + (direction == 0 ? "up" : "down");
}

// The path must name a panel that exists, as the result of the cast is used unchecked.
tavik::Resource* CabinBench::State(const std::string& panel) const
{
    return At(panel).Cast<tavik::PanelResource>()->GetCurrentState();
}

// One text per marker, in the list's order: a marker "a" at frame 12 reads "a@12 on" when enabled
// and "a@12" when not.
std::vector<std::string> CabinBench::Markers(const std::string& video) const
{
    tavik::VideoMarkerList list;
    ai::VideoEnumerateMarkers(At(video), list);
    std::vector<std::string> names;
    for (const tavik::VideoMarker* marker : list)
        names.push_back(std::string(marker->m_Name) + "@" + std::to_string(marker->m_Frame) +
                        (marker->m_Enabled ? " on" : ""));
    return names;
}

// Goes through a whole drag in order: the click on the hotspot comes first, then the rail's
// control point is placed, then the rail is released. The lever's number picks both parts, so
// lever 1 uses "hot1" and "rail1", the pair CabinKeys gives to index 1.
void CabinBench::MoveLever(uint32_t lever, float position)
{
    const std::string n = std::to_string(lever);
    ClickDirect(m_At + "hot" + n);
    ai::ResPtr rail = At("rail" + n);
    ai::CursorRailSetControlPointPosition(rail, position);
    ai::CursorRailRelease(rail);
}

bool CabinBench::Visible(const std::string& geometry) const
{
    ai::ResPtr handle = At(geometry);
    return ai::GeometryIsVisible(handle);
}

} // namespace ai_bench
