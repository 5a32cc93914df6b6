// Reads an override document whose one element carries many attributes: the
// time per attribute should stay flat as their number grows.
#include <orvo_base/ConfigOverride.h>
#include <orvo_base/ConfigOverrideXML.h>

#include <benchmark/benchmark.h>

#include <string>

namespace {

std::string ManyAttributes(int64_t count)
{
    std::string text = "<Config_Orvo><caps";
    for (int64_t index = 0; index < count; ++index)
        text += " key" + std::to_string(index) + "=\"" + std::to_string(index) + "\"";
    text += "/></Config_Orvo>";
    return text;
}

void ReadManyAttributes(benchmark::State& state)
{
    const std::string text = ManyAttributes(state.range(0));
    for (auto _ : state) {
        orvo::ConfigOverride overrides;
        orvo::ConvertXMLtoConfigOverride(text.c_str(), &overrides);
        benchmark::DoNotOptimize(overrides.GetParameterNb());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(ReadManyAttributes)->RangeMultiplier(4)->Range(1000, 64000)->Unit(benchmark::kMillisecond);

} // namespace
