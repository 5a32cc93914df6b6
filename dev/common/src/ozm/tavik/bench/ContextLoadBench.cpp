// Loading a context of many small binary resources against reading the same
// files with the C library's read().
#include "resource/ResourceRecord.h"

#include <ozm_tavik/ContainerResource.h>
#include <ozm_tavik/Context.h>
#include <ozm_tavik/LoaderManager.h>

#include <ozm_snd_recorder/RecordingEngine.h>

#include <base/FileManager.h>

#include <RatioBenchmark.h>
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr uint32_t kResources = 1000;
constexpr const char* kMount = "/bench_context/";

std::string ContainerFile(const std::string& name)
{
    // The bytes come from the resource code itself, so the files have the format the loader is to
    // read.
    tavik::ContainerResource resource;
    resource.SetName(name.c_str());
    return tavik::ResourceFileBytes(tavik::ContainerResource::ResourceID(), resource);
}

// A context folder of kResources container files and their list, mounted
// for the benchmark's length.
class ContextFolder {
public:
    ContextFolder()
    {
        // mkdtemp overwrites the six X characters in place, so the pattern must be a writable
        // array and not a pointer to a literal.
        char pattern[] = "/tmp/ozm_tavik_bench_XXXXXX";
        const char* made = mkdtemp(pattern);
        m_Path = std::string(made ? made : "/tmp") + "/";
        std::ofstream list(m_Path + tavik::LoaderManager::kListFileName);
        for (uint32_t i = 0; i < kResources; ++i) {
            char name[32];
            // The zero padding gives names of equal length, from "r0000" to "r0999" for the 1000
            // resources.
            std::snprintf(name, sizeof name, "r%04u", i);
            const std::string file = std::string(name) + ".bin";
            // The temporary stream is destroyed at the end of the statement, which flushes and
            // closes the file.
            std::ofstream(m_Path + file, std::ios::binary) << ContainerFile(name);
            list << file << "\n";
            m_Files.push_back(m_Path + file);
        }
        // Closing writes out the buffered lines, so the list is whole before the folder is
        // mounted.
        list.close();
        oxa::FileManager& files = oxa::FileManager::Instance();
        files.Mount(kMount, files.NativeToVirtual(m_Path.c_str()).c_str());
    }
    ~ContextFolder()
    {
        // The mount goes before the folder it points to. The error_code overload then reports file
        // system errors without throwing out of the destructor.
        oxa::FileManager::Instance().Unmount(kMount);
        std::error_code ignored;
        std::filesystem::remove_all(m_Path, ignored);
    }
    const std::vector<std::string>& Files() const { return m_Files; }

private:
    std::string m_Path;
    std::vector<std::string> m_Files;
};

void RatioLoadContext(benchmark::State& state)
{
    // The program's sound engine is the recording one; nothing here plays.
    snd_test::RecordingEngine::Get().Reset();
    // Built outside both timed lambdas, so writing and deleting the files is not measured.
    ContextFolder folder;
    std::vector<char> buffer(4096);
    oxa::bench::CompareWithPeer(
        state, 0.25,
        [] {
            // The context is made and destroyed in each run, so the time includes its teardown and
            // no run finds resources left in it by the one before.
            tavik::Context context(kMount, tavik::ContextIdentifier(1, 1, 1));
            tavik::LoaderManager::GetSingletonInstance()->LoadContext(&context);
            benchmark::DoNotOptimize(context.Begin());
        },
        [&] {
            for (const std::string& file : folder.Files()) {
                const int fd = ::open(file.c_str(), O_RDONLY);
                if (fd < 0)
                    continue;
                // Each file is read in pieces of up to 4096 bytes into the same buffer until read
                // returns 0 at the end or a negative value on error. The list file is not read on
                // this side.
                while (::read(fd, buffer.data(), buffer.size()) > 0) {
                }
                ::close(fd);
            }
            benchmark::DoNotOptimize(buffer.data());
        },
        kResources);
}
BENCHMARK(RatioLoadContext)->Name("Ratio/Context/Load1000BinaryResources")->Iterations(20);

} // namespace
