// Many small render tasks through the engine (camera, render groups, one
// compiled effect replayed per task on OpenGL) against OpenGL code written by
// hand issuing the same draws with the same states: 10,000 tasks of one
// triangle each, and the same 10,000 triangles as one task, coloured by their
// vertices alone. Both sides wait for OpenGL to finish, so the time is the
// frame's. The peer loads a model-view matrix for each draw and gives its
// indices to `glDrawElements`; the rows ending in "DrawRangeElements" show
// the engine against a peer giving the vertex range as well, as the engine
// does. In the "Moved" rows each task places its triangle by a world matrix
// of its own, and the peer loads each triangle's model-view matrix. Each row
// runs on one core and, its name ending in "threads:4", on four, where the
// software rasteriser spreads its work.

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
// has y ahead and z up, OpenGL's eye space -z ahead and y up. Each is also
// given as its corners around its first one and the translation to there:
// the engine's world matrix, and the model-view matrix that takes the
// corners to OpenGL's eye space (column by column).
struct Triangles {
    std::vector<oxa::Vector3> world;
    std::vector<float> eye;
    std::vector<uint32_t> colors;
    std::vector<oxa::Vector3> local;
    std::vector<oxa::Matrix44> placements;
    std::vector<float> modelViews;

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
                colors.push_back(0xFFFFFFFFu);
                local.push_back({corner[0], 0.0f, corner[1]});
            }
            oxa::Matrix44 placement = oxa::Matrix44::Identity;
            placement(0, 3) = x;
            placement(1, 3) = 5.0f;
            placement(2, 3) = z;
            placements.push_back(placement);
            modelViews.insert(modelViews.end(), {1, 0, 0, 0, 0, 0, -1, 0, 0, 1, 0, 0, x, z, -5, 1});
        }
    }
};

// How each task places its triangles.
enum class Placement {
    // Every task under the identity: the engine loads its model-view once.
    Identity,
    // One triangle a task, each under a world matrix of its own, which the
    // engine loads with the task.
    Moved,
};

// The engine's side: `tasks` tasks sharing one effect, of kTriangles / tasks
// triangles each.
class TaskScene {
public:
    TaskScene(orvo::Device* device, const Triangles& triangles, uint32_t tasks, Placement placement)
        : m_scene(device)
    {
        const bool moved = placement == Placement::Moved;
        const uint32_t perTask = kTriangles / tasks;
        orvo_test::TestEffect* effect = m_scene.ColourEffect();
        const oxa::ColorPacked white(0xFFFFFFFFu);
        std::vector<uint16_t> indices(size_t(perTask) * 3);
        for (size_t i = 0; i < indices.size(); ++i)
            indices[i] = static_cast<uint16_t>(i);
        for (uint32_t task = 0; task < tasks; ++task) {
            const size_t first = size_t(task) * perTask * 3;
            const size_t count = size_t(perTask) * 3;
            oxa::RefPtr<orvo::IndexedTriangleList> list = orvo::IndexedTriangleList::Create();
            const oxa::Vector3* positions = (moved ? triangles.local : triangles.world).data() + first;
            list->SetArrayVertexPos(orvo::ArrayVertexPos::Create(static_cast<uint32_t>(count), positions));
            list->SetArrayVertexIndex(orvo::ArrayVertexIndex::Create(static_cast<uint32_t>(count), indices.data()));
            list->SetArrayVertexColor(
                orvo::ArrayVertexColor::Create(static_cast<uint32_t>(count),
                                               std::vector<oxa::ColorPacked>(count, white).data()));
            m_tasks.push_back(m_scene.Task(list.Get(), effect));
            if (moved) {
                m_placements.push_back(orvo::Matrix::Create(triangles.placements[task]));
                m_tasks.back()->SetWorldMatrix(m_placements.back().Get());
            }
        }
    }

    void DrawFrame() { m_scene.DrawTasks(m_tasks); }

private:
    orvo_gl_test::FrameScene m_scene;
    std::vector<orvo::RenderTask*> m_tasks;
    std::vector<oxa::RefPtr<orvo::Matrix>> m_placements;
};

void Compare(benchmark::State& state, uint32_t tasks, double target, Placement placement = Placement::Identity,
             gl_bench::RawTriangles::IndexCall call = gl_bench::RawTriangles::IndexCall::Plain)
{
    gl_bench::ChooseHeadlessVideo();
    orvo::Init();
    {
        auto window = std::make_unique<orvo_gl::Window>("task benchmark", kSubmissionWidth, kSubmissionHeight);
        oxa::RefPtr<orvo::Device> device =
            orvo::Device::Create(window->GetHandle(), kSubmissionWidth, kSubmissionHeight, kSubmissionWidth, kSubmissionHeight, false);
        {
            const Triangles triangles;
            TaskScene scene(device.Get(), triangles, tasks, placement);
            const bool moved = placement == Placement::Moved;
            gl_bench::RawTriangles raw(moved ? &triangles.local[0].x : triangles.eye.data(), triangles.colors.data(),
                                       kTriangles, moved ? triangles.modelViews.data() : nullptr);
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
    struct Row {
        const char* name;
        uint32_t tasks;
        double target;
    };
    for (const Row& row : {Row{"10000TasksOf1Triangle", kTriangles, 0.8}, Row{"1TaskOf10000Triangles", 1, 0.95}}) {
        const std::string name = std::string("Ratio/gl/TaskSubmission/") + row.name;
        for (const char* cores : {"", "/threads:4"}) {
            benchmark::RegisterBenchmark((name + cores).c_str(),
                                         [row](benchmark::State& state) { Compare(state, row.tasks, row.target); })
                ->Iterations(10)
                ->Unit(benchmark::kMillisecond);
        }
        benchmark::RegisterBenchmark((name + "/DrawRangeElements").c_str(),
                                     [row](benchmark::State& state) {
                                         Compare(state, row.tasks, 0.0, Placement::Identity,
                                                 gl_bench::RawTriangles::IndexCall::Range);
                                     })
            ->Iterations(10)
            ->Unit(benchmark::kMillisecond);
    }
    for (const char* cores : {"", "/threads:4"}) {
        benchmark::RegisterBenchmark((std::string("Ratio/gl/TaskSubmission/10000MovedTasksOf1Triangle") + cores).c_str(),
                                     [](benchmark::State& state) { Compare(state, kTriangles, 0.8, Placement::Moved); })
            ->Iterations(10)
            ->Unit(benchmark::kMillisecond);
    }
    return 0;
}();

} // namespace
