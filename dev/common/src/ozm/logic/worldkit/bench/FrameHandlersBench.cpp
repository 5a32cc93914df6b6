// One frame of 100 node objects with ten per-frame handlers each, connected
// through their registries (guarded slots on a ten-level signal), against
// 1,000 std::function calls doing the same work. Each call the signal makes
// passes a guard that reports what the handler raises: half the speed of the
// plain calls is the aim.
#include <ozm_aisdk/Ai.h>

#include <RatioBenchmark.h>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace {

constexpr uint32_t kNodes = 100;
constexpr uint32_t kHandlersPerNode = 10;
constexpr uint32_t kHandlers = kNodes * kHandlersPerNode;

using FrameSignal = oxa::Signal<oxa::DescArg2<void, uint32_t, uint32_t>, 10>;

class Node : public ai::Ai {
public:
    template <uint32_t I>
    void OnFrame(uint32_t step, uint32_t frame)
    {
        m_sum += step + frame + I;
    }

    template <uint32_t... I>
    void ConnectAll(FrameSignal& signal, std::integer_sequence<uint32_t, I...>)
    {
        (Connect(signal, this, &Node::OnFrame<I>, I % 10), ...);
    }

    uint64_t m_sum = 0;
};

void Ratio_FrameHandlers(benchmark::State& state)
{
    FrameSignal signal;
    std::vector<std::unique_ptr<Node>> nodes;
    for (uint32_t i = 0; i < kNodes; ++i) {
        nodes.push_back(std::make_unique<Node>());
        nodes.back()->ConnectAll(signal, std::make_integer_sequence<uint32_t, kHandlersPerNode>());
    }
    std::vector<uint64_t> sums(kNodes, 0);
    std::vector<std::function<void(uint32_t, uint32_t)>> calls;
    for (uint32_t i = 0; i < kHandlers; ++i) {
        uint64_t* sum = &sums[i % kNodes];
        const uint32_t index = i / kNodes;
        calls.emplace_back([sum, index](uint32_t step, uint32_t frame) { *sum += step + frame + index; });
    }
    uint32_t frame = 0;
    oxa::bench::CompareWithPeer(
        state, 0.5, [&] { signal.Emit(16, ++frame); },
        [&] {
            ++frame;
            for (const auto& call : calls)
                call(16, frame);
        },
        kHandlers);
    uint64_t total = 0;
    for (const auto& node : nodes)
        total += node->m_sum;
    for (uint64_t sum : sums)
        total += sum;
    benchmark::DoNotOptimize(total);
}

BENCHMARK(Ratio_FrameHandlers)->Name("Ratio/FrameOf1000HandlersOf100Nodes");

} // namespace
