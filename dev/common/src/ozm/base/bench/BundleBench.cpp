// Finding a member in a large bundle directory, and 64 KiB reads from a
// mounted bundle on one and two threads against pread on the same file.

#include <ozm_base/BigFileDrive.h>
#include <ozm_base/FileSystem.h>

#include <base/BinaryWriter.h>
#include <base/File.h>
#include <base/FileStream.h>
#include <base/PathObject.h>
#include <base/RefPtr.h>

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr uint32_t kEntries = 10000;
constexpr uint32_t kRead = 65536;
constexpr uint32_t kMembers = 16;
constexpr uint32_t kMemberSize = 4u << 20; // 16 members of 4 MiB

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

// One bundle file for the read benchmarks, written once.
struct Bundle {
    Bundle()
    {
        path = "/tmp/ozm_bundle_bench_" + std::to_string(getpid()) + ".ozmb";
        ozm_base::FileSystem fs;
        for (uint32_t i = 0; i < kMembers; ++i)
            fs.GetRoot().AddFile(("m" + std::to_string(i)).c_str(), kMemberSize);
        uint32_t offset = fs.GetDataOffset();
        for (uint32_t i = 0; i < kMembers; ++i) {
            fs.GetRoot().FindFile(("m" + std::to_string(i)).c_str())->Offset(offset);
            offsets.push_back(offset);
            offset += kMemberSize;
        }
        {
            oxa::OutputFileStream stream(path.c_str());
            oxa::BinaryWriter writer(&stream, nullptr);
            fs.Serialize(writer);
            std::vector<char> block(kMemberSize, 'x');
            for (uint32_t i = 0; i < kMembers; ++i)
                stream.Write(block.data(), kMemberSize);
            stream.Flush();
        }
        drive = ozm_base::BigFileDrive::Create(path.c_str());
        fd = ::open(path.c_str(), O_RDONLY);
    }
    ~Bundle()
    {
        ::close(fd);
        drive = nullptr;
        std::remove(path.c_str());
    }
    std::string path;
    std::vector<uint32_t> offsets;
    oxa::RefPtr<oxa::DiskDrive> drive;
    int fd = -1;
};

Bundle& GetBundle()
{
    static Bundle bundle;
    return bundle;
}

void BM_BundleRead64K(benchmark::State& state)
{
    Bundle& bundle = GetBundle();
    oxa::PathObject path;
    path.SetLocalPath(("m" + std::to_string(state.thread_index())).c_str());
    std::unique_ptr<oxa::File> file(bundle.drive->OpenFile(path, oxa::File::ReadAccess));
    std::vector<char> buffer(kRead);
    int64_t bytes = 0;
    for (auto _ : state) {
        uint32_t got = file->Read(buffer.data(), kRead);
        if (got < kRead) {
            // The end of the member: go on from its start, so that every
            // iteration reads a whole block.
            file->Seek(oxa::File::SeekFromStart, 0);
            got += file->Read(buffer.data() + got, kRead - got);
            if (got < kRead) {
                state.SkipWithError("the member cannot be read");
                break;
            }
        }
        bytes += got;
        benchmark::DoNotOptimize(buffer.data());
    }
    state.SetBytesProcessed(bytes);
}
BENCHMARK(BM_BundleRead64K)->Threads(1)->Threads(2)->UseRealTime();

void BM_Pread64K(benchmark::State& state)
{
    Bundle& bundle = GetBundle();
    const uint64_t base = bundle.offsets[state.thread_index()];
    std::vector<char> buffer(kRead);
    uint64_t position = 0;
    for (auto _ : state) {
        if (::pread(bundle.fd, buffer.data(), kRead, off_t(base + position)) != ssize_t(kRead))
            state.SkipWithError("pread failed");
        position = (position + kRead) % kMemberSize;
        benchmark::DoNotOptimize(buffer.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * kRead);
}
BENCHMARK(BM_Pread64K)->Threads(1)->Threads(2)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
