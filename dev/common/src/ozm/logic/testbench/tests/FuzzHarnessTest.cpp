#include <ozm_ai_testbench/FuzzHarness.h>

#include <ozm_aisdk/Console.h>
#include <ozm_aisdk/Input.h>
#include <ozm_aisdk/Orientation.h>
#include <ozm_aisdk/Sound.h>
#include <ozm_aisdk/Variable.h>

#include <ozm_tavik/Console.h>
#include <ozm_tavik/ConsolePage.h>
#include <ozm_tavik/InputManager.h>
#include <ozm_tavik/OrientationUpdateManager.h>
#include <ozm_tavik/ResourceManager.h>
#include <ozm_tavik/VariableResource.h>

#include <ozm_snd_recorder/RecordingEngine.h>
#include <ozm_tavik_test/FunctionSlot.h>
#include <orvo_recording/Recorder.h>

#include <base/Exception.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace ai_bench {
namespace {

TEST(FuzzHarnessTest, AnInputSplitsIntoInitFileValuesAndTwoByteSteps)
{
    struct Case {
        std::string bytes;
        std::string init;
        std::vector<std::string> values;
        std::vector<std::pair<int, int>> steps;
    };
    const Case cases[] = {
        {"", "", {}, {}},
        {"m_a(u32, 1)", "m_a(u32, 1)", {}, {}},
        {std::string("init\0one\ntwo\0", 13), "init", {"one", "two"}, {}},
        // Kinds wrap around; a lone last byte is no step.
        {std::string("\0\0\x00\x10\x05\x07\x02", 7), "", {}, {{0, 16}, {1, 7}}},
    };
    for (const Case& c : cases) {
        const FuzzInput input =
            SplitFuzzInput(reinterpret_cast<const uint8_t*>(c.bytes.data()), c.bytes.size());
        EXPECT_EQ(c.init, input.init);
        EXPECT_EQ(c.values, input.values);
        std::vector<std::pair<int, int>> steps;
        for (const FuzzStep& step : input.steps)
            steps.emplace_back(step.kind, step.argument);
        EXPECT_EQ(c.steps, steps);
    }
    const std::string many = std::string(2, '\0') + std::string(1000, '\x01');
    EXPECT_EQ(3u, SplitFuzzInput(reinterpret_cast<const uint8_t*>(many.data()), many.size(), 3).steps.size());
}

// The bench's options go before the command line's, which libFuzzer reads
// last and so lets win.
TEST(FuzzHarnessTest, TheLogicFuzzerOptionsComeBeforeTheCommandLine)
{
    char program[] = "fuzz_x";
    char runs[] = "-runs=5";
    char* given[] = {program, runs, nullptr};
    int argc = 2;
    char** argv = given;
    EXPECT_EQ(0, UseLogicFuzzerOptions(&argc, &argv));
    ASSERT_EQ(4, argc);
    EXPECT_STREQ("fuzz_x", argv[0]);
    EXPECT_STREQ("-entropic_feature_frequency_threshold=1", argv[1]);
    EXPECT_STREQ("-print_funcs=0", argv[2]);
    EXPECT_STREQ("-runs=5", argv[3]);
    EXPECT_EQ(nullptr, argv[4]);
}

// One bench plays inputs one after the other: each reads its init file into
// a fresh object on the node, sets the variable and plays its steps.
TEST(FuzzHarnessTest, ABenchPlaysInputsOneAfterTheOther)
{
    FuzzScene scene;
    scene.className = "TestLogic";
    scene.variables = {{"state.probe.level", "u32", "1"}};
    scene.node.Add("door", "geometry").Add("lever", "rail");
    scene.geometries = {"door"};
    scene.rails = {"lever"};
    class LevelBench : public FuzzBench {
    public:
        using FuzzBench::FuzzBench;
        uint32_t level = 0;

    protected:
        void InputPlayed() override { level = Bench::Variable<uint32_t>("global.state.probe.level"); }
    };
    LevelBench bench(std::move(scene));
    for (const char* label : {"first", "second"}) {
        const std::string bytes = "m_dest_world(u32, 9)\nm_speed(f32, 3)\nm_enabled(bool, true)\nm_label(string, " +
                                  std::string(label) + ")\n" + std::string("\0" "42\n" "\0", 5) + "\x00\x10\x02\x80";
        ai_test::TakeEvents();
        bench.Play(SplitFuzzInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
        const std::vector<std::string> events = ai_test::TakeEvents();
        ASSERT_FALSE(events.empty());
        EXPECT_EQ("init probe in w6_z01_n021", events.front());
        EXPECT_EQ("destroy probe", events.back());
        EXPECT_EQ(42u, bench.level);
    }
}

// A bench that notes, after each input, whether the input's node was left.
class NodeBench : public FuzzBench {
public:
    using FuzzBench::FuzzBench;
    std::vector<bool> nodeLeft;

protected:
    void InputPlayed() override { nodeLeft.push_back(Manager()->GetCurrentContext() == nullptr); }
};

// An input's node is left for one that is not loaded: nothing is current
// between inputs, so that the next input's change comes from no node and
// the last node an input gives is the one its class finds, on every input.
TEST(FuzzHarnessTest, AnInputLeavesItsNodeForNoneAndTheNextKeepsItsLastNode)
{
    FuzzScene scene;
    scene.className = "TestLogic";
    scene.variables = {{"state.game.last_node", "string", "w1_z01_n010"}};
    NodeBench bench(std::move(scene));
    std::vector<std::string> lastNodes;
    tavik_test::FunctionSlot<uint32_t, uint32_t, uint32_t> activated([&](uint32_t, uint32_t, uint32_t) {
        oxa::BasicString name;
        ai::VariableGetValue(ai::ResPtr("global.state.game.last_node"), name);
        lastNodes.emplace_back(name.c_str());
    });
    tavik::ResourceManager::GetSingletonInstance()->GetActivatedSignal().Connect(activated);
    const std::string bytes = std::string("\0" "w2_z01_n010\n" "\0", 14);
    for (int i = 0; i < 2; ++i) {
        ai_test::TakeEvents();
        bench.Play(SplitFuzzInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
        const std::vector<std::string> events = ai_test::TakeEvents();
        ASSERT_FALSE(events.empty());
        EXPECT_EQ("destroy probe", events.back());
    }
    activated.Disconnect();
    EXPECT_EQ((std::vector<std::string>{"w2_z01_n010", "w2_z01_n010"}), lastNodes);
    EXPECT_EQ((std::vector<bool>{true, true}), bench.nodeLeft);
}

// A bench over two scenes plays each input on the node of the scene it
// names, with that scene's values of a variable both scenes name.
TEST(FuzzHarnessTest, ABenchOverSeveralScenesPlaysEachOnItsOwnNode)
{
    std::vector<FuzzScene> scenes(2);
    scenes[0].className = "TestLogic";
    scenes[0].variables = {{"state.probe.level", "u32", "1"}};
    scenes[1].className = "TestLogic";
    scenes[1].variables = {{"state.probe.level", "u32", "7"}, {"state.probe.other", "u32", "3"}};
    scenes[1].node = ContextTable("w6_z01_n022");
    class LevelBench : public FuzzBench {
    public:
        using FuzzBench::FuzzBench;
        std::vector<uint32_t> levels;

    protected:
        void InputPlayed() override { levels.push_back(Bench::Variable<uint32_t>("global.state.probe.level")); }
    };
    LevelBench bench(std::move(scenes));
    ASSERT_EQ(2u, bench.GetSceneCount());
    const FuzzInput input;
    for (const size_t scene : {size_t(1), size_t(0), size_t(1)}) {
        ai_test::TakeEvents();
        bench.Play(scene, input);
        const std::vector<std::string> events = ai_test::TakeEvents();
        ASSERT_FALSE(events.empty());
        EXPECT_EQ(scene == 1 ? "init probe in w6_z01_n022" : "init probe in w6_z01_n021", events.front());
    }
    EXPECT_EQ((std::vector<uint32_t>{7, 1, 7}), bench.levels);
    EXPECT_EQ(3u, Bench::Variable<uint32_t>("global.state.probe.other"));
}

// What an input leaves behind does not reach the next: a changed variable,
// a resource added to the global context, a file written into "/save/" and
// input left switched off are all as they were when the next one starts.
TEST(FuzzHarnessTest, AnInputFindsTheWorldAsTheRunStarted)
{
    FuzzScene scene;
    scene.className = "TestLogic";
    class LeavingBench : public FuzzBench {
    public:
        using FuzzBench::FuzzBench;
        void Leave()
        {
            ai::VariableSetValue(ai::ResPtr("global.state.other"), uint32_t(9));
            Place(*tavik::ResourceManager::GetSingletonInstance()->GetGlobalContext(), "leftover",
                  new tavik::VariableResource());
            SaveFolder().WriteText("left/behind.ozms", "bytes");
            ai::InputEnable(false);
        }
        bool SaveFileLeft() const { return std::filesystem::exists(SaveFolder().Native("left/behind.ozms")); }
    };
    LeavingBench bench(std::move(scene));
    bench.Describe(ContextTable("global").Add("state.other", "variable", {{"value", "3"}}));
    const int32_t disables = tavik::InputManager::GetSingletonInstance()->GetDisableCount();
    const std::string bytes = "m_label(string, first)\n";
    const FuzzInput input = SplitFuzzInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    bench.Play(input);
    bench.Leave();
    ASSERT_TRUE(Bench::Exists("global.leftover"));
    ASSERT_TRUE(bench.SaveFileLeft());

    bench.Play(input);
    EXPECT_EQ(3u, Bench::Variable<uint32_t>("global.state.other"));
    EXPECT_FALSE(Bench::Exists("global.leftover"));
    EXPECT_FALSE(bench.SaveFileLeft());
    EXPECT_EQ(disables, tavik::InputManager::GetSingletonInstance()->GetDisableCount());
}

// An input frees what it made before it ends: the world is put back once
// its object is gone, so that nothing it allocated outlives it (libFuzzer
// plays an input again and scans for leaks when it did).
TEST(FuzzHarnessTest, AnInputPutsTheWorldBackBeforeItEnds)
{
    FuzzScene scene;
    scene.className = "TestLogic";
    scene.variables = {{"state.probe.level", "u32", "1"}};
    class LeavingBench : public FuzzBench {
    public:
        using FuzzBench::FuzzBench;
        size_t journalled = 0;
        bool SaveFileLeft() const { return std::filesystem::exists(SaveFolder().Native("left/behind.ozms")); }

    protected:
        void InputPlayed() override
        {
            journalled = GetJournal().Take().size();
            GetJournal().Note("left by the input");
            Place(*tavik::ResourceManager::GetSingletonInstance()->GetGlobalContext(), "leftover",
                  new tavik::VariableResource());
            SaveFolder().WriteText("left/behind.ozms", "bytes");
            ai::InputEnable(false);
            lookAt = ai::OrientationLookAt("left", 0.5f, 0.25f, 0.001f, nullptr);
            // A sound of no length plays on until someone stops it.
            ai::ResPtr drone("global.sound.drone");
            ai::SoundPlayOver(drone);
            ai::SoundPlayOver(drone);
            dronesPlaying = SoundInstances("global.sound.drone");
            ai::ConsolePrint("left on the console");
        }

    public:
        uint32_t lookAt = 0;
        uint32_t dronesPlaying = 0;
    };
    LeavingBench bench(std::move(scene));
    // Sounds without a length play once their event exists.
    snd_test::RecordingEngine& engine = snd_test::RecordingEngine::Get();
    const uintptr_t eventHandle = engine.eventHandle;
    engine.eventHandle = 0x5000;
    bench.Describe(ContextTable("global").Add("sound.drone", "sound"));
    engine.eventHandle = eventHandle;
    const int32_t disables = tavik::InputManager::GetSingletonInstance()->GetDisableCount();
    const std::string bytes = "m_label(string, first)\n" + std::string("\0" "42\n", 4);
    bench.Play(SplitFuzzInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
    // The input's node changes were journalled while it played.
    EXPECT_GT(bench.journalled, 0u);
    EXPECT_TRUE(bench.GetJournal().Take().empty());
    EXPECT_EQ(1u, Bench::Variable<uint32_t>("global.state.probe.level"));
    EXPECT_FALSE(Bench::Exists("global.leftover"));
    EXPECT_FALSE(bench.SaveFileLeft());
    EXPECT_EQ(disables, tavik::InputManager::GetSingletonInstance()->GetDisableCount());
    // The camera turn the input started is not left for the next to finish.
    ASSERT_NE(0u, bench.lookAt);
    EXPECT_EQ(nullptr, tavik::COrientationUpdateManager::GetSingletonInstance()->GetModifier(bench.lookAt));
    // Nor the sounds it left playing, which would pile up over a run.
    EXPECT_EQ(2u, bench.dronesPlaying);
    EXPECT_EQ(0u, bench.SoundInstances("global.sound.drone"));
    // Nor what it printed, which the console would keep for good.
    for (const auto& [name, page] : tavik::Console::GetSingletonInstance()->GetPages())
        EXPECT_EQ(0u, page->GetText().LineCount()) << name.c_str();
}

// A class whose deactivation raises keeps its node from being left (or did,
// before the engine caught it): the bench leaves the node without it, and
// the next input's class is made on its node and activated as the first
// input's was.
TEST(FuzzHarnessTest, AnInputAfterOneWhoseClassCannotBeLeftEntersItsNode)
{
    class RaisingLogic : public ai_test::TestLogic {
    public:
        void OnDesactivate() override
        {
            TestLogic::OnDesactivate();
            throw oxa::Exception("the state cannot be written");
        }
        static ai::Ai* Create() { return new RaisingLogic(); }
    };
    std::vector<FuzzScene> scenes(2);
    scenes[0].className = "RaisingLogic";
    scenes[0].registerClasses = [] { ai::Ai::RegisterCreator("RaisingLogic", &RaisingLogic::Create); };
    scenes[1].className = "TestLogic";
    scenes[1].node = ContextTable("w6_z01_n022");
    NodeBench bench(std::move(scenes));
    const FuzzInput input;
    for (const size_t scene : {size_t(0), size_t(1), size_t(0), size_t(1)}) {
        ai_test::TakeEvents();
        bench.Play(scene, input);
        const std::vector<std::string> events = ai_test::TakeEvents();
        const std::vector<std::string> made = {
            std::string("init probe in ") + (scene == 0 ? "w6_z01_n021" : "w6_z01_n022"), "activate probe"};
        ASSERT_GE(events.size(), 2u) << scene;
        EXPECT_EQ(made, std::vector<std::string>(events.begin(), events.begin() + 2)) << scene;
        EXPECT_EQ("destroy probe", events.back()) << scene;
    }
    EXPECT_EQ((std::vector<bool>{true, true, true, true}), bench.nodeLeft);
}

// The frames of a run draw and play sound as the game's do, but neither the
// rendering back end nor the sound engine keeps a log of them, which
// nothing reads; a test world made after the bench finds both logs kept
// again.
TEST(FuzzHarnessTest, ARunKeepsNoLogOfItsDrawingOrItsSound)
{
    FuzzScene scene;
    scene.className = "TestLogic";
    scene.node.Add("door", "geometry");
    class DrawingBench : public FuzzBench {
    public:
        using FuzzBench::FuzzBench;
        size_t drawCalls = 0;
        size_t soundCalls = 0;

    protected:
        void InputPlayed() override
        {
            drawCalls = orvo_recording::Recorder::Get().GetCalls().size();
            soundCalls = snd_test::RecordingEngine::Get().Calls().size();
        }
    };
    {
        DrawingBench bench(std::move(scene));
        const std::string bytes = std::string("\0\0", 2) + "\x00\x10\x00\x20";
        bench.Play(SplitFuzzInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
        EXPECT_EQ(0u, bench.drawCalls);
        EXPECT_EQ(0u, bench.soundCalls);
    }
    EXPECT_TRUE(orvo_recording::Recorder::Get().KeepsCalls());
    EXPECT_TRUE(snd_test::RecordingEngine::Get().KeepsCalls());
}

} // namespace
} // namespace ai_bench
