// ".dsc" parsing throughput: a generated configuration of nested sections,
// entries with bare and quoted parameters, and comments, parsed from memory.

#include <base/FileManager.h>
#include <base/ParsedFile.h>
#include <base/Parser.h>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <unistd.h>
#include <string>

namespace {

std::string MakeConfiguration(std::size_t targetSize)
{
    std::string text;
    text.reserve(targetSize + 4096);
    char line[256];
    for (int section = 0; text.size() < targetSize; ++section) {
        std::snprintf(line, sizeof line, "; section %d of the generated configuration\n{group%d:kind(%d)\n", section,
                      section % 97, section % 7);
        text += line;
        for (int entry = 0; entry < 40; ++entry) {
            std::snprintf(line, sizeof line, "\twidth_%d( %d, %d.%02d, \"label %d\" ) ; note\n", entry % 13,
                          entry * 16, section % 100, entry, entry % 5);
            text += line;
            if (entry % 10 == 0) {
                std::snprintf(line, sizeof line, "\t{sub%d enabled(true) name(\"a b\") list(1 2 3,,4)}\n", entry);
                text += line;
            }
        }
        text += ";* block\n comment *;\n}\n";
    }
    return text;
}

// Parsing alone, or parsing and destroying the tree (which hands every text
// back to the string pool).
void BM_ParseText(benchmark::State& state, bool comments, bool destroy)
{
    const std::string text = MakeConfiguration(static_cast<std::size_t>(state.range(0)) << 20);
    oxa::Parser::SetParsingComment(comments);
    for (auto _ : state) {
        oxa::ParsedFile* file = oxa::Parser::ParseText(text.data(), text.size(), "/bench.dsc");
        benchmark::DoNotOptimize(file);
        if (!destroy)
            state.PauseTiming();
        delete file;
        if (!destroy)
            state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
    oxa::Parser::SetParsingComment(true);
}

// The same text read from a file through the file manager and its stream.
void BM_ParseFile(benchmark::State& state)
{
    const std::string text = MakeConfiguration(static_cast<std::size_t>(state.range(0)) << 20);
    char folder[] = "/tmp/oxa-dsc-bench-XXXXXX";
    if (!::mkdtemp(folder)) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const std::string native = std::string(folder) + "/bench.dsc";
    std::ofstream(native, std::ios::binary) << text;
    const std::string path(oxa::FileManager::Instance().NativeToVirtual(native.c_str()).c_str());
    oxa::Parser::SetParsingComment(false);
    for (auto _ : state) {
        oxa::ParsedFile* file = oxa::Parser::ParseFile(path.c_str());
        if (!file) {
            state.SkipWithError("the file did not open");
            break;
        }
        state.PauseTiming();
        delete file;
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
    oxa::Parser::SetParsingComment(true);
    ::unlink(native.c_str());
    ::rmdir(folder);
}

BENCHMARK(BM_ParseFile)->Arg(16)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ParseText, comments_off, false, false)->Arg(16)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ParseText, comments_on, true, false)->Arg(16)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ParseText, comments_off_and_destroy, false, true)->Arg(16)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
