#include "FfmpegLibrary.h"

#include <base/DynamicLibrary.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace tavik::ffmpeg {
namespace {

// How long the libraries stay after the last video closed: long enough for
// a node change, which closes the node's videos and opens the next node's
// (a fade between them takes about a second), and no longer, since their
// pages (about 20 MB with the codecs' libraries) add to whatever the next
// node holds.
constexpr std::chrono::seconds kIdleBeforeUnload{2};

// Each library by the major version the headers describe, which is its
// interface: dependencies first.
#define TAVIK_FFMPEG_SONAME(name, major) "lib" #name ".so." AV_STRINGIFY(major)
constexpr const char* kLibraries[] = {
    TAVIK_FFMPEG_SONAME(avutil, LIBAVUTIL_VERSION_MAJOR),
    TAVIK_FFMPEG_SONAME(swscale, LIBSWSCALE_VERSION_MAJOR),
    TAVIK_FFMPEG_SONAME(avcodec, LIBAVCODEC_VERSION_MAJOR),
    TAVIK_FFMPEG_SONAME(avformat, LIBAVFORMAT_VERSION_MAJOR),
};
#undef TAVIK_FFMPEG_SONAME
constexpr size_t kLibraryCount = sizeof(kLibraries) / sizeof(kLibraries[0]);

// Made once and never destroyed: videos may still close while the engine's
// singletons go at exit, after this file's statics would have gone. Its
// reaper thread then ends with the process.
class Library {
public:
    static Library& Get()
    {
        static Library* const library = new Library;
        return *library;
    }

    const Calls* Acquire(std::string& error)
    {
        const std::lock_guard<std::mutex> lock(m_Mutex);
        if (!m_Loaded && !Load(error))
            return nullptr;
        ++m_Holds;
        if (!m_ReaperStarted) {
            std::thread([this] { Reap(); }).detach();
            m_ReaperStarted = true;
        }
        return &m_Calls;
    }

    // Changed only without holds, under the lock a hold was taken under.
    const Calls& GetCalls() const { return m_Calls; }

    void Release()
    {
        {
            const std::lock_guard<std::mutex> lock(m_Mutex);
            --m_Holds;
            m_LastRelease = std::chrono::steady_clock::now();
        }
        m_Wake.notify_all();
    }

private:
    Library() = default;

    bool Load(std::string& error)
    {
        for (size_t index = 0; index < kLibraryCount; ++index) {
            oxa::BasicString reason;
            m_Handles[index] = oxa::DynamicLibrary::Open(kLibraries[index], reason);
            if (!m_Handles[index]) {
                error = std::string("the video libraries cannot be loaded: ") + kLibraries[index] + ": " +
                        reason.c_str();
                Unload();
                return false;
            }
        }
        bool found = true;
#define TAVIK_FFMPEG_FIND(name) found = Find(#name, m_Calls.name) && found;
        TAVIK_FFMPEG_CALLS(TAVIK_FFMPEG_FIND)
#undef TAVIK_FFMPEG_FIND
        if (!found) {
            error = "the video libraries lack a function the decoder calls";
            Unload();
            return false;
        }
        m_Loaded = true;
        return true;
    }

    template <class Function>
    bool Find(const char* name, Function& function) const
    {
        for (void* handle : m_Handles) {
            if (void* symbol = handle ? oxa::DynamicLibrary::FindSymbol(handle, name) : nullptr) {
                function = reinterpret_cast<Function>(symbol);
                return true;
            }
        }
        return false;
    }

    void Unload()
    {
        for (size_t index = kLibraryCount; index-- > 0;) {
            if (m_Handles[index])
                oxa::DynamicLibrary::Close(m_Handles[index]);
            m_Handles[index] = nullptr;
        }
        m_Calls = Calls{};
        m_Loaded = false;
    }

    // Unloads the libraries once they have been without a hold for
    // kIdleBeforeUnload.
    void Reap()
    {
        std::unique_lock<std::mutex> lock(m_Mutex);
        for (;;) {
            if (!m_Loaded || m_Holds > 0) {
                m_Wake.wait(lock);
                continue;
            }
            const auto due = m_LastRelease + kIdleBeforeUnload;
            if (std::chrono::steady_clock::now() >= due) {
                Unload();
                continue;
            }
            m_Wake.wait_until(lock, due);
        }
    }

    std::mutex m_Mutex;
    std::condition_variable m_Wake;
    bool m_ReaperStarted = false;
    bool m_Loaded = false;
    uint32_t m_Holds = 0;
    std::chrono::steady_clock::time_point m_LastRelease;
    void* m_Handles[kLibraryCount] = {};
    Calls m_Calls;
};

} // namespace

LibraryHold::LibraryHold() : m_Calls(Library::Get().Acquire(m_Error)) {}

const Calls& Av()
{
    return Library::Get().GetCalls();
}

LibraryHold::~LibraryHold()
{
    if (m_Calls)
        Library::Get().Release();
}

} // namespace tavik::ffmpeg
