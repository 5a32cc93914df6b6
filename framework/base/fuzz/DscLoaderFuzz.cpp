// The configuration loader over arbitrary files, by path: the bytes are
// written to a file of the run's own folder and a request
// "<file>^<section path>" is loaded through the parser pool, as the game
// loads its configuration; the section found goes to the handler registered
// under its name, which walks it. A request whose file does not parse or
// holds no such section is refused with the loader's exception (or, when
// missing sections are to be ignored, answered with nothing).
//
// Input: byte 0 picks the section path the request names (bits 0-1) and
// whether a missing section is ignored (bit 2); the rest is the file.

#include <base/Exception.h>
#include <base/Loader.h>
#include <base/LoaderHandler.h>
#include <base/ParsedEntry.h>
#include <base/ParsedSection.h>
#include <base/ParserPool.h>
#include <base/ProviderDebugger.h>

#include <test_support/TempFolder.h>

#include <cstdint>
#include <string>

namespace {

// Walks a section as a handler reads one: every entry's parameters, every
// nested section.
class WalkingHandler : public oxa::LoaderHandler {
public:
    explicit WalkingHandler(const char* name) : LoaderHandler(name) {}

    void* HandleSection(oxa::ParsedSection* section, void*) override
    {
        Walk(*section);
        return nullptr;
    }

private:
    static void Walk(const oxa::ParsedRoot& root)
    {
        for (auto child = root.GetBegin(); child != root.GetEnd(); ++child) {
            if (const auto* entry = dynamic_cast<const oxa::ParsedEntry*>(*child)) {
                for (uint32_t index = 0; index < entry->GetParameterCount(); ++index)
                    static_cast<void>(entry->GetParameter(index));
            } else if (const auto* nested = dynamic_cast<const oxa::ParsedRoot*>(*child)) {
                Walk(*nested);
            }
        }
    }
};

// The section paths a request may name: a top-level section, a nested one,
// one that the handlers do not know, and an empty path.
constexpr const char* kSections[] = {"fuzz", "fuzz/inner", "unknown", ""};

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // Every syntax error traces a diagnostic: keep them off the fuzzer's output.
    oxa::DebuggerProvider::SetOutputFunction([](const char*) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static WalkingHandler top("fuzz");
    static WalkingHandler inner("inner");
    // The run's folder under the temporary folder, removed at its end.
    static const oxa::test::TempFolder folder("base-loader-fuzz");
    if (size < 1 || size > (1u << 20))
        return 0;
    folder.WriteText("fuzz.dsc", std::string(reinterpret_cast<const char*>(data + 1), size - 1));
    const std::string request = folder.Virtual("fuzz.dsc") + "^" + kSections[data[0] & 3];
    try {
        oxa::Loader::Load(request.c_str(), nullptr, (data[0] & 4) != 0);
    } catch (const oxa::Exception&) {
    }
    // The next input writes the file anew: its tree must be read again.
    oxa::ParserPool::ReleaseCachedPath(folder.Virtual("fuzz.dsc").c_str());
    return 0;
}
