#include "NativePathOf.h"

#include <base/FileManager.h>
#include <base/NativeDiskDrive.h>
#include <base/PathObject.h>

#include <string>
#include <string_view>

namespace ozm_base {

oxa::BasicString NativePathOf(const char* path)
{
    oxa::PathObject resolved;
    if (!path || oxa::FileManager::Instance().ResolveVirtualPath(path, resolved) != oxa::FileManager::MountOk)
        return oxa::BasicString(path ? path : "");
    // A native drive puts its local paths below its own root folder.
    const auto* drive = dynamic_cast<const oxa::NativeDiskDrive*>(resolved.GetDrive().Get());
    std::string native;
    const std::string_view local(resolved.GetLocalPath());
    if (!drive || !drive->NativePath(local, native))
        return oxa::BasicString(resolved.GetLocalPath());
    // A folder keeps its closing "/", as the virtual path gave it.
    if (!local.empty() && local.back() == '/' && native.back() != '/')
        native += '/';
    return oxa::BasicString(native.c_str());
}

} // namespace ozm_base
