#pragma once

// The bench the shipwreck puzzle's fuzz programs share: one puzzle node's
// class over arbitrary bytes (its init file, the four puzzle variables at
// any signed 32-bit value, and a script of frames, clicks, drags and
// releases), with the nodes its transitions lead to, the layers the nodes
// switch and the transitions' interpolators in place for the whole run.

#include "../tests/ShipwreckScene.h"

#include "world/LayerRecord.h"

#include <ozm_ai_testbench/FuzzHarness.h>

#include <ozm_ai_w2/Init.h>

#include <ozm_ai_tavik/AiTransition.h>

#include <ozm_aisdk/Variable.h>

#include <test_support/DebuggerCapture.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace ai_bench::shipwreck {

inline const char* const kPuzzleVariables[] = {
    "state.shipwreck_puzzle.boxposition_state", "state.shipwreck_puzzle.elevator_ballsbox_state",
    "state.shipwreck_puzzle.ballsbox_state", "state.shipwreck_puzzle.elevator_state"};

inline void RegisterShipwreckClasses()
{
    ai::InitAi_w2();
    ai::Ai::RegisterCreator("AiTransition", &ai::AiTransition::Create);
}

class ShipwreckFuzzBench : public FuzzBench {
public:
    ShipwreckFuzzBench(const char* className, ContextTable node, std::vector<std::string> geometries,
                       std::vector<std::string> rails)
        : FuzzBench(Scene(className, std::move(node), std::move(geometries), std::move(rails)))
    {
        {
            // The layers have no pictures, which their loading reports.
            oxa::test::DebuggerCapture capture;
            for (const char* name : {"layer050", "layer100"}) {
                ai_test::LayerRecord record;
                record.states = {"state_default", "state_bridge_up", "state_ascenseur_haut", "state_bridge_haut"};
                Place(*Manager()->GetGlobalContext(), name, ai_test::MakeLayer(record));
            }
        }
        // The transitions' interpolators; the puzzle's variables again.
        Describe(ShipwreckGlobal());
        // The input's lines are read in the variables' own type: signed.
        for (const char* variable : kPuzzleVariables)
            ai::VariableSetValue(ai::ResPtr(("global." + std::string(variable)).c_str()), int32_t{0});
        for (const char* other : {kNode070, kNode100})
            if (std::string(other) != className)
                Describe(ContextTable(other).Add("floor", "geometry"));
    }

private:
    static FuzzScene Scene(const char* className, ContextTable node, std::vector<std::string> geometries,
                           std::vector<std::string> rails)
    {
        FuzzScene scene;
        scene.registerClasses = &RegisterShipwreckClasses;
        scene.className = className;
        for (const char* variable : kPuzzleVariables)
            scene.variables.push_back({variable, "u32", "0"});
        scene.variables.push_back({"state.game.can_transit", "bool", "true"});
        scene.node = std::move(node);
        scene.geometries = std::move(geometries);
        scene.rails = std::move(rails);
        return scene;
    }
};

} // namespace ai_bench::shipwreck
