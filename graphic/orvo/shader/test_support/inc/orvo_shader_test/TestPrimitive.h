#pragma once

// Primitives for the effect tests: one that draws nothing and carries the
// coordinate sets a test gives it, and one over the whole window that draws
// through the test's back end. Neither needs a back end of its own, so the
// tests of every back end share them.

#include <orvo/Primitive.h>
#include <orvo/PrimitiveInterface.h>

#include <base/BoundingSphere.h>
#include <base/RefPtr.h>

#include <cstdint>
#include <vector>

namespace orvo_shader_test {

// A primitive that draws nothing and carries the texture-coordinate sets it
// is given (sets 1 to 4 by default, as the effects' channels count from 1).
class TestPrimitive : public orvo::Primitive {
public:
    static TestPrimitive* Make() { return new TestPrimitive; }

    oxa::BoundingVolume* GetBoundingVolume() override { return &m_sphere; }
    TransparentType IsTransparent() override { return m_transparency; }
    PrimitiveType GetPrimitiveType() const override { return PRIMITIVE_EDITABLE; }
    void Compile(orvo::CompileInfo&) override;
    void SetBuffersAllocationType(orvo::ArrayBase::BufferAllocationType) override {}
    bool GetIndexForTexCoordById(uint32_t id, uint32_t& index) override;

    std::vector<uint32_t> m_texCoordIds{1, 2, 3, 4};
    TransparentType m_transparency = TRANSPARENT_NONE;
    int m_compileCount = 0;

private:
    oxa::BoundingSphere m_sphere;
};

// The quad over the whole window that the drawing tests read back: `draw`,
// the back end's quad, becomes its draw object at the first compile. The
// draw gives every texture unit the same coordinates, 0 to 1 across the
// window, so every coordinate set the effects name, whether they count from
// 0 or from 1, is answered.
class FullWindowQuad final : public TestPrimitive {
public:
    explicit FullWindowQuad(orvo::PrimitiveInterface* draw);

    void Compile(orvo::CompileInfo& info) override;

private:
    oxa::RefPtr<orvo::PrimitiveInterface> m_draw;
};

} // namespace orvo_shader_test
