#include <base/ReplacingFile.h>

#include <base/Exception.h>
#include <base/File.h>
#include <base/FileException.h>
#include <base/FileManager.h>

#include <atomic>
#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <random>

namespace oxa {

namespace {

// Tries at unused temporary names before the save gives up.
constexpr uint32_t kTemporaryAttempts = 64;

// The next tag for a temporary name: a counter that starts at a value drawn
// once per process, so writers of one process never meet and writers of
// several rarely do. Exclusive creation settles the rare meeting.
uint32_t NextTemporaryTag()
{
    static std::atomic<uint32_t> s_Next = [] {
        try {
            return static_cast<uint32_t>(std::random_device()());
        } catch (...) {
            return static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count());
        }
    }();
    return s_Next.fetch_add(1, std::memory_order_relaxed);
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
    for (uint32_t attempt = 1;; ++attempt) {
        char name[24];
        std::snprintf(name, sizeof name, ".%08" PRIx32 ".tmp", NextTemporaryTag());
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
    // The temporary file is closed and renamed over the target; on failure
    // the destructor removes it.
    m_Stream.reset();
    FileManager::Instance().RenameFile(m_Temporary.c_str(), m_Path.c_str());
    m_Committed = true;
}

} // namespace oxa
