// Sequential reads of one file: through InputFileStream (65536-byte windows
// from the native file) against plain read() calls on the same file.
#include "FileOnDisk.h"

#include <base/FileManager.h>
#include <base/FileStream.h>

#include <RatioBenchmark.h>
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr uint32_t kFileBytes = 64u << 20;

// The file every benchmark of the run reads, removed when the program ends.
const std::string& TestFile()
{
    static const oxa_bench::FileOnDisk file(
        [] {
            std::vector<uint8_t> block(1 << 20);
            for (size_t i = 0; i < block.size(); ++i)
                block[i] = static_cast<uint8_t>(i * 131);
            return block;
        }(),
        kFileBytes >> 20);
    return file.Path();
}

// The whole file in chunks of `chunk` bytes, each side opening and closing it.
uint64_t ReadWithSystemCalls(uint8_t* buffer, size_t chunk)
{
    const int descriptor = ::open(TestFile().c_str(), O_RDONLY);
    uint64_t total = 0;
    ssize_t got;
    while ((got = ::read(descriptor, buffer, chunk)) > 0)
        total += static_cast<uint64_t>(got);
    ::close(descriptor);
    return total;
}

uint64_t ReadWithFileStream(uint8_t* buffer, uint32_t chunk)
{
    oxa::InputFileStream stream(TestFile().c_str());
    uint64_t total = 0;
    uint32_t got;
    while ((got = stream.Read(buffer, chunk)) > 0)
        total += got;
    return total;
}

void ReadSystemCalls(benchmark::State& state)
{
    const size_t chunk = static_cast<size_t>(state.range(0));
    std::vector<uint8_t> buffer(chunk);
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadWithSystemCalls(buffer.data(), chunk));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kFileBytes);
}
BENCHMARK(ReadSystemCalls)->Arg(4096)->Arg(65536)->Unit(benchmark::kMillisecond);

void ReadFileStreamBlocks(benchmark::State& state)
{
    const uint32_t chunk = static_cast<uint32_t>(state.range(0));
    std::vector<uint8_t> buffer(chunk);
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadWithFileStream(buffer.data(), chunk));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kFileBytes);
}
BENCHMARK(ReadFileStreamBlocks)->Arg(4096)->Arg(65536)->Unit(benchmark::kMillisecond);

// The stream against read() of the same chunks: small chunks gain from the
// stream's windows, large ones must lose next to nothing.
void RatioFileStreamChunks(benchmark::State& state)
{
    const uint32_t chunk = static_cast<uint32_t>(state.range(0));
    std::vector<uint8_t> buffer(chunk);
    oxa::bench::CompareWithPeer(
        state, chunk < 65536 ? 1.0 : 0.95,
        [&] { benchmark::DoNotOptimize(ReadWithFileStream(buffer.data(), chunk)); },
        [&] { benchmark::DoNotOptimize(ReadWithSystemCalls(buffer.data(), chunk)); });
}
BENCHMARK(RatioFileStreamChunks)
    ->Name("Ratio/InputFileStream/Read")
    ->ArgName("chunk")
    ->Arg(4096)
    ->Arg(65536)
    ->Arg(1 << 20)
    ->Unit(benchmark::kMillisecond);

void ReadFileStreamValues(benchmark::State& state)
{
    for (auto _ : state) {
        oxa::InputFileStream stream(TestFile().c_str());
        uint32_t sum = 0;
        for (uint32_t i = 0; i < kFileBytes / 4; ++i) {
            uint32_t value;
            stream.Read(value);
            sum += value;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kFileBytes);
}
BENCHMARK(ReadFileStreamValues)->Unit(benchmark::kMillisecond);

} // namespace
