// The entry points of a library's fuzz program, which holds every fuzzer of
// the library (its fuzz/*.cpp): each fuzzer's own LLVMFuzzerTestOneInput and
// LLVMFuzzerInitialize were renamed when it was compiled, and these pick the
// one to run before libFuzzer reads its flags.
//
// A fuzzer is named by the link it is run through (the build makes one per
// fuzzer beside the program: fuzz_<library>_<file>) or by --fuzzer=NAME, which
// libFuzzer leaves alone (it ignores flags starting with "--") and passes on to
// the processes it starts itself. --list-fuzzers prints the names and ends.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

// FuzzerList.inc, written by the build for each program, says
// OXA_FUZZER(<name>, <prefix>) for each of its fuzzers.
#define OXA_FUZZER(name, prefix)                                                \
    extern "C" int prefix##_TestOneInput(const uint8_t* data, size_t size);     \
    extern "C" __attribute__((weak)) int prefix##_Initialize(int* argc, char*** argv);
#include "FuzzerList.inc"
#undef OXA_FUZZER

namespace {

struct Fuzzer {
    std::string_view name;
    int (*testOneInput)(const uint8_t*, size_t);
    // Null when the fuzzer has no initialisation of its own.
    int (*initialize)(int*, char***);
};

const Fuzzer kFuzzers[] = {
#define OXA_FUZZER(name, prefix) {#name, &prefix##_TestOneInput, &prefix##_Initialize},
#include "FuzzerList.inc"
#undef OXA_FUZZER
};

const Fuzzer* g_selected = nullptr;

const Fuzzer* Find(std::string_view name)
{
    for (const Fuzzer& fuzzer : kFuzzers) {
        if (fuzzer.name == name)
            return &fuzzer;
    }
    return nullptr;
}

std::string_view BaseName(std::string_view path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

[[noreturn]] void ListAndExit(std::FILE* out, int status)
{
    for (const Fuzzer& fuzzer : kFuzzers)
        std::fprintf(out, "%.*s\n", static_cast<int>(fuzzer.name.size()), fuzzer.name.data());
    std::exit(status);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    constexpr std::string_view option = "--fuzzer=";
    std::string_view asked;
    for (int i = 1; i < *argc; ++i) {
        const std::string_view argument((*argv)[i]);
        if (argument == "--list-fuzzers")
            ListAndExit(stdout, 0);
        if (argument.substr(0, option.size()) == option)
            asked = argument.substr(option.size());
    }
    const std::string_view program = BaseName(*argc > 0 ? (*argv)[0] : "");
    g_selected = Find(asked.empty() ? program : asked);
    if (!g_selected) {
        if (asked.empty())
            std::fprintf(stderr, "%.*s: run a fuzzer through its link or with --fuzzer=NAME; the fuzzers are:\n",
                         static_cast<int>(program.size()), program.data());
        else
            std::fprintf(stderr, "%.*s: no fuzzer named %.*s; the fuzzers are:\n", static_cast<int>(program.size()),
                         program.data(), static_cast<int>(asked.size()), asked.data());
        ListAndExit(stderr, 2);
    }
    return g_selected->initialize ? g_selected->initialize(argc, argv) : 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return g_selected->testOneInput(data, size);
}

// AddressSanitizer's defaults for the fuzz programs (ASAN_OPTIONS still
// overrides each one). Every allocation records the stack that made it, 30
// frames by default: in the logic fuzzers, which load and unload a node per
// input through the engine's deep call chains, unwinding those frames and
// storing each new stack took about a seventh of an input. Eight frames
// still name the allocation's site and the callers that tell which loader or
// resource made it, in a report of a leak, an overflow or a use after free
// alike; a deeper stack is one ASAN_OPTIONS=malloc_context_size=30 away when
// replaying the input that found it.
// Freed memory waits in the quarantine before it is reused, so that a use
// after its free is caught: 256 MB of it by default, which a fuzzer fills
// within seconds and then keeps, so that its resident size (what
// -rss_limit_mb measures) says little about what its inputs hold. A quarter
// of that still holds what many inputs freed, beyond the life of any one.
extern "C" const char* __asan_default_options()
{
    return "malloc_context_size=8:quarantine_size_mb=64";
}
