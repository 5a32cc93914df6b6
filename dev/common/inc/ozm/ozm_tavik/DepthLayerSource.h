#pragma once

namespace tavik {

// What the depth conversion of panels needs of a context's depth layer (the
// z-box "z_layer_default"): the distances mapped to 1 and 0 and the exponent
// of the curve between them.
class DepthLayerSource {
public:
    virtual ~DepthLayerSource() = default;
    virtual float GetZNear() const = 0;
    virtual float GetZFar() const = 0;
    virtual float GetZExponent() const = 0;
};

} // namespace tavik
