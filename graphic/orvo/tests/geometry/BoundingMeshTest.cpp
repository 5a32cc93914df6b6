/*
 * Checks the bounding mesh, which answers segment tests from the triangles of the primitive it was
 * made for. A segment query reports the total number of hits and writes as many points as the
 * caller's buffer holds, in triangle order. A clone can be placed by a matrix, and the segment is
 * then tested against the mesh in its new place. Other queries, such as culling or a test against
 * another volume, get an answer that never rules the mesh out.
 */
#include "GeometryTestSupport.h"

#include <orvo/BoundingMesh.h>
#include <orvo/IndexedTriangleList.h>
#include <orvo/LineList.h>

#include <base/BoundingSphere.h>
#include <base/BoundingVolumeInfinite.h>
#include <base/Frustum.h>
#include <base/Line3D.h>
#include <base/OrientedBox3D.h>

#include <memory>
#include <vector>

namespace orvo_test {
namespace {

using BoundingMeshTest = RenderingFixture;

// Two unit squares (two triangles each) facing z, at z = 0 and z = -2,
// sharing four indexed vertices each.
oxa::RefPtr<orvo::IndexedTriangleList> TwoSquares()
{
    oxa::RefPtr<orvo::IndexedTriangleList> list = orvo::IndexedTriangleList::Create();
    list->SetArrayVertexPos(MakePositions(
        {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}, {0, 0, -2}, {1, 0, -2}, {0, 1, -2}, {1, 1, -2}}));
    // A square is split along the diagonal between its corners 1 and 2, so the second triangle, 2
    // 1 3, covers the half where x + y is above 1.
    list->SetArrayVertexIndex(MakeIndices({0, 1, 2, 2, 1, 3, 4, 5, 6, 6, 5, 7}));
    return list;
}

TEST_F(BoundingMeshTest, ASegmentFindsEveryTriangleItCrossesInTriangleOrder)
{
    oxa::RefPtr<orvo::IndexedTriangleList> list = TwoSquares();
    oxa::RefPtr<orvo::BoundingMesh> mesh = orvo::BoundingMesh::Create(list.Get());
    // x + y is 1.5, so the segment runs through the second triangle of both squares, numbers 1 and
    // 3, at z = 0 and z = -2.
    const oxa::Segment3D segment =
        oxa::Segment3D::FromPoints(oxa::Vector3(0.75f, 0.75f, 5.0f), oxa::Vector3(0.75f, 0.75f, -5.0f));
    oxa::Vector3 points[4];
    int32_t count = -1;
    ASSERT_TRUE(mesh->FindIntersection(segment, count, points, 4, nullptr, nullptr, nullptr));
    ASSERT_EQ(count, 2); // triangle 1, then triangle 3: through the indices
    EXPECT_NEAR(points[0].z, 0.0f, 1e-5f);
    EXPECT_NEAR(points[1].z, -2.0f, 1e-5f);

    // Placed elsewhere, the segment misses; a replaced matrix is not combined.
    oxa::Matrix44 moved = oxa::Matrix44::Identity;
    // Element 3 is the x translation: the squares now span x from 10 to 11, while the segment
    // stays at 0.75.
    moved.m[3] = 10.0f;
    // The caller owns the clone and gives it back with Release, so the pointer carries that as its
    // deleter instead of delete.
    std::unique_ptr<oxa::BoundingVolume, void (*)(oxa::BoundingVolume*)> placed(
        mesh->CloneAndTransform(moved), [](oxa::BoundingVolume* v) { v->Release(); });
    EXPECT_FALSE(placed->FindIntersection(segment, count, points, 2, nullptr, nullptr, nullptr));
    EXPECT_EQ(count, 0);
    std::unique_ptr<oxa::BoundingVolume, void (*)(oxa::BoundingVolume*)> replaced(
        placed->CloneAndTransform(oxa::Matrix44::Identity), [](oxa::BoundingVolume* v) { v->Release(); });
    // Had the matrices been combined, the translation by 10 would still be in the result.
    EXPECT_EQ(static_cast<orvo::BoundingMesh*>(replaced.get())->GetTransform(), oxa::Matrix44::Identity);
}

TEST_F(BoundingMeshTest, ASmallBufferGetsTheFirstHitsAndTheFullCount)
{
    // Twelve unit squares stacked along z: a segment down the stack crosses
    // one triangle of each, more than a buffer of ten holds.
    constexpr int kLayers = 12;
    constexpr int32_t kCapacity = 10;
    std::vector<oxa::Vector3> positions;
    std::vector<uint16_t> indices;
    for (int layer = 0; layer < kLayers; ++layer) {
        // The layers lie at z = 0 down to -11, all between the segment's ends at 1 and -20.
        const float z = -static_cast<float>(layer);
        // Taken before the layer's positions are added, so it is the index of its first corner.
        // Layer 3 starts at 12 and uses 12 13 14 and 14 13 15; the highest index of the stack is
        // 47.
        const auto base = static_cast<uint16_t>(positions.size());
        positions.insert(positions.end(), {{0, 0, z}, {1, 0, z}, {0, 1, z}, {1, 1, z}});
        indices.insert(indices.end(), {base, static_cast<uint16_t>(base + 1), static_cast<uint16_t>(base + 2),
                                       static_cast<uint16_t>(base + 2), static_cast<uint16_t>(base + 1),
                                       static_cast<uint16_t>(base + 3)});
    }
    oxa::RefPtr<orvo::IndexedTriangleList> list = orvo::IndexedTriangleList::Create();
    list->SetArrayVertexPos(MakePositions(positions));
    list->SetArrayVertexIndex(MakeIndices(indices));
    oxa::RefPtr<orvo::BoundingMesh> mesh = orvo::BoundingMesh::Create(list.Get());
    const oxa::Segment3D segment =
        oxa::Segment3D::FromPoints(oxa::Vector3(0.75f, 0.75f, 1.0f), oxa::Vector3(0.75f, 0.75f, -20.0f));

    // A sentinel past the capacity shows nothing is written beyond it.
    const oxa::Vector3 sentinel(99.0f, 99.0f, 99.0f);
    // One slot more than the mesh is told about; the extra one must keep the sentinel.
    std::vector<oxa::Vector3> points(kCapacity + 1, sentinel);
    int32_t count = -1;
    ASSERT_TRUE(mesh->FindIntersection(segment, count, points.data(), kCapacity, nullptr, nullptr, nullptr));
    // The count is all twelve hits, not the ten stored. A caller must limit its loop to the
    // capacity, as the one below does, or it reads past the buffer.
    EXPECT_EQ(count, kLayers);
    for (int32_t i = 0; i < kCapacity; ++i)
        EXPECT_NEAR(points[i].z, -static_cast<float>(i), 1e-5f) << i;
    EXPECT_EQ(points[kCapacity], sentinel);

    // No room at all still answers whether and how often the segment hits.
    ASSERT_TRUE(mesh->FindIntersection(segment, count, nullptr, 0, nullptr, nullptr, nullptr));
    EXPECT_EQ(count, kLayers);
}

TEST_F(BoundingMeshTest, PrimitivesWithoutTrianglesAndDegenerateTrianglesAreNeverHit)
{
    oxa::RefPtr<orvo::LineList> lines = orvo::LineList::Create();
    lines->SetArrayVertexPos(MakeLine(4));
    oxa::RefPtr<orvo::BoundingMesh> mesh = orvo::BoundingMesh::Create(lines.Get());
    // The segment passes through the origin, which is the first position of the line and also the
    // place where the broken triangle below collapses. Both misses are therefore due to the
    // missing area and not to the segment's position.
    const oxa::Segment3D segment =
        oxa::Segment3D::FromPoints(oxa::Vector3(0.0f, 0.0f, 1.0f), oxa::Vector3(0.0f, 0.0f, -1.0f));
    oxa::Vector3 points[2];
    int32_t count = -1;
    EXPECT_FALSE(mesh->FindIntersection(segment, count, points, 2, nullptr, nullptr, nullptr));
    EXPECT_EQ(count, 0);

    // An index past the positions gives a triangle of no area at the origin.
    oxa::RefPtr<orvo::IndexedTriangleList> list = orvo::IndexedTriangleList::Create();
    list->SetArrayVertexPos(MakeLine(3));
    list->SetArrayVertexIndex(MakeIndices({0, 1, 9}));
    oxa::RefPtr<orvo::BoundingMesh> broken = orvo::BoundingMesh::Create(list.Get());
    EXPECT_FALSE(broken->FindIntersection(segment, count, points, 2, nullptr, nullptr, nullptr));
}

TEST_F(BoundingMeshTest, EverythingButSegmentsIsAnsweredPermissively)
{
    oxa::RefPtr<orvo::IndexedTriangleList> list = TwoSquares();
    oxa::RefPtr<orvo::BoundingMesh> mesh = orvo::BoundingMesh::Create(list.Get());
    oxa::Frustum frustum;
    // A value other than zero, so that a call which cleared the flags would be noticed.
    uint32_t flags = 7;
    EXPECT_FALSE(mesh->IsCulled(frustum, flags));
    EXPECT_EQ(flags, 7u);
    // Starts away from the origin to show that GetCenter really writes its zero result.
    oxa::Vector3 center(1, 1, 1);
    mesh->GetCenter(center);
    EXPECT_EQ(center, oxa::Vector3(0, 0, 0));
    oxa::RefPtr<orvo::BoundingMesh> other = orvo::BoundingMesh::Create(list.Get());
    EXPECT_TRUE(mesh->IsIntersected(static_cast<oxa::BoundingVolume*>(other.Get())));
    oxa::RefPtr<oxa::BoundingVolumeInfinite> infinite = new oxa::BoundingVolumeInfinite;
    EXPECT_TRUE(mesh->IsIntersected(infinite.Get()));

    // Two calls give two boxes, and the caller has to release both.
    oxa::OrientedBox3D* first = mesh->GetOrientedBox3D();
    oxa::OrientedBox3D* second = mesh->GetOrientedBox3D();
    EXPECT_NE(first, second);
    // Halfway between the squares at z = 0 and z = -2.
    EXPECT_NEAR(first->Center().z, -1.0f, 1e-5f);
    first->Release();
    second->Release();
}

} // namespace
} // namespace orvo_test
