#pragma once

// What the fuzz programs over a group of zones share: the input's first byte
// picks one of the group's classes, the rest is the bench harness's input
// (init file, variable values, script). Every class of the group plays on
// one node of generic resources, which the init files name as they like:
// panels "p0" to "p5" with the state videos "a" (30 frames), "b" (12), "c"
// (60) and "d" (2), geometries "g0" to "g5", rails "r0" to "r2", key-frame
// variables "kf0" to "kf3", the interpolator "i0" and the block "b0"; beside
// them the standard global context, light sets "global.ls0" and
// "global.ls1", sounds "shared.sound.s0" and "shared.sound.s1", and the
// state variables the group lists. The script clicks the geometries and the
// panels and drags the rails.

#include <ozm_ai_testbench/FuzzHarness.h>
#include <ozm_ai_testbench/StandardGlobal.h>

#include <ozm_ai_w1/Init.h>

#include <ozm_tavik/LightsetResource.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace w1_fuzz {

// The class the current input drives; the probe's creator makes it.
struct ClassPick {
    const ai::Ai::Creator* creators = nullptr;
    size_t count = 0;
    size_t picked = 0;
};

inline ClassPick& Pick()
{
    static ClassPick pick;
    return pick;
}

inline ai::Ai* CreatePicked()
{
    const ClassPick& pick = Pick();
    return pick.creators[pick.picked]();
}

inline ai_bench::FuzzScene GenericScene(const std::string& node, std::vector<ai_bench::FuzzVariable> variables)
{
    ai_bench::FuzzScene scene;
    scene.className = "w1_fuzz_probe";
    scene.variables = {{"state.game.last_node", "string", "w1_z01_n010"},
                       {"state.game.can_transit", "bool", "true"},
                       {"state.game.can_open_to_subnode", "bool", "true"}};
    for (ai_bench::FuzzVariable& variable : variables)
        scene.variables.push_back(std::move(variable));
    scene.node = ai_bench::ContextTable(node);
    for (int i = 0; i < 6; ++i) {
        const std::string n = std::to_string(i);
        scene.node.Add("p" + n, "panel", {{"states", "a:30 b:12 c:60 d:2"}}).Add("g" + n, "geometry");
        scene.geometries.push_back("g" + n);
        scene.geometries.push_back("p" + n);
    }
    for (int i = 0; i < 3; ++i) {
        scene.node.Add("r" + std::to_string(i), "rail");
        scene.rails.push_back("r" + std::to_string(i));
    }
    const char* const keyFrames[] = {"5", "10", "20", "29"};
    for (int i = 0; i < 4; ++i)
        scene.node.Add("kf" + std::to_string(i), "variable", {{"value", keyFrames[i]}});
    scene.node.Add("i0", "interpolator", {{"duration", "200"}}).Add("b0", "block");
    return scene;
}

// The bench of a whole run, with the services and resources every class of
// the group may look for.
class ZoneBench : public ai_bench::FuzzBench {
public:
    template <std::size_t N>
    ZoneBench(const ai::Ai::Creator (&creators)[N], const std::string& node,
              std::vector<ai_bench::FuzzVariable> variables)
        : FuzzBench((Pick() = ClassPick{creators, N, 0}, GenericScene(node, std::move(variables))))
    {
        // The bench's set-up empties the registry: the classes come after it.
        ai::InitAi_w1();
        ai::Ai::RegisterCreator("w1_fuzz_probe", &CreatePicked);
        ai_bench::MakeStandardGlobal(*this, "w1_z01_n010");
        Describe(ai_bench::ContextTable("global")
                     .Add("transition_interpolator", "interpolator", {{"duration", "100"}})
                     .Add("transition_end_interpolator", "interpolator", {{"duration", "100"}}));
        Describe(ai_bench::ContextTable("shared").Add("sound.s0", "sound").Add("sound.s1", "sound"));
        for (const char* lights : {"ls0", "ls1"})
            Place(*Manager()->GetGlobalContext(), lights, new tavik::LightsetResource());
    }

    void PlayBytes(const uint8_t* data, size_t size)
    {
        if (size == 0)
            return;
        Pick().picked = data[0] % Pick().count;
        Play(ai_bench::SplitFuzzInput(data + 1, size - 1));
    }
};

} // namespace w1_fuzz
