/*
 * Checks the bounding volumes through their shared base interface: cloning, transforming,
 * enclosing boxes, culling, and intersection with segments and with each other. Clones and
 * enclosing boxes come back with a reference count of 0, so a test may hand them to a RefPtr,
 * which counts, or to a unique_ptr, which deletes directly. Volume against volume goes by double
 * dispatch: the base slot calls back on its argument with its own precise type, and a recording
 * mesh shows which overload that reached. Expected values are small enough to work out by hand.
 */
#include "MathTestSupport.h"

#include <base/BoundingMesh.h>
#include <base/BoundingSphere.h>
#include <base/BoundingVolumeInfinite.h>
#include <base/Frustum.h>
#include <base/Line3D.h>
#include <base/Matrix44.h>
#include <base/OrientedBox3D.h>
#include <base/RefPtr.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using oxa::BoundingSphere;
using oxa::BoundingVolume;
using oxa::BoundingVolumeInfinite;
using oxa::Matrix44;
using oxa::OrientedBox3D;
using oxa::RefPtr;
using oxa::Vector3;
using oxa::test::VectorNear;

// Extents are half sizes, so 0.5 on each axis gives a side of 1.
OrientedBox3D UnitCubeAt(const Vector3& center)
{
    return OrientedBox3D(center, Vector3::BaseI, Vector3::BaseJ, Vector3::BaseK, Vector3(0.5f, 0.5f, 0.5f));
}

// A mesh volume that records which of its overloads the dispatch reached.
class RecordingMesh : public oxa::BoundingMesh {
public:
    std::string last;

    // The overrides from here to GetOrientedBox3D are inert; only the intersection overloads carry
    // the test.
    BoundingVolume* Clone() override { return nullptr; }
    BoundingVolume* CloneAndTransform(const Matrix44&) override { return nullptr; }
    bool FindIntersection(const oxa::Segment3D&, int32_t&, Vector3*, int32_t, Vector3*, Vector3*, Vector3*) override
    {
        return false;
    }
    void Compute(EnumComputationMethod, int32_t, const Vector3*) override {}
    bool IsCulled(oxa::Frustum&, uint32_t&) override { return false; }
    void Transform(BoundingVolume&, const Matrix44&) override {}
    void GetCenter(Vector3&) override {}
    OrientedBox3D* GetOrientedBox3D() override { return nullptr; }
    bool IsIntersected(oxa::BoundingMesh*) override { return Record("mesh"); }
    bool IsIntersected(BoundingVolumeInfinite*) override { return Record("infinite"); }
    bool IsIntersected(OrientedBox3D*) override { return Record("box"); }
    bool IsIntersected(BoundingSphere*) override { return Record("sphere"); }
    // `this` converts to a BoundingMesh pointer in preference to a BoundingVolume one, so the
    // argument's mesh overload is chosen. That overload then calls back with its own type and
    // lands in one of the recording overloads above.
    bool IsIntersected(BoundingVolume* volume) override { return volume->IsIntersected(this); }

private:
    // Returning true lets the caller's result show that the answer came back from the mesh.
    bool Record(const char* kind)
    {
        last = kind;
        return true;
    }
};

TEST(BoundingVolume, BoxVerticesRunInTheirDocumentedOrder)
{
    const OrientedBox3D box(Vector3(10, 20, 30), Vector3::BaseI, Vector3::BaseJ, Vector3::BaseK, Vector3(1, 2, 3));
    Vector3 v[8];
    box.ComputeVertices(v);
    // Vertices go around the low z face and then around the high one in the same order. Vertex 2
    // has signs (1, 1, -1) and half sizes (1, 2, 3), so it lies at (11, 22, 27).
    const float signs[8][3] = {{-1, -1, -1}, {1, -1, -1}, {1, 1, -1}, {-1, 1, -1},
                               {-1, -1, 1},  {1, -1, 1},  {1, 1, 1},  {-1, 1, 1}};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(v[i], Vector3(10 + signs[i][0], 20 + 2 * signs[i][1], 30 + 3 * signs[i][2])) << i;
    Vector3 p;
    // The coordinates are distances along the axes, not fractions of the extents: y is 20 - 1 =
    // 19, where scaling by the half size 2 would give 18.
    box.ComputePoint(p, Vector3(1, -1, 0.5f));
    EXPECT_EQ(p, Vector3(11, 19, 30.5f));
}

