#pragma once

#include <selk/Node.h>

#include <base/RefPtr.h>

namespace nevra {
class Node;
}

namespace selk_renderer {

// The effects engine's transform node on a scene-graph node: solvers, forces
// and renderers placed by it move with the scene node, or move it. Without a
// bound scene node the setters do nothing and the getters answer the
// identity and the origin.
class RendererNodeOrvo final : public selk::Node {
public:
    static RendererNodeOrvo* Create() { return new RendererNodeOrvo; }
    static const char* ClassName() { return "selk_renderer::RendererNodeOrvo"; }

    RendererNodeOrvo();
    explicit RendererNodeOrvo(nevra::Node* node);
    ~RendererNodeOrvo() override;

    const char* GetClassName() const override { return ClassName(); }
    void SetLocalMatrix(const oxa::Matrix44& matrix) override;
    void GetLocalMatrix(oxa::Matrix44& out) const override;
    void GetGlobalMatrix(oxa::Matrix44& out) const override;
    // The identity with the position as translation: rotation and scale go.
    void SetLocalPosition(const oxa::Vector3& position) override;
    oxa::Vector3 GetGlobalPosition() const override;

    nevra::Node* GetNevraNode() { return m_NevraNode.Get(); }
    const nevra::Node* GetNevraNode() const { return m_NevraNode.Get(); }
    void SetNevraNode(nevra::Node* node);

private:
    oxa::RefPtr<nevra::Node> m_NevraNode;
};

} // namespace selk_renderer
