// A refresh walk of a 100,000-node tree in which 1 % of the nodes moved,
// against recomputing every global matrix of the same tree with a plain
// recursive loop.

#include "BenchScene.h"

#include <RatioBenchmark.h>

#include <nevra/NodeVisitorRefresh.h>

#include <orvo/Matrix.h>

#include <benchmark/benchmark.h>

#include <vector>

namespace {

constexpr int kNodes = 100000;
constexpr int kFanOut = 10;

void RecomputeAll(nevra::Node* node, const oxa::Matrix44& father, std::vector<oxa::Matrix44>& out)
{
    oxa::Matrix44 global;
    global.Multiply(father, *node->GetLocalMatrix());
    out.push_back(global);
    for (uint32_t i = 0; i < node->GetChildrenCount(); ++i)
        RecomputeAll(node->GetChild(i), global, out);
}

void RatioRefreshWalk(benchmark::State& state)
{
    // A tree of kFanOut children per node, filled breadth first.
    std::vector<nevra::Node*> nodes;
    oxa::RefPtr<nevra::Node> root(nevra::Node::Create());
    nodes.push_back(root.Get());
    for (int i = 1; i < kNodes; ++i) {
        nevra::Node* node = nevra::Node::Create();
        node->SetLocalMatrix(nevra_bench::Translation(1.0f, 0.0f, 0.0f));
        nodes[static_cast<size_t>((i - 1) / kFanOut)]->AddChild(node);
        nodes.push_back(node);
    }
    nevra::NodeVisitorRefresh refresh;
    root->Accept(&refresh);

    std::vector<oxa::Matrix44> plain;
    plain.reserve(kNodes);
    // The moved 1 %: spread over the tree, leaves and inner nodes alike.
    std::vector<nevra::Node*> moved;
    for (int i = 0; i < kNodes; i += 100)
        moved.push_back(nodes[static_cast<size_t>(kNodes - 1 - i)]);
    float step = 0.0f;

    oxa::bench::CompareWithPeer(
        state, 5.0,
        [&] {
            step += 1.0f;
            for (nevra::Node* node : moved)
                node->SetLocalMatrix(nevra_bench::Translation(step, 0.0f, 0.0f));
            root->Accept(&refresh);
        },
        [&] {
            plain.clear();
            RecomputeAll(root.Get(), oxa::Matrix44::Identity, plain);
            benchmark::DoNotOptimize(plain.data());
        });
}
BENCHMARK(RatioRefreshWalk)->Name("Ratio/Nevra/RefreshOnePercentOf100000");

} // namespace
