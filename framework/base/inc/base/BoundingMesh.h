#pragma once

#include <base/BoundingVolume.h>

namespace oxa {

// The abstract mesh volume: the rendering engine derives its own from it,
// holds the mesh there and implements every operation, including its answers
// to boxes and spheres in the double dispatch.
class BoundingMesh : public BoundingVolume {
    OXA_GENERAL_ALLOCATION_OPERATORS

public:
    BoundingMesh() = default;
    BoundingMesh(const BoundingMesh&) = default;
    BoundingMesh& operator=(const BoundingMesh&) = default;
};

} // namespace oxa
