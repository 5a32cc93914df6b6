// A node change of the demo in wall time: from the chest room to the hall,
// the chest room deactivated and unloaded, the hall loaded and activated and
// its first frame drawn to its end, against reading and decoding the hall's
// files alone (every file of the node read whole, the pictures its bundles
// hold decoded with libpng, its video's first frame decoded with FFmpeg and
// the sound bank its sounds come from read). The engine runs headless on
// SDL's offscreen driver unless the environment names another; each change
// starts from the chest room at rest, and the two sides alternate.
//
// Ratio/DemoNodeChangeIntoVideo: the same change's longest frame, from the
// click to the end of its fade, into the hall whose lantern streams a video,
// after a rest in the chest room long enough for the video libraries to have
// gone if nothing kept them, against the same change with the libraries held
// loaded by the benchmark itself.

#include "platform/gl/PlainPanorama.h"
#include "support/NodeFiles.h"

#include <ozm_ai_all/Init.h>
#include <ozm_ai_global/Init.h>
#include <ozm_ai_tavik/Init.h>
#include <ozm_ai_w6/Init.h>
#include <ozm_aisdk/Init.h>

#include <ozm_tavik/Application.h>
#include <ozm_tavik/Context.h>
#include <ozm_tavik/ContextIdentifier.h>
#include <ozm_tavik/CrossFader.h>
#include <ozm_tavik/Engine.h>
#include <ozm_tavik/OrvoModuleBase.h>
#include <ozm_tavik/ResourceManager.h>
#include <ozm_tavik/VideoSource.h>
#include <tavik_video/FfmpegVideoSource.h>

#include <test_support/TempFolder.h>

#include <base/FileManager.h>

#include <RatioBenchmark.h>

#include <benchmark/benchmark.h>
#include <test_support/BuildPaths.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr double kTarget = 0.5;
constexpr double kVideoTarget = 0.9;
// Longer than the video libraries stay unkept.
constexpr double kQuietSeconds = 2.5;
constexpr tavik::ContextIdentifier kChestRoom(1, 1, 30);
constexpr tavik::ContextIdentifier kHall(1, 1, 20);
constexpr const char* kHallName = "w1_z01_n020";
// Frames the engine runs at least at a node before a change leaves it, and
// at most while a fade into it has not ended.
constexpr uint32_t kRestFrames = 30;
constexpr uint32_t kMostFrames = 20000;

bool IsAt(const char* name)
{
    const tavik::Context* current = tavik::ResourceManager::GetSingletonInstance()->GetCurrentContext();
    return current && std::strcmp(current->GetName(), name) == 0;
}

bool IsFading() { return tavik::OrvoModuleBase::GetSingletonInstance()->GetCrossFader().IsFading(); }