TEST(BoundingVolume, ClonesAreNewObjectsOwnedByTheCaller)
{
    RefPtr<OrientedBox3D> box(new OrientedBox3D(UnitCubeAt(Vector3(1, 2, 3))));
    RefPtr<BoundingVolume> clone(box->Clone());
    ASSERT_TRUE(clone);
    EXPECT_NE(clone.Get(), box.Get());
    EXPECT_EQ(clone->GetRefCount(), 1) << "a clone starts at 0 and the holder adds one";
    Vector3 center;
    clone->GetCenter(center);
    EXPECT_EQ(center, Vector3(1, 2, 3));

    // The infinite volume's clone is a separate object too: releasing it must
    // leave the original alive.
    RefPtr<BoundingVolume> infinite(new BoundingVolumeInfinite);
    {
        RefPtr<BoundingVolume> infiniteClone(infinite->Clone());
        ASSERT_TRUE(infiniteClone);
        EXPECT_NE(infiniteClone.Get(), infinite.Get());
        // Nothing has counted this clone, so a unique_ptr can own it outright; it must not be
        // shared with a RefPtr as well.
        std::unique_ptr<BoundingVolume> owned(infinite->CloneAndTransform(Matrix44::Identity));
        EXPECT_NE(owned.get(), infinite.Get());
    }
    // Both clones are gone by now, and the original still has just its one holder.
    EXPECT_EQ(infinite->GetRefCount(), 1);
    EXPECT_TRUE(infinite->IsIntersected(box.Get()));
}

TEST(BoundingVolume, AssignmentKeepsTheTargetsReferenceCount)
{
    RefPtr<OrientedBox3D> target(new OrientedBox3D(UnitCubeAt(Vector3::Zero)));
    RefPtr<OrientedBox3D> second = target;
    *target = UnitCubeAt(Vector3(5, 5, 5));
    EXPECT_EQ(target->GetRefCount(), 2);
    EXPECT_EQ(second->Center(), Vector3(5, 5, 5));
    const OrientedBox3D copy(*target);
    // A copy is a new object that nobody holds yet, whatever the count of its source.
    EXPECT_EQ(copy.GetRefCount(), 0);
}

TEST(BoundingVolume, BoxTransformKeepsAxesAndScalesExtents)
{
    Matrix44 m;
    m.SetScale(Vector3(2, 2, 2));
    // Elements 3, 7 and 11 hold the translation. The center (1, 1, 1) is scaled to (2, 2, 2) and
    // then moved by (1, -1, 0) to (3, 1, 2).
    m.m[3] = 1;
    m.m[7] = -1;
    OrientedBox3D box(Vector3(1, 1, 1), Vector3::BaseI, Vector3::BaseJ, Vector3::BaseK, Vector3(1, 2, 3));
    std::unique_ptr<BoundingVolume> moved(box.CloneAndTransform(m));
    auto* result = static_cast<OrientedBox3D*>(moved.get());
    EXPECT_EQ(result->Center(), Vector3(3, 1, 2));
    // The scale goes into the extents, which leaves the axes at unit length.
    EXPECT_EQ(result->Extents(), Vector3(2, 4, 6));
    EXPECT_EQ(result->Axis(0), Vector3::BaseI);

    // A rotation turns the axes; Transform writes into a box of its own.
    Matrix44 rotation;
    // A quarter turn takes x to y and the center (1, 1, 1) to (-1, 1, 1). The extents stay (1, 2,
    // 3) because they are measured along the turned axes.
    rotation.SetRotationZ(oxa::MATH_HALF_PI);
    OrientedBox3D target;
    box.Transform(target, rotation);
    EXPECT_TRUE(VectorNear(target.Axis(0), Vector3::BaseJ, 1e-6f));
    EXPECT_TRUE(VectorNear(target.Center(), Vector3(-1, 1, 1), 1e-6f));
    EXPECT_TRUE(VectorNear(target.Extents(), Vector3(1, 2, 3), 1e-6f));

    // A target of another kind is left alone rather than overwritten.
    BoundingSphere sphere(Vector3(7, 7, 7), 1.0f);
    box.Transform(sphere, rotation);
    EXPECT_EQ(sphere.Center(), Vector3(7, 7, 7));
    EXPECT_EQ(sphere.Radius(), 1.0f);
}

