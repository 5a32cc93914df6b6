// Many small render tasks through the engine (camera, render groups, one
// compiled effect replayed per task on OpenGL) against OpenGL code written by
// hand issuing the same draws with the same states: 10,000 tasks of one
// triangle each, and the same 10,000 triangles as one task. Both sides wait
// for OpenGL to finish, so the time is the frame's. Both give their indexed
// draws the vertex range, as the engine does; the rows ending in
// "PlainDrawElements" show the engine against a peer calling
// `glDrawElements` instead.

#include "../tests/support/FrameScene.h"
#include "support/platform/gl/RawFrame.h"
#include "support/platform/gl/RawTriangles.h"
#include "support/platform/gl/RawUpload.h"

#include <orvo/Device.h>
#include <orvo/Module.h>
#include <orvo_gl/Window.h>

#include <base/RefPtr.h>

#include <RatioBenchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr uint32_t kSubmissionWidth = 1024;
constexpr uint32_t kSubmissionHeight = 768;
constexpr uint32_t kTriangles = 10000;

// Small triangles spread over the view, 5 units ahead: the engine's world
// has y ahead and z up, OpenGL's eye space -z ahead and y up.
struct Triangles {
    std::vector<oxa::Vector3> world;
    std::vector<float> eye;
    std::vector<oxa::Vector2> texCoords;
    std::vector<float> eyeTexCoords;
    std::vector<uint32_t> colors;

    Triangles()
    {
        uint32_t noise = 124;
        for (uint32_t t = 0; t < kTriangles; ++t) {
            noise = noise * 1664525u + 1013904223u;
            const float x = -4.5f + 9.0f * static_cast<float>(noise >> 8) / 16777216.0f;
            noise = noise * 1664525u + 1013904223u;
            const float z = -3.3f + 6.6f * static_cast<float>(noise >> 8) / 16777216.0f;
            const float corners[3][2] = {{0.0f, 0.0f}, {0.05f, 0.0f}, {0.0f, 0.05f}};
            for (const auto& corner : corners) {
                world.push_back({x + corner[0], 5.0f, z + corner[1]});
                eye.insert(eye.end(), {x + corner[0], z + corner[1], -5.0f});
                texCoords.push_back({corner[0] * 20.0f, corner[1] * 20.0f});
                eyeTexCoords.insert(eyeTexCoords.end(), {corner[0] * 20.0f, corner[1] * 20.0f});
                colors.push_back(0xFFFFFFFFu);
            }
        }
    }
};

// The engine's side: `tasks` tasks sharing one effect, of kTriangles / tasks
// triangles each.
class TaskScene {
public:
    TaskScene(orvo::Device* device, const Triangles& triangles, uint32_t tasks) : m_scene(device)
    {
        const uint32_t perTask = kTriangles / tasks;
        orvo_test::TestEffect* effect = m_scene.UnlitEffect(0xFFFFFFFFu);
        const oxa::ColorPacked white(0xFFFFFFFFu);
        std::vector<uint16_t> indices(size_t(perTask) * 3);
        for (size_t i = 0; i < indices.size(); ++i)
            indices[i] = static_cast<uint16_t>(i);
        for (uint32_t task = 0; task < tasks; ++task) {
            const size_t first = size_t(task) * perTask * 3;
            const size_t count = size_t(perTask) * 3;
            oxa::RefPtr<orvo::IndexedTriangleList> list = orvo::IndexedTriangleList::Create();
            list->SetArrayVertexPos(orvo::ArrayVertexPos::Create(static_cast<uint32_t>(count),
                                                                  triangles.world.data() + first));
            list->SetArrayVertexIndex(orvo::ArrayVertexIndex::Create(static_cast<uint32_t>(count), indices.data()));
            list->SetArrayVertexColor(
                orvo::ArrayVertexColor::Create(static_cast<uint32_t>(count),
                                               std::vector<oxa::ColorPacked>(count, white).data()));
            list->SetArrayVertexTexCoordById(
                0, orvo::ArrayVertexTexCoord::Create(static_cast<uint32_t>(count), triangles.texCoords.data() + first));
            m_tasks.push_back(m_scene.Task(list.Get(), effect));
        }
    }

    void DrawFrame() { m_scene.DrawTasks(m_tasks); }

private:
    orvo_gl_test::FrameScene m_scene;
    std::vector<orvo::RenderTask*> m_tasks;
};

void Compare(benchmark::State& state, uint32_t tasks, double target,
             gl_bench::RawTriangles::IndexCall call = gl_bench::RawTriangles::IndexCall::Range)
{
    gl_bench::ChooseHeadlessVideo();
    orvo::Init();
    {
        auto window = std::make_unique<orvo_gl::Window>("task benchmark", kSubmissionWidth, kSubmissionHeight);
        oxa::RefPtr<orvo::Device> device =
            orvo::Device::Create(window->GetHandle(), kSubmissionWidth, kSubmissionHeight, kSubmissionWidth, kSubmissionHeight, false);
        {
            const Triangles triangles;
            TaskScene scene(device.Get(), triangles, tasks);
            gl_bench::RawTriangles raw(triangles.eye.data(), triangles.colors.data(), triangles.eyeTexCoords.data(),
                                       kTriangles, 0xFFFFFFFFu);
            scene.DrawFrame(); // compiles the effect for every task
            oxa::bench::CompareWithPeer(
                state, target,
                [&] {
                    scene.DrawFrame();
                    gl_bench::Finish();
                },
                [&] {
                    raw.Draw(kSubmissionWidth, kSubmissionHeight, tasks, call);
                    gl_bench::Finish();
                });
        }
        device.Reset();
    }
    orvo::Shutdown();
}

const int kRegistered = [] {
    benchmark::RegisterBenchmark("Ratio/gl/TaskSubmission/10000TasksOf1Triangle",
                                 [](benchmark::State& state) { Compare(state, kTriangles, 0.8); })
        ->Iterations(10)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Ratio/gl/TaskSubmission/1TaskOf10000Triangles",
                                 [](benchmark::State& state) { Compare(state, 1, 0.95); })
        ->Iterations(10)
        ->Unit(benchmark::kMillisecond);
    for (const uint32_t tasks : {kTriangles, 1u}) {
        const std::string name = tasks == 1 ? "1TaskOf10000Triangles" : "10000TasksOf1Triangle";
        benchmark::RegisterBenchmark(("Ratio/gl/TaskSubmission/" + name + "/PlainDrawElements").c_str(),
                                     [tasks](benchmark::State& state) {
                                         Compare(state, tasks, 0.0, gl_bench::RawTriangles::IndexCall::Plain);
                                     })
            ->Iterations(10)
            ->Unit(benchmark::kMillisecond);
    }
    return 0;
}();

} // namespace