double Seconds(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

enum class Row { Change, IntoVideo };

class ChangeApplication : public tavik::Application {
public:
    ChangeApplication(const char* commandLine, benchmark::State& state, Row row)
        : tavik::Application(commandLine), m_State(state), m_Row(row)
    {
    }

    void OnDeviceRenderOneFrame() override
    {
        if (!m_Done) {
            m_Done = true;
            if (m_Row == Row::Change)
                Measure();
            else
                MeasureIntoVideo();
        }
        SetRunning(false);
    }

private:
    void Frame() { tavik::Application::OnDeviceRenderOneFrame(); }

    // Runs frames until the current node is `identifier`, at rest.
    bool RestAt(tavik::ContextIdentifier identifier)
    {
        const std::string name = tavik::Context::BuildName(identifier).c_str();
        if (!IsAt(name.c_str()))
            tavik::ResourceManager::GetSingletonInstance()->ContextChange(identifier);
        uint32_t frames = 0;
        while (frames < kMostFrames && (frames < kRestFrames || !IsAt(name.c_str()) || IsFading())) {
            Frame();
            ++frames;
        }
        return IsAt(name.c_str()) && !IsFading();
    }

    // The change itself: what the engine does between two frames when the
    // player leaves, then the hall's first frame, drawn to its end. The
    // whole, and the part before the frame (the chest room left, the hall
    // loaded and entered). Kept out of line, so that a profile of the
    // benchmark tells the change apart from the frames at rest.
    struct Change {
        double whole = 0.0;
        double load = 0.0;
    };
    [[gnu::noinline]] Change TimeChange()
    {
        tavik::ResourceManager* resources = tavik::ResourceManager::GetSingletonInstance();
        Change change;
        const Clock::time_point start = Clock::now();
        resources->ContextChange(kHall);
        resources->Update();
        change.load = Seconds(start);
        Frame();
        demo_bench::PlainPanorama::Finish();
        change.whole = Seconds(start);
        return change;
    }

    // The longest frame of the change into the hall, from the click to the
    // end of its fade.
    double LongestChangeFrame()
    {
        double longest = TimeChange().whole;
        for (uint32_t frames = 0; frames < kMostFrames && (!IsAt(kHallName) || IsFading()); ++frames) {
            const Clock::time_point start = Clock::now();
            Frame();
            demo_bench::PlainPanorama::Finish();
            longest = std::max(longest, Seconds(start));
        }
        return longest;
    }

    void MeasureIntoVideo()
    {
        std::vector<double> ours, peers, ratios;
        double loadedBefore = 0.0;
        bool oursFirst = true;
        for (auto _ : m_State) {
            double pair[2] = {0.0, 0.0};
            for (int side = 0; side < 2; ++side) {
                const bool peer = (side == 0) != oursFirst;
                // The peer keeps the libraries loaded itself, from before its
                // rest to the end of its change.
                std::unique_ptr<tavik::VideoSource::Readiness> kept;
                if (peer)
                    kept = tavik::VideoSource::Installed()->Prepare();
                if (!RestAt(kChestRoom)) {
                    m_State.SkipWithError("the demo does not come to rest in the chest room");
                    return;
                }
                const Clock::time_point quiet = Clock::now();
                while (Seconds(quiet) < kQuietSeconds || (peer && !tavik::FfmpegVideoSource::LibrariesLoaded()))
                    Frame();
                if (!peer && tavik::FfmpegVideoSource::LibrariesLoaded())
                    loadedBefore += 1.0;
                pair[peer ? 1 : 0] = LongestChangeFrame();
                if (!IsAt(kHallName)) {
                    m_State.SkipWithError("the change did not reach the hall");
                    return;
                }
            }
            oursFirst = !oursFirst;
            m_State.SetIterationTime(pair[0]);
            ours.push_back(pair[0] * 1e9);
            peers.push_back(pair[1] * 1e9);
            ratios.push_back(pair[1] / pair[0]);
        }
        m_State.counters["ours"] = oxa::bench::detail::Median(ours);
        m_State.counters["peer"] = oxa::bench::detail::Median(peers);
        m_State.counters["ratio"] = oxa::bench::detail::Median(ratios);
        m_State.counters["target"] = kVideoTarget;
        // How often the game had its libraries loaded of its own before the change.
        m_State.counters["loaded_before"] = loadedBefore / double(ours.size());
    }

    void Measure()
    {
        const std::string data = test_support::BuildPath("DEMO_DATA_DIR");
        const demo_bench::NodeFiles hall(data + "/global/w1/z01/n020/" + kHallName,
                                         {data + "/video/" + kHallName + "_lantern_glow.avi"},
                                         {data + "/sound/sounddata/game.prj", data + "/sound/sounddata/demo.bnk"});
        if (!hall.Complete()) {
            m_State.SkipWithError(("the hall's files cannot be read: " + hall.Failure()).c_str());
            return;
        }
        std::vector<double> ours, peers, ratios, loads, frames;
        bool oursFirst = true;
        for (auto _ : m_State) {
            if (!RestAt(kChestRoom)) {
                m_State.SkipWithError("the demo does not come to rest in the chest room");
                return;
            }
            double peer = 0.0;
            if (!oursFirst) {
                const Clock::time_point start = Clock::now();
                benchmark::DoNotOptimize(hall.ReadAndDecode());
                peer = Seconds(start);
            }
            const Change change = TimeChange();
            if (!IsAt(kHallName)) {
                m_State.SkipWithError("the change did not reach the hall");
                return;
            }
            if (oursFirst) {
                const Clock::time_point start = Clock::now();
                benchmark::DoNotOptimize(hall.ReadAndDecode());
                peer = Seconds(start);
            }
            oursFirst = !oursFirst;
            m_State.SetIterationTime(change.whole);
            ours.push_back(change.whole * 1e9);
            peers.push_back(peer * 1e9);
            ratios.push_back(peer / change.whole);
            loads.push_back(change.load * 1e9);
            frames.push_back((change.whole - change.load) * 1e9);
        }
        m_State.counters["ours"] = oxa::bench::detail::Median(ours);
        m_State.counters["peer"] = oxa::bench::detail::Median(peers);
        m_State.counters["ratio"] = oxa::bench::detail::Median(ratios);
        m_State.counters["target"] = kTarget;
        // Where our time goes: up to the first frame, and the frame.
        m_State.counters["load"] = oxa::bench::detail::Median(loads);
        m_State.counters["first_frame"] = oxa::bench::detail::Median(frames);
    }

    benchmark::State& m_State;
    const Row m_Row;
    bool m_Done = false;
};

void RunChange(benchmark::State& state, Row row)
{
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const oxa::test::TempFolder program("demo-change-bench");
    oxa::FileManager& files = oxa::FileManager::Instance();
    for (const char* mount : {"/exedir/", "/appdir/"}) {
        files.Unmount(mount);
        files.Mount(mount, program.Virtual().c_str());
    }
    const std::string dataFolder = std::string(test_support::BuildPath("DEMO_DATA_DIR")) + "/";
    const std::string data = files.NativeToVirtual(dataFolder.c_str()).c_str();
    program.WriteText("game.dsc", "{platform\n  data_dir(\"" + data + "\")\n  save_dir(\"" + program.Virtual("save/") +
                                      "\")\n}\n");
    // The hall's lantern plays through the game program's video source.
    static tavik::FfmpegVideoSource videoSource;
    tavik::VideoSource::Install(&videoSource);
    tavik::Engine::RegisterLogicSdk(&ai::Init);
    tavik::Engine::RegisterLogicLibrary("ozm_ai_tavik", &ai::InitAi_tavik);
    tavik::Engine::RegisterLogicLibrary("ozm_ai_global", &ai::InitAi_global);
    tavik::Engine::RegisterLogicLibrary("ozm_ai_w6", &ai::InitAi_w6);
    tavik::Engine::RegisterLogicLibrary("ozm_ai_all", &ai::InitAi_all);
    {
        // Unpaced: the frames follow each other as fast as they are drawn.
        ChangeApplication application("-graphic.screen_width 1024 -graphic.screen_height 768 -graphic.max_fps 0",
                                      state, row);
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
    tavik::Engine::UnregisterLogicLibrary("ozm_ai_w6");
    tavik::Engine::UnregisterLogicLibrary("ozm_ai_all");
    for (const char* mount : {"/exedir/", "/appdir/"})
        files.Unmount(mount);
}

void NodeChange(benchmark::State& state)
{
    RunChange(state, Row::Change);
}

void NodeChangeIntoVideo(benchmark::State& state)
{
    RunChange(state, Row::IntoVideo);
}

BENCHMARK(NodeChange)->Name("Ratio/DemoNodeChange")->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(NodeChangeIntoVideo)
    ->Name("Ratio/DemoNodeChangeIntoVideo")
    ->Iterations(8)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
