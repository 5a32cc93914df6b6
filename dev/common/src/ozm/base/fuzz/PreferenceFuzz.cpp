// Feeds arbitrary bytes to the preference readers: the ".ini" text, a
// configuration file read from disk (".ini" or ".dsc" by its extension) and
// the command line, then looks up every key read, its sections and their
// entries. A reader may skip what it cannot read; anything else (a crash, a
// read outside the text, a leak) is a bug.
//
// Input: byte 0 picks the reader (0 ".ini" text, 1 ".ini" file, 2 ".dsc"
// file, 3 command line, its arguments separated by NUL bytes); the rest is
// its input.
//
// Build and run (clang with libFuzzer), from the top of the tree:
//   CC=clang CXX=clang++ tools/build build-fuzz -DOXA_FUZZ=ON -DOXA_BUILD_TESTS=OFF -DOXA_BUILD_BENCHMARKS=OFF
//   build-fuzz/dev/common/src/ozm/base/fuzz_ozm_base_PreferenceFuzz -max_total_time=300 \
//     dev/common/src/ozm/base/fuzz/seeds/fuzz_ozm_base_PreferenceFuzz

#include <ozm_base/Preference.h>

#include <base/ProviderDebugger.h>

#include <test_support/TempFolder.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Every key is found again, and so are its section and its entries.
void LookUpEverything(const ozm_base::Preference& preference, const std::vector<std::string>& keys)
{
    for (const std::string& key : keys) {
        if (!preference.IsKeyExists(key.c_str()))
            continue;
        preference.Get(key.c_str(), "");
        const std::string section = key.substr(0, key.rfind('.'));
        if (!preference.IsSectionExists(section.c_str()))
            __builtin_trap();
        oxa::Vector<oxa::BasicString> entries;
        preference.GetKeyInSection(section.c_str(), entries);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // A ".dsc" file's syntax errors are traced: keep them off the fuzzer's output.
    oxa::DebuggerProvider::SetOutputFunction([](const char*) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const oxa::test::TempFolder folder("ozm-preference-fuzz");
    if (size < 1 || size > (1u << 16))
        return 0;
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

    // The keys the input may name: its lines and arguments, up to "=".
    std::vector<std::string> keys;
    for (size_t start = 0; start < text.size();) {
        size_t end = text.find_first_of(std::string_view("\n\0", 2), start);
        if (end == std::string_view::npos)
            end = text.size();
        const std::string_view line = text.substr(start, end - start);
        keys.emplace_back(line.substr(0, line.find('=')));
        start = end + 1;
    }

    ozm_base::Preference preference;
    switch (data[0] % 4) {
    case 0:
        preference.ReadIniText(text);
        break;
    case 1:
    case 2: {
        const char* name = data[0] % 4 == 1 ? "fuzz.ini" : "fuzz.dsc";
        folder.WriteText(name, std::string(text));
        preference.ReadFromFile(folder.Virtual(name).c_str());
        break;
    }
    default: {
        std::vector<std::string> arguments{"game"};
        for (size_t start = 0; start <= text.size();) {
            size_t end = text.find('\0', start);
            if (end == std::string_view::npos)
                end = text.size();
            arguments.emplace_back(text.substr(start, end - start));
            start = end + 1;
        }
        std::vector<const char*> argv;
        for (const std::string& argument : arguments)
            argv.push_back(argument.c_str());
        preference.ReadFromCommandLine(static_cast<int>(argv.size()), argv.data());
        break;
    }
    }
    LookUpEverything(preference, keys);
    // A copy holds the same keys.
    const ozm_base::Preference copy = preference;
    if (copy.GetSize() != preference.GetSize())
        __builtin_trap();
    return 0;
}
