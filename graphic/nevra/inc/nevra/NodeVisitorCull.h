#pragma once

#include <nevra/NodeVisitor.h>

#include <base/Frustum.h>
#include <base/RefPtr.h>

#include <cstdint>

namespace orvo {
class RenderTask;
} // namespace orvo

namespace nevra {

class Camera;

// Hands every task of level 0 of every visible instance to ProcessRenderTask
// with its culling verdict against a frustum given in world space or in the
// camera's space. Without a frustum, or in camera space without a camera,
// nothing is handed over.
class NodeVisitorCull : public NodeVisitorAll {
public:
    void SetCamera(Camera* camera) { m_camera = camera; }
    // The node's camera; a node carrying anything else sets no camera.
    void SetCamera(Node* node);
    Camera* GetCamera() const { return m_camera.Get(); }
    void SetCullingFrustum(oxa::Frustum* frustum, bool isInCameraSpace)
    {
        m_cullingFrustum = frustum;
        m_isInCameraSpace = isInCameraSpace;
    }

    using NodeVisitorAll::Visit;
    void Visit(Node* node, GeometricInstance* instance) override;

    virtual void ProcessRenderTask(orvo::RenderTask* task, bool isCulled, uint32_t planeMask) = 0;

private:
    oxa::RefPtr<Camera> m_camera;
    oxa::Frustum* m_cullingFrustum = nullptr;
    bool m_isInCameraSpace = false;
};

} // namespace nevra
