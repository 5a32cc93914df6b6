#include <base/BoundingVolumeInfinite.h>
#include <base/OrientedBox3D.h>

namespace oxa {

BoundingVolume* BoundingVolumeInfinite::Clone() { return new BoundingVolumeInfinite; }

BoundingVolume* BoundingVolumeInfinite::CloneAndTransform(const Matrix44&) { return new BoundingVolumeInfinite; }

bool BoundingVolumeInfinite::FindIntersection(const Segment3D&, int32_t& quantity, Vector3*, int32_t, Vector3*,
                                              Vector3*, Vector3*)
{
    // Every segment meets it, but it has no surface to report.
    quantity = 0;
    return true;
}

void BoundingVolumeInfinite::Compute(EnumComputationMethod, int32_t, const Vector3*) {}

bool BoundingVolumeInfinite::IsCulled(Frustum&, uint32_t&) { return false; }

void BoundingVolumeInfinite::Transform(BoundingVolume&, const Matrix44&) {}

void BoundingVolumeInfinite::GetCenter(Vector3&) {}

OrientedBox3D* BoundingVolumeInfinite::GetOrientedBox3D()
{
    return new OrientedBox3D(Vector3::Zero, Vector3::BaseI, Vector3::BaseJ, Vector3::BaseK, Vector3::Zero);
}

bool BoundingVolumeInfinite::IsIntersected(BoundingMesh*) { return true; }
bool BoundingVolumeInfinite::IsIntersected(BoundingVolumeInfinite*) { return true; }
bool BoundingVolumeInfinite::IsIntersected(OrientedBox3D*) { return true; }
bool BoundingVolumeInfinite::IsIntersected(BoundingSphere*) { return true; }
bool BoundingVolumeInfinite::IsIntersected(BoundingVolume*) { return true; }

} // namespace oxa
