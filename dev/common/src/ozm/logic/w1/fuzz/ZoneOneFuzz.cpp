// The zone 1 classes that have no fuzz program of their own, over arbitrary
// bytes: the first byte picks the class, the rest is its init file, the
// state variables it reads back (timer values, iris and elevator flags, the
// bridge side, the stops, the open frame, the been-there flag) and a script
// of frames, clicks on its hotspots and drags of its rails.

#include "LeverScene.h"

#include "world/RenderModule.h"

#include <ozm_ai_testbench/FuzzHarness.h>

#include <ozm_ai_w1/Init.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

using ai_bench::ContextTable;
using ai_bench::FuzzScene;
using w1_fuzz::LeverScene;

// The iris starts open with 3000 on its timer and w1_z01_n021, the iris's other node, as the last
// node. IrisFarSide starts the same two variables at open and 0.
FuzzScene Iris()
{
    FuzzScene scene = LeverScene("w1_z01_n020", "w1_z01_n020");
    // Assigning the whole list loses nothing here, since LeverScene sets no variables.
    scene.variables = {{"state.welkmoor_general.z01_iris_open", "bool", "true"},
                       {"state.welkmoor_general.z01_iris_timer", "u32", "3000"},
                       {"state.game.last_node", "string", "w1_z01_n021"}};
    scene.node.Add("to_zone2", "geometry")
        .Add("iris", "panel", {{"states", "turn:20"}})
        .Add("kf_open", "variable", {{"value", "10"}});
    // Appended, not assigned: LeverScene has already listed "grab", and an assignment would take
    // the lever's hotspot away from the script. A hotspot needs both its row in the node and its
    // name in this list.
    scene.geometries.push_back("to_zone2");
    return scene;
}

// This scene lists no geometries and no rails, so a script's clicks and drags have no target in
// it.
FuzzScene IrisFarSide()
{
    FuzzScene scene;
    scene.className = "w1_z01_n021";
    scene.variables = {{"state.welkmoor_general.z01_iris_open", "bool", "true"},
                       {"state.welkmoor_general.z01_iris_timer", "u32", "0"}};
    scene.node = ContextTable("w1_z01_n021");
    scene.node.Add("iris_sound", "block");
    return scene;
}

// The elevator flags start with the car at this landing, the reverse of Cabin's. Key frames 10 and
// 20 both fall inside the 30-frame door videos.
FuzzScene LowerLanding()
{
    FuzzScene scene = LeverScene("w1_z01_n190", "w1_z01_n190");
    scene.variables = {{"state.welkmoor_general.elevator_at_n040", "bool", "false"},
                       {"state.welkmoor_general.elevator_at_n190", "bool", "true"},
                       {"state.game.last_node", "string", "w1_z01_n290"}};
    scene.node.Add("to_cabin", "geometry")
        .Add("kf_open", "variable", {{"value", "10"}})
        .Add("kf_closed", "variable", {{"value", "20"}})
        .Add("door0", "panel", {{"states", "d:30"}})
        .Add("door1", "panel", {{"states", "d:30"}});
    scene.geometries.push_back("to_cabin");
    return scene;
}

// The name serves as both class and node, so the two bridge classes each get a node of their own
// with the same rows.
FuzzScene Bridge(const char* className)
{
    FuzzScene scene;
    scene.className = className;
    scene.variables = {{"state.welkmoor_general.bridge_at_right", "bool", "false"}};
    scene.node = ContextTable(className);
    scene.node.Add("handle", "rail")
        .Add("grab", "geometry")
        .Add("to_left", "geometry")
        .Add("to_right", "geometry")
        .Add("lever", "panel", {{"states", "move:21"}})
        .Add("bridge", "panel", {{"states", "m0:4 m1:4"}});
    scene.geometries = {"grab", "to_left", "to_right"};
    scene.rails = {"handle"};
    return scene;
}

FuzzScene Library()
{
    FuzzScene scene = LeverScene("w1_z01_n250", "w1_z01_n250");
    scene.node.Add("h_to_w1_z07_n030", "geometry").Add("p_bibli", "panel", {{"states", "p_bibli_descente:6 up:6"}});
    scene.geometries.push_back("h_to_w1_z07_n030");
    return scene;
}

FuzzScene LinkingBook()
{
    FuzzScene scene;
    scene.className = "w1_z01_n270";
    scene.variables = {{"state.live_action_welkmoor.firstTime_w1_z06_n010", "bool", "false"},
                       {"state.welkmoor_general.z01_n190_elevator", "bool", "false"},
                       {"state.personality_test.player_personality_LinkingBook", "u32", "0"},
                       {"state.game.can_transit", "bool", "true"}};
    scene.node = ContextTable("w1_z01_n270");
    scene.node.Add("book", "panel", {{"states", "open:30"}})
        .Add("kf_open", "variable", {{"value", "20"}})
        .Add("rail", "rail")
        .Add("grab", "geometry")
        .Add("picture", "panel", {{"states", "loop:4"}})
        .Add("to_w4", "geometry")
        .Add("full", "panel", {{"states", "transit:4"}});
    scene.geometries = {"grab", "to_w4"};
    scene.rails = {"rail"};
    return scene;
}

