// Reading arrays through the binary reader against a plain memcpy of the same
// bytes: the reader's packed-array path should cost little beyond the copy.

#include <base/BinaryReader.h>
#include <base/StreamMemory.h>

#include <RatioBenchmark.h>
#include <benchmark/benchmark.h>

#include <cstring>
#include <numeric>
#include <vector>

namespace {

// Fills the buffer with 1, 2, 3 up to count, so equal counts give equal input to every benchmark
// here. It is called before the timed loops and its cost stays out of the results.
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
        // Passing the pointer out and then clobbering memory makes the compiler treat the copied
        // bytes as read by someone. Without the pair it could drop the memcpy, since nothing else
        // looks at target.
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(count * sizeof(uint32_t)));
}

// ReaderType must be constructible from a stream pointer and a null second argument, and must
// offer the array form of Serialize.
template <class ReaderType>
void ReadArray(benchmark::State& state)
{
    const size_t count = static_cast<size_t>(state.range(0));
    const std::vector<uint32_t> source = Source(count);
    std::vector<uint32_t> target(count);
    // The stream takes a 32-bit size, so count has to stay below 2^30. The largest registered
    // count, 1 << 20, gives 4194304 bytes.
    const uint32_t bytes = static_cast<uint32_t>(count * sizeof(uint32_t));
    for (auto _ : state) {
        // Stream and reader are built anew in each iteration so that every pass reads the array
        // from its start. Their construction is therefore part of the measured time, which weighs
        // most at 256 values.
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
        // Makes one call per element, so 16384 values cost 16384 calls where ReadArray makes one.
        for (uint32_t& value : target)
            reader.Serialize(value);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes));
}

// The swapping reader on a 4 MiB array of 32-bit values, through the
// serializer interface as callers use it, against a memcpy of the same bytes.
void RatioSwapperArray(benchmark::State& state)
{
    // The argument is in bytes here, not in values: 4 << 20 bytes become 1048576 values.
    const size_t count = static_cast<size_t>(state.range(0)) / sizeof(uint32_t);
    const std::vector<uint32_t> source = Source(count);
    std::vector<uint32_t> target(count);
    const uint32_t bytes = static_cast<uint32_t>(count * sizeof(uint32_t));
    // Both bodies capture by reference and use the same source and target, so neither side gains
    // from a different memory placement.
    oxa::bench::CompareWithPeer(
        state, 0.5,
        [&] {
            oxa::InputMemoryStream stream(source.data(), bytes);
            oxa::BinarySwapperReader reader(&stream, nullptr);
            oxa::Serializer& serializer = reader;
            benchmark::DoNotOptimize(serializer.Serialize(target.data(), static_cast<uint32_t>(count), 4));
            benchmark::ClobberMemory();
        },
        [&] {
            std::memcpy(target.data(), source.data(), bytes);
            benchmark::DoNotOptimize(target.data());
            benchmark::ClobberMemory();
        });
}
BENCHMARK(RatioSwapperArray)->Name("Ratio/BinarySwapperReader/Array")->ArgName("bytes")->Arg(4 << 20);

// One 32-bit value at a time through the serializer interface: nanoseconds a
// value.
void RatioReadValue(benchmark::State& state)
{
    constexpr uint32_t kCount = 16384;
    const std::vector<uint32_t> source = Source(kCount);
    std::vector<uint32_t> target(kCount);
    oxa::bench::CompareWithLimit(
        state, 3.0,
        [&] {
            oxa::InputMemoryStream stream(source.data(), kCount * sizeof(uint32_t));
            oxa::BinaryReader reader(&stream, nullptr);
            oxa::Serializer& serializer = reader;
            // Letting the address escape makes the compiler assume the reader may have been
            // changed, so it cannot carry what it knew from the construction into the calls below.
            benchmark::DoNotOptimize(&serializer);
            for (uint32_t& value : target)
                serializer.Serialize(value);
            benchmark::ClobberMemory();
        },
        kCount);
}
BENCHMARK(RatioReadValue)->Name("Ratio/BinaryReader/Value");

} // namespace

// Arguments are value counts: 1 KiB, 64 KiB and 4 MiB of data, the same sizes as for ReadArray so
// that the rates compare directly.
BENCHMARK(Memcpy)->Arg(256)->Arg(16384)->Arg(1 << 20);
BENCHMARK_TEMPLATE(ReadArray, oxa::BinaryReader)->Arg(256)->Arg(16384)->Arg(1 << 20);
BENCHMARK_TEMPLATE(ReadArray, oxa::BinarySwapperReader)->Arg(256)->Arg(16384)->Arg(1 << 20);
BENCHMARK(ReadScalars)->Arg(256)->Arg(16384);
