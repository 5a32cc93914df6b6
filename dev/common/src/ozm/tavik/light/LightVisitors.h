#pragma once

#include <nevra/NodeVisitor.h>

#include <base/Vector4.h>

namespace orvo {
class COLOR_F32_4;
class Light;
} // namespace orvo

namespace tavik {

// The colour of one of the rendering engine's standard lights (omni,
// directional, spot); null for any other light.
orvo::COLOR_F32_4* GetStandardLightColor(orvo::Light* light);

// Gives every light node of a subtree a new external-data container holding
// a LightExternalData with the light's colour (white for lights without a
// standard colour). Other data the node carried moves into the new
// container; the old container, which clones of the node may share, is
// left untouched.
class NodeVisitorCreateLightExternalData : public nevra::NodeVisitorAll {
public:
    using nevra::NodeVisitorAll::Visit;
    void Visit(nevra::Node* node, nevra::Light* light) override;
};

// Sets each standard light of a subtree to its base colour scaled by an
// intensity (r, g, b by x, y, z; alpha kept). Lights without a base colour
// are left alone.
class NodeVisitorSetLightIntensity : public nevra::NodeVisitorAll {
public:
    explicit NodeVisitorSetLightIntensity(const oxa::Vector4& intensity) : m_Intensity(intensity) {}

    using nevra::NodeVisitorAll::Visit;
    void Visit(nevra::Node* node, nevra::Light* light) override;

private:
    oxa::Vector4 m_Intensity;
};

} // namespace tavik
