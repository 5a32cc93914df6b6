#include "geometry/GeometryTestSupport.h"
#include "../SceneRenderFixture.h"

#include <nevra/NodeVisitorIntersectSegmentWithGeometricInstance.h>

#include <orvo/BoundingMesh.h>
#include <orvo/IndexedTriangleList.h>
#include <orvo/RenderTask.h>

#include <vector>

namespace {

using nevra_test::SceneRenderFixture;
using Picker = nevra::NodeVisitorIntersectSegmentWithGeometricInstance;

class PickingTest : public SceneRenderFixture {
protected:
    Picker MakePicker(const oxa::Vector3& from, const oxa::Vector3& to)
    {
        Picker picker;
        picker.SetCamera(m_cameraNode);
        picker.SetSegment(oxa::Segment3D::FromPoints(from, to));
        return picker;
    }
};

TEST_F(PickingTest, RecordsTheClosestHitPerInstanceAndSortsAcrossWalks)
{
    // Spheres of radius 1 at (0, 5, 0), two tasks, and its child at (0, 10, 0).
    nevra::GeometricInstance* near = AddInstance(0, 1.0f, 2);
    near->SetIsVisible(false); // visibility plays no part in picking
    nevra::GeometricInstance* far = AddInstance(0, 1.0f, 1, near->GetNode());
    AddInstance(50); // missed
    Refresh();

    Picker picker = MakePicker(oxa::Vector3(0, 20, 0), oxa::Vector3(0, -20, 0));
    m_root->Accept(&picker);
    ASSERT_EQ(picker.GetNumberOfIntersections(), 2);
    // Tree order first: the sphere at 5 is hit first at y 6, i.e. 14 away.
    EXPECT_EQ(picker.GetIntersection(0).m_instance.Get(), near);
    EXPECT_FLOAT_EQ(picker.GetIntersection(0).m_squaredDistance, 196.0f);
    picker.SortIntersections();
    EXPECT_EQ(picker.GetIntersection(0).m_instance.Get(), far);
    EXPECT_FLOAT_EQ(picker.GetIntersection(0).m_squaredDistance, 81.0f);

    // A second walk adds up; ClearIntersections empties.
    far->GetNode()->Accept(&picker);
    EXPECT_EQ(picker.GetNumberOfIntersections(), 3);
    picker.ClearIntersections();
    EXPECT_EQ(picker.GetNumberOfIntersections(), 0);

    // Without a camera nothing is picked; a non-camera node sets none.
    Picker cameraless = MakePicker(oxa::Vector3(0, 20, 0), oxa::Vector3(0, -20, 0));
    cameraless.SetCamera(near->GetNode());
    EXPECT_EQ(cameraless.GetCamera(), nullptr);
    m_root->Accept(&cameraless);
    EXPECT_EQ(cameraless.GetNumberOfIntersections(), 0);
}

TEST_F(PickingTest, ASegmentCrossingMoreThanTenTrianglesOfAMeshKeepsTheClosestHit)
{
    // Twelve unit squares facing z at z = 0, -1, ..., -11: 24 triangles, and a
    // segment down the z axis crosses 12 of them, the closest at z = 0.
    std::vector<oxa::Vector3> positions;
    std::vector<uint16_t> indices;
    for (uint16_t i = 0; i < 12; ++i) {
        const float z = -static_cast<float>(i);
        for (const oxa::Vector3& corner : {oxa::Vector3(0, 0, z), oxa::Vector3(1, 0, z), oxa::Vector3(0, 1, z),
                                           oxa::Vector3(1, 1, z)})
            positions.push_back(corner);
        const uint16_t base = static_cast<uint16_t>(4 * i);
        for (uint16_t index : {0, 1, 2, 2, 1, 3})
            indices.push_back(static_cast<uint16_t>(base + index));
    }
    oxa::RefPtr<orvo::IndexedTriangleList> list = orvo::IndexedTriangleList::Create();
    list->SetArrayVertexPos(orvo_test::MakePositions(positions));
    list->SetArrayVertexIndex(orvo_test::MakeIndices(indices));

    nevra::Node* node = nevra::Node::Create();
    nevra::GeometricInstance* instance = nevra::GeometricInstance::Create();
    nevra::GeometricInstanceLOD* lod = nevra::GeometricInstanceLOD::Create();
    oxa::RefPtr<orvo::RenderTask> task = orvo::RenderTask::Create(list.Get(), nullptr, nullptr);
    lod->AddRenderTask(task.Get(), orvo::BoundingMesh::Create(list.Get()));
    instance->AddLOD(lod);
    node->SetObject(instance);
    m_root->AddChild(node);
    Refresh();

    Picker picker = MakePicker(oxa::Vector3(0.25f, 0.25f, 5), oxa::Vector3(0.25f, 0.25f, -20));
    m_root->Accept(&picker);
    ASSERT_EQ(picker.GetNumberOfIntersections(), 1);
    EXPECT_NEAR(picker.GetIntersection(0).m_squaredDistance, 25.0f, 1e-3f);

    // Seen from the other end, the closest hit is the last triangle crossed.
    Picker reverse = MakePicker(oxa::Vector3(0.25f, 0.25f, -20), oxa::Vector3(0.25f, 0.25f, 5));
    m_root->Accept(&reverse);
    ASSERT_EQ(reverse.GetNumberOfIntersections(), 1);
    EXPECT_NEAR(reverse.GetIntersection(0).m_squaredDistance, 81.0f, 1e-3f);
}

} // namespace
