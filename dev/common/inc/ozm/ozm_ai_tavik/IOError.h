#pragma once

#include <cstdint>

namespace ai {

// The result of every file operation of the logic framework, and the index
// of the message the error dialog shows for it.
enum IOError : uint32_t {
    IO_ERROR_NONE = 0,
    IO_ERROR_UNSUPPORTED_VERSION = 1,
    IO_ERROR_DAMAGED_FILE = 2,
    IO_ERROR_FILE_EXISTS = 3,
    IO_ERROR_NOT_FOUND = 4,
    IO_ERROR_TOO_MANY_OPEN_FILES = 5,
    IO_ERROR_ACCESS_DENIED = 6,
    IO_ERROR_DISK_FULL = 7,
    IO_ERROR_DEVICE = 8,
    IO_ERROR_FILE_CODE_8 = 9,
    IO_ERROR_OTHER = 10
};
inline constexpr uint32_t kIOErrorCount = 11;

// The reason in words, for reports: "the disk is full".
constexpr const char* IOErrorReason(IOError error)
{
    switch (error) {
    case IO_ERROR_NONE: return "no error";
    case IO_ERROR_UNSUPPORTED_VERSION: return "the file belongs to another version of the game";
    case IO_ERROR_DAMAGED_FILE: return "the file is damaged";
    case IO_ERROR_FILE_EXISTS: return "a file of that name exists";
    case IO_ERROR_NOT_FOUND: return "the file or its folder cannot be found";
    case IO_ERROR_TOO_MANY_OPEN_FILES: return "too many files are open";
    case IO_ERROR_ACCESS_DENIED: return "the file may not be written or read there";
    case IO_ERROR_DISK_FULL: return "the disk is full";
    case IO_ERROR_DEVICE: return "the disk cannot be read or written";
    case IO_ERROR_FILE_CODE_8: return "the file could not be read or written";
    case IO_ERROR_OTHER: break;
    }
    return "the file could not be read or written";
}

} // namespace ai
