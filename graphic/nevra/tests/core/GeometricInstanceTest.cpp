/*
 * Tests how an instance and its levels keep render tasks, matrices and bounding volumes in step
 * with the node that carries them. The fixture supplies the scene and the instances, while a small
 * primitive with a replaceable sphere lets a test change a volume and announce it. Expected
 * centres are the volume's own centre moved by the node's translation, which for AddInstance is
 * (x, 5, 0). Changes to a node's matrix show up only after Refresh, whereas events from a
 * primitive act at once.
 */
#include "../SceneRenderFixture.h"

#include <nevra/GeometricInstance.h>

#include <orvo/Matrix.h>
#include <orvo/RenderTask.h>
#include <orvo/SkinningParameters.h>

#include <vector>

namespace {

using nevra_test::SceneRenderFixture;

// A primitive with a sphere of its own, which it may replace and announce.
class SpherePrimitive : public orvo::Primitive {
public:
    // These overrides give fixed answers; the tests depend on the sphere and the bounding flag
    // below.
    TransparentType IsTransparent() override { return TRANSPARENT_NONE; }
    PrimitiveType GetPrimitiveType() const override { return PRIMITIVE_EDITABLE; }
    void Compile(orvo::CompileInfo&) override {}
    void SetBuffersAllocationType(orvo::ArrayBase::BufferAllocationType) override {}
    bool GetIndexForTexCoordById(uint32_t, uint32_t&) override { return false; }

    // The caller has to put the result into a RefPtr, which then owns it.
    static SpherePrimitive* Make(bool boundingNeeded = true) { return new SpherePrimitive(boundingNeeded); }

