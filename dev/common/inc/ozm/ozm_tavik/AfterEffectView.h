#pragma once

#include <base/RefPtr.h>

#include <nevra/CameraPerspective.h>
#include <nevra/Node.h>

namespace tavik {

class GeometryResource;
class TextureEffectBaseResource;

// The camera of their own through which the lens, telescope, warp and
// overlay show geometry: a perspective camera of 90 degrees on a node.
class AfterEffectView {
public:
    // Made with the node camera's wide viewport at this moment; `distance`
    // moves the node back along the view (y) by that much.
    void Create(float distance);
    void Release();
    nevra::Node* GetNode() const { return m_Node.Get(); }

    // The camera takes the viewport of `camera` (the one the pass draws
    // with).
    void Follow(nevra::Node* camera);
    // Shows `geometry` through the view: made visible, drawn, hidden again.
    void Show(GeometryResource* geometry);

    // The first pixel effect of the geometry, when it has textures: where the
    // picture goes. Null otherwise.
    static TextureEffectBaseResource* TextureTargetOf(GeometryResource* geometry);

private:
    oxa::RefPtr<nevra::Node> m_Node;
    oxa::RefPtr<nevra::CameraPerspective> m_Camera;
};

} // namespace tavik
