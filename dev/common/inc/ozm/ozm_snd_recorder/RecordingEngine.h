#pragma once

#include <ozm_snd/EngineInterface.h>

#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <set>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

namespace snd_test {

// The state behind the recording engine: every engine call appends a line
// "name(arg, arg, ...)" to the log, and results come from the script below.
// One per process; tests reset it in their fixture.
class RecordingEngine {
public:
    static RecordingEngine& Get();

    // Forgets the log and the captured callbacks and restores the default script.
    void Reset();

    // The calls so far, oldest first; Take also clears them.
    std::vector<std::string> Calls();
    std::vector<std::string> Take();
    // The calls whose line starts with the prefix.
    std::vector<std::string> CallsStartingWith(const std::string& prefix);
    // Whether Record keeps the calls (Reset keeps them again). A program
    // that never reads them (a fuzz run, whose every frame synchronises the
    // sound layer) spares their formatting.
    void KeepCalls(bool keep) { m_KeepCalls = keep; }
    bool KeepsCalls() const { return m_KeepCalls; }

    template <class... Args>
    void Record(const char* name, const Args&... args)
    {
        if (!m_KeepCalls)
            return;
        std::ostringstream line;
        line << name << '(';
        [[maybe_unused]] const char* separator = "";
        ((line << separator, Put(line, args), separator = ", "), ...);
        line << ')';
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Calls.push_back(line.str());
    }

    // Script.
    int32_t initResult = 1;
    int32_t dataLoadResult = 1;
    int32_t audioMode = 0;
    int32_t nextId = 100;                          // ids of micros, lines and types, counted up
    std::set<std::string> knownBankSets;
    std::map<std::string, uint32_t> bankSetHandles;  // handle for load and unload of a name
    uint32_t nextBankSetHandle = 1000;              // for names without one
    std::map<uint32_t, int> loadBusyTests;           // tests answering "loading" before "loaded"
    std::map<uint32_t, int> unloadBusyTests;         // tests answering "unloading" before "unloaded"
    SND_tdhSoundRequest requestResult = 7;          // for requests without a queued answer
    std::deque<SND_tdhSoundRequest> requestResults;  // answers to the next requests, in order
    std::map<SND_tdhSoundRequest, int32_t> playing;  // playing flag by request (1 when absent)
    std::map<SND_tdhSoundRequest, float> positions;  // position by request (1.5 when absent)
    uintptr_t eventHandle = 0;                       // the event every editor id finds (0: none)
    float eventLength = -1.0f;
    std::string eventName;

    // What the layer handed to the engine.
    _SND_tdstAllRetSoundMicro microCallbacks = {};
    std::map<int32_t, _SND_tdstAllRetSoundObject> objectCallbacks;  // by type id
    std::map<int32_t, SND_tdpfnRetRollOff> rollOffCallbacks;       // by type id
    std::string programDirectory;
    intptr_t initInstance = 0;
    intptr_t initWindow = 0;

    // Client buffers: what creation answers (the handle, and the buffering
    // size written to its out argument), what the layer handed over, and each
    // queued buffer (its samples copied while keepQueuedSamples is set).
    struct QueuedClientBuffer {
        int32_t voice = 0;
        uint32_t size = 0;
        const void* data = nullptr;
        uintptr_t userData = 0;
        std::vector<uint8_t> samples;
    };
    int32_t clientBufferHandle = 3;
    uint32_t clientBufferSize = 0;
    int32_t clientBufferQueueResult = 0;
    bool keepQueuedSamples = true;
    _SND_tdstClientBufferFormat clientBufferFormat = {};
    _SND_tdstClientBufferCallback clientBufferCallback = {};
    std::vector<_SND_tdstClientBufferParam> clientBufferParams;  // creation's, then each set, in order
    std::vector<QueuedClientBuffer> clientBufferQueue;

private:
    RecordingEngine() = default;

    static void Put(std::ostringstream& out, const char* text) { out << (text ? text : "null"); }
    static void Put(std::ostringstream& out, char* text) { Put(out, static_cast<const char*>(text)); }
    template <class T>
    static void Put(std::ostringstream& out, const T& value)
    {
        if constexpr (std::is_enum_v<T>)
            out << static_cast<int64_t>(value);
        else if constexpr (std::is_pointer_v<T>)
            out << reinterpret_cast<intptr_t>(value);
        else
            out << value;
    }

    std::mutex m_Mutex;
    std::vector<std::string> m_Calls;
    bool m_KeepCalls = true;
};

} // namespace snd_test
