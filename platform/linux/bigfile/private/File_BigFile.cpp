/*
 * Turns reads at a position in the window into reads of the drive's shared data file, after
 * cutting them at the window's end.
 */
#include <bigfile/DiskDrive_BigFile.h>
#include <bigfile/File_BigFile.h>

#include <algorithm>

namespace oxa {

File_BigFile::File_BigFile(const char* name, DiskDrive_BigFile* drive, uint64_t size, uint32_t flags,
                           uint64_t start)
    : File(name, drive, size, flags, true, false), m_Drive(drive), m_Start(start)
{
}

File_BigFile::~File_BigFile() = default;

uint32_t File_BigFile::DoRead(void* buffer, uint32_t count)
{
    const uint32_t length = CountBeforeEnd(count);
    // Position 5 of a window that starts at 180 is byte 185 of the data file; a length of 0 never
    // takes the drive's lock.
    return length ? m_Drive->ReadData(buffer, length, m_Start + GetFilePosition()) : 0;
}

uint64_t File_BigFile::DoSeek(uint64_t position) { return std::min(position, GetFileSize()); }

bool File_BigFile::DoFlush() { return m_Drive->FlushData(); }

} // namespace oxa
