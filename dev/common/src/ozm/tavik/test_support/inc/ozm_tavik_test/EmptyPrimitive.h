#pragma once

#include <orvo/Primitive.h>

namespace tavik_test {

// Geometry with nothing of its own to draw: no bounds, opaque, nothing to
// compile. What a frame shows or costs for it is the engine's and the back
// end's work around the draw.
class EmptyPrimitive : public orvo::Primitive {
public:
    oxa::BoundingVolume* GetBoundingVolume() override { return nullptr; }
    TransparentType IsTransparent() override { return TRANSPARENT_NONE; }
    PrimitiveType GetPrimitiveType() const override { return PRIMITIVE_EDITABLE; }
    void Compile(orvo::CompileInfo&) override {}
    void SetBuffersAllocationType(orvo::ArrayBase::BufferAllocationType) override {}
    bool GetIndexForTexCoordById(uint32_t, uint32_t&) override { return false; }
};

} // namespace tavik_test
