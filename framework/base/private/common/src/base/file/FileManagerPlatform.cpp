// The platform mounts, made when the file manager is created, and the volume
// queries, over the Linux file system.

#include <base/FileManager.h>

#include <base/NativeDiskDrive.h>
#include <base/String.h>

#include "NativePath.h"
#include "VolumeTable.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <dirent.h>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>
#include <vector>

namespace oxa {

namespace {

constexpr const char* kRootMount = "/mnt/";
constexpr const char* kOtherMount = "/other/";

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

std::string ReadFileText(const char* path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string RealPath(const std::string& path)
{
    char buffer[PATH_MAX];
    return ::realpath(path.c_str(), buffer) ? std::string(buffer) : std::string();
}

} // namespace

void FileManager::AutoMount()
{
    ScopedLock lock(m_Lock);
    RefPtr<MountPoint> found;
    if (FindMount(kRootMount, found) == MountNotFound)
        Mount(kRootMount, RefPtr<DiskDrive>(new NativeDiskDrive));
    if (FindMount(kOtherMount, found) == MountNotFound)
        Mount(kOtherMount, RefPtr<DiskDrive>(new NativeDiskDrive));

    // Every top-level folder under its own native path, so that an absolute
    // native path is a virtual path too. A folder named "mnt" would shadow the
    // root mount and is reached as "/mnt/mnt/"; existing mounts are kept.
    const std::vector<std::string> folders = TopLevelFolders();
    for (const std::string& folder : folders) {
        if (folder == "mnt" || folder.size() + 7 > kPathSize - 1)
            continue;
        Mount(("/" + folder + "/").c_str(), (std::string(kRootMount) + folder + "/").c_str());
    }

    // Drop the aliases of top-level folders that have gone.
    std::vector<BasicString> gone;
    for (const RefPtr<MountPoint>& mount : m_Mounts) {
        if (mount->GetKind() != MountPoint::KindAlias)
            continue;
        const std::string name(mount->GetName());
        const std::string target(static_cast<const MountAlias&>(*mount).GetTarget());
        if (name.size() < 3 || name.front() != '/' || name.back() != '/' ||
            name.find('/', 1) != name.size() - 1 || target != kRootMount + name.substr(1))
            continue;
        const std::string folder = name.substr(1, name.size() - 2);
        if (std::find(folders.begin(), folders.end(), folder) == folders.end())
            gone.push_back(mount->GetName());
    }
    for (const BasicString& name : gone)
        Unmount(name.c_str());
}

BasicString FileManager::NativeToVirtual(const char* native) const
{
    std::string clean;
    if (!native::NormalizePath(native, clean))
        clean = "/";
    std::string withSlash = clean == "/" ? clean : clean + "/";
    const bool folder = native[0] != '\0' && native[std::strlen(native) - 1] == '/';
    const std::string text = folder ? withSlash : clean;

    // The native path itself when it reaches the same place through the
    // top-level aliases; otherwise the path under the root mount.
    ScopedLock lock(m_Lock);
    PathObject resolved;
    if (Resolve(text.c_str(), resolved) == MountOk &&
        dynamic_cast<NativeDiskDrive*>(resolved.GetDrive().Get()) != nullptr) {
        std::string reached;
        if (native::NormalizePath(resolved.GetLocalPath(), reached) && reached == clean)
            return BasicString(text.c_str());
    }
    return BasicString((kRootMount + text.substr(1)).c_str());
}

void FileManager::MountApplicationDirectories()
{
    char executable[PATH_MAX];
    const ssize_t length = ::readlink("/proc/self/exe", executable, sizeof(executable) - 1);
    if (length <= 0)
        return;
    std::string folder(executable, static_cast<size_t>(length));
    folder.resize(folder.rfind('/') + 1);
    // The program is no bundle here: "/appdir/" is the same folder.
    const std::string target = kRootMount + folder.substr(1);
    Mount("/exedir/", target.c_str());
    Mount("/appdir/", target.c_str());
}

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

void FileManager::GetVolumeInformation(DiskType type, VolumeList& out) const
{
    const int wanted = (type == DiskOptical || type == DiskRemovable || type == DiskFixed) ? type : 0;
    const std::vector<native::MountedVolume> volumes = native::ParseMountTable(ReadFileText("/proc/self/mounts"));

    // Volume labels are the names of the links in /dev/disk/by-label.
    std::vector<std::pair<std::string, std::string>> labels;
    if (DIR* folder = ::opendir("/dev/disk/by-label")) {
        while (const dirent* entry = ::readdir(folder)) {
            if (entry->d_name[0] == '.')
                continue;
            labels.emplace_back(RealPath(std::string("/dev/disk/by-label/") + entry->d_name),
                                native::DecodeLabel(entry->d_name));
        }
        ::closedir(folder);
    }

    for (const native::MountedVolume& volume : volumes) {
        if (native::ClassifyVolume(volume) != wanted)
            continue;
        std::string label;
        const std::string device = RealPath(volume.device);
        for (const auto& [path, name] : labels) {
            if (!device.empty() && path == device)
                label = name;
        }
        const std::string folder = volume.mountPoint == "/" ? volume.mountPoint : volume.mountPoint + "/";
        if (VolumeInformation* information =
                VolumeInformation::Create(NativeToVirtual(folder.c_str()).c_str(), label.c_str()))
            out.push_back(RefPtr<VolumeInformation>(information));
    }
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
