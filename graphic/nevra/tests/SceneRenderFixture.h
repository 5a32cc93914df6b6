#pragma once

// The rendering core's scene fixture (a device, a camera, tasks drawn with
// the default effect and told apart by the x of their world matrix) with the
// scene graph started and a scene camera over a core camera of the device.

#include "scene/SceneTestSupport.h"

#include <nevra/CameraOrthogonal.h>
#include <nevra/GeometricInstance.h>
#include <nevra/Module.h>
#include <nevra/Node.h>
#include <nevra/NodeVisitorRefresh.h>

#include <base/BoundingSphere.h>
#include <base/Frustum.h>

namespace nevra_test {

using orvo_test::Tags;

class SceneRenderFixture : public orvo_test::SceneFixture {
protected:
    void SetUp() override
    {
        orvo_test::SceneFixture::SetUp();
        m_savedCount = nevra::GetInitCount();
        nevra::Init();
        m_root = nevra::Node::Create();
        m_cameraNode = nevra::Node::Create();
        m_sceneCamera = nevra::CameraOrthogonal::Create(
            m_device.Get(), 2.0f, orvo::Camera::APERTURE_HORIZONTAL, 0.1f, 100.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f,
            orvo::Camera::PROJECTION_CENTER_CAMERA_SPACE, 0.5f, 0.5f, 1.0f, 1.0f, 0, 0);
        m_cameraNode->SetObject(m_sceneCamera);
        m_root->AddChild(m_cameraNode);
        // Everything with |x| <= 10 is inside: plane 0 faces +x, plane 1 -x.
        m_frustum.push_back(oxa::Plane(oxa::Vector3(1, 0, 0), oxa::Vector3(-10, 0, 0)));
        m_frustum.push_back(oxa::Plane(oxa::Vector3(-1, 0, 0), oxa::Vector3(10, 0, 0)));
    }
    void TearDown() override
    {
        m_root.Reset();
        nevra::SetInitCount(m_savedCount);
        orvo_test::SceneFixture::TearDown();
    }

    // A node at (x, 5, 0) under the root with an instance of one level whose
    // tasks carry spheres of the given radius around the node's origin.
    nevra::GeometricInstance* AddInstance(float x, float radius = 1.0f, uint32_t tasks = 1,
                                          nevra::Node* father = nullptr)
    {
        nevra::Node* node = nevra::Node::Create();
        node->SetLocalMatrix(Translation(x, 5));
        nevra::GeometricInstance* instance = nevra::GeometricInstance::Create();
        nevra::GeometricInstanceLOD* lod = nevra::GeometricInstanceLOD::Create();
        for (uint32_t i = 0; i < tasks; ++i)
            lod->AddRenderTask(MakeTask(0, 0), new oxa::BoundingSphere(oxa::Vector3(0, 0, 0), radius));
        instance->AddLOD(lod);
        node->SetObject(instance);
        (father ? father : m_root.Get())->AddChild(node);
        return instance;
    }

    void Refresh()
    {
        nevra::NodeVisitorRefresh refresh;
        m_root->Accept(&refresh);
    }

    static oxa::Matrix44 Translation(float x, float y, float z = 0.0f)
    {
        oxa::Matrix44 m = oxa::Matrix44::Identity;
        m.SetTranslation(oxa::Vector3(x, y, z));
        return m;
    }

    oxa::RefPtr<nevra::Node> m_root;
    nevra::Node* m_cameraNode = nullptr;
    nevra::CameraOrthogonal* m_sceneCamera = nullptr;
    oxa::Frustum m_frustum;

private:
    int32_t m_savedCount = 0;
};

} // namespace nevra_test
