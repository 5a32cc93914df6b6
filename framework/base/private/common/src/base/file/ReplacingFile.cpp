#include <base/ReplacingFile.h>

#include <base/Exception.h>
#include <base/File.h>
#include <base/FileException.h>
#include <base/FileManager.h>

#include "common/src/base/core/NativeProcess.h"

#include <atomic>
#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <random>
#include <string_view>

namespace oxa {

namespace {

// Tries at unused temporary names before the save gives up; each try draws a
// new random number, so only a broken random source ever uses them all.
constexpr uint32_t kTemporaryAttempts = 64;

// The target's mark in the names of its temporary files: a hash of its file
// name, ASCII case folded as the file lookups fold it, so that a save finds
// the leftovers of earlier saves of the same file among those of others.
uint32_t TargetTag(std::string_view name)
{
    uint32_t hash = 2166136261u; // FNV-1a
    for (const char c : name) {
        const char folded = c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c;
        hash = (hash ^ static_cast<uint8_t>(folded)) * 16777619u;
    }
    return hash;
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

// ".<tag>-<process id>-<random>.tmp": hidden, and telling whose it is.
constexpr const char* kTemporaryFormat = ".%08" PRIx32 "-%d-%08" PRIx32 ".tmp";

// The process id a temporary name of the tag carries; 0 for any other name.
int OwnerOfTemporary(std::string_view name, uint32_t tag)
{
    char prefix[16];
    std::snprintf(prefix, sizeof prefix, ".%08" PRIx32 "-", tag);
    const std::string_view start(prefix);
    constexpr std::string_view kEnd = ".tmp";
    if (name.size() <= start.size() + kEnd.size() || name.substr(0, start.size()) != start ||
        name.substr(name.size() - kEnd.size()) != kEnd)
        return 0;
    std::string_view rest = name.substr(start.size(), name.size() - start.size() - kEnd.size());
    int owner = 0;
    size_t digits = 0;
    for (; digits < rest.size() && rest[digits] >= '0' && rest[digits] <= '9' && digits < 9; ++digits)
        owner = owner * 10 + (rest[digits] - '0');
    if (digits == 0 || digits >= rest.size() || rest[digits] != '-')
        return 0;
    rest.remove_prefix(digits + 1);
    if (rest.size() != 8)
        return 0;
    for (const char c : rest) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return 0;
    }
    return owner;
}

// Removes the temporary files that earlier saves of the target left when they
// were killed or crashed: only those whose process is gone, never one a live
// save (of this process or another) is still writing. Best effort: a leftover
// that cannot be removed costs nothing but its room.
void RemoveDeadLeftovers(const BasicString& folder, uint32_t tag)
{
    const int self = native::CurrentProcessId();
    char pattern[16];
    std::snprintf(pattern, sizeof pattern, ".%08" PRIx32 "-*.tmp", tag);
    FileManager& files = FileManager::Instance();
    try {
        List<PathObject> found;
        files.GetFileList((folder + pattern).c_str(), found);
        for (const PathObject& entry : found) {
            const int owner = OwnerOfTemporary(entry.GetLocalPath(), tag);
            if (owner <= 0 || owner == self || native::ProcessExists(owner))
                continue;
            try {
                files.DeleteFile((folder + entry.GetLocalPath()).c_str());
            } catch (const Exception&) {
                // Removed meanwhile by another save, or not ours to remove.
            }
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
        char name[48];
        std::snprintf(name, sizeof name, kTemporaryFormat, tag, process, RandomNumber());
        m_Temporary = folder + name;
        try {
            // Created new: never an existing file, nor the target of a link.
            m_Stream = std::make_unique<OutputFileStream>(m_Temporary.c_str(), File::WriteAccess | File::CreateNew);
            m_Created = true;
            return;
        } catch (const FileExistsException&) {
            if (attempt == kTemporaryAttempts)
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
    // The temporary file is closed and renamed over the target (the drive
    // makes the rename itself durable); on failure the destructor removes it.
    m_Stream.reset();
    FileManager::Instance().RenameFile(m_Temporary.c_str(), m_Path.c_str());
    m_Committed = true;
}

} // namespace oxa
