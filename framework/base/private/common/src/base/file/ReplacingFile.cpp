#include <base/ReplacingFile.h>

#include <base/Exception.h>
#include <base/File.h>
#include <base/FileException.h>
#include <base/FileManager.h>

#include "common/src/base/core/NativeProcess.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <random>
#include <set>
#include <string_view>

namespace oxa {

namespace {

// Tries at unused temporary names before the save gives up; each try draws a
// new random number.
constexpr uint32_t kTemporaryAttempts = 64;

// A temporary name is ".", eight base-36 digits, ".tmp", thirteen characters
// as short names had before, so that a target whose path is near the length
// limit still has room for its temporary file beside it. The digits
// hold one number: the writing process's id (22 bits, the most the system
// gives), a 12-bit mark of the target's file name and 7 random bits. Only the
// saves of one file in one process can meet, so few random bits suffice.
constexpr uint32_t kProcessBits = 22, kTagBits = 12, kRandomBits = 7;
constexpr uint32_t kDigits = 8;
constexpr std::string_view kTemporaryEnd = ".tmp";
constexpr const char kBase36[] = "0123456789abcdefghijklmnopqrstuvwxyz";
static_assert(kProcessBits + kTagBits + kRandomBits <= 41, "eight base-36 digits hold 41 bits");

// The target's mark: a hash of its file name, ASCII case folded as the file
// lookups fold it, so that the saves of two files in one process rarely try
// the same name.
uint32_t TargetTag(std::string_view name)
{
    uint32_t hash = 2166136261u; // FNV-1a
    for (const char c : name) {
        const char folded = c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c;
        hash = (hash ^ static_cast<uint8_t>(folded)) * 16777619u;
    }
    return (hash ^ (hash >> kTagBits) ^ (hash >> (2 * kTagBits))) & ((1u << kTagBits) - 1);
}

// A fresh number for every name tried. The system's random source, or, where
// it fails, the clock mixed with a counter: the process id in the name keeps
// processes apart either way.
uint32_t RandomNumber()
{
    try {
        return static_cast<uint32_t>(std::random_device()());
    } catch (...) {
        static std::atomic<uint32_t> s_Count{0};
        const auto now = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
        return static_cast<uint32_t>(now ^ (now >> 32)) ^ (s_Count.fetch_add(1) * 2654435761u);
    }
}

BasicString TemporaryName(int process, uint32_t tag, uint32_t random)
{
    uint64_t value = ((uint64_t(uint32_t(process)) & ((1u << kProcessBits) - 1)) << (kTagBits + kRandomBits)) |
                     (uint64_t(tag) << kRandomBits) | (random & ((1u << kRandomBits) - 1));
    char digits[kDigits];
    for (uint32_t i = kDigits; i-- > 0; value /= 36)
        digits[i] = kBase36[value % 36];
    return BasicString(".") + BasicString(digits, kDigits) + BasicString(kTemporaryEnd);
}

// What a temporary name carries: the writing process's id and the target's
// mark; an id of 0 for any other name.
struct TemporaryOwner {
    int process = 0;
    uint32_t tag = 0;
};

TemporaryOwner OwnerOfTemporary(std::string_view name)
{
    if (name.size() != 1 + kDigits + kTemporaryEnd.size() || name[0] != '.' ||
        name.substr(1 + kDigits) != kTemporaryEnd)
        return {};
    uint64_t value = 0;
    for (const char c : name.substr(1, kDigits)) {
        const char* digit = c ? std::strchr(kBase36, c) : nullptr;
        if (!digit)
            return {};
        value = value * 36 + uint64_t(digit - kBase36);
    }
    if (value >> (kProcessBits + kTagBits + kRandomBits))
        return {};
    return {static_cast<int>(value >> (kTagBits + kRandomBits)),
            static_cast<uint32_t>(value >> kRandomBits) & ((1u << kTagBits) - 1)};
}

// The temporary names this process is writing now, by file name: a name of
// this process's id that is not among them was left by an earlier process
// that had the same id.
class LiveTemporaries {
public:
    void Add(const BasicString& name)
    {
        const std::lock_guard<std::mutex> lock(m_Mutex);
        m_Names.insert(name);
    }
    void Remove(const BasicString& name)
    {
        const std::lock_guard<std::mutex> lock(m_Mutex);
        const auto found = m_Names.find(name);
        if (found != m_Names.end())
            m_Names.erase(found);
    }
    bool Contains(const BasicString& name)
    {
        const std::lock_guard<std::mutex> lock(m_Mutex);
        return m_Names.count(name) != 0;
    }

private:
    std::mutex m_Mutex;
    std::multiset<BasicString> m_Names;
};

LiveTemporaries& Live()
{
    static LiveTemporaries live;
    return live;
}

BasicString FileNameOf(const BasicString& path)
{
    const size_t slash = path.rfind('/');
    return slash == BasicString::npos ? path : BasicString(path, slash + 1);
}

// True when the temporary file is proved dead and removed. Every write holds
// its temporary's exclusive lock while it lives, so a lock that can be taken
// proves its writer gone, in whatever sandbox or PID namespace it ran; the
// file is removed while the lock is held. A lock held, or one the drive
// cannot take, leaves the file.
bool RemoveIfUnlocked(FileManager& files, const BasicString& path)
{
    try {
        const std::unique_ptr<File> file(files.OpenFile(path.c_str(), File::ReadAccess | File::OpenExisting |
                                                                           File::ExclusiveLock));
        if (!file || !file->IsLockHeld())
            return false;
        files.DeleteFile(path.c_str());
        return true;
    } catch (const Exception&) {
        // Held by a live write, removed meanwhile, or not ours to open.
        return false;
    }
}

// Removes the temporary files that earlier writes of the same target left
// when they were killed or crashed. Only what is proved dead goes: never a
// write this process is making, nor one of a process of that id that runs
// here (an older writer that took no lock), nor one whose lock is held (a
// live write of any process sharing the folder, a sandboxed one included).
// Best effort: a leftover that cannot be removed costs nothing but its room.
void RemoveDeadLeftovers(const BasicString& folder, uint32_t tag)
{
    const int self = native::CurrentProcessId();
    FileManager& files = FileManager::Instance();
    try {
        List<PathObject> found;
        files.GetFileList((folder + ".????????" + BasicString(kTemporaryEnd)).c_str(), found);
        for (const PathObject& entry : found) {
            const BasicString name(entry.GetLocalPath());
            const TemporaryOwner owner = OwnerOfTemporary(name);
            if (owner.process <= 0 || owner.tag != tag)
                continue;
            if (owner.process == self ? Live().Contains(name) : native::ProcessExists(owner.process))
                continue;
            RemoveIfUnlocked(files, folder + name);
        }
    } catch (const Exception&) {
        // A folder that cannot be listed keeps its leftovers.
    }
}

} // namespace

ReplacingFile::ReplacingFile(const char* path) : m_Path(path ? path : "")
{
    FileManager& files = FileManager::Instance();
    // A target that cannot be resolved (too long, outside every mount) is
    // refused before anything is written.
    files.CheckVirtualPath(m_Path.c_str());

    const size_t slash = m_Path.rfind('/');
    const BasicString folder(m_Path, 0, slash == BasicString::npos ? 0 : slash + 1);
    const uint32_t tag = TargetTag(std::string_view(m_Path).substr(folder.size()));
    RemoveDeadLeftovers(folder, tag);
    // The process id keeps processes apart (a forked child included), the
    // random number the saves of one process.
    const int process = native::CurrentProcessId();
    for (uint32_t attempt = 1;; ++attempt) {
        const BasicString name = TemporaryName(process, tag, RandomNumber());
        m_Temporary = folder + name;
        // Known as live before it exists, so that no write of this process
        // running meanwhile takes it for a leftover.
        Live().Add(name);
        try {
            // Created new: never an existing file, nor the target of a link;
            // locked for as long as it is open, which marks it live to every
            // sweep. A lock found taken means a sweep took this name for a
            // leftover in the instant before the lock: it removes the file,
            // and the write tries another name.
            m_Stream = std::make_unique<OutputFileStream>(m_Temporary.c_str(),
                                                          File::WriteAccess | File::CreateNew | File::ExclusiveLock);
            m_Created = true;
            return;
        } catch (const FileExistsException&) {
            Live().Remove(name);
            if (attempt == kTemporaryAttempts)
                throw;
        } catch (const FileLockedException&) {
            Live().Remove(name);
            if (attempt == kTemporaryAttempts)
                throw;
        } catch (...) {
            Live().Remove(name);
            throw;
        }
    }
}

ReplacingFile::~ReplacingFile()
{
    if (m_Committed || !m_Created)
        return;
    try {
        m_Stream.reset();
        FileManager::Instance().DeleteFile(m_Temporary.c_str());
    } catch (...) {
        // Nothing to report from a destructor: the target is untouched.
    }
    Live().Remove(FileNameOf(m_Temporary));
}

void ReplacingFile::Commit()
{
    if (m_Committed)
        return;
    if (!m_Stream->Commit()) {
        char text[Exception::kSize];
        std::snprintf(text, sizeof text, "Cannot write file - Virtual Path: %s", m_Temporary.c_str());
        throw Exception(text);
    }
    // The temporary file is renamed over the target (the drive makes the
    // rename itself durable) while it is still open, so that its lock keeps
    // every sweep off it until it has its final name; on failure the
    // destructor removes it.
    FileManager::Instance().RenameFile(m_Temporary.c_str(), m_Path.c_str());
    m_Committed = true;
    m_Stream.reset();
    Live().Remove(FileNameOf(m_Temporary));
}

} // namespace oxa
