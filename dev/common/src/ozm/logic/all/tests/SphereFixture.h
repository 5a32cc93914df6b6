#pragma once

// The dream world's sphere puzzle on the logic bench: node 240 of world 4,
// zone 4 with its 42 sphere panels and hotspots, the intro, cinematic and
// outro panels, two curves of doubles for the sway, an amulet button, the
// two state variables, and node 230 to leave for. The puzzle turns the view
// to sphere 0's hotspot, which the cursor then meets; the others lie behind
// the player, and the tests move the cursor onto them.

#include <ozm_ai_testbench/Bench.h>
#include <ozm_ai_testbench/InitFile.h>
#include <ozm_ai_testbench/StandardGlobal.h>

#include <ozm_ai_all/Init.h>
#include <ozm_ai_all/w4_z04_n240.h>

#include <ozm_ai_tavik/AiUserControls.h>

#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/Util.h>
#include <ozm_aisdk/Video.h>
#include <ozm_aisdk/Widget.h>

#include <ozm_tavik/Resource.h>

#include <base/RandomUniform.h>

#include <gtest/gtest.h>

#include <string>

namespace ai_bench {

using Spheres = ai::w4_z04_n240;

inline constexpr const char* kSphereNode = "w4_z04_n240";
inline constexpr const char* kFinish = "global.state.dream_world_puzzle.isDreamworldPuzzleFinish";
inline constexpr const char* kFirstTime = "global.state.dream_world_puzzle.isDreamworldPuzzleFirstTime";
inline constexpr const char* kAmulet = "global.bar.amulet";

inline std::string SphereIn(const std::string& name) { return std::string(kSphereNode) + "." + name; }
inline std::string Indexed(const std::string& key, uint32_t i) { return key + "[" + std::to_string(i) + "]"; }

// Colour k of the tests: (0.1 (k + 1), 0.5, 1).
inline std::string ColorText(uint32_t k) { return std::to_string(0.1f * static_cast<float>(k + 1)) + ", 0.5, 1"; }

// The node's keys in reading order. Sphere 1's neighbours are 2 and 3,
// sphere 5's are 6 and 7; no other sphere has any.
inline KeyTable SphereKeys()
{
    KeyTable keys = {{"m_isDreamworldPuzzleFinish", "string", kFinish},
                     {"m_isDreamworldPuzzleFirstTime", "string", kFirstTime},
                     {"m_amuletButton", "string", kAmulet},
                     {"m_intro_panel", "string", SphereIn("intro")},
                     {"m_intro_video", "string", SphereIn("intro.states.play")},
                     {"m_outro_panel", "string", SphereIn("outro")},
                     {"m_outro_video", "string", SphereIn("outro.states.play")}};
    for (uint32_t i = 0; i < Spheres::kSpheres; ++i)
        keys.push_back({Indexed("m_sphere_panel", i), "string", SphereIn("s" + std::to_string(i))});
    for (uint32_t i = 0; i < Spheres::kSpheres; ++i)
        keys.push_back({Indexed("m_sphere_panel_video", i), "string", SphereIn("s" + std::to_string(i) + ".states.v")});
    for (uint32_t i = 0; i < Spheres::kSpheres; ++i)
        keys.push_back({Indexed("m_hotspotSphere", i), "string", SphereIn("h" + std::to_string(i))});
    for (uint32_t k = 0; k < Spheres::kColors; ++k)
        keys.push_back({Indexed("m_color", k), "vector3", ColorText(k)});
    keys.push_back({"m_cine_panel", "string", SphereIn("cine")});
    keys.push_back({"m_cine_video", "string", SphereIn("cine.states.play")});
    for (uint32_t i = 0; i < Spheres::kSpheres; ++i)
        for (uint32_t j = 0; j < Spheres::kNeighbours; ++j) {
            uint32_t near = 0;
            if (i == 1 && j < 2)
                near = 2 + j;
            if (i == 5 && j < 2)
                near = 6 + j;
            keys.push_back({Indexed(Indexed("m_sphereNear", i), j), "u32", std::to_string(near)});
        }
    for (uint32_t i = 0; i < 2; ++i) {
        const std::string scope = Indexed("m_addImpulse", i) + ".";
        keys.push_back({scope + "m_impulseMin", "f32", "-40"});
        keys.push_back({scope + "m_impulseMax", "f32", "40"});
        keys.push_back({scope + "m_interpolator", "string", SphereIn(i == 0 ? "move_x" : "move_y")});
    }
    keys.push_back({"m_activeImpulse", "bool", "false"});
    keys.push_back({"m_timeFade", "u32", "100"});
    return keys;
}

class SphereTest : public Bench {
public:
    // The cursor enters sphere i's hotspot.
    static void EnterSphere(uint32_t i)
    {
        tavik::Resource* const hotspot = tavik::Resource::GetResource(SphereIn("h" + std::to_string(i)).c_str());
        ai::GeometryGetSignalCursorEnter(ai::ResPtr(hotspot)).Emit(hotspot);
    }

protected:
    void SetUp() override
    {
        Bench::SetUp();
        MakeStandardGlobal(*this, "w4_z04_n230");
        ai::InitAi_all();
        Describe(ContextTable("global")
                     .Add("state.dream_world_puzzle.isDreamworldPuzzleFinish", "variable",
                          {{"type", "bool"}, {"value", "false"}})
                     .Add("state.dream_world_puzzle.isDreamworldPuzzleFirstTime", "variable",
                          {{"type", "bool"}, {"value", "false"}})
                     .Add("state.amulet.is_found", "variable", {{"type", "bool"}, {"value", "false"}})
                     .Add("bar", "widgets",
                          {{"file", "{amulet:button position(vector2, 0.1, 0.1) width(f32, 0.1) height(f32, 0.1)}\n"}}));
        Describe(ContextTable("w4_z04_n230"));
    }

