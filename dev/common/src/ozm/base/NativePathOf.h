#pragma once

#include <base/ContainerAllocator.h>

namespace ozm_base {

// The native file-system path of a virtual path, for texts handed to the
// system or to outside tools. A path served by the native disk drive becomes
// the absolute native path it names; on any other drive (bundles, memory) the
// drive-local path is the best answer there is. A path that no mount serves is
// returned as it is.
oxa::BasicString NativePathOf(const char* path);

} // namespace ozm_base
