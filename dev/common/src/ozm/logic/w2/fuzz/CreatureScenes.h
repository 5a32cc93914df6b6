#pragma once

// Zone 12's creature nodes as their fuzz programs play them: the herbivores
// (100), the watched scavengers (120), the tree and its fruit (130) and the
// three scavengers on stage (190), each with the zone's variables. Keys of
// the game's category move the watched scavengers in and out of view.

#include "../tests/Zone12Scene.h"
#include "StandardBench.h"

#include <ozm_ai_testbench/FuzzHarness.h>
#include <ozm_ai_testbench/Injected.h>

#include <ozm_ai_w2/Init.h>

#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/Input.h>

#include <ozm_tavik/InputEvents.h>

#include <cstdint>
#include <string>

namespace ai_bench::w2fuzz {

inline constexpr const char* kWatched = "w2_z12_n120";

// Keys of the game's category move the watched scavengers in and out of view.
class ViewDriver : public ai::Ai {
public:
    static ai::Ai* Create() { return new ViewDriver(); }
    void OnActivate() override { Connect(ai::InputGetSignalKey(ai::InputCategory(0)), this, &ViewDriver::OnKey); }

private:
    void OnKey(const tavik::KeyEvent& event)
    {
        const std::string panel = std::string(kWatched) + ".scav" + std::to_string(event.m_Key % 2u);
        switch (event.m_Key / 2u % 3u) {
        case 0:
            ai_bench::PanelEntersView(panel);
            break;
        case 1:
            ai_bench::PanelLeavesView(panel);
            break;
        default:
            ai_bench::PanelInsideView(panel, event.m_Key % 7u != 0);
            break;
        }
    }
};

inline ai_bench::FuzzScene CreatureScene(uint32_t which)
{
    ai_bench::FuzzScene scene;
    scene.registerClasses = [] {
        ai::InitAi_w2();
        ai::Ai::RegisterCreator("fuzz_w2_view_driver", &ViewDriver::Create);
    };
    for (const char* flag : {"isScavEatingFish", "isFruitOnFloor"})
        scene.variables.push_back({std::string("state.z12.") + flag, "bool", "false"});
    scene.variables.push_back({"state.dremmon_general.firstTime_w2_z12_n100", "bool", "true"});
    switch (which) {
    case 0:
        scene.className = "w2_z12_n100";
        scene.node = ai_bench::ContextTable(scene.className);
        ai_bench::zone12::AddHerbivoreResources(scene.node);
        scene.geometries = {"h_on"};
        break;
    case 1:
        scene.className = kWatched;
        scene.node = ai_bench::ContextTable(scene.className);
        ai_bench::zone12::AddWatchedScavengerResources(scene.node);
        scene.node.Add("driver", "ai", {{"class", "fuzz_w2_view_driver"}});
        break;
    case 2:
        scene.className = "w2_z12_n130";
        scene.node = ai_bench::ContextTable(scene.className);
        ai_bench::zone12::AddTreeResources(scene.node);
        scene.geometries = {"h_tree"};
        scene.rails = {"r_tree"};
        break;
    default:
        scene.className = "w2_z12_n190";
        scene.node = ai_bench::ContextTable(scene.className);
        ai_bench::zone12::AddStageResources(scene.node);
        break;
    }
    return scene;
}

// The bench of one creature node for a whole run.
inline ai_bench::FuzzBench& CreatureBench(uint32_t which)
{
    return StandardBench([which] { return CreatureScene(which); },
                         [](ai_bench::FuzzBench& bench) { bench.Describe(ai_bench::ContextTable("w2_z07_n010")); });
}

} // namespace ai_bench::w2fuzz
