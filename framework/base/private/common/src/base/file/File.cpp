/*
 * Holds what files have in common, the name, position, size and access checks, and leaves the
 * transfer itself to DoRead, DoWrite and DoSeek. Read and Write advance m_Position by what the
 * implementation reports, and Seek takes over the position it returns. The DiskDrive methods at
 * the end are the defaults for drives that offer nothing more specific.
 */
#include <base/FileException.h>
#include <base/File.h>

#include <base/DiskDrive.h>
#include <base/PathObject.h>
#include <base/String.h>

namespace oxa {

File::File(const char* name, DiskDrive* owner, uint64_t size, uint32_t flags, bool seekSupported,
           bool writeSupported)
    : m_Owner(owner), m_SeekSupported(seekSupported), m_WriteSupported(writeSupported), m_Size(size),
      m_OpenFlags(flags)
{
    StringCopy(m_Name, name ? name : "", kNameSize - 1, kNameSize);
}

uint32_t File::Read(void* buffer, uint32_t count)
{
    const uint32_t done = DoRead(buffer, count);
    // A short read moves the position by the bytes delivered, not by those asked for: 40 out of
    // 100 advance it by 40.
    m_Position += done;
    return done;
}

uint32_t File::Write(const void* buffer, uint32_t count)
{
    // A file that cannot be written (an archive member, say) refuses the way
    // a read-only file does, so that no caller takes the 0 bytes its
    // implementation writes for a successful write.
    if (!m_WriteSupported) {
        PathObject path;
        path.SetVirtualPath(m_Name);
        path.SetLocalPath(m_Name);
        throw FileException("Access denied", path, DiskDrive::ErrorAccessDenied);
    }
    const uint32_t done = DoWrite(buffer, count);
    m_Position += done;
    return done;
}

uint64_t File::Seek(SeekMode mode, uint64_t offset)
{
    uint64_t target;
    switch (mode) {
    case SeekFromEnd:
        // The offset counts back from the end: size 100 and offset 10 give 90.
        target = m_Size - offset;
        break;
    case SeekFromCurrent:
        target = m_Position + offset;
        break;
    default:
        target = offset;
        break;
    }
    // A seek to the present position never reaches the implementation. Otherwise the position
    // becomes what DoSeek reports, which need not be the target.
    if (target != m_Position)
        m_Position = DoSeek(target);
    return m_Position;
}

uint32_t File::DoRead(void*, uint32_t) { return 0; }
uint32_t File::DoWrite(const void*, uint32_t) { return 0; }
uint64_t File::DoSeek(uint64_t) { return 0; }
bool File::DoFlush() { return true; }

void DiskDrive::GetFileList(const PathObject&, List<PathObject>&) {}

bool DiskDrive::OpenExistingFile(const PathObject& path, uint32_t flags, File*& file)
{
    // A missing file is reported by false, with the file argument untouched, so a caller can try
    // another drive without catching an exception.
    if (!FileExists(path))
        return false;
    file = OpenFile(path, flags);
    return true;
}
// False tells FileManager to use the part of the path below the mount as the local path.
bool DiskDrive::ResolveLocalPath(const char*, char*) { return false; }
DiskDrive::DiskError DiskDrive::GetError(bool) { return ErrorFileExists; }

void DiskDrive::RenameFile(const PathObject& from, const PathObject&)
{
    throw FileException("Access denied", from, ErrorAccessDenied);
}

} // namespace oxa
