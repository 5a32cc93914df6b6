#pragma once

// The scene nodes the builder writes into the scene loader's archives.

#include <base/RefPtr.h>

#include <filesystem>
#include <string>
#include <vector>

namespace nevra {
class Node;
}

namespace orvo {
class RenderTask;
}

namespace demo {

// A node named `name` whose geometric instance has one level holding `task`.
oxa::RefPtr<nevra::Node> SingleTaskNode(const std::string& name, orvo::RenderTask* task);

// The bytes of `node` saved through the scene loader's archive, staged in
// the native folder `staging` (made, and left for the caller to remove).
std::string ArchivedSceneNode(nevra::Node& node, const std::filesystem::path& staging);

// Writes the export bigfile `bigfile` of an export named `exportName`: each
// of `nodes` as the entry "notshared/<exportName>/hierarchy/<node's name>",
// the layout the geometry loaders read. Throws when it cannot be written.
void WriteExportBigFile(const std::string& exportName, const std::vector<oxa::RefPtr<nevra::Node>>& nodes,
                        const std::filesystem::path& bigfile);

} // namespace demo
