// Frame time at the demo's start node: the engine's whole frame (logic, the
// turn of the view, the texture box and the cursor layer, the swap) against a
// plain OpenGL program drawing the same six faces, painted from the node's
// own recipe, on the same context, cleared and swapped the same way. Both run
// headless on SDL's offscreen driver unless the environment names another;
// the engine's frames alternate with the plain ones in the same window, each
// timed until the context has drawn it. The measure starts once the node is
// still: no cross-fade runs (the game's first node shows without one).

#include "platform/gl/PlainPanorama.h"
#include "support/StartNodeFaces.h"

#include <ozm_ai_global/Init.h>
#include <ozm_ai_tavik/Init.h>
#include <ozm_aisdk/Init.h>

#include <ozm_tavik/Application.h>
#include <ozm_tavik/Context.h>
#include <ozm_tavik/CrossFader.h>
#include <ozm_tavik/Engine.h>
#include <ozm_tavik/OrvoModuleBase.h>
#include <ozm_tavik/ResourceManager.h>

#include <test_support/TempFolder.h>

#include <base/FileManager.h>

#include <RatioBenchmark.h>

#include <benchmark/benchmark.h>
#include <test_support/BuildPaths.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace {

constexpr double kTarget = 0.8;
constexpr const char* kStartNode = "w1_z01_n010";
constexpr float kFov = 70.0f;
// Frames the engine runs at least before the measure: the start node
// entered, its textures uploaded and the shaders compiled.
constexpr uint32_t kWarmUpFrames = 60;
// Frames it may take at most for the fade into the start node to end.
constexpr uint32_t kMostWarmUpFrames = 20000;

class FrameApplication : public tavik::Application {
public:
    FrameApplication(const char* commandLine, benchmark::State& state) : tavik::Application(commandLine), m_State(state)
    {
    }

    void OnDeviceRenderOneFrame() override
    {
        if (m_Done)
            return;
        const tavik::Context* current = tavik::ResourceManager::GetSingletonInstance()->GetCurrentContext();
        const bool atStartNode = current && std::strcmp(current->GetName(), kStartNode) == 0;
        const bool fading = tavik::OrvoModuleBase::GetSingletonInstance()->GetCrossFader().IsFading();
        if (++m_Frames < kWarmUpFrames || (m_Frames < kMostWarmUpFrames && (!atStartNode || fading))) {
            tavik::Application::OnDeviceRenderOneFrame();
            return;
        }
        m_Done = true;
        if (!atStartNode) {
            m_State.SkipWithError("the demo is not at its start node");
        } else if (fading) {
            m_State.SkipWithError("the fade into the start node does not end");
        } else {
            uint32_t size = 0;
            m_Plain = std::make_unique<demo_bench::PlainPanorama>(demo_bench::StartNodeFaces(size), size);
            float yaw = 0.0f;
            oxa::bench::CompareWithPeer(
                m_State, kTarget,
                [this] {
                    tavik::Application::OnDeviceRenderOneFrame();
                    demo_bench::PlainPanorama::Finish();
                },
                [&] {
                    // The plain program turns too, as the player does.
                    yaw += 0.5f;
                    m_Plain->DrawFrame(yaw, kFov);
                    demo_bench::PlainPanorama::Finish();
                });
        }
        SetRunning(false);
    }

    bool OnShutdownDeviceDependent() override
    {
        m_Plain.reset();
        return tavik::Application::OnShutdownDeviceDependent();
    }

private:
    benchmark::State& m_State;
    std::unique_ptr<demo_bench::PlainPanorama> m_Plain;
    uint32_t m_Frames = 0;
    bool m_Done = false;
};

void FrameAtStartNode(benchmark::State& state)
{
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const oxa::test::TempFolder program("demo-frame-bench");
    oxa::FileManager& files = oxa::FileManager::Instance();
    for (const char* mount : {"/exedir/", "/appdir/"}) {
        files.Unmount(mount);
        files.Mount(mount, program.Virtual().c_str());
    }
    const std::string dataFolder = std::string(test_support::BuildPath("DEMO_DATA_DIR")) + "/";
    const std::string data = files.NativeToVirtual(dataFolder.c_str()).c_str();
    program.WriteText("game.dsc", "{platform\n  data_dir(\"" + data + "\")\n  save_dir(\"" + program.Virtual("save/") +
                                      "\")\n}\n");
    tavik::Engine::RegisterLogicSdk(&ai::Init);
    tavik::Engine::RegisterLogicLibrary("ozm_ai_tavik", &ai::InitAi_tavik);
    tavik::Engine::RegisterLogicLibrary("ozm_ai_global", &ai::InitAi_global);
    {
        FrameApplication application("-graphic.screen_width 1024 -graphic.screen_height 768", state);
        application.SetRunning(true);
        if (!application.NativeOnRun())
            state.SkipWithError("the game did not start on the demo's data");
    }
    tavik::OrvoModuleBase::DestroySingletonInstance();
    tavik::Engine::DestroySingletonInstance();
    tavik::ResourceManager::DestroySingletonInstance();
    tavik::Engine::RegisterLogicSdk(nullptr);
    tavik::Engine::UnregisterLogicLibrary("ozm_ai_tavik");
    tavik::Engine::UnregisterLogicLibrary("ozm_ai_global");
    for (const char* mount : {"/exedir/", "/appdir/"})
        files.Unmount(mount);
}

BENCHMARK(FrameAtStartNode)->Name("Ratio/DemoFrameAtStartNode")->Iterations(100)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
