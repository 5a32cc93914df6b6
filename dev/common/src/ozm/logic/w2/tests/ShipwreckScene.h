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
constexpr const char* kCrateBalls = "global.state.shipwreck_puzzle.elevator_ballsbox_state";
constexpr const char* kBoxBalls = "global.state.shipwreck_puzzle.ballsbox_state";
constexpr const char* kElevator = "global.state.shipwreck_puzzle.elevator_state";
// The layers of nodes 050 and 100, placed in the global context.
constexpr const char* kLayer050 = "global.layer050";
constexpr const char* kLayer100 = "global.layer100";

// A roll video: frames 0 to 20, its drag ending at frame 10.
constexpr uint32_t kRollFrames = 21;
constexpr uint32_t kRollKeyFrame = 10;
// An upper crate slide: position 1 at frame 1, the drag from it ends at
// frame 10, position 0 at 20, the drag back ends at 30, the end at 39.
constexpr uint32_t kSlideFrames = 40;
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
    SetNumber(kCratePosition, cratePosition);
    SetNumber(kCrateBalls, crateBalls);
    SetNumber(kBoxBalls, boxBalls);
    SetNumber(kElevator, elevator);
}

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

inline std::string SlideStates(uint32_t counts, const std::string& prefix = "slide")
{
    std::string states;
    for (uint32_t j = 0; j < counts; ++j)
        states += Num(prefix, j) + ":" + std::to_string(kSlideFrames) + " ";
    return states;
}

inline void AddKeyFrame(ContextTable& table, const std::string& name, uint32_t frame)
{
    table.Add(name, "variable", {{"type", "u32"}, {"value", std::to_string(frame)}});
}

// --- Node 040 ------------------------------------------------------------------------

inline KeyTable Node040Keys()
{
    const auto at = [](const std::string& name) { return N(kNode040, name); };
    KeyTable keys;
    for (uint32_t i = 0; i < 4; ++i)
        keys.push_back({Indexed("m_tobox_hs", i), "string", at(Num("in_hs", i))});
    for (uint32_t i = 0; i < 4; ++i)
        keys.push_back({Indexed("m_tobox_rail", i), "string", at(Num("in_rail", i))});
    keys.push_back({"m_frombox_hs", "string", at("out_hs")});
    keys.push_back({"m_frombox_rail", "string", at("out_rail")});
    for (uint32_t i = 0; i < 2; ++i)
        keys.push_back({Indexed("m_crate_hs", i), "string", at(Num("crate_hs", i))});
    for (uint32_t i = 0; i < 2; ++i)
        keys.push_back({Indexed("m_crate_rail", i), "string", at(Num("crate_rail", i))});
    keys.push_back({"m_boulet040_panel", "string", at("balls")});
    for (const char* kind : {"static", "in", "out"})
        for (uint32_t i = 0; i < 4; ++i)
            keys.push_back({Indexed(std::string("m_boulet040_panel_state_") + kind, i), "string",
                            at("balls.states." + Num(kind, i))});
    for (const char* kind : {"in", "out"})
        for (uint32_t i = 0; i < 4; ++i)
            keys.push_back({Indexed(std::string("m_boulet040_panel_state_") + kind + "_maxkf", i), "string",
                            at(Num(std::string("kf_ball_") + kind, i))});
    keys.push_back({"m_box040_panel", "string", at("crate")});
    for (uint32_t j = 0; j < 5; ++j)
        keys.push_back({Indexed("m_box040_panel_state", j), "string", at("crate.states." + Num("slide", j))});
    for (const char* kind : {"halfIn", "out", "halfOut"})
        for (uint32_t j = 0; j < 5; ++j)
            keys.push_back({Indexed(std::string("m_box040_panel_state_") + kind + "_maxkf", j), "string",
                            at(Num(std::string("kf_") + kind, j))});
    keys.push_back({"m_crateState_variable", "string", kCratePosition});
    keys.push_back({"m_ballsState_variable", "string", kCrateBalls});
    return keys;
}

inline void AddNode040(ContextTable& table)
{
    std::string statics;
    std::string rolls;
    for (uint32_t i = 0; i < 4; ++i) {
        statics += Num("static", i) + ":1 ";
        rolls += Num("in", i) + ":" + std::to_string(kRollFrames) + " " + Num("out", i) + ":" +
                 std::to_string(kRollFrames) + " ";
    }
    table.Add("balls", "panel", {{"states", statics + rolls}}).Add("crate", "panel", {{"states", SlideStates(5)}});
    for (uint32_t i = 0; i < 4; ++i) {
        table.Add(Num("in_hs", i), "geometry", {{"distance", std::to_string(30 + i)}}).Add(Num("in_rail", i), "rail");
        AddKeyFrame(table, Num("kf_ball_in", i), kRollKeyFrame);
        AddKeyFrame(table, Num("kf_ball_out", i), kRollKeyFrame);
    }
    table.Add("out_hs", "geometry", {{"distance", "35"}}).Add("out_rail", "rail");
    for (uint32_t i = 0; i < 2; ++i)
        table.Add(Num("crate_hs", i), "geometry", {{"distance", std::to_string(40 + i)}})
            .Add(Num("crate_rail", i), "rail");
    for (uint32_t j = 0; j < 5; ++j) {
        AddKeyFrame(table, Num("kf_halfIn", j), kSlideHalfIn);
        AddKeyFrame(table, Num("kf_out", j), kSlideOut);
        AddKeyFrame(table, Num("kf_halfOut", j), kSlideHalfOut);
    }
    table.Add("logic", "ai", {{"class", kNode040}, {"init", InitFile(Node040Keys()).Text()}});
}

// --- Node 050 ------------------------------------------------------------------------

inline KeyTable Node050Keys()
{
    const auto at = [](const std::string& name) { return N(kNode050, name); };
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

} // namespace ai_bench::shipwreck