// The two rides differ widely in length: key frames 40 and 50 lie within the 800-frame videos of
// "ride0" but past the end of the 8-frame ones of "ride1".
FuzzScene Cabin()
{
    FuzzScene scene;
    scene.className = "w1_z01_n290";
    scene.variables = {{"state.welkmoor_general.elevator_at_n040", "bool", "true"},
                       {"state.welkmoor_general.elevator_at_n190", "bool", "false"},
                       {"state.game.last_node", "string", "w1_z01_n040"},
                       {"state.game.can_transit", "bool", "true"}};
    scene.node = ContextTable("w1_z01_n290");
    scene.node.Add("lever0", "panel", {{"states", "pull:11"}})
        .Add("lever1", "panel", {{"states", "pull:11"}})
        .Add("rail0", "rail")
        .Add("rail1", "rail")
        .Add("hot0", "geometry")
        .Add("hot1", "geometry")
        .Add("ride0", "panel", {{"states", "up:800 down:800"}})
        .Add("ride1", "panel", {{"states", "up:8 down:8"}})
        .Add("exit", "panel", {{"states", "go:4"}})
        .Add("kf_up", "variable", {{"value", "40"}})
        .Add("kf_down", "variable", {{"value", "50"}});
    scene.geometries = {"hot0", "hot1"};
    scene.rails = {"rail0", "rail1"};
    return scene;
}

// Here the class and its node have different names. "warp" is in the node but not among the
// script's geometries, so the script has no click for it.
FuzzScene Drowsy()
{
    FuzzScene scene;
    scene.className = "w1_z01_drowsy";
    scene.node = ContextTable("w1_z01_n310");
    scene.node.Add("warp", "geometry").Add("timer", "interpolator", {{"duration", "200"}});
    return scene;
}

// The index is the input's first byte modulo kSceneCount. The default case takes 8 and anything
// above, so raising the count without adding a case would make Drowsy twice on the same node.
FuzzScene MakeScene(size_t index)
{
    switch (index) {
    case 0:
        return Iris();
    case 1:
        return IrisFarSide();
    case 2:
        return LowerLanding();
    case 3:
        return Bridge("w1_z01_n210");
    case 4:
        return Bridge("w1_z01_n230");
    case 5:
        return Library();
    case 6:
        return LinkingBook();
    case 7:
        return Cabin();
    default:
        return Drowsy();
    }
}

// Changing this count or the order in MakeScene sends saved inputs to other scenes: a first byte
// of 12 gives 12 % 9 = 3, the w1_z01_n210 bridge, but with ten scenes it would give 2, the lower
// landing.
constexpr size_t kSceneCount = 9;

// One bench over every scene, each on its own node. The rendering module
// (the warp effect lives there) starts before it, so that the statics they
// make are made within the run's own making and the run is taken down
// before them.
class ZoneOneRun {
public:
    ZoneOneRun()
    {
        if (!ai_test::StartRenderModule())
            std::abort();
        std::vector<FuzzScene> scenes;
        for (size_t i = 0; i < kSceneCount; ++i)
            scenes.push_back(MakeScene(i));
        // Set by position after the loop, so whichever scene MakeScene puts first carries the
        // registration; the others leave the field at its default.
        scenes.front().registerClasses = &ai::InitAi_w1;
        m_Bench = std::make_unique<ai_bench::FuzzBench>(std::move(scenes));
    }
    ~ZoneOneRun()
    {
        // Reset by hand because members are destroyed only after the destructor's body, which
        // would be after the module has stopped.
        m_Bench.reset();
        ai_test::StopRenderModule();
    }
    // A copy would stop the rendering module a second time.
    ZoneOneRun(const ZoneOneRun&) = delete;
    ZoneOneRun& operator=(const ZoneOneRun&) = delete;

    ai_bench::FuzzBench& Bench() { return *m_Bench; }

private:
    // Held by pointer so that it can be made in the constructor's body, once the module runs; a
    // plain member would be built before that body starts.
    std::unique_ptr<ai_bench::FuzzBench> m_Bench;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Built on the first call and kept for the whole run, so every input plays on the same bench.
    static ZoneOneRun run;
    // An empty input has no byte to pick a scene with, and size - 1 would wrap round to a huge
    // length. A single byte is enough: it picks the scene and leaves an empty script input.
    if (size == 0)
        return 0;
    run.Bench().Play(data[0] % kSceneCount, ai_bench::SplitFuzzInput(data + 1, size - 1));
    return 0;
}

// libFuzzer calls this once before the first input, so the options are set before the static run
// above is built.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    return ai_bench::UseLogicFuzzerOptions(argc, argv);
}
