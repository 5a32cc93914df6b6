// ".dsc" parsing throughput: a generated configuration of nested sections,
// entries with bare and quoted parameters, and comments, parsed from memory.
//
// BM_DscParse/ours/<bytes> and BM_DscParse/pugixml/<bytes> parse the same
// structure, written as ".dsc" and as XML of the same size, and destroy the
// result. Each pair runs back to back (the peer first); our run carries the
// counter "ratio": our bytes per second over the peer's from its latest run.

#include <base/FileManager.h>
#include <base/ParsedFile.h>
#include <base/Parser.h>

#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <malloc.h>
#include <map>
#include <string>
#include <time.h>
#include <unistd.h>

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

// The same structure as XML: a section is an element named by its identifier
// with its header entry as an attribute, an entry an element holding one <p>
// element per parameter, a comment an XML comment. The text grows until it
// reaches the size asked for, as the ".dsc" text does.
std::string MakeXml(std::size_t targetSize)
{
    std::string text = "<dsc>\n";
    text.reserve(targetSize + 4096);
    char line[256];
    for (int section = 0; text.size() < targetSize; ++section) {
        std::snprintf(line, sizeof line, "<!-- section %d of the generated configuration -->\n<group%d kind=\"%d\">\n",
                      section, section % 97, section % 7);
        text += line;
        for (int entry = 0; entry < 40; ++entry) {
            std::snprintf(line, sizeof line, "\t<width_%d><p>%d</p><p>%d.%02d</p><p>label %d</p></width_%d> <!-- note -->\n",
                          entry % 13, entry * 16, section % 100, entry, entry % 5, entry % 13);
            text += line;
            if (entry % 10 == 0) {
                std::snprintf(line, sizeof line,
                              "\t<sub%d><enabled><p>true</p></enabled><name><p>a b</p></name>"
                              "<list><p>1</p><p>2</p><p>3</p><p/><p>4</p></list></sub%d>\n",
                              entry, entry);
                text += line;
            }
        }
        std::snprintf(line, sizeof line, "<!-- block\n comment -->\n</group%d>\n", section % 97);
        text += line;
    }
    text += "</dsc>\n";
    return text;
}

// The peer's latest throughput at each size, in bytes per second.
std::map<int64_t, double>& PeerThroughput()
{
    static std::map<int64_t, double> throughput;
    return throughput;
}

double ThreadSeconds()
{
    timespec now{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Runs `body` once per iteration and returns the bytes per second of the run.
// The time is the thread's own, so a busy machine skews both sides alike. One
// run ahead of the clock warms the heap: a large text may take one iteration.
template <class Body>
double Measure(benchmark::State& state, std::size_t bytes, Body&& body)
{
    body();
    const double start = ThreadSeconds();
    for (auto _ : state)
        body();
    const double elapsed = ThreadSeconds() - start;
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes));
    return elapsed > 0 ? static_cast<double>(state.iterations()) * static_cast<double>(bytes) / elapsed : 0;
}

void BM_DscParseOurs(benchmark::State& state, int64_t size)
{
    const std::string text = MakeConfiguration(static_cast<std::size_t>(size));
    oxa::Parser::SetParsingComment(false);
    const double throughput = Measure(state, text.size(), [&text] {
        oxa::ParsedFile* file = oxa::Parser::ParseText(text.data(), text.size(), "/bench.dsc");
        benchmark::DoNotOptimize(file);
        delete file;
    });
    oxa::Parser::SetParsingComment(true);
    const auto peer = PeerThroughput().find(size);
    if (peer != PeerThroughput().end() && peer->second > 0)
        state.counters["ratio"] = throughput / peer->second;
}

void BM_DscParsePugixml(benchmark::State& state, int64_t size)
{
    const std::string text = MakeXml(static_cast<std::size_t>(size));
    PeerThroughput()[size] = Measure(state, text.size(), [&text] {
        pugi::xml_document document;
        const pugi::xml_parse_result result = document.load_buffer(text.data(), text.size());
        if (!result)
            std::abort();
        benchmark::DoNotOptimize(document.first_child());
    });
}

// Peer first, then ours, size by size, so each ratio compares neighbouring runs.
const int kPairs = [] {
    // pugixml takes its buffer and pages from malloc: keep freed memory in the
    // heap, so that the peer is not measured on the page faults of a fresh
    // mapping at every iteration (our allocators keep their pages).
    ::mallopt(M_MMAP_THRESHOLD, 32 << 20);
    ::mallopt(M_TRIM_THRESHOLD, 256 << 20);
    for (int64_t size = int64_t(1) << 10; size <= int64_t(16) << 20; size <<= 2) {
        const std::string suffix = "/" + std::to_string(size);
        benchmark::RegisterBenchmark(("BM_DscParse/pugixml" + suffix).c_str(), BM_DscParsePugixml, size)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("BM_DscParse/ours" + suffix).c_str(), BM_DscParseOurs, size)
            ->Unit(benchmark::kMicrosecond);
    }
    return 0;
}();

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
