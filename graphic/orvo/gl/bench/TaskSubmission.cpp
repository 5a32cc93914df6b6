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
//
// The "OneStage" rows draw the shape of the game's own scenes: 256 x 256
// pixels through an orthogonal camera, every task under one identity matrix
// object and an effect of the shader library's kind (lighting and culling
// pushed off, a pixel shader of one stage selecting the vertex colour),
// against a peer that loads its identity matrix with `glLoadMatrixf`, as a
// program keeping its matrices would. Before timing, both sides draw a frame
// and must light the same pixels.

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
#include <tuple>
#include <vector>

namespace {

constexpr uint32_t kTriangles = 10000;

// What a row draws, and how.
enum class Shape {
    // The vertex colour alone under each task's world matrix, 1024 x 768
    // pixels through a perspective camera.
    Colour,
    // A one-stage effect selecting the vertex colour, 256 x 256 pixels
    // through an orthogonal camera 2 units wide, one matrix object shared.
    OneStage,
};

struct View {
    uint32_t width;
    uint32_t height;
    // The half extents, in world units, over which the triangles spread.
    float halfWidth;
    float halfHeight;
};

View ViewOf(Shape shape)
{
    return shape == Shape::Colour ? View{1024, 768, 4.5f, 3.3f} : View{256, 256, 0.95f, 0.95f};
}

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

    explicit Triangles(const View& view)
    {
        uint32_t noise = 124;
        for (uint32_t t = 0; t < kTriangles; ++t) {
            noise = noise * 1664525u + 1013904223u;
            const float x = view.halfWidth * (-1.0f + 2.0f * static_cast<float>(noise >> 8) / 16777216.0f);
            noise = noise * 1664525u + 1013904223u;
            const float z = view.halfHeight * (-1.0f + 2.0f * static_cast<float>(noise >> 8) / 16777216.0f);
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
    TaskScene(orvo::Device* device, const Triangles& triangles, uint32_t tasks, Placement placement, Shape shape)
        : m_scene(device)
    {
        const bool moved = placement == Placement::Moved;
        const uint32_t perTask = kTriangles / tasks;
        orvo_test::TestEffect* effect = m_scene.ColourEffect();
        if (shape == Shape::OneStage) {
            m_scene.UseOrthogonalCamera(2.0f);
            effect = m_scene.DiffuseStageEffect();
            m_sharedWorld = orvo::Matrix::Create(oxa::Matrix44::Identity);
        }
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
            m_tasks.push_back(m_sharedWorld ? m_scene.Task(list.Get(), effect, m_sharedWorld.Get())
                                            : m_scene.Task(list.Get(), effect));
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
    oxa::RefPtr<orvo::Matrix> m_sharedWorld;
};

struct Row {
    uint32_t tasks;
    double target;
    Placement placement = Placement::Identity;
    Shape shape = Shape::Colour;
    gl_bench::RawTriangles::IndexCall indices = gl_bench::RawTriangles::IndexCall::Plain;
};

void Compare(benchmark::State& state, const Row& row)
{
    const View view = ViewOf(row.shape);
    gl_bench::ChooseHeadlessVideo();
    orvo::Init();
    {
        auto window = std::make_unique<orvo_gl::Window>("task benchmark", view.width, view.height);
        oxa::RefPtr<orvo::Device> device =
            orvo::Device::Create(window->GetHandle(), view.width, view.height, view.width, view.height, false);
        {
            const Triangles triangles(view);
            TaskScene scene(device.Get(), triangles, row.tasks, row.placement, row.shape);
            const bool moved = row.placement == Placement::Moved;
            gl_bench::RawTriangles raw(moved ? &triangles.local[0].x : triangles.eye.data(), triangles.colors.data(),
                                       kTriangles, moved ? triangles.modelViews.data() : nullptr);
            gl_bench::RawTriangles::Calls calls;
            calls.indices = row.indices;
            if (row.shape == Shape::OneStage) {
                calls.identity = gl_bench::RawTriangles::IdentityCall::LoadMatrix;
                calls.projection = gl_bench::Projection::Orthogonal;
            }
            const auto engineFrame = [&] {
                scene.DrawFrame();
                gl_bench::Finish();
            };
            const auto peerFrame = [&] {
                raw.Draw(view.width, view.height, row.tasks, calls);
                gl_bench::Finish();
            };
            engineFrame(); // compiles the effect for every task
            const uint32_t ours = gl_bench::CountWhitePixels(view.width, view.height);
            peerFrame();
            const uint32_t peer = gl_bench::CountWhitePixels(view.width, view.height);
            if (ours == 0 || ours != peer) {
                state.SkipWithError(("the engine lit " + std::to_string(ours) + " pixels, the peer " +
                                     std::to_string(peer))
                                        .c_str());
            } else {
                oxa::bench::CompareWithPeer(state, row.target, engineFrame, peerFrame);
            }
        }
        device.Reset();
    }
    orvo::Shutdown();
}

const int kRegistered = [] {
    const auto add = [](const std::string& name, const Row& row) {
        benchmark::RegisterBenchmark(("Ratio/gl/TaskSubmission/" + name).c_str(),
                                     [row](benchmark::State& state) { Compare(state, row); })
            ->Iterations(10)
            ->Unit(benchmark::kMillisecond);
    };
    using IndexCall = gl_bench::RawTriangles::IndexCall;
    for (const auto& [name, tasks, target] : {std::tuple{"10000TasksOf1Triangle", kTriangles, 0.8},
                                              std::tuple{"1TaskOf10000Triangles", 1u, 0.95}}) {
        for (const char* cores : {"", "/threads:4"})
            add(name + std::string(cores), Row{tasks, target});
        add(name + std::string("/DrawRangeElements"), Row{tasks, 0.0, Placement::Identity, Shape::Colour, IndexCall::Range});
    }
    for (const auto& [name, tasks, target] : {std::tuple{"10000OneStageTasksOf1Triangle", kTriangles, 0.8},
                                              std::tuple{"1OneStageTaskOf10000Triangles", 1u, 0.95}}) {
        for (const char* cores : {"", "/threads:4"})
            add(name + std::string(cores), Row{tasks, target, Placement::Identity, Shape::OneStage});
    }
    for (const char* cores : {"", "/threads:4"})
        add(std::string("10000MovedTasksOf1Triangle") + cores, Row{kTriangles, 0.8, Placement::Moved});
    return 0;
}();

} // namespace
