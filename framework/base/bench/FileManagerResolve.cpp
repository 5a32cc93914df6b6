// Resolving virtual paths through a table of 50 mounts (disk mounts and
// aliases of them), as the game does for every file it opens; and opening a
// small file that is there, and asking whether it is, as the loaders do for
// every file of a node.
#include "FileOnDisk.h"

#include <base/File.h>
#include <base/FileManager.h>
#include <base/NativeDiskDrive.h>

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

std::vector<std::string> MountFifty()
{
    oxa::FileManager& files = oxa::FileManager::Instance();
    std::vector<std::string> paths;
    for (int i = 0; i < 25; ++i) {
        const std::string disk = "/bench-disk-" + std::to_string(i) + "/";
        const std::string alias = "/bench/alias-" + std::to_string(i) + "/";
        files.Mount(disk.c_str(), oxa::RefPtr<oxa::DiskDrive>(new oxa::NativeDiskDrive));
        files.Mount(alias.c_str(), (disk + "data/level/").c_str());
        paths.push_back(disk + "textures/wall_" + std::to_string(i) + ".dds");
        paths.push_back(alias + "sound/../music/theme_" + std::to_string(i) + ".ogg");
    }
    return paths;
}

void ResolveVirtualPath(benchmark::State& state)
{
    static const std::vector<std::string> paths = MountFifty();
    oxa::FileManager& files = oxa::FileManager::Instance();
    size_t next = 0;
    for (auto _ : state) {
        oxa::PathObject resolved;
        benchmark::DoNotOptimize(files.ResolveVirtualPath(paths[next].c_str(), resolved));
        next = next + 1 == paths.size() ? 0 : next + 1;
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
    state.counters["mounts"] = static_cast<double>(std::distance(files.Begin(), files.End()));
}
BENCHMARK(ResolveVirtualPath);

// A file of 64 bytes, made in the system's temporary folder for the run.
const char* SmallFile()
{
    static const oxa_bench::FileOnDisk file(std::vector<uint8_t>(64), 1);
    return file.Path().c_str();
}

void OpenExistingForReading(benchmark::State& state)
{
    oxa::FileManager& files = oxa::FileManager::Instance();
    for (auto _ : state) {
        std::unique_ptr<oxa::File> file(files.OpenFile(SmallFile(), oxa::File::ReadAccess | oxa::File::OpenExisting));
        benchmark::DoNotOptimize(file.get());
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(OpenExistingForReading);

void FileExistsOnDisk(benchmark::State& state)
{
    oxa::FileManager& files = oxa::FileManager::Instance();
    for (auto _ : state)
        benchmark::DoNotOptimize(files.FileExists(SmallFile()));
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(FileExistsOnDisk);

} // namespace