    // Enters the node with the first-visit variable as given; the shared
    // generator is reseeded first, so the drawn colours repeat.
    Spheres& EnterPuzzle(bool firstVisit, const InitFile& init = InitFile(SphereKeys()), const std::string& moveType = "f64")
    {
        ai::VariableSetValue(ai::ResPtr(kFirstTime), firstVisit);
        ai::Util::RandNum().Randomize(1234);
        ContextTable node(kSphereNode);
        for (uint32_t i = 0; i < Spheres::kSpheres; ++i)
            node.Add("s" + std::to_string(i), "panel", {{"states", "v:2"}})
                .Add("h" + std::to_string(i), "geometry", {{"distance", i == 0 ? "50" : "-50"}});
        node.Add("intro", "panel", {{"states", "play:10"}})
            .Add("outro", "panel", {{"states", "play:10"}})
            .Add("cine", "panel", {{"states", "play:10"}})
            .Add("move_x", "interpolator", {{"type", moveType}, {"duration", "100"}})
            .Add("move_y", "interpolator", {{"type", moveType}, {"duration", "100"}})
            .Add("puzzle", "ai", {{"class", "w4_z04_n240"}, {"init", init.Text()}});
        Describe(node);
        Enter(kSphereNode);
        return Logic<Spheres>(SphereIn("puzzle"));
    }
    // Enters the node on a return visit and runs its first frame: the
    // puzzle has started.
    Spheres& StartPuzzle(const InitFile& init = InitFile(SphereKeys()))
    {
        Spheres& puzzle = EnterPuzzle(false, init);
        Step();
        return puzzle;
    }

    static void EnterSpheres(std::initializer_list<uint32_t> spheres)
    {
        for (uint32_t i : spheres)
            EnterSphere(i);
    }
    // Presses the amulet button: whether the press was claimed.
    static bool PressAmulet()
    {
        bool handled = false;
        bool stop = false;
        ai::WidgetButtonGetSignalPress(ai::ResPtr(kAmulet)).Emit(tavik::Resource::GetResource(kAmulet), handled, stop);
        return handled && stop;
    }
    static uint32_t Mode() { return Logic<ai::AiUserControls>("global.user_controls").GetMode(); }
    static bool Playing(const std::string& video) { return ai::VideoIsPlaying(ai::ResPtr(SphereIn(video).c_str())); }
    static bool Shown(const std::string& geometry)
    {
        ai::ResPtr handle(SphereIn(geometry).c_str());
        return ai::GeometryIsVisible(handle);
    }
};

} // namespace ai_bench
