#pragma once

#include <base/RefPtr.h>

namespace nevra {
class Node;
}
namespace orvo {
class ArrayVertexPos;
}

namespace tavik {

// A node drawing the positions as line segments (each pair one segment) in
// the plain unlit red of the debug visuals: rail paths, bounding boxes. The
// node keeps the positions, so a caller that rewrites them moves the lines.
oxa::RefPtr<nevra::Node> CreateDebugLineNode(orvo::ArrayVertexPos* positions);

} // namespace tavik
