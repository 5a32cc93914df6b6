#include <base/NativeFile.h>

#include <base/Exception.h>
#include <base/FileManager.h>

#include "common/src/base/file/NativePath.h"

#include <cerrno>
#include <cstdint>
#include <unistd.h>

namespace oxa {

namespace {

// A failing read with no callback to ask is tried this often before the
// error is raised: the system gives up on its own retries, so a loop without
// end would only hang the reader.
constexpr uint32_t kUnattendedReadAttempts = 3;

} // namespace

NativeFile::NativeFile(const char* name, DiskDrive* owner, int descriptor, uint64_t size, uint32_t flags,
                       bool locked)
    : File(name, owner, size, flags, true, true), m_Descriptor(descriptor)
{
    if (locked)
        SetLockHeld();
}

NativeFile::~NativeFile()
{
    if (m_Descriptor >= 0)
        ::close(m_Descriptor);
    m_Descriptor = -1;
}

void NativeFile::Fail(int error) const
{
    PathObject path;
    path.SetVirtualPath(GetFileName());
    native::ThrowSystemError(error, path);
}

uint32_t NativeFile::DoRead(void* buffer, uint32_t count)
{
    return ReadAt(buffer, count, GetFilePosition());
}

uint32_t NativeFile::ReadAt(void* buffer, uint32_t count, uint64_t position)
{
    // The same refusal as seeking there: a position the system cannot take.
    if (position > static_cast<uint64_t>(INT64_MAX))
        Fail(EINVAL);
    unsigned char* const bytes = static_cast<unsigned char*>(buffer);
    uint32_t done = 0;
    uint32_t unattendedFailures = 0;
    while (done < count) {
        const ssize_t got = ::pread(m_Descriptor, bytes + done, count - done, static_cast<off_t>(position + done));
        if (got > 0) {
            done += static_cast<uint32_t>(got);
            continue;
        }
        if (got == 0)
            break; // end of the file
        const int error = errno;
        if (error == EINTR)
            continue;
        if (done > 0)
            break; // hand over what arrived; the next read meets the error again

        // The read-error protocol: every callback is asked in turn; one that
        // declines ends the application's work, all agreeing means try again.
        // Never creates the manager: without it there is no callback to ask.
        FileManager* manager = FileManager::GetSingletonInstanceFast();
        FileManager::CallbackList callbacks;
        if (manager)
            callbacks = manager->GetReadErrorCallbacks();
        bool asked = false;
        for (const RefPtr<FileErrorCallback>& callback : callbacks) {
            if (!callback || !callback->HasFunction())
                continue;
            asked = true;
            if (!callback->Call(this))
                throw ExitException();
        }
        if (!asked && ++unattendedFailures >= kUnattendedReadAttempts)
            Fail(error);
    }
    return done;
}

uint32_t NativeFile::DoWrite(const void* buffer, uint32_t count)
{
    const unsigned char* const bytes = static_cast<const unsigned char*>(buffer);
    const uint64_t position = GetFilePosition();
    uint32_t done = 0;
    while (done < count) {
        const ssize_t put = ::pwrite(m_Descriptor, bytes + done, count - done, static_cast<off_t>(position + done));
        if (put > 0) {
            done += static_cast<uint32_t>(put);
            continue;
        }
        if (put < 0 && errno == EINTR)
            continue;
        // A write that stores nothing is a full disk, never a success.
        Fail(put < 0 ? errno : ENOSPC);
    }
    return done;
}

uint64_t NativeFile::DoSeek(uint64_t position)
{
    // Reads and writes address the file by position; the descriptor is moved
    // too so that the system checks the target.
    if (position > static_cast<uint64_t>(INT64_MAX) ||
        ::lseek(m_Descriptor, static_cast<off_t>(position), SEEK_SET) == static_cast<off_t>(-1))
        Fail(position > static_cast<uint64_t>(INT64_MAX) ? EINVAL : errno);
    return position;
}

bool NativeFile::DoFlush()
{
    int result;
    do {
        result = ::fsync(m_Descriptor);
    } while (result != 0 && errno == EINTR);
    return result == 0;
}

} // namespace oxa
