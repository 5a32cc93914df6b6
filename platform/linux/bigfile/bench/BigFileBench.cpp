// Reads of an archived file through the file stream against pread() of the
// same bytes of the data file, and the index: making a drive over 10,000
// entries, and FileExists of names spread over them.
#include <bigfile/BigFileWriter.h>
#include <bigfile/DiskDrive_BigFile.h>

#include <base/FileManager.h>
#include <base/FileStream.h>
#include <base/PathObject.h>
#include <base/RefPtr.h>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// 64 MiB is exactly 1024 chunks of 65,536 bytes, so both read benchmarks ask for whole chunks
// only.
constexpr uint32_t kFileBytes = 64u << 20;
constexpr uint32_t kChunk = 65536;
constexpr uint32_t kEntries = 10000;

// A folder of the run's archives, removed at exit.
const std::string& Folder()
{
    static const std::string folder = [] {
        char pattern[] = "/tmp/oxa-bigfile-bench-XXXXXX";
        // mkdtemp replaces the X's in the array itself, so the pattern has to be a writable array
        // and holds the real name afterwards.
        if (!::mkdtemp(pattern))
            std::abort();
        std::atexit([] { std::filesystem::remove_all(Folder()); });
        return std::string(pattern) + "/";
    }();
    return folder;
}

// "big": a small file, then the 64 MiB one, so that its window does not
// start at the data file's first byte. Mounted on "/bfbench/".
const std::string& BigArchive()
{
    // The static's initialiser runs once: the first caller pays for writing and mounting the
    // archive, and later calls just get its path.
    static const std::string name = [] {
        oxa::BigFileWriter writer;
        writer.Add("small", "not this one");
        std::string bytes(kFileBytes, '\0');
        // The product alone would repeat every 256 bytes. The added i >> 12 shifts the pattern by
        // one for each 4096-byte block: byte 0 is 0, byte 4096 is 1.
        for (uint32_t i = 0; i < kFileBytes; ++i)
            bytes[i] = static_cast<char>(i * 131 + (i >> 12));
        writer.Add("data/large.bin", bytes);
        const std::string path = Folder() + "big";
        writer.Write(path.c_str(), oxa::BigFileWriter::TwoFiles);
        oxa::FileManager::Instance().Mount("/bfbench/",
                                           oxa::RefPtr<oxa::DiskDrive>(oxa::DiskDrive_BigFile::Create(path.c_str())));
        return path;
    }();
    return name;
}

std::string EntryName(uint32_t i)
{
    // The number i ends each name, which keeps the names distinct while the folders repeat. Entry
    // 9999 becomes world3/zone03/node066/file09999.dat.
    char name[64];
    std::snprintf(name, sizeof(name), "world%u/zone%02u/node%03u/file%05u.dat", i % 6, i % 17, i % 301, i);
    return name;
}

// 10,000 entries of 16 bytes in the one-file layout.
const std::string& ManyEntries()
{
    static const std::string name = [] {
        oxa::BigFileWriter writer;
        for (uint32_t i = 0; i < kEntries; ++i)
            writer.Add(EntryName(i), "0123456789abcdef");
        const std::string path = Folder() + "many";
        writer.Write(path.c_str(), oxa::BigFileWriter::OneFile);
        return path;
    }();
    return name;
}

void ReadArchivedFileThroughStream(benchmark::State& state)
{
    // Called for its effect, the mount on "/bfbench/", and ahead of the loop so that building the
    // archive is not timed.
    BigArchive();
    std::vector<uint8_t> buffer(kChunk);
    for (auto _ : state) {
        // Opening is part of each timed pass, as it is in the pread benchmark, so the two compare
        // like with like.
        oxa::InputFileStream stream("/bfbench/data/large.bin");
        uint64_t total = 0;
        uint32_t got;
        while ((got = stream.Read(buffer.data(), kChunk)) > 0)
            total += got;
        if (total != kFileBytes)
            state.SkipWithError("short read");
        benchmark::DoNotOptimize(buffer.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kFileBytes);
}
BENCHMARK(ReadArchivedFileThroughStream)->Unit(benchmark::kMillisecond);

void PreadSameBytesOfDataFile(benchmark::State& state)
{
    const std::string data = BigArchive() + ".big";
    // The large file begins right behind the small one, here at byte 12. The text must match the
    // one BigArchive adds, or the range read would no longer be the same bytes.
    const uint64_t start = std::string("not this one").size();
    std::vector<uint8_t> buffer(kChunk);
    for (auto _ : state) {
        const int descriptor = ::open(data.c_str(), O_RDONLY);
        uint64_t total = 0;
        ssize_t got;
        while (total < kFileBytes &&
               (got = ::pread(descriptor, buffer.data(), kChunk, static_cast<off_t>(start + total))) > 0)
            total += static_cast<uint64_t>(got);
        ::close(descriptor);
        benchmark::DoNotOptimize(buffer.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kFileBytes);
}
BENCHMARK(PreadSameBytesOfDataFile)->Unit(benchmark::kMillisecond);

void CreateIndexOf10000Entries(benchmark::State& state)
{
    const std::string& path = ManyEntries();
    for (auto _ : state) {
        // The drive is destroyed at the end of each pass, so the time covers tearing the index
        // down as well as building it.
        std::unique_ptr<oxa::DiskDrive_BigFile> drive(oxa::DiskDrive_BigFile::Create(path.c_str()));
        benchmark::DoNotOptimize(drive.get());
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kEntries);
}
BENCHMARK(CreateIndexOf10000Entries)->Unit(benchmark::kMicrosecond);

void FileExistsOverTheIndex(benchmark::State& state)
{
    // Made once outside the loop and asked directly, without the file manager, so the lookup is
    // timed and not the mount search.
    const std::unique_ptr<oxa::DiskDrive_BigFile> drive(oxa::DiskDrive_BigFile::Create(ManyEntries().c_str()));
    // Names spread over the index, half of them missing (a last letter off).
    std::vector<oxa::PathObject> paths(1024);
    for (uint32_t i = 0; i < paths.size(); ++i) {
        // 9973 shares no factor with 10,000, so the 1024 picks are all different and jump about
        // the index: 0, 9973, 9946 and so on.
        std::string name = EntryName(i * 9973 % kEntries);
        // Odd picks end in ".dax" instead of ".dat", so a missing name differs from a present one
        // only in its last letter.
        if (i % 2)
            name.back() = 'x';
        paths[i].SetLocalPath(name.c_str());
    }
    size_t i = 0, found = 0;
    for (auto _ : state) {
        // The sum gives the results a use, and passing it to DoNotOptimize keeps the compiler from
        // dropping the lookups.
        found += drive->FileExists(paths[i]);
        i = (i + 1) % paths.size();
    }
    benchmark::DoNotOptimize(found);
}
BENCHMARK(FileExistsOverTheIndex);

} // namespace
