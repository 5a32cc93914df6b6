#include "common/src/base/file/NativePath.h"

#include <base/FileException.h>

#include <cerrno>
#include <string_view>
#include <vector>

#include <dirent.h>
#include <sys/stat.h>

namespace oxa::native {

Lookup FindPath(std::string path)
{
    Lookup result;
    struct stat info;
    if (::stat(path.c_str(), &info) == 0) {
        result.path = std::move(path);
        result.parentExists = true;
        result.directory = S_ISDIR(info.st_mode);
        return result;
    }
    if (errno != ENOENT) {
        result.error = errno;
        result.path = path;
        return result;
    }

    // Every folder above an existing entry exists too: the longest start of
    // the path that exists as spelled is found from the end, and only the
    // components after it are matched without regard to case. A name looked
    // up in another case, or missing from its folder, costs a few calls, not
    // one for each component from the root.
    std::vector<std::string_view> parts;
    CleanComponents(path, parts);
    size_t spelled = parts.size(); // the start [0, spelled) exists as spelled
    std::string current;
    while (spelled > 0) {
        --spelled;
        current.clear();
        for (size_t i = 0; i < spelled; ++i) {
            current += '/';
            current += parts[i];
        }
        if (spelled == 0 || ::stat(current.c_str(), &info) == 0)
            break;
        if (errno != ENOENT) {
            result.error = errno;
            result.path = path;
            return result;
        }
    }
    // Component `spelled` is known missing as spelled; those after it are
    // tried as spelled first.
    for (size_t i = spelled; i < parts.size(); ++i) {
        const std::string folder = current.empty() ? std::string("/") : current;
        if (i > spelled) {
            std::string candidate = current + "/" + std::string(parts[i]);
            if (::stat(candidate.c_str(), &info) == 0) {
                current = std::move(candidate);
                continue;
            }
            if (errno != ENOENT) {
                result.error = errno;
                result.path = path;
                return result;
            }
        }
        std::string match;
        if (DIR* directory = ::opendir(folder.c_str())) {
            while (const dirent* entry = ::readdir(directory)) {
                const std::string_view name(entry->d_name);
                // The smallest of several matches, so that the choice does not
                // depend on the order of the folder.
                if (EqualNoCase(name, parts[i]) && (match.empty() || name < match))
                    match = name;
            }
            ::closedir(directory);
        }
        if (match.empty()) {
            result.error = ENOENT;
            result.parentExists = (i + 1 == parts.size());
            result.path = current;
            for (size_t j = i; j < parts.size(); ++j) {
                result.path += '/';
                result.path += parts[j];
            }
            return result;
        }
        current += '/';
        current += match;
    }
    result.path = current.empty() ? std::string("/") : current;
    result.parentExists = true;
    result.directory = ::stat(result.path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
    return result;
}

void ThrowSystemError(int error, const PathObject& path, bool folderMissing)
{
    const uint32_t code = static_cast<uint32_t>(error);
    switch (error) {
    case ENOENT:
        if (folderMissing)
            throw FileNotFoundException("Path not found", path, DiskDrive::ErrorPathNotFound, code);
        throw FileNotFoundException("File not found", path, DiskDrive::ErrorFileNotFound, code);
    case ENOTDIR:
        throw FileNotFoundException("Path not found", path, DiskDrive::ErrorPathNotFound, code);
    case EMFILE:
    case ENFILE:
        throw FileException("Too many open files", path, DiskDrive::ErrorTooManyOpenFiles, code);
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case EBADF:
        throw FileException("Access denied", path, DiskDrive::ErrorAccessDenied, code);
    case EBUSY:
        throw FileException("The directory cannot be removed.", path, DiskDrive::ErrorDevice, code);
    case ENXIO:
    case ENODEV:
    case ENOMEDIUM:
        throw FileException("Device not ready", path, DiskDrive::ErrorDevice, code);
    case ENOTTY:
    case EOPNOTSUPP:
        throw FileException("The device doen't recognize the command.", path, DiskDrive::ErrorDevice, code);
    case ETXTBSY:
        throw FileException("The process cannot access the file because it is being used by another process.",
                            path, DiskDrive::ErrorDevice, code);
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        throw FileException("Disk is full", path, DiskDrive::ErrorDiskFull, code);
    case EEXIST:
        throw FileExistsException("File already exists", path, DiskDrive::ErrorFileExists, code);
    // Errors the table has no code for keep the unknown one, told in words.
    case ELOOP:
        throw FileException("The path's symbolic links loop (or lead through too many links)", path,
                            DiskDrive::ErrorUnknown, code);
    case ENAMETOOLONG:
        throw FileException("The path or a name in it is longer than the system allows", path,
                            DiskDrive::ErrorUnknown, code);
    case EIO:
        throw FileException("The disk could not be read or written (input/output error)", path,
                            DiskDrive::ErrorUnknown, code);
    default:
        throw FileException("Unknown error", path, DiskDrive::ErrorUnknown, code);
    }
}

} // namespace oxa::native
