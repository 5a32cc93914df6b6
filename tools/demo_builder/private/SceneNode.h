#pragma once

// The scene nodes the builder writes into the scene loader's archives.

#include <base/RefPtr.h>

#include <string>

namespace nevra {
class Node;
}

namespace orvo {
class RenderTask;
}

namespace demo {

// A node named `name` whose geometric instance has one level holding `task`.
oxa::RefPtr<nevra::Node> SingleTaskNode(const std::string& name, orvo::RenderTask* task);

} // namespace demo