TEST(BoundingVolume, SphereTransformTakesTheLargestStretch)
{
    Matrix44 m;
    // The center becomes (1, 3, 2 + 4). A sphere cannot stretch unevenly, so its radius takes the
    // largest factor: 2 * 3 = 6.
    m.SetScale(Vector3(1, 3, 2));
    m.m[11] = 4;
    BoundingSphere sphere(Vector3(1, 1, 1), 2.0f);
    std::unique_ptr<BoundingVolume> moved(sphere.CloneAndTransform(m));
    auto* result = static_cast<BoundingSphere*>(moved.get());
    EXPECT_EQ(result->Center(), Vector3(1, 3, 6));
    EXPECT_FLOAT_EQ(result->Radius(), 6.0f);

    // Transform measures the columns with the bottom row too.
    Matrix44 projective = m;
    // Its length is sqrt(4 + 16), about 4.47, which now exceeds the 3 of column 1 and sets the
    // radius.
    projective.m[14] = 4; // column 2 becomes (0, 0, 2, 4)
    BoundingSphere target;
    sphere.Transform(target, projective);
    EXPECT_FLOAT_EQ(target.Radius(), 2.0f * std::sqrt(20.0f));
    // Reusing the target gives 6 again: the radius is computed from the source sphere, not from
    // what the target held.
    sphere.Transform(target, m);
    EXPECT_FLOAT_EQ(target.Radius(), 6.0f);
}

TEST(BoundingVolume, EnclosingBoxes)
{
    BoundingSphere sphere(Vector3(1, 2, 3), 2.0f);
    std::unique_ptr<OrientedBox3D> box(sphere.GetOrientedBox3D());
    EXPECT_EQ(box->Center(), Vector3(1, 2, 3));
    EXPECT_EQ(box->Extents(), Vector3(2, 2, 2));
    EXPECT_EQ(box->Axis(2), Vector3::BaseK);
    // The temporary volume dies at the end of this statement, so the returned box has to be an
    // object of its own.
    std::unique_ptr<OrientedBox3D> ofInfinite(BoundingVolumeInfinite().GetOrientedBox3D());
    ASSERT_TRUE(ofInfinite);
    EXPECT_EQ(ofInfinite->GetRefCount(), 0);
}

TEST(BoundingVolume, InfiniteVolumeLeavesItsOutputsAlone)
{
    BoundingVolumeInfinite infinite;
    oxa::Frustum frustum;
    frustum.push_back(oxa::Plane(0, 0, 1, 100)); // everything below z = 100 is outside
    uint32_t flags = 0xABCD;
    EXPECT_FALSE(infinite.IsCulled(frustum, flags));
    EXPECT_EQ(flags, 0xABCDu);
    Vector3 center(4, 5, 6);
    infinite.GetCenter(center);
    EXPECT_EQ(center, Vector3(4, 5, 6));
    // Unlike the flags and the center, the count is written: it goes from 7 to 0 although the call
    // reports a hit. Callers must go by the count before reading points.
    int32_t quantity = 7;
    Vector3 points[2];
    EXPECT_TRUE(infinite.FindIntersection(oxa::Segment3D(Vector3::Zero, Vector3::One), quantity, points, 2,
                                          nullptr, nullptr, nullptr));
    EXPECT_EQ(quantity, 0) << "no surface points to read";
}

