// One frame of 100 command blocks waiting on a signal (none arrives) against
// a vector of 100 std::function calls that each test a flag.
#include "BenchWorld.h"

#include <ozm_aisdk/CommandBlock.h>
#include <ozm_aisdk/CommandManager.h>
#include <ozm_aisdk/CommandRegistration.h>
#include <ozm_aisdk/CommandTemplate.h>
#include <ozm_aisdk/Engine.h>

#include <RatioBenchmark.h>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace {

constexpr uint32_t kBlocks = 100;

ai::CommandBlockSignalSleeper::SignalType& Never()
{
    // One signal serves all the blocks. It is created on the first call and lasts until the
    // program ends.
    static ai::CommandBlockSignalSleeper::SignalType signal;
    return signal;
}

void WaitNever()
{
    auto* sleeper = new ai::CommandBlockSignalSleeper();
    Never().Connect(sleeper->GetLink());
    // The sleeper goes to the current block, so this command has to run from inside one. It is not
    // deleted here.
    ai::CommandBlockCurrentSetSleeper(sleeper);
}

void Ratio_WaitingBlocksFrame(benchmark::State& state)
{
    // The world is opened and the commands are registered only once, even if the benchmark
    // function is entered again. This must come before the blocks are filled, as they name the
    // command by text.
    ai_bench::StaticWorld([](ai_test::World& world) {
        world.Open();
        ai::RegisterCommandsCommandBlock();
        ai::CommandManager::AddCommand(ai::MakeCommand("WaitNever", &WaitNever));
    });
    std::vector<std::unique_ptr<ai::CommandBlock>> blocks;
    for (uint32_t i = 0; i < kBlocks; ++i) {
        blocks.push_back(std::make_unique<ai::CommandBlock>());
        blocks.back()->AddCommand("WaitNever()");
        blocks.back()->Start();
    }
    std::vector<uint8_t> done(kBlocks, 0);
    uint64_t waiting = 0;
    std::vector<std::function<void(uint32_t)>> calls;
    // The index is captured by value, but done and waiting by reference, so both must outlive the
    // calls. Every flag stays 0, so each call adds 1.
    for (uint32_t i = 0; i < kBlocks; ++i)
        calls.emplace_back([&done, &waiting, i](uint32_t) { waiting += done[i] == 0; });
    tavik::Engine::DoFrameSignalType& frame = ai::EngineGetSignalDoFrame();
    oxa::bench::CompareWithPeer(
        state, 0.4, [&] { frame.Emit(16, 1); },
        [&] {
            for (const auto& call : calls)
                call(16);
        },
        kBlocks);
    // Using the sum keeps the compiler from dropping the peer's work.
    benchmark::DoNotOptimize(waiting);
}

BENCHMARK(Ratio_WaitingBlocksFrame)->Name("Ratio/WaitingBlocksFrameOf100");

} // namespace
