#pragma once

// Zone 7 on the bench: the carcass scene's panels and videos at nodes 010,
// 020 and 021, its state variables, and the transition resources the
// predator's run needs. The zone's tests and its fuzz programs share them.

#include <ozm_ai_testbench/Bench.h>
#include <ozm_ai_testbench/ContextTable.h>
#include <ozm_ai_testbench/InitFile.h>

#include <ozm_aisdk/ResPtr.h>
#include <ozm_aisdk/Video.h>

#include <string>
#include <vector>

namespace ai_bench::zone7 {

constexpr const char* kScene = "global.state.scavenger_scene.";

// The scene's panel and video pairs, as "m_<Name>Panel" and "m_<Name>Video"
// keys, in their reading order, and the bench panel each stands for.
struct ScenePair {
    const char* panelKey;
    const char* videoKey;
    const char* panel;
};
inline const std::vector<ScenePair>& ScenePairs()
{
    static const std::vector<ScenePair> pairs = {
        {"m_RunningPanel", "m_RunningVideo", "running"},
        {"m_EatingPanel", "m_EatingVideo", "eating"},
        {"m_ScavengerFlyingPanel", "m_ScavengerFlyingVideo", "flying"},
        {"m_ScavengerLandingPanel", "m_ScavengerLandingVideo", "landing"},
        {"m_ScavengerLandingPanel2", "m_ScavengerLandingVideo2", "landing2"},
        {"m_ScavengerWaitingPanel", "m_ScavengerWaitingVideo", "waiting"},
        {"m_ScavengerGoEatingPanel", "m_ScavengerGoEatingVideo", "goEating"},
        {"m_ScavengerStartEatingPanel", "m_ScavengerStartEatingVideo", "startEating"},
        {"m_ScavengerStopEatingPanel", "m_ScavengerStopEatingVideo", "stopEating"},
        {"m_ScavengerDechiqStartPanel", "m_ScavengerDechiqStartVideo", "dechiqStart"},
        {"m_ScavengerDechiqStopPanel", "m_ScavengerDechiqStopVideo", "dechiqStop"},
        {"m_ScavengerStartLookPanel", "m_ScavengerStartLookVideo", "startLook"},
        {"m_ScavengerStopLookPanel", "m_ScavengerStopLookVideo", "stopLook"},
        {"m_ScavengerLeavePanel", "m_ScavengerLeaveVideo", "leave"},
        {"m_ScavengerLeavePanel2", "m_ScavengerLeaveVideo2", "leave2"},
        {"m_ScavengerLeavePanel3", "m_ScavengerLeaveVideo3", "leave3"},
    };
    return pairs;
}

inline std::string Var(const std::string& name) { return std::string(kScene) + name; }
inline std::string At(const std::string& node, const std::string& name) { return node + "." + name; }
inline std::string VideoOf(const std::string& node, const std::string& panel) { return At(node, panel + ".states.v"); }

inline KeyTable SceneKeys(const std::string& node)
{
    KeyTable keys;
    for (const ScenePair& pair : ScenePairs()) {
        keys.push_back({pair.panelKey, "string", At(node, pair.panel)});
        keys.push_back({pair.videoKey, "string", VideoOf(node, pair.panel)});
    }
    keys.push_back({"m_PredatorStates", "string", Var("predator")});
    keys.push_back({"m_FirstTimeIn", "string", Var("firstTimeIn")});
    keys.push_back({"m_LeaveZone", "string", Var("leaveZone")});
    keys.push_back({"m_OmniDeadPanel", "string", At(node, "carcass")});
    keys.push_back({"m_OmniDeadStatic", "string", At(node, "carcass.states.still")});
    keys.push_back({"m_ScavengerStates[0]", "string", Var("scavenger0")});
    keys.push_back({"m_ScavengerStates[1]", "string", Var("scavenger1")});
    return keys;
}

// The scene's variables, the first visit still to come, and what the
// predator's transition needs.
inline void AddSceneGlobals(ContextTable& global)
{
    global.Add("state.scavenger_scene.predator", "variable", {{"type", "u32"}})
        .Add("state.scavenger_scene.scavenger0", "variable", {{"type", "u32"}})
        .Add("state.scavenger_scene.scavenger1", "variable", {{"type", "u32"}})
        .Add("state.scavenger_scene.firstTimeIn", "variable", {{"type", "bool"}, {"value", "1"}})
        .Add("state.scavenger_scene.leaveZone", "variable", {{"type", "bool"}});
}
inline void AddTransitionGlobals(ContextTable& global)
{
    global.Add("state.game.can_transit", "variable", {{"type", "bool"}, {"value", "1"}})
        .Add("transition_interpolator", "interpolator", {{"duration", "50"}})
        .Add("transition_end_interpolator", "interpolator", {{"duration", "50"}});
}

// One node of the scene: every pair's panel with its 6-frame video, the
// carcass, and the class's object.
inline void AddSceneResources(ContextTable& node)
{
    for (const ScenePair& pair : ScenePairs())
        node.Add(pair.panel, "panel", {{"states", "v:6"}});
    node.Add("carcass", "panel", {{"states", "still:1"}});
}
inline void AddScene(ContextTable& node, const std::string& className, const std::string& init)
{
    AddSceneResources(node);
    node.Add("scene", "ai", {{"class", className}, {"init", init}});
}

} // namespace ai_bench::zone7
