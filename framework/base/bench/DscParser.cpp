// ".dsc" parsing throughput: a generated configuration of nested sections,
// entries with bare and quoted parameters, and comments, parsed from memory.
//
// Ratio/DscParse/<bytes> parses the same structure, that of a ".dsc" text of
// at least <bytes>, written as ".dsc" and as XML, with ours and pugixml, and
// destroys the result; see RatioBenchmark.h for the counters it reports (both
// sides' times per byte of the ".dsc" text, so the ratio is that of the
// times to load the same tree).

#include <base/Allocator.h>
#include <base/FileManager.h>
#include <base/Mem.h>
#include <base/ParsedComment.h>
#include <base/ParsedFile.h>
#include <base/ParsedSection.h>
#include <base/ParsedStringPool.h>
#include <base/Parser.h>

#include <RatioBenchmark.h>
#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <malloc.h>
#include <string>
#include <unistd.h>
#include <unordered_set>
#include <vector>

namespace {

std::string MakeConfiguration(std::size_t targetSize, int* sections = nullptr)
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
        if (sections)
            *sections = section + 1;
    }
    return text;
}

// The same structure as XML: a section is an element named by its identifier
// with its header entry as an attribute, an entry an element holding one <p>
// element per parameter, a comment an XML comment. It holds as many sections
// as the ".dsc" text, so both parsers build the same tree; XML being the
// wordier format, its text is about 1.2 to 1.8 times as long.
std::string MakeXml(int sections)
{
    std::string text = "<dsc>\n";
    char line[256];
    for (int section = 0; section < sections; ++section) {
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

// The peer's side: pugixml parsing the XML text into its document.
void ParseXml(const std::string& xml)
{
    pugi::xml_document document;
    const pugi::xml_parse_result result = document.load_buffer(xml.data(), xml.size());
    if (!result)
        std::abort();
    benchmark::DoNotOptimize(document.first_child());
}

// Ours against pugixml on the same structure, in alternating batches:
// nanoseconds per byte of the ".dsc" text on each side and their ratio.
void BM_DscParseAgainstPugixml(benchmark::State& state, int64_t size)
{
    int sections = 0;
    const std::string text = MakeConfiguration(static_cast<std::size_t>(size), &sections);
    const std::string xml = MakeXml(sections);
    oxa::Parser::SetParsingComment(false);
    oxa::bench::CompareWithPeer(
        state, 0.5,
        [&text] {
            oxa::ParsedFile* file = oxa::Parser::ParseText(text.data(), text.size(), "/bench.dsc");
            benchmark::DoNotOptimize(file);
            delete file;
        },
        [&xml] { ParseXml(xml); },
        static_cast<uint64_t>(text.size()));
    oxa::Parser::SetParsingComment(true);
}

const int kPairs = [] {
    // pugixml takes its buffer and pages from malloc: keep freed memory in the
    // heap, so that the peer is not measured on the page faults of a fresh
    // mapping at every iteration (our allocators keep their pages).
    ::mallopt(M_MMAP_THRESHOLD, 32 << 20);
    ::mallopt(M_TRIM_THRESHOLD, 256 << 20);
    for (int64_t size = int64_t(1) << 10; size <= int64_t(16) << 20; size <<= 2)
        benchmark::RegisterBenchmark(("Ratio/DscParse/" + std::to_string(size)).c_str(), BM_DscParseAgainstPugixml,
                                     size)
            ->Unit(benchmark::kMicrosecond);
    return 0;
}();

// What any parse that builds the tree must do, whatever its reading costs:
// one general-allocator block per node, per child list and per parameter
// list, and one counted pooled reference per text (a block for each distinct
// one), then all of it handed back. Recorded from a real parse of the text
// and replayed without reading a byte, against pugixml as above.
// Floor/DscAllocations/<bytes> makes the blocks alone (one per distinct
// text, no pool); Floor/DscPooled/<bytes> adds the pooled references.
class TreeWork {
public:
    explicit TreeWork(const std::string& configuration)
    {
        oxa::ParsedFile* file = oxa::Parser::ParseText(configuration.data(), configuration.size(), "/bench.dsc");
        m_Texts.reserve(configuration.size() * 2);
        Record(file);
        delete file;
    }

    // The pooled references alone: every text of the tree taken from the
    // pool and handed back in the same order, without the tree's blocks.
    void ReplayTexts()
    {
        m_Held.clear();
        for (const Step& step : m_Steps) {
            if (step.m_Text)
                m_Held.push_back(
                    const_cast<char*>(oxa::ParsedStringPool::Create(step.m_Text, step.m_Size, true)));
        }
        for (void* text : m_Held)
            oxa::ParsedStringPool::Release(static_cast<const char*>(text));
    }

    // One more reference on every distinct text, to be released by the caller.
    std::vector<const char*> HoldTexts() const
    {
        std::vector<const char*> holds;
        for (const Step& step : m_Steps) {
            if (step.m_Text && step.m_Distinct)
                holds.push_back(oxa::ParsedStringPool::Create(step.m_Text, step.m_Size, true));
        }
        return holds;
    }

    std::size_t GetTextCount() const
    {
        std::size_t count = 0;
        for (const Step& step : m_Steps)
            count += step.m_Text != nullptr;
        return count;
    }

    void Replay(bool pooled)
    {
        oxa::Allocator* general = oxa::Mem::GetGeneralAlloc();
        m_Held.clear();
        for (const Step& step : m_Steps) {
            if (!step.m_Text)
                m_Held.push_back(general->Malloc(step.m_Size));
            else if (pooled)
                m_Held.push_back(
                    const_cast<char*>(oxa::ParsedStringPool::Create(step.m_Text, step.m_Size, true)));
            else if (step.m_Distinct) {
                char* copy = static_cast<char*>(general->Malloc(step.m_Size + 1));
                std::memcpy(copy, step.m_Text, step.m_Size + 1);
                m_Held.push_back(copy);
            }
        }
        std::size_t held = 0;
        for (const Step& step : m_Steps) {
            if (!step.m_Text || (!pooled && step.m_Distinct))
                general->Free(m_Held[held++]);
            else if (pooled)
                oxa::ParsedStringPool::Release(static_cast<const char*>(m_Held[held++]));
        }
    }

private:
    struct Step {
        const char* m_Text; // null: a block of m_Size bytes
        uint32_t m_Size;    // else the text's length
        bool m_Distinct;    // the text's first appearance
    };

    void AddBlock(std::size_t size) { m_Steps.push_back(Step{nullptr, static_cast<uint32_t>(size), false}); }

    void AddText(const char* text)
    {
        if (!text)
            return;
        const bool distinct = m_Seen.insert(text).second;
        const std::size_t offset = m_Texts.size();
        m_Texts.append(text).push_back('\0');
        m_Steps.push_back(Step{m_Texts.data() + offset, static_cast<uint32_t>(std::strlen(text)), distinct});
    }

    void RecordEntry(const oxa::ParsedEntry& entry)
    {
        AddBlock(sizeof(oxa::ParsedEntry));
        AddText(entry.GetIdentifier());
        if (entry.GetParameterCount())
            AddBlock(entry.GetParameterCount() * sizeof(oxa::ParsedString));
        for (uint32_t index = 0; index < entry.GetParameterCount(); ++index)
            AddText(entry.GetParameter(index));
    }

    void Record(const oxa::ParsedRoot* root)
    {
        if (root->GetChildCount())
            AddBlock(root->GetChildCount() * sizeof(oxa::ParsedNode*));
        for (uint32_t index = 0; index < root->GetChildCount(); ++index) {
            const oxa::ParsedNode* child = root->GetChild(index);
            if (child->GetType() == oxa::ParsedNode::kEntry) {
                RecordEntry(*static_cast<const oxa::ParsedEntry*>(child));
                continue;
            }
            AddBlock(child->GetType() == oxa::ParsedNode::kSection ? sizeof(oxa::ParsedSection)
                                                                   : sizeof(oxa::ParsedComment));
            AddText(child->GetIdentifier());
            if (child->GetType() == oxa::ParsedNode::kSection) {
                const auto* section = static_cast<const oxa::ParsedSection*>(child);
                if (section->GetName())
                    RecordEntry(*section->GetName());
                Record(section);
            }
        }
    }

    std::vector<Step> m_Steps;
    std::string m_Texts; // reserved up front: the steps point into it
    std::unordered_set<std::string> m_Seen;
    std::vector<void*> m_Held;
};

void BM_DscFloorAgainstPugixml(benchmark::State& state, int64_t size, bool pooled)
{
    int sections = 0;
    const std::string configuration = MakeConfiguration(static_cast<std::size_t>(size), &sections);
    const std::string xml = MakeXml(sections);
    oxa::Parser::SetParsingComment(false);
    TreeWork work(configuration);
    oxa::bench::CompareWithPeer(
        state, 0.5, [&work, pooled] { work.Replay(pooled); },
        [&xml] { ParseXml(xml); },
        static_cast<uint64_t>(configuration.size()));
    oxa::Parser::SetParsingComment(true);
}

const int kFloors = [] {
    for (int64_t size = int64_t(1) << 10; size <= int64_t(1) << 20; size <<= 2) {
        benchmark::RegisterBenchmark(("Floor/DscAllocations/" + std::to_string(size)).c_str(),
                                     BM_DscFloorAgainstPugixml, size, false)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("Floor/DscPooled/" + std::to_string(size)).c_str(), BM_DscFloorAgainstPugixml,
                                     size, true)
            ->Unit(benchmark::kMicrosecond);
    }
    return 0;
}();

// Nanoseconds per pooled reference (one Create and one Release) of the tree
// that the configuration of `bytes` parses into. With `held` set, every text
// is held once more for the whole run: the references then only count, and
// no text is copied, entered, removed or freed.
void BM_PoolReferences(benchmark::State& state, bool held)
{
    oxa::Parser::SetParsingComment(false);
    TreeWork work(MakeConfiguration(static_cast<std::size_t>(state.range(0))));
    std::vector<const char*> holds;
    if (held)
        holds = work.HoldTexts();
    for (auto _ : state)
        work.ReplayTexts();
    for (const char* text : holds)
        oxa::ParsedStringPool::Release(text);
    state.counters["ns_per_ref"] = benchmark::Counter(static_cast<double>(state.iterations() * work.GetTextCount()),
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    oxa::Parser::SetParsingComment(true);
}

BENCHMARK_CAPTURE(BM_PoolReferences, new_texts_enter_and_leave, false)
    ->RangeMultiplier(4)
    ->Range(1 << 10, 1 << 20)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PoolReferences, counts_only, true)
    ->RangeMultiplier(4)
    ->Range(1 << 10, 1 << 20)
    ->Unit(benchmark::kMicrosecond);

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
