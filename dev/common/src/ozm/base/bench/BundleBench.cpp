// Finding a member in a large bundle directory, and reads from a mounted
// bundle by several threads at once against pread of the same bytes.

#include <ozm_base/BigFileDrive.h>
#include <ozm_base/FileSystem.h>

#include <base/BinaryWriter.h>
#include <base/File.h>
#include <base/FileStream.h>
#include <base/PathObject.h>
#include <base/RefPtr.h>

#include <RatioBenchmark.h>
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <barrier>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr uint32_t kEntries = 10000;
constexpr uint32_t kMembers = 4; // one per thread of the widest row
constexpr uint32_t kMemberSize = 2u << 20;

std::string EntryName(uint32_t i)
{
    char name[64];
    std::snprintf(name, sizeof(name), "dir%02u/sub%u/file_%05u.dat", i % 50, i % 7, i);
    return name;
}

void BM_FindFileAmong10000(benchmark::State& state)
{
    ozm_base::FileSystem fs;
    std::vector<std::string> names;
    for (uint32_t i = 0; i < kEntries; ++i) {
        names.push_back(EntryName(i));
        fs.GetRoot().AddFile(names.back().c_str(), i);
    }
    uint32_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(fs.GetRoot().FindFile(names[i].c_str()));
        i = (i + 7919) % kEntries;
    }
}
BENCHMARK(BM_FindFileAmong10000);

std::string MemberName(uint32_t i) { return "m" + std::to_string(i); }

// One bundle file for the read benchmarks, written once, mounted once and
// opened once more natively for the peer.
struct Bundle {
    Bundle()
    {
        path = "/tmp/ozm_bundle_bench_" + std::to_string(getpid()) + ".ozmb";
        ozm_base::FileSystem fs;
        for (uint32_t i = 0; i < kMembers; ++i)
            fs.GetRoot().AddFile(MemberName(i).c_str(), kMemberSize);
        uint32_t offset = fs.GetDataOffset();
        for (uint32_t i = 0; i < kMembers; ++i) {
            fs.GetRoot().FindFile(MemberName(i).c_str())->Offset(offset);
            offsets.push_back(offset);
            offset += kMemberSize;
        }
        {
            oxa::OutputFileStream stream(path.c_str());
            oxa::BinaryWriter writer(&stream, nullptr);
            fs.Serialize(writer);
            std::vector<char> block(kMemberSize);
            for (uint32_t i = 0; i < kMembers; ++i) {
                std::fill(block.begin(), block.end(), static_cast<char>('a' + i));
                stream.Write(block.data(), kMemberSize);
            }
            stream.Flush();
        }
        drive = ozm_base::BigFileDrive::Create(path.c_str());
        descriptor = ::open(path.c_str(), O_RDONLY);
        if (descriptor < 0)
            std::abort();
    }
    ~Bundle()
    {
        ::close(descriptor);
        drive = nullptr;
        std::remove(path.c_str());
    }
    std::string path;
    std::vector<uint32_t> offsets;
    oxa::RefPtr<oxa::DiskDrive> drive;
    int descriptor = -1;
};

Bundle& GetBundle()
{
    static Bundle bundle;
    return bundle;
}

// A team of threads that run one job together, for as long as the benchmark
// lasts. Run starts every thread on the job and waits for the last one, so
// that a batch's time is the team's wall time, start to finish.
class Team {
public:
    explicit Team(uint32_t threads) : m_Gate(static_cast<std::ptrdiff_t>(threads) + 1)
    {
        for (uint32_t i = 0; i < threads; ++i)
            m_Threads.emplace_back([this, i] {
                for (;;) {
                    m_Gate.arrive_and_wait(); // the start
                    if (m_Stop)
                        return;
                    m_Job(i);
                    m_Gate.arrive_and_wait(); // the finish
                }
            });
    }
    ~Team()
    {
        m_Stop = true;
        m_Gate.arrive_and_wait();
        for (std::thread& thread : m_Threads)
            thread.join();
    }
    Team(const Team&) = delete;
    Team& operator=(const Team&) = delete;

    // Nanoseconds for every thread to run `job(thread index)`.
    double Run(std::function<void(uint32_t)> job)
    {
        m_Job = std::move(job);
        const auto start = std::chrono::steady_clock::now();
        m_Gate.arrive_and_wait();
        m_Gate.arrive_and_wait();
        return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
    }

private:
    std::barrier<> m_Gate;
    std::function<void(uint32_t)> m_Job;
    bool m_Stop = false; // written before the start gate, read after it
    std::vector<std::thread> m_Threads;
};

