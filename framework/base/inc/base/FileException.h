#pragma once

#include <base/DiskDrive.h>
#include <base/Exception.h>
#include <base/PathObject.h>

#include <cstdint>

namespace oxa {

// A failed file operation: the text (followed by " - Virtual Path: " and the
// virtual path), a copy of the path worked on, the drive's error code and the
// system's error code (0 when the failure did not come from the system).
class FileException : public Exception {
public:
    FileException(const char* text, const PathObject& path, DiskDrive::DiskError error, uint32_t systemError = 0);

    const PathObject& GetPath() const { return m_Path; }
    DiskDrive::DiskError GetDiskError() const { return m_DiskError; }
    uint32_t GetSystemError() const { return m_SystemError; }

private:
    PathObject m_Path;
    DiskDrive::DiskError m_DiskError;
    uint32_t m_SystemError;
};

class FileNotFoundException : public FileException {
public:
    using FileException::FileException;
};

class FileExistsException : public FileException {
public:
    using FileException::FileException;
};

// An open that asked for a file's exclusive lock found it held by another.
class FileLockedException : public FileException {
public:
    using FileException::FileException;
};

} // namespace oxa
