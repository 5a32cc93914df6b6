#pragma once

#include <base/Matrix44.h>

namespace nevra {
class Node;
}

namespace ai {

// Turns the node so that its local +Y axis points at the origin of its
// parent's space: first a heading about Z, then up or down. The point
// looked from is the translation of `reference` when given, else the
// node's own; without a reference the node keeps its position, with one
// its matrix becomes the bare rotation. `heading` receives the heading
// rotation. A point at the origin, or straight above or below it (no
// heading to take), leaves the node and `heading` unchanged.
void BillboardingSpherical(nevra::Node* node, const oxa::Matrix44* reference, oxa::Matrix44& heading);
void BillboardingSpherical(nevra::Node* node, const oxa::Matrix44* reference);
void BillboardingSpherical(nevra::Node* node);

} // namespace ai