// Each thread reads its own member of the bundle from start to end in chunks,
// over and over: ours through a file opened on the mounted drive, the peer
// with pread on one descriptor of the same bundle at the same offsets. The
// threads start and finish together; the unit is one chunk read by one
// thread, so the figures are the team's time per chunk.
void RatioBundleRead(benchmark::State& state)
{
    const uint32_t chunk = static_cast<uint32_t>(state.range(0));
    const uint32_t threads = static_cast<uint32_t>(state.range(1));
    Bundle& bundle = GetBundle();

    struct Reader {
        std::unique_ptr<oxa::File> file;
        uint64_t base = 0;
        uint64_t position = 0; // the peer's own position in the member
        std::vector<char> buffer;
    };
    std::vector<Reader> readers(threads);
    for (uint32_t i = 0; i < threads; ++i) {
        oxa::PathObject path;
        path.SetLocalPath(MemberName(i).c_str());
        readers[i].file.reset(bundle.drive->OpenFile(path, oxa::File::ReadAccess));
        readers[i].base = bundle.offsets[i];
        readers[i].buffer.resize(chunk);
    }

    std::atomic<bool> failed{false};
    auto ours = [&](uint32_t thread, uint64_t count) {
        Reader& reader = readers[thread];
        for (uint64_t i = 0; i < count; ++i) {
            if (reader.file->Read(reader.buffer.data(), chunk) != chunk) {
                reader.file->Seek(oxa::File::SeekFromStart, 0);
                if (reader.file->Read(reader.buffer.data(), chunk) != chunk)
                    failed = true;
            }
            benchmark::DoNotOptimize(reader.buffer.data());
        }
    };
    auto peer = [&](uint32_t thread, uint64_t count) {
        Reader& reader = readers[thread];
        for (uint64_t i = 0; i < count; ++i) {
            if (reader.position + chunk > kMemberSize)
                reader.position = 0;
            if (::pread(bundle.descriptor, reader.buffer.data(), chunk, static_cast<off_t>(reader.base + reader.position)) !=
                static_cast<ssize_t>(chunk))
                failed = true;
            reader.position += chunk;
            benchmark::DoNotOptimize(reader.buffer.data());
        }
    };

    // Batches of a few milliseconds of reading per thread: long next to
    // waking the team, short enough that an interruption spoils few of them.
    // Sized on the calling thread alone, the best of a few tries, so that a
    // preempted try does not leave the batches short.
    constexpr double kBatchNanoseconds = 4e6;
    auto alone = [](auto& side, uint64_t count) {
        double best = 0.0;
        for (int attempt = 0; attempt < 3; ++attempt) {
            const auto start = std::chrono::steady_clock::now();
            side(0, count);
            const double elapsed = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
            best = attempt == 0 ? elapsed : std::min(best, elapsed);
        }
        return best;
    };
    uint64_t count = 16;
    for (;;) {
        const double elapsed = std::min(alone(ours, count), alone(peer, count));
        if (elapsed >= kBatchNanoseconds / 2 || count >= (uint64_t(1) << 24))
            break;
        count = static_cast<uint64_t>(double(count) * std::min(16.0, kBatchNanoseconds / std::max(elapsed, 1.0)));
    }

    Team team(threads);
    const double perUnit = 1.0 / (double(count) * double(threads));
    std::vector<double> oursTimes;
    std::vector<double> peerTimes;
    std::vector<double> ratios;
    bool oursFirst = true;
    for (auto _ : state) {
        double oursTime;
        double peerTime;
        if (oursFirst) {
            oursTime = team.Run([&](uint32_t t) { ours(t, count); });
            peerTime = team.Run([&](uint32_t t) { peer(t, count); });
        } else {
            peerTime = team.Run([&](uint32_t t) { peer(t, count); });
            oursTime = team.Run([&](uint32_t t) { ours(t, count); });
        }
        oursFirst = !oursFirst;
        oursTimes.push_back(oursTime * perUnit);
        peerTimes.push_back(peerTime * perUnit);
        ratios.push_back(peerTime / std::max(oursTime, 1.0));
    }
    if (failed)
        state.SkipWithError("a read came back short");
    state.counters["ours"] = oxa::bench::detail::Median(oursTimes);
    state.counters["peer"] = oxa::bench::detail::Median(peerTimes);
    state.counters["ratio"] = oxa::bench::detail::Median(ratios);
    state.counters["target"] = 0.8;
}
BENCHMARK(RatioBundleRead)
    ->Name("Ratio/BundleRead")
    ->ArgNames({"bytes", "threads"})
    ->ArgsProduct({{4096, 65536}, {2, 4}})
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);

} // namespace
