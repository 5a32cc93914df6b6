// Typed values through streams: inside a window they are plain copies, the
// provider is called only when a window is used up.
#include <base/StreamBuffer.h>
#include <base/StreamMemory.h>

#include <RatioBenchmark.h>
#include <benchmark/benchmark.h>

#include <vector>

namespace {

constexpr uint32_t kBytes = 1u << 20;

void ReadValuesFromMemory(benchmark::State& state)
{
    std::vector<uint8_t> data(kBytes, 0x5A);
    for (auto _ : state) {
        oxa::InputMemoryStream stream(data.data(), kBytes);
        uint32_t sum = 0;
        for (uint32_t i = 0; i < kBytes / 4; ++i) {
            uint32_t value;
            stream.Read(value);
            sum += value;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kBytes);
}
BENCHMARK(ReadValuesFromMemory);

void WriteValuesToBuffer(benchmark::State& state)
{
    std::vector<uint8_t> data(kBytes);
    for (auto _ : state) {
        oxa::OutputBufferStream stream(data.data(), data.data() + kBytes, data.data());
        for (uint32_t i = 0; i < kBytes / 4; ++i)
            stream.Write(i);
        stream.Flush();
        benchmark::DoNotOptimize(data.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kBytes);
}
BENCHMARK(WriteValuesToBuffer);

// The growing memory stream hands back every 2-byte window.
void WriteValuesToMemoryStream(benchmark::State& state)
{
    for (auto _ : state) {
        oxa::OutputMemoryStream stream;
        for (uint32_t i = 0; i < kBytes / 4; ++i)
            stream.Write(i);
        stream.Flush();
        uint32_t size = 0;
        benchmark::DoNotOptimize(stream.GetBuffer(size));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kBytes);
}
BENCHMARK(WriteValuesToMemoryStream);

// 1 MiB of 32-bit values into a memory stream (growing from empty) against
// the same values into a plain buffer stream over memory set aside.
void RatioWriteValuesToMemoryStream(benchmark::State& state)
{
    std::vector<uint8_t> data(kBytes);
    oxa::bench::CompareWithPeer(
        state, 0.5,
        [] {
            oxa::OutputMemoryStream stream;
            for (uint32_t i = 0; i < kBytes / 4; ++i)
                stream.Write(i);
            stream.Flush();
            uint32_t size = 0;
            benchmark::DoNotOptimize(stream.GetBuffer(size));
        },
        [&] {
            oxa::OutputBufferStream stream(data.data(), data.data() + kBytes, data.data());
            for (uint32_t i = 0; i < kBytes / 4; ++i)
                stream.Write(i);
            stream.Flush();
            benchmark::DoNotOptimize(data.data());
        },
        kBytes / 4);
}
BENCHMARK(RatioWriteValuesToMemoryStream)->Name("Ratio/OutputMemoryStream/WriteValues");

} // namespace
