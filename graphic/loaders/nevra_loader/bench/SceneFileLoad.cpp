// Loading a scene file of 10,000 nodes, each carrying a geometric instance
// with one level of detail and one render task, per node, against reading
// the same file's bytes through the same file layer. "release" is the time
// per node of destroying the loaded tree, which the load does not include.

#include <RatioBenchmark.h>

#include <nevra_loader/Module.h>
#include <orvo_loader/InterleavedPrimitiveHelper.h>
#include <orvo_loader/Module.h>
#include <orvo_loader/RenderTaskHelpers.h>
#include <orvo_loader/ResourceDescriptor.h>

#include <nevra/GeometricInstance.h>
#include <nevra/GeometricInstanceLOD.h>
#include <nevra/Module.h>
#include <nevra/Node.h>

#include <orvo/InterleavedPrimitive.h>
#include <orvo/RenderTask.h>

#include <base/ClassDescriptor.h>
#include <base/FileArchive.h>
#include <base/FileStream.h>
#include <base/RefPtr.h>

#include <test_support/TempFolder.h>

#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

namespace {

constexpr int kNodes = 10000;
constexpr int kFanOut = 10;
constexpr uint32_t kVersion = 13;

// Every task draws one shared primitive, stored once in a file of its own.
oxa::RefPtr<nevra::Node> BuildScene(orvo::InterleavedPrimitive* primitive)
{
    std::vector<nevra::Node*> nodes;
    oxa::RefPtr<nevra::Node> root;
    for (int i = 0; i < kNodes; ++i) {
        oxa::RefPtr<orvo::RenderTask> task(orvo::RenderTask::Create(primitive, nullptr, nullptr));
        oxa::RefPtr<nevra::GeometricInstanceLOD> level(nevra::GeometricInstanceLOD::Create());
        level->AddRenderTask(task.Get());
        oxa::RefPtr<nevra::GeometricInstance> instance(nevra::GeometricInstance::Create());
        instance->AddLOD(level.Get());
        nevra::Node* node = nevra::Node::Create();
        oxa::Matrix44 matrix = oxa::Matrix44::Identity;
        matrix.m[3] = static_cast<float>(i);
        node->SetLocalMatrix(matrix);
        node->SetObject(instance.Get());
        if (i == 0)
            root = node;
        else
            nodes[static_cast<size_t>((i - 1) / kFanOut)]->AddChild(node);
        nodes.push_back(node);
    }
    return root;
}

void RatioSceneFileLoad(benchmark::State& state)
{
    orvo_loader::Init();
    nevra::Init();
    nevra_loader::Init();
    oxa::test::TempFolder folder("scene-bench");
    const std::string root = folder.Virtual();
    {
        oxa::RefPtr<orvo::InterleavedPrimitive> primitive(orvo::InterleavedPrimitive::Create(
            0, nullptr, 3, 3, 12, orvo::Primitive::TRANSPARENT_NONE,
            orvo::InterleavedPrimitive::INTERLEAVED_TRIANGLE_LIST));
        oxa::RefPtr<nevra::Node> scene = BuildScene(primitive.Get());
        oxa::FileArchive archive(kVersion, root.c_str(), nullptr);
        archive.EnableScriptOutput(false);
        archive.SetResourceName(orvo_loader::ToObject(primitive.Get()), "primitive");
        archive.SetResourceName(orvo_loader::ToObject(scene.Get()), "scene");
        archive.BeginSave();
        archive.Save(*oxa::ClassDescriptor::Find("nevra::Node"), orvo_loader::ToObject(scene.Get()));
        archive.EndSave();
    }
    const std::string path = root + "scene.bin";
    std::vector<uint8_t> bytes;
    {
        oxa::InputFileStream file(path.c_str());
        bytes.resize(file.GetSize());
    }

    // Timed in its own way: destroying the loaded tree is not loading it, so
    // each load is timed alone and the tree is released outside the clock.
    using Clock = std::chrono::steady_clock;
    auto nanoseconds = [](Clock::time_point start) {
        return std::chrono::duration<double, std::nano>(Clock::now() - start).count();
    };
    std::vector<double> ours, peer, ratios, release;
    for (auto _ : state) {
        Clock::time_point start = Clock::now();
        oxa::RefPtr<orvo::Resource> scene;
        {
            oxa::FileArchive archive(kVersion, root.c_str(), nullptr);
            scene = orvo_loader::ToResource(archive.Load("scene"));
        }
        const double load = nanoseconds(start);
        benchmark::DoNotOptimize(scene.Get());
        start = Clock::now();
        scene.Reset();
        release.push_back(nanoseconds(start) / kNodes);

        start = Clock::now();
        {
            oxa::InputFileStream file(path.c_str());
            benchmark::DoNotOptimize(file.Read(bytes.data(), static_cast<uint32_t>(bytes.size())));
        }
        const double read = nanoseconds(start);
        ours.push_back(load / kNodes);
        peer.push_back(read / kNodes);
        ratios.push_back(read / load);
    }
    state.counters["ours"] = oxa::bench::detail::Median(ours);
    state.counters["peer"] = oxa::bench::detail::Median(peer);
    state.counters["ratio"] = oxa::bench::detail::Median(ratios);
    state.counters["target"] = 0.05;
    state.counters["release"] = oxa::bench::detail::Median(release);
    state.counters["file bytes"] = static_cast<double>(bytes.size());
}

} // namespace

BENCHMARK(RatioSceneFileLoad)->Name("Ratio/SceneFileLoadPerNode")->Iterations(20)->Unit(benchmark::kMillisecond);
