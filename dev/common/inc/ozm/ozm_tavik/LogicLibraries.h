#pragma once

#include <memory>
#include <string>
#include <vector>

namespace tavik {

// The logic libraries a program loads as plug-ins: each found by name in a
// folder as "<name>_rd.so", loaded with its symbols kept to itself through
// the base library's dynamic-library service, and its entry point called
// once: a library is one loaded library whatever the names it is reached
// by. The set unloads its libraries in the reverse order of their loading
// when it goes.
class LogicLibraries {
public:
    // The Itanium C++ names of the entry points: the SDK's ai::Init and
    // every logic library's ai::InitAi.
    static constexpr const char* kSdkEntry = "_ZN2ai4InitEv";
    static constexpr const char* kLibraryEntry = "_ZN2ai6InitAiEv";

    enum class Result {
        Loaded,        // loaded now, its entry point called
        AlreadyLoaded, // loaded before by this set, under this name or another: its entry point is not called again
        Missing,       // no such file in the folder
        NotLoadable,   // the file does not load (not a library, or what it needs is missing)
        NoEntryPoint,  // the library does not export the entry point: unloaded again
        EntryFailed,   // the entry point raised an exception, caught here
    };

    struct Outcome {
        Result result;
        // NotLoadable: the system's reason; EntryFailed: what the entry
        // raised; empty otherwise.
        std::string reason;
    };

    LogicLibraries() = default;
    ~LogicLibraries();
    LogicLibraries(const LogicLibraries&) = delete;
    LogicLibraries& operator=(const LogicLibraries&) = delete;

    // The file of the library `name` in `folder` (a native folder, ending
    // with a separator).
    static std::string PathOf(const std::string& folder, const std::string& name);
    // Whether `folder` holds the file of the library `name`: only the name
    // itself counts, not a pattern nor a path that leaves the folder.
    static bool Exists(const std::string& folder, const std::string& name);

    // Loads the library `name` from `folder` and calls its exported
    // function `entry`, which takes and returns nothing. A library whose
    // entry raised stays loaded (what the entry registered before it raised
    // lives in it) and is not called again.
    Outcome Load(const std::string& folder, const std::string& name, const char* entry);

    bool IsLoaded(const std::string& name) const;
    // The names of the loaded libraries, in load order.
    std::vector<std::string> GetLoaded() const;

    // Unloads every library, the last loaded first.
    void UnloadAll();

private:
    struct Closer {
        void operator()(void* library) const;
    };
    struct Library {
        std::string name;
        std::unique_ptr<void, Closer> handle;
    };

    std::vector<Library> m_Libraries;
};

} // namespace tavik