TEST(BoundingVolume, DoubleDispatchReachesThePreciseKinds)
{
    // Along x the cube ends at 0.5 and the near sphere starts at 0.4, so they overlap. The far
    // sphere covers 2.5 to 3.5 and the far box 4.5 to 5.5, so these two touch no finite volume but
    // themselves.
    OrientedBox3D box = UnitCubeAt(Vector3::Zero);
    OrientedBox3D farBox = UnitCubeAt(Vector3(5, 0, 0));
    BoundingSphere near(Vector3(0.9f, 0, 0), 0.5f);
    BoundingSphere far(Vector3(3, 0, 0), 0.5f);
    BoundingVolumeInfinite infinite;
    BoundingVolume* base[] = {&box, &farBox, &near, &far, &infinite};

    // Every pair through the base slot, in both orders, against the direct tests.
    const bool expected[5][5] = {
        {true, false, true, false, true},
        {false, true, false, false, true},
        {true, false, true, false, true},
        {false, false, false, true, true},
        {true, true, true, true, true},
    };
    for (int i = 0; i < 5; ++i)
        for (int j = 0; j < 5; ++j)
            EXPECT_EQ(base[i]->IsIntersected(base[j]), expected[i][j]) << i << " against " << j;

    RecordingMesh mesh;
    // The cast forces the base overload, which has to find its way to the mesh's box overload.
    EXPECT_TRUE(box.IsIntersected(static_cast<BoundingVolume*>(&mesh)));
    EXPECT_EQ(mesh.last, "box");
    EXPECT_TRUE(near.IsIntersected(&mesh));
    EXPECT_EQ(mesh.last, "sphere");
    mesh.IsIntersected(static_cast<BoundingVolume*>(&near));
    EXPECT_EQ(mesh.last, "sphere");
    EXPECT_TRUE(infinite.IsIntersected(&mesh));
}

TEST(BoundingVolume, SegmentQueriesThroughTheVolumeSlot)
{
    OrientedBox3D box = UnitCubeAt(Vector3::Zero);
    int32_t quantity = -1;
    Vector3 points[2];
    // The second argument is a direction with length, not an end point: this segment runs from x =
    // -2 to x = 2.
    const oxa::Segment3D across(Vector3(-2, 0, 0), Vector3(4, 0, 0));
    EXPECT_TRUE(box.FindIntersection(across, quantity, points, 2, nullptr, nullptr, nullptr));
    ASSERT_EQ(quantity, 2);
    EXPECT_TRUE(VectorNear(points[0], Vector3(-0.5f, 0, 0), 1e-6f));
    EXPECT_TRUE(VectorNear(points[1], Vector3(0.5f, 0, 0), 1e-6f));
    BoundingSphere sphere(Vector3::Zero, 1.0f);
    // This one stops at the sphere's center, (0, -2, 0) + (0, 2, 0), so it enters the surface once
    // and never leaves it.
    EXPECT_TRUE(sphere.FindIntersection(oxa::Segment3D(Vector3(0, -2, 0), Vector3(0, 2, 0)), quantity, points, 2,
                                        nullptr, nullptr, nullptr));
    ASSERT_EQ(quantity, 1);
    EXPECT_TRUE(VectorNear(points[0], Vector3(0, -1, 0), 1e-6f));

    // A buffer smaller than the hits gets only what fits; the count is the full one.
    Vector3 guarded[2] = {Vector3(7, 7, 7), Vector3(7, 7, 7)};
    EXPECT_TRUE(box.FindIntersection(across, quantity, guarded, 1, nullptr, nullptr, nullptr));
    EXPECT_EQ(quantity, 2);
    EXPECT_TRUE(VectorNear(guarded[0], Vector3(-0.5f, 0, 0), 1e-6f));
    EXPECT_EQ(guarded[1], Vector3(7, 7, 7));
    // With a capacity of 0 nothing may be written, yet both crossings at x = -1 and x = 1 are
    // still counted.
    EXPECT_TRUE(sphere.FindIntersection(across, quantity, guarded + 1, 0, nullptr, nullptr, nullptr));
    EXPECT_EQ(quantity, 2);
    EXPECT_EQ(guarded[1], Vector3(7, 7, 7));
}

} // namespace
