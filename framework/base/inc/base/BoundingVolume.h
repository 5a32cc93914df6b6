#pragma once

#include <base/AllocationOperators.h>
#include <base/RefCounted.h>
#include <base/Vector3.h>

#include <cstdint>

namespace oxa {

class BoundingMesh;
class BoundingSphere;
class BoundingVolumeInfinite;
class Frustum;
class Matrix44;
class OrientedBox3D;
class Segment3D;

// A simple shape enclosing an object's geometry, for culling, picking and
// object-against-object tests without touching the geometry. Reference
// counted: holders count references through RefPtr. Pairs of volumes are
// tested by double dispatch: IsIntersected(BoundingVolume*) hands the call to
// the argument with this volume's precise kind.
class BoundingVolume : public RefCounted {
    OXA_GENERAL_ALLOCATION_OPERATORS

public:
    // The declared largest number of intersection points (the base library's
    // kinds report at most two).
    static constexpr uint32_t MAX_INTERSECTIONS = 10;

    // 0 fits the least-volume shape; any other value the fastest fit.
    enum EnumComputationMethod : int32_t { ComputeOptimal = 0, ComputeFastest = 1 };

    BoundingVolume() = default;
    BoundingVolume(const BoundingVolume&) = default;
    BoundingVolume& operator=(const BoundingVolume&) = default;
    ~BoundingVolume() override = default;

    // A new volume equal to this one, owned by the caller (null when the
    // allocator is exhausted).
    virtual BoundingVolume* Clone() = 0;
    // A new volume: this one transformed by the matrix, owned by the caller.
    virtual BoundingVolume* CloneAndTransform(const Matrix44& matrix) = 0;
    // Where the segment crosses the volume's surface. At most `capacity`
    // points are written to `points`, but `quantity` receives how many were
    // found, so a caller whose buffer was too small can grow it and ask again.
    // The three trailing pointers are for the kinds that look at triangles;
    // the base library's kinds ignore them.
    virtual bool FindIntersection(const Segment3D& segment, int32_t& quantity, Vector3* points, int32_t capacity,
                                  Vector3* extra0, Vector3* extra1, Vector3* extra2) = 0;
    // Fits the volume around count (at least 1) points.
    virtual void Compute(EnumComputationMethod method, int32_t count, const Vector3* points) = 0;
    // True when the volume lies wholly outside the frustum; flags receive the
    // planes it straddles (bit i for plane i).
    virtual bool IsCulled(Frustum& frustum, uint32_t& flags) = 0;
    // Writes this volume transformed by the matrix into target, which must be
    // of the same kind.
    virtual void Transform(BoundingVolume& target, const Matrix44& matrix) = 0;
    virtual void GetCenter(Vector3& out) = 0;
    // A new box enclosing the volume, owned by the caller.
    virtual OrientedBox3D* GetOrientedBox3D() = 0;
    virtual bool IsIntersected(BoundingMesh* mesh) = 0;
    virtual bool IsIntersected(BoundingVolumeInfinite* infinite) = 0;
    virtual bool IsIntersected(OrientedBox3D* box) = 0;
    virtual bool IsIntersected(BoundingSphere* sphere) = 0;
    virtual bool IsIntersected(BoundingVolume* volume) = 0;

protected:
    // Copies the first found points that fit into the caller's buffer.
    static void StoreIntersections(const Vector3* found, int32_t quantity, Vector3* points, int32_t capacity)
    {
        for (int32_t i = 0; i < quantity && i < capacity; ++i)
            points[i] = found[i];
    }
};

} // namespace oxa
