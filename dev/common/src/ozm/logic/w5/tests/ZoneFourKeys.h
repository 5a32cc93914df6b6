/*
 * Supplies the descriptions of five scene nodes of zone 4. Each node has a key table with the init
 * values of its logic class and a context table with its panels, hotspots and any rails, and the
 * context table turns the keys into the logic's init text. The two are tied by paths only, so a
 * resource or state renamed in one must be renamed in the other. Frame numbers among the keys have
 * to fit the short videos described here. The state variables under "global" are not part of these
 * node tables, so whoever enters a node has to describe them as well.
 */
#pragma once

// The init files of zone 4's scene nodes as the tests describe their nodes:
// every key in reading order, naming the tests' resources.

#include <ozm_ai_testbench/ContextTable.h>
#include <ozm_ai_testbench/InitFile.h>
#include <ozm_ai_testbench/MicroscopeBench.h>

#include <string>

namespace ai_bench {

// A row is a key, its type and its value as text, numbers included. The index in a key such as
// "m_hotspots[0]" is part of the key's text, so each element of an array needs a row of its own.
inline KeyTable LampKeys()
{
    const std::string n = std::string("w5_z04_n130.");
    // The middle of the lamp's travel has two yaw rows, 340 coming from 1 and 130 coming from 0,
    // but a single pitch row, 90. A test that crosses the middle has to mind which end it came
    // from.
    return {{"m_ilv_panel", "string", n + "p_ilv"},
            {"m_ilv_panel_state[0]", "string", n + "p_ilv.states.flute"},
            {"m_ilv_panel_state[1]", "string", n + "p_ilv.states.idle"},
            {"m_ilvanneInGarden2_variable", "string", "global.state.live_action_welkmoor.ilvanne_in_garden2"},
            {"m_firstTimeInNode_variable", "string", "global.state.live_action_welkmoor.firstTime_w5_z04_n130"},
            {"m_hotspots[0]", "string", n + "h_exit"},
            {"m_hotspots[1]", "string", n + "h_other"},
            {"m_lamp_panel", "string", n + "p_lanterne"},
            {"m_lamp_panel_state", "string", n + "p_lanterne.states.pivot"},
            {"m_button_panel", "string", n + "p_bouton"},
            {"m_button_panel_state", "string", n + "p_bouton.states.press"},
            {"m_lampRail", "string", n + "r_poignee1"},
            {"m_lampHotspot", "string", n + "h_poignee1"},
            {"m_lampRail2", "string", n + "r_poignee2"},
            {"m_lampHotspot2", "string", n + "h_poignee2"},
            {"m_lampPosition_variable", "string", "global.state.family_tree.lamp_position"},
            {"m_lampIsOn_variable", "string", "global.state.family_tree.lamp_is_on"},
            {"m_lampPitch_variable", "string", "global.state.family_tree.lamp_pitch"},
            {"m_lampYaw_variable", "string", "global.state.family_tree.lamp_yaw"},
            {"m_YAW_AT_1", "f32", "312.4"},
            {"m_PITCH_AT_1", "f32", "-9"},
            {"m_YAW_AT_050_from_1", "f32", "340"},
            {"m_YAW_AT_050_from_0", "f32", "130"},
            {"m_PITCH_AT_050", "f32", "90"},
            {"m_YAW_AT_0", "f32", "126.4"},
            {"m_PITCH_AT_0", "f32", "-9"},
            {"m_liveActionMinPitch", "f32", "-50"},
            {"m_liveActionFixYaw", "f32", "323"},
            {"m_ilv_frame_can_change_yaw", "f32", "5"},
            // Within the test's short flute video.
            {"m_ilv_frame_can_unfix_pitch", "u32", "12"}};
}

// Shares ilvanne_in_garden2 with LampKeys, and ilvanne_at_vivarium and butterflys_out with
// StudyKeys. A test that sets one of these sets it for both nodes.
inline KeyTable MicroscopeKeys()
{
    const std::string n = std::string("w5_z04_n110.");
    // The table is built in three steps so that the generated keyframe rows land between the
    // microscope's state and the lever's rows, which keeps the reading order.
    KeyTable keys = {{"m_ilv_panel", "string", n + "p_ilv"},
                     {"m_ilv_panel_state[0]", "string", n + "p_ilv.states.out"},
                     {"m_ilv_panel_state[1]", "string", n + "p_ilv.states.in"},
                     {"m_ilv_panel_state[2]", "string", n + "p_ilv.states.leave"},
                     {"m_ilvanneAtVivarium_variable", "string", "global.state.live_action_welkmoor.ilvanne_at_vivarium"},
                     {"m_ilvanneInGarden2_variable", "string", "global.state.live_action_welkmoor.ilvanne_in_garden2"},
                     {"m_butterflysOut_variable", "string", "global.state.welkmoor_general.butterflys_out"},
                     {"m_hotspots[0]", "string", n + "h0"},
                     {"m_hotspots[1]", "string", n + "h1"},
                     {"m_hotspots[2]", "string", n + "h2"},
                     {"m_microscope_panel", "string", n + "p_microscope"},
                     {"m_microscope_panel_state", "string", n + "p_microscope.states.turn"}};
    // Gives global.kf.lens0 to global.kf.lens2. Like the state variables, they lie outside the
    // node's own table.
    for (int i = 0; i < 3; ++i)
        keys.push_back({"m_microscope_panel_state_kf[" + std::to_string(i) + "]", "string",
                        "global.kf.lens" + std::to_string(i)});
    // The temporary table lives until the loop ends, so the references into it stay valid. All
    // three m_vertexForLensState rows hold 1, so a test with these keys cannot tell the lens
    // states apart by their vertex. The subnode's value has no node prefix because it names
    // another node and not a resource of this one. The two cursorState keys have no "m_" in front;
    // key texts are matched as they stand, so they must not be made uniform.
    for (const InitKey& key : KeyTable{{"m_lever_panel", "string", n + "p_manette"},
                                       {"m_lever_panel_state", "string", n + "p_manette.states.pull"},
                                       {"m_lever_panel_state_kf", "string", "global.kf.lever"},
                                       {"m_microscopeRail", "string", n + "r_micros"},
                                       {"m_microscopeHotspot", "string", n + "h_micros"},
                                       {"m_lensState_variable", "string", "global.state.welkmoor_general.microscope_lens_state"},
                                       {"m_microscopeSubnode", "string", "w5_z04_n112"},
                                       {"m_vertexForLensState[0]", "u8", "1"},
                                       {"m_vertexForLensState[1]", "u8", "1"},
                                       {"m_vertexForLensState[2]", "u8", "1"},
                                       {"cursorStateMicroscopeContextual", "u32", "4"},
                                       {"cursorStateMicroscopeGrab", "u32", "6"},
                                       {"m_hotspotTo112", "string", n + "h_to_w5_z04_n112"},
                                       {"m_hotspotTo113", "string", n + "h_to_w5_z04_n113"},
                                       {"m_hotspotTo114", "string", n + "h_to_w5_z04_n114"},
                                       {"m_liveActionFrameReturnOnIlv", "u32", "6"}})
        keys.push_back(key);
    return keys;
}

// The logic of node 90 also gets the first-time variable of node 50, under
// m_firstTimeInNode50_variable. It is the path that Node50Keys gives as that node's own, and
// ilvanne_in_garden is shared in the same way.
inline KeyTable StudyKeys()
{
    const std::string n = std::string("w5_z04_n090.");
    // The door's close rows hold 8, which is more than the 4 frames of a door state and the 6 of a
    // loop; only the 12-frame walks reach that far. Shortening the walks below 8 would leave no
    // video of this node long enough. The open rows hold 3, and m_frameFreeModePlayer holds 5,
    // which also lies within the walks.
    return {{"m_powerPuzzleYaw", "f32", "290"},
            {"m_powerPuzzlePitch", "f32", "0"},
            {"m_liveActionMinPitch", "f32", "-13.5"},
            {"m_frameFreeModePlayer", "u32", "5"},
            {"m_ilv_panel", "string", n + "p_ilv"},
            {"m_ilv_panel_state[0]", "string", n + "p_ilv.states.walk_nh"},
            {"m_ilv_panel_state[1]", "string", n + "p_ilv.states.walk_h"},
            {"m_ilv_panel_state[2]", "string", n + "p_ilv.states.loop_nh"},
            {"m_ilv_panel_state[3]", "string", n + "p_ilv.states.loop_h"},
            {"m_ilv2_panel", "string", n + "p_ilv2"},
            {"m_ilv2_panel_state", "string", n + "p_ilv2.states.study"},
            {"m_porte_power_puzzle_panel", "string", n + "p_porte"},
            {"m_porte_pp_panel_open_not_happy", "string", n + "p_porte.states.open_nh"},
            {"m_porte_pp_panel_close_not_happy", "string", n + "p_porte.states.close_nh"},
            {"m_porte_pp_panel_open_happy", "string", n + "p_porte.states.open_h"},
            {"m_porte_pp_panel_close_happy", "string", n + "p_porte.states.close_h"},
            {"m_frame_porte_pp_panel_open_not_happy", "u32", "3"},
            {"m_frame_porte_pp_panel_close_not_happy", "u32", "8"},
            {"m_frame_porte_pp_panel_open_happy", "u32", "3"},
            {"m_frame_porte_pp_panel_close_happy", "u32", "8"},
            {"m_firstTimeInNode50_variable", "string", "global.state.live_action_welkmoor.firstTime_w5_z04_n050"},
            {"m_firstTimeInNode_variable", "string", "global.state.live_action_welkmoor.firstTime_w5_z04_n090"},
            {"m_ilvanneInStudy_variable", "string", "global.state.live_action_welkmoor.ilvanne_in_study"},
            {"m_ilvanneInGarden_variable", "string", "global.state.live_action_welkmoor.ilvanne_in_garden"},
            {"m_ilvanneAtVivarium_variable", "string", "global.state.live_action_welkmoor.ilvanne_at_vivarium"},
            {"m_butterflysOut_variable", "string", "global.state.welkmoor_general.butterflys_out"},
            {"m_hotspots[0]", "string", n + "h0"},
            {"m_hotspots[1]", "string", n + "h1"},
            {"m_hotspots[2]", "string", n + "h2"},
            {"m_lookAtIlvanneSpeedFactor", "f32", "0.5"},
            {"m_lookAtPowerPuzzleSpeedFactor", "f32", "0.5"}};
}

// m_ilvanneHappy_variable names a variable of node 50, not of this one: the same path stands in
// Node50Keys, so both nodes work on one value. The panel has a single state here, so its state key
// carries no index.
inline KeyTable Node40Keys()
{
    return {{"m_ilv_panel", "string", "w5_z04_n040.p_ilv"},
            {"m_ilv_panel_state", "string", "w5_z04_n040.p_ilv.states.scene"},
            {"m_firstTimeInNode_variable", "string", "global.state.live_action_welkmoor.firstTime_w5_z04_n040"},
            {"m_ilvanneHappy_variable", "string", "global.state.live_action_welkmoor.ilvanne_happy_w5_z04_n050"},
            {"m_hotspots[0]", "string", "w5_z04_n040.h0"},
            {"m_hotspots[1]", "string", "w5_z04_n040.h1"}};
}

// "gecko" is a state of p_ilv, while the animal's own panel is spelled p_geko, as are its keys.
// The spellings are part of the paths and have to match the node table letter for letter.
inline KeyTable Node50Keys()
{
    const std::string n = "w5_z04_n050.";
    // The start frame, 3, lies within the 10 frames of the gecko state and the 20 of the run, so
    // either video can be shortened only as far as that.
    return {{"m_ilv_panel", "string", n + "p_ilv"},
            {"m_ilv_panel_state[0]", "string", n + "p_ilv.states.gecko"},
            {"m_ilv_panel_state[1]", "string", n + "p_ilv.states.happy_loop"},
            {"m_ilv_panel_state[2]", "string", n + "p_ilv.states.plain"},
            {"m_ilv_panel_state[3]", "string", n + "p_ilv.states.plain_loop"},
            {"m_geko_panel", "string", n + "p_geko"},
            {"m_geko_panel_state", "string", n + "p_geko.states.run"},
            {"m_geko_start_frame", "u32", "3"},
            {"m_firstTimeInNode_variable", "string", "global.state.live_action_welkmoor.firstTime_w5_z04_n050"},
            {"m_ilvanneHappy_variable", "string", "global.state.live_action_welkmoor.ilvanne_happy_w5_z04_n050"},
            {"m_ilvanneInGarden_variable", "string", "global.state.live_action_welkmoor.ilvanne_in_garden"},
            {"m_hotspots[0]", "string", n + "h0"},
            {"m_hotspots[1]", "string", n + "h1"},
            {"m_hotspots[2]", "string", n + "h2"},
            {"m_liveActionMinPitch", "f32", "-30"}};
}

// The nodes with their resources and logic.
// Frames 1 to 100 of the pivot make the lamp's travel.
inline ContextTable LampNode()
{
    // "states" lists name:frames pairs parted by spaces, and each name becomes a path such as
    // p_ilv.states.flute, which the keys use. The flute's 20 frames must stay above the 12 of
    // m_ilv_frame_can_unfix_pitch. Each hotspot has a distance of its own, 30 and 31 for the two
    // handles and 40 and 41 for the others, so no two are equally far.
    return ContextTable("w5_z04_n130")
                     .Add("p_ilv", "panel", {{"states", "flute:20 idle:10"}})
                     .Add("p_lanterne", "panel", {{"states", "pivot:101"}})
                     .Add("p_bouton", "panel", {{"states", "press:10"}})
                     .Add("r_poignee1", "rail")
                     .Add("r_poignee2", "rail")
                     .Add("h_poignee1", "geometry", {{"distance", "30"}})
                     .Add("h_poignee2", "geometry", {{"distance", "31"}})
                     .Add("h_exit", "geometry", {{"distance", "40"}})
                     .Add("h_other", "geometry", {{"distance", "41"}})
                     .Add("logic", "ai", {{"class", "w5_z04_n130"}, {"init", InitFile(LampKeys()).Text()}});
}

inline ContextTable MicroscopeNode()
{
    // Holds only p_ilv before it goes to AddRows. The microscope, the lever, their rail and the
    // hotspots to the other nodes are named in the keys but not added here, so they have to come
    // from that call.
    ContextTable node("w5_z04_n110");
    node.Add("p_ilv", "panel", {{"states", "out:12 in:12 leave:8"}});
    // The chain goes on from what AddRows returns, and the result leaves the function by value, so
    // nothing handed out refers to the local table. r_other is named by no key: it is a rail that
    // the logic is not told about.
    return MicroscopeBench::AddRows(node)
        .Add("r_other", "rail")
        .Add("h0", "geometry", {{"distance", "40"}})
        .Add("h1", "geometry", {{"distance", "41"}})
        .Add("h2", "geometry", {{"distance", "42"}})
        .Add("logic", "ai", {{"class", "w5_z04_n110"}, {"init", InitFile(MicroscopeKeys()).Text()}});
}

inline ContextTable StudyNode()
{
    // The four states of p_ilv pair up, a walk and a loop for each of nh and h, in the order in
    // which StudyKeys numbers them from 0 to 3.
    return ContextTable("w5_z04_n090")
                     .Add("p_ilv", "panel", {{"states", "walk_nh:12 walk_h:12 loop_nh:6 loop_h:6"}})
                     .Add("p_ilv2", "panel", {{"states", "study:6"}})
                     .Add("p_porte", "panel", {{"states", "open_nh:4 close_nh:4 open_h:4 close_h:4"}})
                     .Add("h0", "geometry", {{"distance", "40"}})
                     .Add("h1", "geometry", {{"distance", "41"}})
                     .Add("h2", "geometry", {{"distance", "42"}})
                     .Add("logic", "ai", {{"class", "w5_z04_n090"}, {"init", InitFile(StudyKeys()).Text()}});
}

inline ContextTable Node40()
{
    // Two hotspots only, matching the two m_hotspots rows of Node40Keys; a third row there would
    // need an h2 here.
    return ContextTable("w5_z04_n040")
                     .Add("p_ilv", "panel", {{"states", "scene:8"}})
                     .Add("h0", "geometry", {{"distance", "40"}})
                     .Add("h1", "geometry", {{"distance", "41"}})
                     .Add("logic", "ai", {{"class", "w5_z04_n040"}, {"init", InitFile(Node40Keys()).Text()}});
}

inline ContextTable Node50()
{
    // Each 10-frame state of p_ilv is followed by its 5-frame loop, in the order of the indexes 0
    // to 3 in Node50Keys. Paths tie the two together, so changing the order here would not change
    // which state an index means.
    return ContextTable("w5_z04_n050")
                     .Add("p_ilv", "panel", {{"states", "gecko:10 happy_loop:5 plain:10 plain_loop:5"}})
                     .Add("p_geko", "panel", {{"states", "run:20"}})
                     .Add("h0", "geometry", {{"distance", "40"}})
                     .Add("h1", "geometry", {{"distance", "41"}})
                     .Add("h2", "geometry", {{"distance", "42"}})
                     .Add("logic", "ai", {{"class", "w5_z04_n050"}, {"init", InitFile(Node50Keys()).Text()}});
}

} // namespace ai_bench
