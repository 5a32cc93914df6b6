#pragma once

#include <base/ColorPacked.h>

namespace nevra {
class Node;
}

namespace selk_renderer {

// How the owner of a geometry particle system shows a particle's colour on
// its geometry; the geometry renderer calls it with the particle's node.
class IColorSetter {
public:
    virtual ~IColorSetter() = default;
    virtual void SetAlpha(nevra::Node* particleNode, float alpha) = 0;
    virtual void SetColor(nevra::Node* particleNode, const oxa::ColorPacked& color) = 0;

protected:
    IColorSetter() = default;
    IColorSetter(const IColorSetter&) = default;
    IColorSetter& operator=(const IColorSetter&) = default;
};

} // namespace selk_renderer
