// Resolving virtual paths through a table of 50 mounts (disk mounts and
// aliases of them), as the game does for every file it opens.
#include <base/FileManager.h>
#include <base/NativeDiskDrive.h>

#include <benchmark/benchmark.h>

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

} // namespace
