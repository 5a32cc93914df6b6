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
#include <base/FileManager.h>
#include <base/Loader.h>
#include <base/LoaderHandler.h>
#include <base/ParsedEntry.h>
#include <base/ParsedSection.h>
#include <base/ParserPool.h>
#include <base/ProviderDebugger.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <system_error>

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

// The run's folder under the temporary folder (TMPDIR), removed at its end,
// and the file the inputs are written to, natively and as the file manager
// names it.
class Folder {
public:
    Folder()
    {
        std::random_device random;
        m_Folder = std::filesystem::temp_directory_path() / ("base-loader-fuzz-" + std::to_string(random()));
        std::filesystem::create_directories(m_Folder);
        m_Native = (m_Folder / "fuzz.dsc").string();
        m_Virtual = oxa::FileManager::Instance().NativeToVirtual(m_Native.c_str()).c_str();
    }
    ~Folder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_Folder, ignored);
    }
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;

    void Write(const uint8_t* data, size_t size) const
    {
        std::ofstream file(m_Native, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    const std::string& Virtual() const { return m_Virtual; }

private:
    std::filesystem::path m_Folder;
    std::string m_Native;
    std::string m_Virtual;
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
    static const Folder folder;
    if (size < 1 || size > (1u << 20))
        return 0;
    folder.Write(data + 1, size - 1);
    const std::string request = folder.Virtual() + "^" + kSections[data[0] & 3];
    try {
        oxa::Loader::Load(request.c_str(), nullptr, (data[0] & 4) != 0);
    } catch (const oxa::Exception&) {
    }
    // The next input writes the file anew: its tree must be read again.
    oxa::ParserPool::ReleaseCachedPath(folder.Virtual().c_str());
    return 0;
}
