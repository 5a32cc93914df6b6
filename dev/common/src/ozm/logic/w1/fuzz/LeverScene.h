#pragma once

// The scene of a node whose logic is moved by a pulled lever: the lever's
// panel (a 21-frame "pull"), its rail and the hotspot that grabs it, which
// the script clicks and drags. The node's own rows, hotspots and variables
// are added after these.

#include <ozm_ai_testbench/FuzzHarness.h>

namespace w1_fuzz {

inline ai_bench::FuzzScene LeverScene(const char* className, const char* node)
{
    ai_bench::FuzzScene scene;
    scene.className = className;
    scene.node = ai_bench::ContextTable(node);
    scene.node.Add("lever", "panel", {{"states", "pull:21"}}).Add("rail", "rail").Add("grab", "geometry");
    scene.geometries = {"grab"};
    scene.rails = {"rail"};
    return scene;
}

} // namespace w1_fuzz
