// The dream world's sphere puzzle over arbitrary bytes: its init file
// (neighbour tables, colours, fade length, sway sources), the two state
// variables it reads, and a script of frames, cursor entries onto its
// spheres, ends of look-ats (its own and foreign ones), amulet presses and
// second-button presses. The shared harness has no steps for hovers and
// look-at ends, so this program plays its own script on the same input
// layout.

#include <ozm_ai_testbench/FuzzHarness.h>

#include <ozm_ai_all/Init.h>

#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/Orientation.h>
#include <ozm_aisdk/Variable.h>
#include <ozm_aisdk/Widget.h>

#include <ozm_tavik/InputEvents.h>
#include <ozm_tavik/Resource.h>

#include <base/Exception.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

constexpr const char* kSpherePuzzleNode = "w4_z04_n240";
constexpr uint32_t kSpheres = 42;
const char* const kVariables[2] = {"global.state.dream_world_puzzle.isDreamworldPuzzleFinish",
                                   "global.state.dream_world_puzzle.isDreamworldPuzzleFirstTime"};

std::string In(const std::string& name) { return std::string(kSpherePuzzleNode) + "." + name; }

class SphereFuzzBench : public ai_bench::Bench {
public:
    SphereFuzzBench()
    {
        UseFuzzWindow();
        SetUp();
        ai::InitAi_all();
        Describe(ai_bench::ContextTable("global")
                     .Add("state.dream_world_puzzle.isDreamworldPuzzleFinish", "variable", {{"type", "bool"}})
                     .Add("state.dream_world_puzzle.isDreamworldPuzzleFirstTime", "variable", {{"type", "bool"}})
                     .Add("state.amulet.is_found", "variable", {{"type", "bool"}})
                     .Add("bar", "widgets",
                          {{"file", "{amulet:button position(vector2, 0.1, 0.1) width(f32, 0.1) height(f32, 0.1)}\n"}}));
        // The node the puzzle leaves for, and the one the run leaves for so
        // that the object is deactivated and freed.
        Describe(ai_bench::ContextTable("w4_z04_n230"));
        Describe(ai_bench::ContextTable("w6_z01_n030"));
        // Nothing reads what the rendering back end or the sound engine did.
        KeepNoCallLogs();
    }
    ~SphereFuzzBench() override { TearDown(); }
    SphereFuzzBench(const SphereFuzzBench&) = delete;
    SphereFuzzBench& operator=(const SphereFuzzBench&) = delete;

    void Play(const ai_bench::FuzzInput& input)
    {
        // Each input finds the world as the first one did, and leaves it so.
        if (!m_Started) {
            TakeBaseline();
            m_Started = true;
        }
        RestoreBaseline();
        for (uint32_t i = 0; i < 2; ++i)
            ai::VariableSetValue(ai::ResPtr(kVariables[i]), i < input.values.size() && input.values[i] == "true");
        // The node's resources are the same for every input: only the
        // puzzle's init file is written again.
        DescribeWithInit(m_Node, kSpherePuzzleNode, "probe", input.init);
        try {
            Enter(kSpherePuzzleNode);
            for (const ai_bench::FuzzStep& step : input.steps)
                Act(step);
        } catch (const oxa::Exception&) {
        }
        try {
            Enter("w6_z01_n030");
            Step();
        } catch (const oxa::Exception&) {
        }
        ForgetInit(kSpherePuzzleNode, kSpherePuzzleNode, "probe");
        RestoreBaseline();
    }

private:
    void TestBody() override {}

    static ai_bench::ContextTable PuzzleNode()
    {
        ai_bench::ContextTable node(kSpherePuzzleNode);
        for (uint32_t i = 0; i < kSpheres; ++i)
            node.Add("s" + std::to_string(i), "panel", {{"states", "v:2"}})
                .Add("h" + std::to_string(i), "geometry", {{"distance", i == 0 ? "50" : "-50"}});
        return node.Add("intro", "panel", {{"states", "play:6"}})
            .Add("outro", "panel", {{"states", "play:6"}})
            .Add("cine", "panel", {{"states", "play:6"}})
            .Add("move_x", "interpolator", {{"type", "f64"}, {"duration", "200"}})
            .Add("move_y", "interpolator", {{"type", "f64"}, {"duration", "200"}})
            .Add("probe", "ai", {{"class", kSpherePuzzleNode}});
    }

    const ai_bench::ContextTable m_Node = PuzzleNode();
    bool m_Started = false;

    void Act(const ai_bench::FuzzStep& step)
    {
        switch (step.kind) {
        case ai_bench::FuzzStep::FRAME:
            Step(1u + step.argument % 100u);
            break;
        case ai_bench::FuzzStep::CLICK: {
            // The cursor enters a sphere (the node may have left already).
            tavik::Resource* const hotspot =
                tavik::Resource::GetResource(In("h" + std::to_string(step.argument % kSpheres)).c_str());
            if (hotspot)
                ai::GeometryGetSignalCursorEnter(ai::ResPtr(hotspot)).Emit(hotspot);
            break;
        }
        case ai_bench::FuzzStep::DRAG: {
            static const char* const kLookAts[] = {"cine", "outro", "intro", "uc_toggle_to_free_look"};
            const uint32_t pick = step.argument % 4u;
            const std::string name = pick < 3 ? In(kLookAts[pick]) : kLookAts[pick];
            ai::OrientationGetSignalEndOfLookAt().Emit(oxa::BasicString(name.c_str()));
            break;
        }
        default:
            if (step.argument % 2u == 0) {
                bool handled = false;
                bool stop = false;
                ai::WidgetButtonGetSignalPress(ai::ResPtr("global.bar.amulet"))
                    .Emit(tavik::Resource::GetResource("global.bar.amulet"), handled, stop);
            } else {
                MouseButton(ai::INPUT_CATEGORY_ALWAYS, tavik::MouseEvent::BUTTON_RIGHT,
                            tavik::MouseEvent::STATE_PRESSED);
            }
            break;
        }
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static SphereFuzzBench bench;
    bench.Play(ai_bench::SplitFuzzInput(data, size));
    return 0;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    return ai_bench::UseLogicFuzzerOptions(argc, argv);
}
