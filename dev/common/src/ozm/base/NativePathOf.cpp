#include "NativePathOf.h"

#include <base/FileManager.h>
#include <base/NativeDiskDrive.h>
#include <base/PathObject.h>

namespace ozm_base {

oxa::BasicString NativePathOf(const char* path)
{
    oxa::PathObject resolved;
    if (!path || oxa::FileManager::Instance().ResolveVirtualPath(path, resolved) != oxa::FileManager::MountOk)
        return oxa::BasicString(path ? path : "");
    const char* local = resolved.GetLocalPath();
    // The native drive keeps its local paths relative to the root folder.
    if (dynamic_cast<const oxa::NativeDiskDrive*>(resolved.GetDrive().Get()) == nullptr || local[0] == '/')
        return oxa::BasicString(local);
    oxa::BasicString native("/");
    native += local;
    return native;
}

} // namespace ozm_base
