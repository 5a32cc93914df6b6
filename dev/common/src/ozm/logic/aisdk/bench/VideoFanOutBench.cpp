// A material showing 50 videos in the test world: VideoPlay then VideoStop,
// and VideoGetCurrentFrame, called once on the material (the calls fan out
// over its videos, or read its first one) against the same calls on each
// video's own handle (or on the first video's), the handles resolved before.
#include "BenchWorld.h"

#include "ScriptedVideoSource.h"

#include <ozm_aisdk/Video.h>

#include <ozm_tavik/BlenderResource.h>
#include <ozm_tavik/Video.h>
#include <ozm_tavik/VideoSource.h>

#include <RatioBenchmark.h>

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kVideos = 50;

struct Screen {
    ai::ResPtr material{"global.screen"};
    std::vector<ai::ResPtr> videos;
};

// The material "global.screen" with its videos, made once; the handles go
// at the end of the program, before the world that holds what they name.
Screen& OpenScreen()
{
    static tavik_test::ScriptedSource source;
    static const std::unique_ptr<Screen> screen = [] {
        ai_bench::OpenWorld();
        tavik::VideoSource::Install(&source);
        auto* material = new tavik::BlenderResource();
        material->SetName("screen");
        tavik::Resource::GetResource("global")->AddResource(material);
        auto made = std::make_unique<Screen>();
        for (int i = 0; i < kVideos; ++i) {
            auto* video = new tavik::Video();
            const std::string name = "v" + std::to_string(100 + i);
            video->SetName(name.c_str());
            video->FileName(("clips/" + name + ".bik").c_str());
            material->AddResource(video);
            video->Initialize();
            made->videos.emplace_back(("global.screen." + name).c_str());
            made->videos.back().GetPtr();
        }
        made->material.GetPtr();
        return made;
    }();
    return *screen;
}

void Ratio_PlayStop(benchmark::State& state)
{
    Screen& screen = OpenScreen();
    oxa::bench::CompareWithPeer(
        state, 0.33,
        [&] {
            ai::VideoPlay(screen.material);
            ai::VideoStop(screen.material);
        },
        [&] {
            for (const ai::ResPtr& video : screen.videos)
                ai::VideoPlay(video);
            for (const ai::ResPtr& video : screen.videos)
                ai::VideoStop(video);
        });
}

void Ratio_GetCurrentFrame(benchmark::State& state)
{
    Screen& screen = OpenScreen();
    oxa::bench::CompareWithPeer(
        state, 0.15, [&] { benchmark::DoNotOptimize(ai::VideoGetCurrentFrame(screen.material)); },
        [&] { benchmark::DoNotOptimize(ai::VideoGetCurrentFrame(screen.videos.front())); });
}

BENCHMARK(Ratio_PlayStop)->Name("Ratio/VideoFanOutPlayStop50");
BENCHMARK(Ratio_GetCurrentFrame)->Name("Ratio/VideoFanOutGetCurrentFrame50");

} // namespace
