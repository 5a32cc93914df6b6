#pragma once

#include <nevra/NodeVisitor.h>

#include <base/Frustum.h>
#include <base/RefPtr.h>

#include <cstdint>

namespace orvo {
class RenderMethod;
} // namespace orvo

namespace nevra {

class Camera;

// What the render walks share: the scene camera they submit through, the
// frustum they cull with (none: nothing is culled) and a counter of the
// tasks submitted, never reset.
class NodeVisitorRenderBase : public NodeVisitorAll {
public:
    NodeVisitorRenderBase() = default;
    NodeVisitorRenderBase(const NodeVisitorRenderBase&) = default;
    NodeVisitorRenderBase& operator=(const NodeVisitorRenderBase&) = default;
    ~NodeVisitorRenderBase() override = default;

    void SetCamera(Camera* camera) { m_camera = camera; }
    // The node's camera; a node carrying anything else sets no camera.
    void SetCamera(Node* node);
    Camera* GetCamera() const { return m_camera.Get(); }
    void SetFrustum(oxa::Frustum* frustum) { m_frustum = frustum; }
    oxa::Frustum* GetFrustum() const { return m_frustum; }
    uint32_t GetNumberOfPrimitivesRendered() const { return m_primitivesRendered; }

protected:
    oxa::RefPtr<Camera> m_camera;
    oxa::Frustum* m_frustum = nullptr;
    uint32_t m_primitivesRendered = 0;
};

// Culls the tasks of level 0 of every visible instance against the frustum
// and submits the survivors through the scene camera. Culling is per task:
// an invisible or wholly culled instance still has its children walked.
class NodeVisitorRender : public NodeVisitorRenderBase {
public:
    using NodeVisitorAll::Visit;
    void Visit(Node* node, GeometricInstance* instance) override;
};

// Sets one visibility on every geometric instance of a subtree.
class NodeVisitorVisibility : public NodeVisitorAll {
public:
    explicit NodeVisitorVisibility(bool isVisible) : m_isVisible(isVisible) {}

    using NodeVisitorAll::Visit;
    void Visit(Node* node, GeometricInstance* instance) override;

private:
    bool m_isVisible;
};

// Sets one render method (null included) on every task of every level.
class NodeVisitorSetRenderMethod : public NodeVisitorAll {
public:
    explicit NodeVisitorSetRenderMethod(orvo::RenderMethod* method = nullptr) : m_renderMethod(method) {}
    void SetRenderMethod(orvo::RenderMethod* method) { m_renderMethod = method; }

    using NodeVisitorAll::Visit;
    void Visit(Node* node, GeometricInstance* instance) override;

private:
    orvo::RenderMethod* m_renderMethod;
};

} // namespace nevra
