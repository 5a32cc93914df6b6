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

} // namespace ai
