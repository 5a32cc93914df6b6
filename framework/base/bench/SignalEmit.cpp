// Emitting a signal against calling a list of std::function, and the cost of
// connecting and disconnecting a slot.
#include <base/Signal.h>

#include <RatioBenchmark.h>
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

using FrameDesc = oxa::DescArg2<void, unsigned long, unsigned long>;

// Both sides of the comparison end in the same addition: a slot reaches OnFrame through a member
// pointer, a std::function through a lambda that captures the counter. What differs in the timings
// is the dispatch.
struct Counter {
    unsigned long sum = 0;
    void OnFrame(unsigned long step, unsigned long frame) { sum += step + frame; }
};

using FrameSlot = FrameDesc::FunctionMember<Counter>;

// Ten levels, or one only, as most of the system's signals have; the slots
// are connected to the levels in turn.
template <uint32_t Levels>
void SignalEmit(benchmark::State& state)
{
    const auto count = static_cast<size_t>(state.range(0));
    Counter counter;
    oxa::Signal<FrameDesc, Levels> signal;
    // Each slot lives in its own heap block, so its address stays the same when the vector grows
    // after earlier slots were connected. Declared after the signal, the slots are also destroyed
    // before it.
    std::vector<std::unique_ptr<FrameSlot>> slots;
    for (size_t i = 0; i < count; ++i) {
        slots.push_back(std::make_unique<FrameSlot>(&counter, &Counter::OnFrame));
        // Eight slots over ten levels land on levels 0 to 7, one each; with a single level the
        // remainder is 0 and all eight share it.
        signal.Connect(*slots.back(), static_cast<uint32_t>(i % Levels));
    }
    unsigned long frame = 0;
    for (auto _ : state) {
        // With no slot connected the sum stays 0, and the loop times an emission that calls
        // nothing.
        signal.Emit(16, ++frame);
        benchmark::DoNotOptimize(counter.sum);
    }
}
BENCHMARK(SignalEmit<10>)->Name("SignalEmit")->Arg(0)->Arg(1)->Arg(8);
BENCHMARK(SignalEmit<1>)->Name("SignalEmitOneLevel")->Arg(0)->Arg(1)->Arg(8);

void StdFunctionLoop(benchmark::State& state)
{
    const auto count = static_cast<size_t>(state.range(0));
    Counter counter;
    std::vector<std::function<void(unsigned long, unsigned long)>> functions;
    for (size_t i = 0; i < count; ++i)
        functions.emplace_back([&counter](unsigned long step, unsigned long frame) { counter.OnFrame(step, frame); });
    // Lets the address of the list escape, so the compiler can't treat the stored functions as
    // known and fold the calls away.
    benchmark::DoNotOptimize(functions.data());
    unsigned long frame = 0;
    for (auto _ : state) {
        ++frame;
        for (auto& function : functions)
            function(16, frame);
        benchmark::DoNotOptimize(counter.sum);
    }
}
BENCHMARK(StdFunctionLoop)->Arg(0)->Arg(1)->Arg(8);

// A signal of 10 levels with 0 or 1 slot against a loop over as many
// std::function: the fixed cost of an emission and the cost of one call.
void RatioSignalEmit(benchmark::State& state)
{
    const auto count = static_cast<size_t>(state.range(0));
    Counter counter;
    oxa::Signal<FrameDesc, 10> signal;
    std::vector<std::unique_ptr<FrameSlot>> slots;
    std::vector<std::function<void(unsigned long, unsigned long)>> functions;
    for (size_t i = 0; i < count; ++i) {
        slots.push_back(std::make_unique<FrameSlot>(&counter, &Counter::OnFrame));
        signal.Connect(*slots.back(), static_cast<uint32_t>(i % 10));
        functions.emplace_back([&counter](unsigned long step, unsigned long frame) { counter.OnFrame(step, frame); });
    }
    unsigned long frame = 0;
    // The ratio is peer time over ours, so a target of 0.5 lets an emission take twice as long as
    // the loop. A unit is one whole emission, not one slot.
    oxa::bench::CompareWithPeer(
        state, 0.5,
        [&] {
            signal.Emit(16, ++frame);
            benchmark::DoNotOptimize(counter.sum);
        },
        [&] {
            ++frame;
            for (auto& function : functions)
                function(16, frame);
            benchmark::DoNotOptimize(counter.sum);
        });
}
BENCHMARK(RatioSignalEmit)->Name("Ratio/SignalEmit/levels:10")->ArgName("slots")->Arg(0)->Arg(1);

void SignalConnectDisconnect(benchmark::State& state)
{
    Counter counter;
    oxa::Signal<FrameDesc, 10> signal;
    std::vector<std::unique_ptr<FrameSlot>> others;
    for (int i = 0; i < 8; ++i) {
        others.push_back(std::make_unique<FrameSlot>(&counter, &Counter::OnFrame));
        // Level 5 already holds eight slots, so the timed connection joins a populated level.
        signal.Connect(*others.back(), 5);
    }
    FrameSlot slot(&counter, &Counter::OnFrame);
    for (auto _ : state) {
        // Each pass undoes its own connection, which keeps the signal at eight slots however many
        // iterations run.
        signal.Connect(slot, 5);
        slot.Disconnect();
    }
    benchmark::DoNotOptimize(counter.sum);
}
BENCHMARK(SignalConnectDisconnect);

void SignalEnableDisable(benchmark::State& state)
{
    Counter counter;
    oxa::Signal<FrameDesc, 10> signal;
    FrameSlot slot(&counter, &Counter::OnFrame);
    signal.Connect(slot, 5);
    for (auto _ : state) {
        // The slot is enabled again at the end of each pass, so every iteration starts from the
        // same state.
        slot.Disable();
        slot.Enable();
    }
}
BENCHMARK(SignalEnableDisable);

} // namespace