    oxa::BoundingVolume* GetBoundingVolume() override { return m_sphere.Get(); }
    bool IsBoundingNeeded() const override { return m_boundingNeeded; }
    void MoveTo(const oxa::Vector3& center)
    {
        // A new sphere replaces the old one, so a level that held the old pointer has to fetch it
        // again. The event goes out after the replacement, so listeners already find the new
        // sphere.
        m_sphere = new oxa::BoundingSphere(center, 1.0f);
        SendEvent(orvo::EVENT_ARRAYVERTEXPOS_CHANGED);
    }

private:
    explicit SpherePrimitive(bool boundingNeeded)
        : m_sphere(new oxa::BoundingSphere(oxa::Vector3(0, 0, 0), 1.0f)), m_boundingNeeded(boundingNeeded)
    {
    }
    oxa::RefPtr<oxa::BoundingVolume> m_sphere;
    bool m_boundingNeeded;
};

class GeometricInstanceTest : public SceneRenderFixture {
protected:
    orvo::RenderTask* MakeSphereTask(SpherePrimitive* primitive)
    {
        oxa::RefPtr<orvo::RenderTask> task = orvo::RenderTask::Create(primitive, nullptr, nullptr);
        // Storing the task in m_tasks keeps the returned pointer valid after the local reference
        // is gone.
        m_tasks.push_back(task);
        return task.Get();
    }
    static void ExpectCenter(oxa::BoundingVolume* volume, float x, float y, float z)
    {
        // A failed ASSERT leaves only this helper, not the calling test, but it does prevent the
        // null pointer from being used below.
        ASSERT_NE(volume, nullptr);
        oxa::Vector3 center;
        volume->GetCenter(center);
        EXPECT_FLOAT_EQ(center.x, x);
        EXPECT_FLOAT_EQ(center.y, y);
        EXPECT_FLOAT_EQ(center.z, z);
    }
};

TEST_F(GeometricInstanceTest, TasksTakeTheNodeMatrixAndVolumesFollowTheNode)
{
    nevra::Node* node = nevra::Node::Create();
    node->SetLocalMatrix(Translation(2, 0));
    m_root->AddChild(node);
    // Brings the node's global matrix up to date before the instance is attached, so the centres
    // at x = 2 below need no further refresh.
    Refresh();

    nevra::GeometricInstance* instance = nevra::GeometricInstance::Create();
    EXPECT_TRUE(instance->GetIsVisible());
    EXPECT_EQ(instance->GetNumberOfLOD(), 0u);
    EXPECT_EQ(static_cast<nevra::Object*>(instance)->GetGeometricInstance(), instance);
    EXPECT_STREQ(instance->GetClassName(), "nevra::GeometricInstance");
    nevra::GeometricInstanceLOD* attached = nevra::GeometricInstanceLOD::Create();
    EXPECT_STREQ(attached->GetClassName(), "nevra::GeometricInstanceLOD");
    instance->AddLOD(attached);
    node->SetObject(instance);

    // Added to an attached instance: the primitive's own volume, transformed.
    oxa::RefPtr<SpherePrimitive> primitive(SpherePrimitive::Make());
    orvo::RenderTask* task = MakeSphereTask(primitive.Get());
    attached->AddRenderTask(task);
    // The pointers are compared: the task shares the node's matrix object instead of holding a
    // copy.
    EXPECT_EQ(task->GetWorldMatrix(), node->GetGlobalMatrix());
    EXPECT_EQ(attached->GetPrimitiveBoundingVolume(0), primitive->GetBoundingVolume());
    ExpectCenter(attached->GetTransformedPrimitiveBoundingVolume(0), 2, 0, 0);

    // Added to a level not yet owned: untransformed until the level is added.
    nevra::GeometricInstanceLOD* later = nevra::GeometricInstanceLOD::Create();
    orvo::RenderTask* laterTask = MakeSphereTask(primitive.Get());
    later->AddRenderTask(laterTask);
    ExpectCenter(later->GetTransformedPrimitiveBoundingVolume(0), 0, 0, 0);
    instance->AddLOD(later);
    // Joining an attached instance is enough to move the volume from 0 to 2, without a refresh.
    ExpectCenter(later->GetTransformedPrimitiveBoundingVolume(0), 2, 0, 0);
    EXPECT_EQ(laterTask->GetWorldMatrix(), node->GetGlobalMatrix());

    // A refresh moves every volume; with bounding off, nothing moves.
    node->SetLocalMatrix(Translation(4, 0));
    Refresh();
    ExpectCenter(attached->GetTransformedPrimitiveBoundingVolume(0), 4, 0, 0);
    // Switched off between two moves: the volume stays at x = 4, where the last refresh with
    // bounding on left it, while the other level follows the node to 6.
    later->SetIsBoundingNeeded(false);
    node->SetLocalMatrix(Translation(6, 0));
    Refresh();
    ExpectCenter(attached->GetTransformedPrimitiveBoundingVolume(0), 6, 0, 0);
    ExpectCenter(later->GetTransformedPrimitiveBoundingVolume(0), 4, 0, 0);
    EXPECT_FALSE(later->IsBoundingNeeded(0));
}

TEST_F(GeometricInstanceTest, PositionEventsRereadThePrimitiveVolumeButNeverACallerVolume)
{
    // The instance comes with one task at index 0, so the two tasks added below have indices 1 and
    // 2.
    nevra::GeometricInstance* instance = AddInstance(3);
    nevra::GeometricInstanceLOD* lod = instance->GetLOD(0);
    oxa::RefPtr<SpherePrimitive> primitive(SpherePrimitive::Make());
    orvo::RenderTask* own = MakeSphereTask(primitive.Get());
    lod->AddRenderTask(own);
    orvo::RenderTask* given = MakeSphereTask(primitive.Get());
    lod->AddRenderTask(given, new oxa::BoundingSphere(oxa::Vector3(0, 1, 0), 1.0f));
    Refresh();
    ExpectCenter(lod->GetTransformedPrimitiveBoundingVolume(1), 3, 5, 0);
    // The caller's volume is centred on (0, 1, 0), which the node at (3, 5, 0) moves to (3, 6, 0).
    ExpectCenter(lod->GetTransformedPrimitiveBoundingVolume(2), 3, 6, 0);

    // No refresh follows: the event alone makes the level fetch the new sphere and transform it,
    // giving (3, 5, 1). The task with a caller's volume stays at (3, 6, 0), although it uses the
    // same primitive.
    primitive->MoveTo(oxa::Vector3(0, 0, 1));
    EXPECT_EQ(lod->GetPrimitiveBoundingVolume(1), primitive->GetBoundingVolume());
    ExpectCenter(lod->GetTransformedPrimitiveBoundingVolume(1), 3, 5, 1);
    ExpectCenter(lod->GetTransformedPrimitiveBoundingVolume(2), 3, 6, 0);

    // Codes other than 3, 5 and 10 change nothing.
    oxa::BoundingVolume* before = lod->GetPrimitiveBoundingVolume(1);
    // Emitted directly on the task's signal, so the primitive's sphere is not touched.
    own->m_eventSignal.Emit(orvo::EVENT_ARRAYVERTEXINDEX_CHANGED, own, nullptr);
    EXPECT_EQ(lod->GetPrimitiveBoundingVolume(1), before);
}

// Each task stays heard however many tasks come after it, a task listed
// twice is heard once, and the level's connections go with the level.
TEST_F(GeometricInstanceTest, EachTaskIsHeardOnceWhileItsLevelLives)
{
    // Starts with no tasks, so that task indices equal the indices in primitives.
    nevra::GeometricInstance* instance = AddInstance(3, 1.0f, 0);
    nevra::GeometricInstanceLOD* lod = instance->GetLOD(0);
    std::vector<oxa::RefPtr<SpherePrimitive>> primitives;
    for (int i = 0; i < 9; ++i) {
        primitives.emplace_back(SpherePrimitive::Make());
        lod->AddRenderTask(MakeSphereTask(primitives.back().Get()));
    }
    Refresh();
    // The first task has had eight others added after it and the last has had none; both must
    // still react, each with its own offset in z.
    primitives.front()->MoveTo(oxa::Vector3(0, 0, 1));
    primitives.back()->MoveTo(oxa::Vector3(0, 0, 2));
    ExpectCenter(lod->GetTransformedPrimitiveBoundingVolume(0), 3, 5, 1);
    ExpectCenter(lod->GetTransformedPrimitiveBoundingVolume(8), 3, 5, 2);

    orvo::RenderTask* task = lod->GetRenderTask(0);
    // The level already listens at this point, so the checks compare with this count and not with
    // zero.
    const uint32_t listeners = task->m_eventSignal.GetSlotCount(0);
    // Listing the task again lengthens the list from 9 to 10 but adds no second connection.
    lod->AddRenderTask(task);
    EXPECT_EQ(task->m_eventSignal.GetSlotCount(0), listeners);
    EXPECT_EQ(lod->GetNumberOfRenderTask(), 10u);

    oxa::RefPtr<nevra::GeometricInstanceLOD> other(nevra::GeometricInstanceLOD::Create());
    other->AddRenderTask(task);
    EXPECT_EQ(task->m_eventSignal.GetSlotCount(0), listeners + 1);
    // This was the only reference to the second level, so the level is destroyed and its
    // connection goes with it.
    other.Reset();
    EXPECT_EQ(task->m_eventSignal.GetSlotCount(0), listeners);
}

TEST_F(GeometricInstanceTest, AGivenVolumeForAPrimitiveWithoutBoundingIsKeptUntransformed)
{
    nevra::GeometricInstance* instance = AddInstance(3);
    nevra::GeometricInstanceLOD* lod = instance->GetLOD(0);
    oxa::RefPtr<SpherePrimitive> flat(SpherePrimitive::Make(false));
    auto* volume = new oxa::BoundingSphere(oxa::Vector3(0, 0, 0), 1.0f);
    // A reference of the test's own keeps the volume alive to the end and lets the level's share
    // be read from the count.
    oxa::RefPtr<oxa::BoundingVolume> watch(volume);
    lod->AddRenderTask(MakeSphereTask(flat.Get()), volume);
    lod->AddRenderTask(nullptr); // ignored
    ASSERT_EQ(lod->GetNumberOfRenderTask(), 2u);
    EXPECT_EQ(lod->GetPrimitiveBoundingVolume(1), volume);
    // The primitive needs no bounding, so no transformed copy is made, though the given volume
    // itself is kept.
    EXPECT_EQ(lod->GetTransformedPrimitiveBoundingVolume(1), nullptr);
    Refresh();
    EXPECT_EQ(watch->GetRefCount(), 2); // the level's and ours
    // Removing the node destroys it together with its instance and level, so instance and lod must
    // not be used after this.
    m_root->RemoveChild(instance->GetNode());
    EXPECT_EQ(watch->GetRefCount(), 1); // released with the level
}

TEST_F(GeometricInstanceTest, ClonesHaveNewLevelsAndTasksAndBoundingOn)
{
    nevra::GeometricInstance* instance = AddInstance(3, 1.0f, 2);
    // The name, the bounding flag and the visibility are moved off their defaults, so the checks
    // can tell what a clone takes over: visibility is copied, while the name is left empty and
    // bounding is on again.
    instance->SetInstanceName("source");
    nevra::GeometricInstanceLOD* level1 = nevra::GeometricInstanceLOD::Create();
    level1->AddRenderTask(MakeTask(0, 0));
    instance->AddLOD(level1);
    instance->GetLOD(0)->SetIsBoundingNeeded(false);
    instance->SetIsVisible(false);
    Refresh();

    // The clone belongs to no node, so this reference is what owns it.
    oxa::RefPtr<nevra::GeometricInstance> clone(instance->Clone(orvo::CLONE_SHARED));
    ASSERT_TRUE(clone);
    EXPECT_EQ(clone->GetNode(), nullptr);
    EXPECT_EQ(clone->GetInstanceName(), nullptr);
    EXPECT_FALSE(clone->GetIsVisible());
    ASSERT_EQ(clone->GetNumberOfLOD(), 2u);
    EXPECT_EQ(clone->GetLOD(0)->GetGeometricInstance(), clone.Get());
    ASSERT_EQ(clone->GetLOD(0)->GetNumberOfRenderTask(), 2u);
    EXPECT_NE(clone->GetLOD(0)->GetRenderTask(0), instance->GetLOD(0)->GetRenderTask(0));
    EXPECT_TRUE(clone->GetLOD(0)->IsBoundingNeeded(0));
    EXPECT_NE(clone->GetLOD(0)->GetPrimitiveBoundingVolume(0), instance->GetLOD(0)->GetPrimitiveBoundingVolume(0));
    // The cloned volume is a separate object still centred on the origin: the source node's
    // translation of (3, 5, 0) is not part of it.
    ExpectCenter(clone->GetLOD(0)->GetPrimitiveBoundingVolume(0), 0, 0, 0);
    EXPECT_EQ(clone->GetLOD(1)->GetNumberOfRenderTask(), 1u);
    // A clone type that is not supported yields null, for an instance as well as for a level.
    EXPECT_EQ(instance->Clone(static_cast<orvo::EnumCloneType>(7)), nullptr);
    EXPECT_EQ(level1->Clone(static_cast<orvo::EnumCloneType>(7)), nullptr);
}

TEST_F(GeometricInstanceTest, SkinningMatricesConnectByBoneNameInTheLevelsThatKnowTheBone)
{
    oxa::RefPtr<SpherePrimitive> plain(SpherePrimitive::Make());
    oxa::RefPtr<SpherePrimitive> skinned(SpherePrimitive::Make());
    orvo::SkinningParameters* parameters = orvo::SkinningParameters::Create(2, 1);
    // The index given with a name is the one used to read the matrix back below: 0 for hip, 1 for
    // arm.
    parameters->SetBoneName(0, "hip");
    parameters->SetBoneName(1, "arm");
    skinned->SetSkinningParameters(parameters);

    nevra::GeometricInstance* instance = AddInstance(0);
    nevra::GeometricInstanceLOD* level1 = nevra::GeometricInstanceLOD::Create();
    orvo::RenderTask* skinnedTask = MakeSphereTask(skinned.Get());
    level1->AddRenderTask(skinnedTask);
    // The first level has no skinned primitive, so connecting a bone must pass over it and still
    // reach the second level.
    instance->GetLOD(0)->AddRenderTask(MakeSphereTask(plain.Get()));
    instance->AddLOD(level1);

    oxa::RefPtr<orvo::Matrix> arm(orvo::Matrix::Create(Translation(7, 0)));
    instance->ConnectSkinningMatrix("arm", arm.Get());
    instance->ConnectSkinningMatrix("leg", arm.Get()); // known nowhere: nothing happens
    oxa::Matrix44 result;
    skinnedTask->GetSkinningMatrix(1, result);
    // The x translation is stored in m[3], so the connected matrix shows up as 7.
    EXPECT_FLOAT_EQ(result.m[3], 7.0f);
    skinnedTask->GetSkinningMatrix(0, result);
    // Nothing was connected to hip, so its matrix has no translation; connecting arm must not
    // affect it.
    EXPECT_FLOAT_EQ(result.m[3], 0.0f);
}

} // namespace
