#pragma once

#include <base/BoundingSphere.h>
#include <base/OrientedBox3D.h>
#include <base/Vector3.h>

#include <cstdint>

namespace oxa {

// The fits write only the geometry of the volume; count must be at least 1.

// The axis-aligned box of the points (extents at least 0.0001).
void OrientedBox_ComputeFastest(OrientedBox3D& box, int32_t count, const Vector3* points);
// The box of least volume over all orientations, by a coarse search of
// rotations refined with a bounded direction-set minimisation (extents at
// least 0.0001). Meant for fitting once at load, not per frame.
void OrientedBox_ComputeOptimal(OrientedBox3D& box, int32_t count, const Vector3* points);
// The sphere around the axis-aligned box of the points.
void Sphere_ComputeFastest(BoundingSphere& sphere, int32_t count, const Vector3* points);

} // namespace oxa
