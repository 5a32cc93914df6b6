#pragma once

#include <base/ContainerAllocator.h>
#include <base/Plane.h>

namespace oxa {

// An ordered, growable sequence of planes, read by index from first to last.
// A camera puts one plane per face, each with its positive side facing the
// inside; plane i answers to bit 1 << i of the culling flags.
class Frustum : public Vector<Plane> {
public:
    using Vector<Plane>::Vector;
};

} // namespace oxa
