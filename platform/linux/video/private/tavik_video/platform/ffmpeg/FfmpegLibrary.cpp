#include "FfmpegLibrary.h"

#include <base/DynamicLibrary.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace tavik::ffmpeg {
namespace {

// How long the libraries stay after the last video that could open went
// and the last decoder closed: long enough for a node change, which lets
// the node's videos go before the next node's come, and no longer, since
// their pages (about 13 MB with the codecs' libraries, once those their
// load touched are given back) add to whatever the next node holds.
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

// Libraries the codecs bring that allocate when they are loaded and never
// free it (pixman its implementations' table, 12 KB; libgomp and libssh a few
// blocks): unloaded with the codecs, each load of the video libraries would
// lose that memory again, the whole length of a game that opens and leaves
// videos. Kept loaded once the first load brought them (about 2 MB of the 25),
// they allocate it once; a system whose codecs bring none of them keeps
// nothing.
constexpr const char* kKeptDependencies[] = {"libpixman-1.so.0", "libgomp.so.1", "libssh-gcrypt.so.4", "libssh.so.4"};

// Made once and never destroyed: videos may still close while the engine's
// singletons go at exit, after this file's statics would have gone. Its
// thread, which loads and unloads the libraries, then ends with the process.
//
// The libraries are loaded and unloaded on that thread only, never under the
// lock: a video made ready on the main thread costs that thread nothing, and
// a decoder opened meanwhile waits for the load it needs and no more.
class Library {
public:
    static Library& Get()
    {
        static Library* const library = new Library;
        return *library;
    }

    // The entry points once loaded; null, with the reason in `error`, when
    // they cannot be.
    const Calls* Acquire(std::string& error)
    {
        std::unique_lock<std::mutex> lock(m_Mutex);
        StartThread();
        // Counted at once, so that the libraries are not unloaded meanwhile.
        ++m_Holds;
        bool asked = false;
        for (;;) {
            if (m_State == State::Loaded)
                return &m_Calls;
            if (m_State == State::Unloaded) {
                // Unloaded after the load this hold asked for: it failed.
                if (asked) {
                    --m_Holds;
                    error = m_LoadError;
                    return nullptr;
                }
                asked = true;
                AskLoad();
            }
            m_Wake.wait(lock);
        }
    }

    void Release()
    {
        Leave(m_Holds);
    }

    void Ready()
    {
        const std::lock_guard<std::mutex> lock(m_Mutex);
        StartThread();
        ++m_Readies;
        if (m_State == State::Unloaded)
            AskLoad();
    }

    void Unready()
    {
        Leave(m_Readies);
    }

    bool Loaded()
    {
        const std::lock_guard<std::mutex> lock(m_Mutex);
        return m_State == State::Loaded;
    }

    // Changed only without holds, under the lock a hold was taken under.
    const Calls& GetCalls() const { return m_Calls; }

private:
    enum class State { Unloaded, Loading, Loaded, Unloading };

    Library() = default;

    // Under the lock.
    void StartThread()
    {
        if (!m_ThreadStarted) {
            std::thread([this] { Run(); }).detach();
            m_ThreadStarted = true;
        }
    }

    // Under the lock, with the libraries unloaded.
    void AskLoad()
    {
        m_State = State::Loading;
        m_Wake.notify_all();
    }

    void Leave(uint32_t& count)
    {
        {
            const std::lock_guard<std::mutex> lock(m_Mutex);
            --count;
            m_LastRelease = std::chrono::steady_clock::now();
        }
        m_Wake.notify_all();
    }

    // Loads what is asked for, and unloads the libraries once they have
    // been kept by nothing for kIdleBeforeUnload.
    void Run()
    {
        std::unique_lock<std::mutex> lock(m_Mutex);
        for (;;) {
            if (m_State == State::Loading) {
                std::string error;
                lock.unlock();
                const bool loaded = Load(error);
                lock.lock();
                m_State = loaded ? State::Loaded : State::Unloaded;
                m_LoadError = error;
                m_LastRelease = std::chrono::steady_clock::now();
                m_Wake.notify_all();
                continue;
            }
            if (m_State == State::Loaded && m_Holds == 0 && m_Readies == 0) {
                const auto due = m_LastRelease + kIdleBeforeUnload;
                if (std::chrono::steady_clock::now() < due) {
                    m_Wake.wait_until(lock, due);
                    continue;
                }
                m_State = State::Unloading;
                lock.unlock();
                Unload();
                lock.lock();
                m_State = State::Unloaded;
                // Wanted again while they went.
                if (m_Holds > 0 || m_Readies > 0)
                    m_State = State::Loading;
                m_Wake.notify_all();
                continue;
            }
            m_Wake.wait(lock);
        }
    }

    // On the library's thread, outside the lock.
    bool Load(std::string& error)
    {
        const oxa::DynamicLibrary::LoadedLibraries before = oxa::DynamicLibrary::ListLoaded();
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
        for (const char* dependency : kKeptDependencies)
            oxa::DynamicLibrary::KeepLoaded(dependency);
        // The load touched about 12 MB of the libraries' code and tables,
        // the symbols of some 130 libraries resolved at once, of which a
        // decoder runs little: what it runs comes back as it runs.
        oxa::DynamicLibrary::ReleaseReadOnlyPages(before);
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

    // On the library's thread, outside the lock.
    void Unload()
    {
        m_Calls = Calls{};
        for (size_t index = kLibraryCount; index-- > 0;) {
            if (m_Handles[index])
                oxa::DynamicLibrary::Close(m_Handles[index]);
            m_Handles[index] = nullptr;
        }
    }

    std::mutex m_Mutex;
    std::condition_variable m_Wake;
    bool m_ThreadStarted = false;
    State m_State = State::Unloaded;
    // Decoders open, and videos that may open one.
    uint32_t m_Holds = 0;
    uint32_t m_Readies = 0;
    std::chrono::steady_clock::time_point m_LastRelease;
    std::string m_LoadError;
    // The library's thread's own while loading or unloading; read by others
    // only while loaded.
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

LibraryReadiness::LibraryReadiness()
{
    Library::Get().Ready();
}

LibraryReadiness::~LibraryReadiness()
{
    Library::Get().Unready();
}

bool LibrariesLoaded()
{
    return Library::Get().Loaded();
}

} // namespace tavik::ffmpeg
