#pragma once

#include <ozm_aisdk/ResPtr.h>

namespace ai {

// The functions behind the resource commands; each resolves its handle
// first ("Resource not found: %s") and prints through the console.
void ResourceList(ResPtr& resource);
void ResourceIgnoreNextPause(ResPtr& resource);
void ResourceIgnoreAllPauses(ResPtr& resource, bool ignore);
void ResourceToString(ResPtr& resource);
void ResourcePause(ResPtr& resource);
void ResourceResume(ResPtr& resource);

} // namespace ai
