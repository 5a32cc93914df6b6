// The platform mounts, made when the file manager is created: the native
// file system under "/mnt/" and its top-level folders under their own names.
// The queries of the system itself live in platform/<name>/FileManager*.cpp.

#include <base/FileManager.h>

#include <base/NativeDiskDrive.h>
#include <base/String.h>

#include "NativePath.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace oxa {

namespace {

constexpr const char* kRootMount = native::kRootMount;
constexpr const char* kOtherMount = "/other/";

} // namespace

void FileManager::AutoMount()
{
    ScopedLock lock(m_Lock);
    RefPtr<MountPoint> found;
    if (FindMount(kRootMount, found) == MountNotFound)
        MountPlatform(kRootMount, RefPtr<DiskDrive>(new NativeDiskDrive));
    if (FindMount(kOtherMount, found) == MountNotFound)
        MountPlatform(kOtherMount, RefPtr<DiskDrive>(new NativeDiskDrive));

    // Every top-level folder under its own native path, so that an absolute
    // native path is a virtual path too. A folder named "mnt" would shadow the
    // root mount and is reached as "/mnt/mnt/"; existing mounts are kept.
    const std::vector<std::string> folders = native::TopLevelFolders();
    for (const std::string& folder : folders) {
        if (folder == "mnt" || folder.size() + 7 > kPathSize - 1)
            continue;
        const std::string name = "/" + folder + "/";
        RefPtr<MountPoint> existing;
        if (FindMount(name.c_str(), existing) == MountNotFound)
            MountPlatform(name.c_str(), (std::string(kRootMount) + folder + "/").c_str());
    }

    // Drop the aliases of top-level folders that have gone.
    std::vector<BasicString> gone;
    for (const RefPtr<MountPoint>& mount : m_Mounts) {
        if (mount->GetKind() != MountPoint::KindAlias || !mount->IsPlatform())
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
    if (Resolve(text.c_str(), resolved) == MountOk) {
        const auto* drive = dynamic_cast<const NativeDiskDrive*>(resolved.GetDrive().Get());
        std::string reached;
        if (drive && drive->NativePath(resolved.GetLocalPath(), reached) && reached == clean)
            return BasicString(text.c_str());
    }
    return BasicString((kRootMount + text.substr(1)).c_str());
}

} // namespace oxa
