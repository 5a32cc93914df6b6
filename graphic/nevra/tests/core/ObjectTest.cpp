/*
 * Checks what cameras and lights do alone, attached to a node and cloned. Helpers build cameras
 * with fixed arguments and omni lights with a chosen volume, and the tests read the results back
 * through getters. Node matrices travel one way: a local matrix set on a node reaches the attached
 * camera or core light through a NodeVisitorRefresh walk, while SetObject hands over what the last
 * walk left. The tests therefore keep a strict order of set, walk and read, and one reads before
 * the walk to show that the old value still stands.
 */
#include "../NevraFixture.h"

#include <nevra/CameraOrthogonal.h>
#include <nevra/CameraPerspective.h>
#include <nevra/Light.h>
#include <nevra/Node.h>
#include <nevra/NodeVisitorRefresh.h>

#include <orvo/Light.h>

#include <base/BoundingSphere.h>
#include <base/RefPtr.h>

namespace {

using nevra_test::NevraFixture;

constexpr auto kHorizontal = orvo::Camera::APERTURE_HORIZONTAL;
constexpr auto kCameraSpace = orvo::Camera::PROJECTION_CENTER_CAMERA_SPACE;

// sort fills both trailing sort arguments and the rest is fixed, so two cameras made here differ
// in sort mode only. The pointer comes back raw; callers give it to a RefPtr or a node.
nevra::CameraPerspective* MakePerspective(nevra::EnumSortMode sort = 0)
{
    return nevra::CameraPerspective::Create(nullptr, 1.0f, kHorizontal, 0.1f, 1000.0f, 0, 0, 1, 1, 1.0f,
                                            kCameraSpace, 0.5f, 0.5f, 1, 1, sort, sort);
}

nevra::CameraOrthogonal* MakeOrthogonal()
{
    return nevra::CameraOrthogonal::Create(nullptr, 10.0f, kHorizontal, 0.1f, 100.0f, 0, 0, 1, 1, 1.0f,
                                           kCameraSpace, 0.5f, 0.5f, 1, 1, 0, 0);
}

// volume may be null, which gives a light without bounds.
orvo::Light* MakeCoreLight(oxa::BoundingVolume* volume)
{
    auto* light = static_cast<orvo::Light*>(orvo::LightStdOmni::Create());
    light->SetBoundingVolume(volume);
    return light;
}

// The cast is unchecked: volume must be a non-null BoundingSphere, so cases that expect no volume
// compare with nullptr instead.
void ExpectSphere(oxa::BoundingVolume* volume, float x, float y, float z, float radius)
{
    auto* sphere = static_cast<oxa::BoundingSphere*>(volume);
    oxa::Vector3 center;
    sphere->GetCenter(center);
    EXPECT_FLOAT_EQ(center.x, x);
    EXPECT_FLOAT_EQ(center.y, y);
    EXPECT_FLOAT_EQ(center.z, z);
    EXPECT_FLOAT_EQ(sphere->Radius(), radius);
}

using ObjectTest = NevraFixture;

TEST_F(ObjectTest, ClassNamesAndTypedDownCasts)
{
    oxa::RefPtr<nevra::CameraPerspective> perspective(MakePerspective());
    oxa::RefPtr<nevra::CameraOrthogonal> orthogonal(MakeOrthogonal());
    oxa::RefPtr<nevra::Light> light(nevra::Light::Create(nullptr));
    ASSERT_TRUE(perspective && orthogonal && light);

    EXPECT_STREQ(perspective->GetClassName(), "nevra::CameraPerspective");
    EXPECT_STREQ(orthogonal->GetClassName(), "nevra::CameraOrthogonal");
    EXPECT_STREQ(light->GetClassName(), "nevra::Light");
    EXPECT_STREQ(nevra::Camera::ClassName(), "nevra::Camera");
    EXPECT_STREQ(nevra::Object::ClassName(), "nevra::Object");

    EXPECT_EQ(perspective->GetCamera(), perspective.Get());
    EXPECT_EQ(perspective->GetCameraPerspective(), perspective.Get());
    EXPECT_EQ(perspective->GetCameraOrthogonal(), nullptr);
    EXPECT_EQ(orthogonal->GetCamera(), orthogonal.Get());
    EXPECT_EQ(orthogonal->GetCameraOrthogonal(), orthogonal.Get());
    EXPECT_EQ(orthogonal->GetCameraPerspective(), nullptr);
    nevra::Object* object = light.Get();
    EXPECT_EQ(object->GetCamera(), nullptr);
    EXPECT_EQ(object->GetGeometricInstance(), nullptr);
    EXPECT_EQ(perspective->GetGeometricInstance(), nullptr);
}

TEST_F(ObjectTest, CameraForwardsItsCreationArgumentsWhateverTheSortModes)
{
    oxa::RefPtr<nevra::CameraPerspective> a(MakePerspective(0));
    oxa::RefPtr<nevra::CameraPerspective> b(MakePerspective(3));
    for (nevra::CameraPerspective* camera : {a.Get(), b.Get()}) {
        EXPECT_FLOAT_EQ(camera->GetNear(), 0.1f);
        EXPECT_FLOAT_EQ(camera->GetFar(), 1000.0f);
        EXPECT_FLOAT_EQ(camera->GetFieldOfViewHorizontal(), 1.0f);
        EXPECT_FLOAT_EQ(camera->GetPixelAspectRatio(), 1.0f);
        EXPECT_EQ(camera->GetApertureType(), kHorizontal);
        EXPECT_EQ(camera->GetProjectionCenterSpace(), kCameraSpace);
        float x = 0, y = 0, w = 0, h = 0;
        camera->GetViewport(x, y, w, h);
        EXPECT_FLOAT_EQ(w, 1.0f);
        EXPECT_FLOAT_EQ(h, 1.0f);
        camera->GetProjectionCenter(x, y);
        EXPECT_FLOAT_EQ(x, 0.5f);
        EXPECT_FLOAT_EQ(y, 0.5f);
    }
    // The vertical angle is not a creation argument but derived, so the two cameras are compared
    // with each other and not with a number.
    EXPECT_FLOAT_EQ(a->GetFieldOfViewVertical(), b->GetFieldOfViewVertical());
}

TEST_F(ObjectTest, CameraTakesTheNodeMatrixOnAttachAndAfterARefreshOnly)
{
    oxa::RefPtr<nevra::Node> root(nevra::Node::Create());
    nevra::Node* node = nevra::Node::Create();
    root->AddChild(node);
    node->SetLocalMatrix(Translation(1, 2, 3));
    nevra::NodeVisitorRefresh refresh;
    // This walk has to come before SetObject: attaching takes over the node's matrix as last
    // refreshed, here (1, 2, 3).
    root->Accept(&refresh);

    nevra::CameraPerspective* camera = MakePerspective();
    node->SetObject(camera);
    oxa::Matrix44 matrix;
    camera->GetCameraMatrix(matrix);
    ExpectTranslation(matrix, 1, 2, 3);

    node->SetLocalMatrix(Translation(4, 5, 6));
    camera->GetCameraMatrix(matrix);
    ExpectTranslation(matrix, 1, 2, 3);
    root->Accept(&refresh);
    camera->GetCameraMatrix(matrix);
    ExpectTranslation(matrix, 4, 5, 6);

    // Detached cameras keep their matrix.
    oxa::RefPtr<nevra::CameraPerspective> kept(camera);
    // kept already holds a reference, so the camera outlives its release by the node. With no node
    // to read from, UpdateCameraMatrix leaves (4, 5, 6) in place.
    node->SetObject(nullptr);
    camera->UpdateCameraMatrix();
    camera->GetCameraMatrix(matrix);
    ExpectTranslation(matrix, 4, 5, 6);
}

TEST_F(ObjectTest, CameraClonesAreDetachedWithTheirOwnCoreCamera)
{
    oxa::RefPtr<nevra::Node> node(nevra::Node::Create());
    nevra::CameraPerspective* camera = MakePerspective();
    camera->SetInstanceName("eye");
    node->SetObject(camera);
    oxa::RefPtr<nevra::CameraPerspective> clone(camera->Clone(orvo::CLONE_SHARED));
    ASSERT_TRUE(clone);
    EXPECT_EQ(clone->GetNode(), nullptr);
    EXPECT_EQ(clone->GetInstanceName(), nullptr);
    EXPECT_NE(clone->GetCoreCamera(), camera->GetCoreCamera());
    EXPECT_FLOAT_EQ(clone->GetFieldOfViewHorizontal(), 1.0f);
    // New values for the clone, field of view 0.5 and near plane 1, must leave the source at 1 and
    // 0.1; a shared core camera would change both.
    clone->SetCameraPerspective(0.5f, kHorizontal, 1.0f, 10.0f, 0, 0, 1, 1, 1.0f, kCameraSpace, 0.5f, 0.5f, 1, 1);
    EXPECT_FLOAT_EQ(camera->GetFieldOfViewHorizontal(), 1.0f);
    EXPECT_FLOAT_EQ(camera->GetNear(), 0.1f);
    // A clone type outside the handled values yields null rather than some default copy.
    EXPECT_EQ(camera->Clone(static_cast<orvo::EnumCloneType>(5)), nullptr);

    oxa::RefPtr<nevra::CameraOrthogonal> orthogonal(MakeOrthogonal());
    oxa::RefPtr<nevra::CameraOrthogonal> orthogonalClone(orthogonal->Clone(orvo::CLONE_DEEP));
    ASSERT_TRUE(orthogonalClone);
    EXPECT_FLOAT_EQ(orthogonalClone->GetWidth(), orthogonal->GetWidth());
}

TEST_F(ObjectTest, LightVolumeFollowsTheNodeWhileTheCoreVolumeStays)
{
    oxa::RefPtr<orvo::Light> core(MakeCoreLight(new oxa::BoundingSphere(oxa::Vector3(0, 0, 0), 2)));
    oxa::RefPtr<nevra::Node> root(nevra::Node::Create());
    nevra::Node* node = nevra::Node::Create();
    root->AddChild(node);
    node->SetLocalMatrix(Translation(5, 0, 0));
    nevra::NodeVisitorRefresh refresh;
    root->Accept(&refresh);

    nevra::Light* light = nevra::Light::Create(core.Get());
    ExpectSphere(light->GetTransformedBoundingVolume(), 0, 0, 0, 2);
    node->SetObject(light);
    ExpectSphere(light->GetTransformedBoundingVolume(), 5, 0, 0, 2);

    node->SetLocalMatrix(Translation(0, 7, 0));
    root->Accept(&refresh);
    // The node's move shows in the light's own transformed volume only. Writing into the core
    // volume would let offsets pile up from walk to walk: (5, 0, 0) and then (0, 7, 0) would end
    // at (5, 7, 0).
    ExpectSphere(light->GetTransformedBoundingVolume(), 0, 7, 0, 2);
    ExpectSphere(core->GetBoundingVolume(), 0, 0, 0, 2);
    // The refresh pushes the node's matrix into the core light.
    ExpectTranslation(core->m_lightMatrix.Get(), 0, 7, 0);

    // Another core light while attached: rebuilt at the node's place.
    oxa::RefPtr<orvo::Light> other(MakeCoreLight(new oxa::BoundingSphere(oxa::Vector3(1, 0, 0), 3)));
    // The new core centre (1, 0, 0) plus the node's offset (0, 7, 0) gives (1, 7, 0), without
    // another walk.
    light->SetLight(other.Get());
    ExpectSphere(light->GetTransformedBoundingVolume(), 1, 7, 0, 3);

    oxa::RefPtr<nevra::Light> clone(light->Clone(orvo::CLONE_DEEP));
    EXPECT_EQ(clone->GetNode(), nullptr);
    // Even a deep clone refers to the same core light. Having no node, it shows the volume
    // untransformed at (1, 0, 0).
    EXPECT_EQ(clone->GetLight(), other.Get());
    ExpectSphere(clone->GetTransformedBoundingVolume(), 1, 0, 0, 3);
    EXPECT_EQ(light->Clone(static_cast<orvo::EnumCloneType>(2)), nullptr);
}

TEST_F(ObjectTest, LightsWithoutCoreLightOrVolumeTransformNothing)
{
    oxa::RefPtr<nevra::Node> root(nevra::Node::Create());
    root->SetLocalMatrix(Translation(1, 0, 0));
    nevra::Light* empty = nevra::Light::Create(nullptr);
    EXPECT_EQ(empty->GetLight(), nullptr);
    EXPECT_EQ(empty->GetTransformedBoundingVolume(), nullptr);
    root->SetObject(empty);
    nevra::NodeVisitorRefresh refresh;
    root->Accept(&refresh); // no core light: no light matrix to set
    // The walk must run to its end with an empty light too and leave the root marked as refreshed.
    EXPECT_FALSE(root->NeedsRefresh());

    oxa::RefPtr<orvo::Light> core(MakeCoreLight(nullptr));
    nevra::Light* unbounded = nevra::Light::Create(core.Get());
    EXPECT_EQ(unbounded->GetTransformedBoundingVolume(), nullptr);
    root->SetObject(unbounded);
    // Set after attaching, so that the 2 found in the core light can only stem from the walk
    // below. The missing volume does not keep the matrix from being pushed.
    root->SetLocalMatrix(Translation(2, 0, 0));
    root->Accept(&refresh);
    EXPECT_EQ(unbounded->GetTransformedBoundingVolume(), nullptr);
    ExpectTranslation(core->m_lightMatrix.Get(), 2, 0, 0);
}

} // namespace
