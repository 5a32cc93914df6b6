// Reading a whole file through the engine's stream functions in 64 KiB steps
// (streaming request, ring buffer and file manager included) against plain
// read() calls of the same size on the same file.
#include <ozm_sibbe_ext/SndSystem.h>

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr uint32_t kStep = 0x10000;
// Must stay a multiple of kStep: 8 MiB are exactly 128 steps, so the last synchronisation fills
// its buffer and answers ended. With a remainder it would answer short and the benchmark would
// report an error.
constexpr uint32_t kFileSize = 8u << 20;

const std::string& TestFile()
{
    static const std::string path = [] {
        // mkstemp writes the final name over the X characters, so this has to be a writable array.
        char pattern[] = "/tmp/snd_stream_bench_XXXXXX";
        const int fd = mkstemp(pattern);
        std::string data(kFileSize, '\0');
        // i * 31 alone repeats every 256 bytes; the second term shifts the pattern by one for each
        // 4096-byte block, so byte 0 is 0 and byte 4096 is 1.
        for (uint32_t i = 0; i < kFileSize; ++i)
            data[i] = static_cast<char>(i * 31 + (i >> 12));
        if (fd >= 0) {
            const ssize_t written = ::write(fd, data.data(), data.size());
            (void)written;
            ::close(fd);
        }
        std::atexit([] { std::remove(TestFile().c_str()); });
        return std::string(pattern);
    }();
    return path;
}

void BM_SndStreamSync64K(benchmark::State& state)
{
    std::vector<char> buffer(kStep);
    for (auto _ : state) {
        // Creating a stream lower-cases the path in place, so each pass hands over its own copy,
        // with the terminating zero included by the + 1.
        std::vector<char> path(TestFile().c_str(), TestFile().c_str() + TestFile().size() + 1);
        // -2 asks for the default ring of 102400 bytes, which holds more than one step.
        const SND_tdhSndStreamHandle stream = SND_fn_hCreateStreamAsyncSnd(path.data(), -2);
        SND_fn_vStartStreamAsyncSnd(stream, 0, kFileSize);
        int32_t result = SND_kStreamSyncPending;
        // Any other result ends the loop, so a stream that could not be created does not spin here
        // but is reported below.
        while (result == SND_kStreamSyncPending) {
            uint32_t delivered = 0;
            result = SND_fn_eSynchStreamAsyncSnd(stream, kStep, buffer.data(), &delivered);
            benchmark::DoNotOptimize(buffer.data());
        }
        if (result != SND_kStreamSyncEnded)
            state.SkipWithError("stream ended short");
        SND_fn_vDestroyStreamAsyncSnd(stream);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * kFileSize);
}

void BM_PosixRead64K(benchmark::State& state)
{
    std::vector<char> buffer(kStep);
    for (auto _ : state) {
        const int fd = ::open(TestFile().c_str(), O_RDONLY);
        uint64_t total = 0;
        // read gives 0 at the end and -1 on failure; got is signed so that both end the loop.
        for (ssize_t got; (got = ::read(fd, buffer.data(), kStep)) > 0;) {
            total += uint64_t(got);
            benchmark::DoNotOptimize(buffer.data());
        }
        ::close(fd);
        // Also catches a failed open, where the total stays 0.
        if (total != kFileSize)
            state.SkipWithError("short read");
    }
    // Counts the same bytes per pass as the stream benchmark, so the two throughputs compare
    // directly.
    state.SetBytesProcessed(int64_t(state.iterations()) * kFileSize);
}

BENCHMARK(BM_SndStreamSync64K)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PosixRead64K)->Unit(benchmark::kMillisecond);

} // namespace
