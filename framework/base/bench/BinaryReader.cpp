// Reading arrays through the binary reader against a plain memcpy of the same
// bytes: the reader's packed-array path should cost little beyond the copy.

#include <base/BinaryReader.h>
#include <base/StreamMemory.h>

#include <benchmark/benchmark.h>

#include <cstring>
#include <numeric>
#include <vector>

namespace {

std::vector<uint32_t> Source(size_t count)
{
    std::vector<uint32_t> values(count);
    std::iota(values.begin(), values.end(), 1u);
    return values;
}

void Memcpy(benchmark::State& state)
{
    const size_t count = static_cast<size_t>(state.range(0));
    const std::vector<uint32_t> source = Source(count);
    std::vector<uint32_t> target(count);
    for (auto _ : state) {
        std::memcpy(target.data(), source.data(), count * sizeof(uint32_t));
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(count * sizeof(uint32_t)));
}

template <class ReaderType>
void ReadArray(benchmark::State& state)
{
    const size_t count = static_cast<size_t>(state.range(0));
    const std::vector<uint32_t> source = Source(count);
    std::vector<uint32_t> target(count);
    const uint32_t bytes = static_cast<uint32_t>(count * sizeof(uint32_t));
    for (auto _ : state) {
        oxa::InputMemoryStream stream(source.data(), bytes);
        ReaderType reader(&stream, nullptr);
        benchmark::DoNotOptimize(reader.Serialize(target.data(), static_cast<uint32_t>(count), 4));
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes));
}

// The same bytes as separate scalar reads, the way a routine without arrays
// would read them.
void ReadScalars(benchmark::State& state)
{
    const size_t count = static_cast<size_t>(state.range(0));
    const std::vector<uint32_t> source = Source(count);
    std::vector<uint32_t> target(count);
    const uint32_t bytes = static_cast<uint32_t>(count * sizeof(uint32_t));
    for (auto _ : state) {
        oxa::InputMemoryStream stream(source.data(), bytes);
        oxa::BinaryReader reader(&stream, nullptr);
        for (uint32_t& value : target)
            reader.Serialize(value);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes));
}

} // namespace

BENCHMARK(Memcpy)->Arg(256)->Arg(16384)->Arg(1 << 20);
BENCHMARK_TEMPLATE(ReadArray, oxa::BinaryReader)->Arg(256)->Arg(16384)->Arg(1 << 20);
BENCHMARK_TEMPLATE(ReadArray, oxa::BinarySwapperReader)->Arg(256)->Arg(16384)->Arg(1 << 20);
BENCHMARK(ReadScalars)->Arg(256)->Arg(16384);

BENCHMARK_MAIN();
