// The file manager's queries of the POSIX file system: the top-level
// folders, the current folder and the free space of a volume.

#include <base/FileManager.h>

#include "common/src/base/file/NativePath.h"

#include <climits>
#include <string>
#include <vector>

#include <dirent.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace oxa {

namespace native {

// The folders directly under the root, by name.
std::vector<std::string> TopLevelFolders()
{
    std::vector<std::string> names;
    DIR* root = ::opendir("/");
    if (!root)
        return names;
    while (const dirent* entry = ::readdir(root)) {
        const std::string name(entry->d_name);
        if (name == "." || name == "..")
            continue;
        struct stat info;
        if (::stat(("/" + name).c_str(), &info) == 0 && S_ISDIR(info.st_mode))
            names.push_back(name);
    }
    ::closedir(root);
    return names;
}

} // namespace native

void FileManager::InitCurrentDirectory()
{
    char buffer[PATH_MAX];
    if (!::getcwd(buffer, sizeof(buffer)))
        return;
    std::string directory(buffer);
    if (directory.empty() || directory.back() != '/')
        directory += '/';
    SetCurrentDirectory(NativeToVirtual(directory.c_str()).c_str());
}

bool FileManager::GetDiskFreeSpaceEx(const char* directory, uint64_t& freeToCaller, uint64_t& total,
                                     uint64_t& totalFree)
{
    struct statvfs info;
    if (::statvfs(directory, &info) != 0)
        return false;
    freeToCaller = static_cast<uint64_t>(info.f_bavail) * info.f_frsize;
    total = static_cast<uint64_t>(info.f_blocks) * info.f_frsize;
    totalFree = static_cast<uint64_t>(info.f_bfree) * info.f_frsize;
    return true;
}

} // namespace oxa
