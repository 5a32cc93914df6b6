#pragma once

#include <base/RefPtr.h>

#include <string>

namespace nevra {
class Node;
}

namespace tavik {

// The scene node stored under `entry` in the archive at `root`; null, with
// a warning, when the entry is missing or holds something else. A corrupt
// entry raises the archive's exception.
oxa::RefPtr<nevra::Node> LoadHierarchyEntry(const std::string& root, const std::string& entry);

} // namespace tavik
