/*
 * Supplies two drawable primitives built from positions alone, one drawing segments and one
 * drawing points. Their common base answers the triangle queries with nothing and declares the
 * Compile that both inherit, while the draw object itself is left to a hook that each final class
 * fills in. The primitive count is not stored: each class works it out on request from the current
 * length of the position array.
 */
#pragma once

#include <orvo/EditablePrimitive.h>

namespace orvo_api {
class LineList;
}

namespace orvo {

// What line and point lists share: bounding but no triangles, so picking
// passes them by.
class PrimitiveWithoutTriangles : public EditablePrimitive {
public:
    bool IsIntersectable() const override { return false; }
    uint32_t GetNumberOfTriangles() override { return 0; }
    // Leaves the three output vectors untouched, so a caller must go by GetNumberOfTriangles,
    // which is 0, and not read them afterwards.
    void GetTriangle(uint32_t, const oxa::Vector3*, const oxa::Vector3*, const oxa::Vector3*, const oxa::Matrix44&,
                     oxa::Vector3&, oxa::Vector3&, oxa::Vector3&) override
    {
    }
    void Compile(CompileInfo& info) override;

protected:
    PrimitiveWithoutTriangles() = default;
    PrimitiveWithoutTriangles(PrimitiveWithoutTriangles* source, EnumCloneType kind) : EditablePrimitive(source, kind)
    {
    }
    // A primitive with no position array yet counts as empty, so both derived classes then report
    // 0 primitives.
    uint32_t GetPositionCount() const
    {
        return GetArrayVertexPos() ? GetArrayVertexPos()->GetNumberOfElements() : 0;
    }

private:
    virtual PrimitiveInterface* CreateDrawObject(uint32_t primitives) = 0;
};

// Independent segments, two consecutive positions each.
class LineList final : public PrimitiveWithoutTriangles {
public:
    static LineList* Create() { return new LineList; }
    static const char* ClassName() { return "orvo::LineList"; }
    const char* GetClassName() const override { return ClassName(); }
    LineList* Clone(EnumCloneType kind) override;
    // Integer division drops an unpaired last position: 5 positions give 2 segments.
    uint32_t ComputeNumberOfPrimitivesFromTables() override { return GetPositionCount() / 2; }
    // The qualifier is needed because a plain LineList inside this namespace means this class, not
    // the orvo_api one declared at the top.
    orvo_api::LineList* GetImpLineList() const;

private:
    LineList() = default;
    LineList(LineList* source, EnumCloneType kind) : PrimitiveWithoutTriangles(source, kind) {}
    // Private like the constructors, so outside code can neither declare a LineList as a local nor
    // delete one through this type.
    ~LineList() override { ReleaseImplementation(); }

    PrimitiveInterface* CreateDrawObject(uint32_t primitives) override;
};

// One point per position, all of one size.
class PointList final : public PrimitiveWithoutTriangles {
public:
    static PointList* Create() { return new PointList; }
    static const char* ClassName() { return "orvo::PointList"; }
    const char* GetClassName() const override { return ClassName(); }
    PointList* Clone(EnumCloneType kind) override;
    uint32_t ComputeNumberOfPrimitivesFromTables() override { return GetPositionCount(); }

    // Reaches the device at the next compile the data causes: nothing is
    // dirtied or announced.
    void SetPointSize(float size) { m_pointSize = size; }
    float GetPointSize() const { return m_pointSize; }

private:
    PointList() = default;
    // The size is copied whatever the clone kind, and the source is dereferenced, so it must not
    // be null.
    PointList(PointList* source, EnumCloneType kind)
        : PrimitiveWithoutTriangles(source, kind), m_pointSize(source->m_pointSize)
    {
    }
    ~PointList() override = default;

    PrimitiveInterface* CreateDrawObject(uint32_t primitives) override;

    float m_pointSize = 1.0f;
};

} // namespace orvo
