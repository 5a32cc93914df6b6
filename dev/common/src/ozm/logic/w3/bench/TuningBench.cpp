// Loading and activating zone 6's tuning instrument (its init file of about
// 250 keys, three wheels of 17 key frames, their strings, handles and rails
// bound and shown) against a plain line parser that only splits the same
// init file into its keys, types and values.
#include "../tests/TuningInstrumentScene.h"

#include <ozm_ai_w3/Init.h>
#include <ozm_ai_w3/w3_z06_n080.h>

#include <RatioBenchmark.h>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The logic test bench outside a test: the instrument's node, entered once.
class TuningWorld : public ai_bench::Bench {
public:
    TuningWorld()
    {
        SetUp();
        ai::InitAi_w3();
        Describe(ai_bench::tuning::InstrumentGlobal());
        Describe(ai_bench::tuning::InstrumentNode(ai_bench::InitFile(ai_bench::tuning::InstrumentKeys()).Text()));
        Enter(ai_bench::tuning::kNode);
        Bench::Step();
    }
    ~TuningWorld() override { TearDown(); }

private:
    void TestBody() override {}
};

TuningWorld& World()
{
    static TuningWorld world;
    return world;
}

struct Line {
    std::string key;
    std::string type;
    std::string value;
};

// "key(type, value)" lines split into their three parts.
void ParseLines(std::string_view text, std::vector<Line>& lines)
{
    lines.clear();
    while (!text.empty()) {
        const size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        const size_t open = line.find('(');
        const size_t comma = line.find(", ", open);
        const size_t close = line.rfind(')');
        if (open == std::string_view::npos || comma == std::string_view::npos || close == std::string_view::npos)
            continue;
        lines.push_back({std::string(line.substr(0, open)), std::string(line.substr(open + 1, comma - open - 1)),
                         std::string(line.substr(comma + 2, close - comma - 2))});
    }
}

void Ratio_TuningInstrumentLoadAndActivate(benchmark::State& state)
{
    TuningWorld& world = World();
    auto& instrument = world.Logic<ai::w3_z06_n080>(ai_bench::tuning::At("instrument"));
    const std::string text = ai_bench::InitFile(ai_bench::tuning::InstrumentKeys()).Text();
    const size_t keys = ai_bench::tuning::InstrumentKeys().size();
    auto ours = [&] {
        world.ReadInit(instrument, text);
        instrument.OnActivate();
        // Leaving gives the camera back, so that every round saves and
        // narrows it afresh; connecting again replaces the connections.
        instrument.OnDesactivate();
    };
    std::vector<Line> lines;
    lines.reserve(keys);
    auto peer = [&] {
        ParseLines(text, lines);
        benchmark::DoNotOptimize(lines.data());
    };
    oxa::bench::CompareWithPeer(state, 0.01, ours, peer, keys);
}

BENCHMARK(Ratio_TuningInstrumentLoadAndActivate)->Name("Ratio/TuningInstrumentLoadAndActivateAgainstLineParser");

} // namespace
