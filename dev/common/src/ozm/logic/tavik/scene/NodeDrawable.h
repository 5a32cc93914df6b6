#pragma once

namespace nevra {
class Node;
}
namespace orvo {
class EditablePrimitive;
class RenderTask;
} // namespace orvo

namespace ai::detail {

// What the behaviours take as a node's drawable: the render task 0 of level
// of detail 0 of the node's geometric instance. Null wherever a link of that
// chain is missing, so that data without it is refused rather than read.
orvo::RenderTask* FirstRenderTask(const nevra::Node* node);
// That task's primitive when it is an editable one (vertex arrays).
orvo::EditablePrimitive* FirstEditablePrimitive(const nevra::Node* node);

} // namespace ai::detail
