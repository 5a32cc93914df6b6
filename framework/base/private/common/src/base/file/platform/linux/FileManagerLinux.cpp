// The file manager's queries that only Linux answers: the program's own
// folder (/proc) and the mounted volumes with their labels (/proc and
// /dev/disk/by-label).

#include <base/FileManager.h>

#include <base/String.h>

#include "common/src/base/file/NativePath.h"
#include "VolumeTable.h"

#include <climits>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <dirent.h>
#include <stdlib.h>
#include <unistd.h>

namespace oxa {

namespace {

constexpr const char* kLinuxRootMount = native::kRootMount;

// Files under /proc report a size of zero, so the text is streamed until the end instead of being
// read by size. A file that cannot be opened gives an empty string, which ParseMountTable turns
// into an empty list.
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

void FileManager::MountApplicationDirectories()
{
    char executable[PATH_MAX];
    // readlink writes no terminating zero, so the folder below is built from the returned length.
    const ssize_t length = ::readlink("/proc/self/exe", executable, sizeof(executable) - 1);
    if (length <= 0)
        return;
    std::string folder(executable, static_cast<size_t>(length));
    // Cuts after the last slash: "/opt/app/run" becomes "/opt/app/". The leading slash is then
    // dropped before the mount prefix goes in front.
    folder.resize(folder.rfind('/') + 1);
    // The program is no bundle here: "/appdir/" is the same folder.
    const std::string target = kLinuxRootMount + folder.substr(1);
    MountPlatform("/exedir/", target.c_str());
    MountPlatform("/appdir/", target.c_str());
}

void FileManager::GetVolumeInformation(DiskType type, VolumeList& out) const
{
    // The value is compared directly with ClassifyVolume's result, so these three enumerators must
    // equal its 1, 2 and 3. Any other type asks for the undetermined volumes (0); the -1 entries
    // never match.
    const int wanted = (type == DiskOptical || type == DiskRemovable || type == DiskFixed) ? type : 0;
    const std::vector<native::MountedVolume> volumes = native::ParseMountTable(ReadFileText("/proc/self/mounts"));

    // Volume labels are the names of the links in /dev/disk/by-label.
    std::vector<std::pair<std::string, std::string>> labels;
    // Without this folder the volumes are still listed, with empty labels.
    if (DIR* folder = ::opendir("/dev/disk/by-label")) {
        while (const dirent* entry = ::readdir(folder)) {
            if (entry->d_name[0] == '.')
                continue;
            // The link is resolved under its escaped name, as it stands on disk; only the label
            // shown is decoded.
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
            // RealPath gives an empty string on failure, so without the first test an unresolved
            // device would take the label of a dangling link.
            if (!device.empty() && path == device)
                label = name;
        }
        // NativeToVirtual is given a folder ending in one slash: "/mnt/usb" becomes "/mnt/usb/",
        // while "/" stays as it is.
        const std::string folder = volume.mountPoint == "/" ? volume.mountPoint : volume.mountPoint + "/";
        if (VolumeInformation* information =
                VolumeInformation::Create(NativeToVirtual(folder.c_str()).c_str(), label.c_str()))
            out.push_back(RefPtr<VolumeInformation>(information));
    }
}

} // namespace oxa
