#pragma once

#include <orvo/EditablePrimitive.h>

namespace orvo_api {
class IndexedTriangleList;
class IndexedTriangleStrip;
} // namespace orvo_api

namespace orvo {

// What the triangle list and the strip share: the 16-bit index array that
// picks the corners out of the positions.
class IndexedTriangles : public EditablePrimitive {
public:
    // Must not be null.
    void SetArrayVertexIndex(ArrayVertexIndex* array);
    ArrayVertexIndex* GetArrayVertexIndex() const { return m_arrayVertexIndex.Get(); }

    void SetBuffersAllocationType(ArrayBase::BufferAllocationType type) override;
    // The corners through the index array. A triangle or an index outside the
    // arrays yields a degenerate triangle, which picking skips.
    void GetTriangle(uint32_t index, const oxa::Vector3* right, const oxa::Vector3* up, const oxa::Vector3* direction,
                     const oxa::Matrix44& world, oxa::Vector3& a, oxa::Vector3& b, oxa::Vector3& c) override;
    void Compile(CompileInfo& info) override;

protected:
    IndexedTriangles();
    IndexedTriangles(IndexedTriangles* source, EnumCloneType kind);
    ~IndexedTriangles() override;

    uint32_t GetIndexCount() const { return m_arrayVertexIndex ? m_arrayVertexIndex->GetNumberOfElements() : 0; }

private:
    // The position of the first index of triangle `triangle`.
    virtual uint32_t FirstIndexOfTriangle(uint32_t triangle) const = 0;
    // The index count the back end draws for `primitives` triangles.
    virtual uint32_t IndexCountOf(uint32_t primitives) const = 0;
    virtual PrimitiveInterface* CreateDrawObject(uint32_t indexCount, uint32_t vertexCount,
                                                 ArrayVertexTexCoord* const* texCoords) = 0;

    void OnSignalFromArrayVertexIndex(EnumEvent event, const void* sender, void* userData);

    oxa::RefPtr<ArrayVertexIndex> m_arrayVertexIndex;
    ChangeDescriptor::FunctionMember<IndexedTriangles> m_indexConnection;
};

// Independent triangles, three indices each.
class IndexedTriangleList final : public IndexedTriangles {
public:
    static IndexedTriangleList* Create() { return new IndexedTriangleList; }
    static const char* ClassName() { return "orvo::IndexedTriangleList"; }
    const char* GetClassName() const override { return ClassName(); }
    IndexedTriangleList* Clone(EnumCloneType kind) override;
    // Index count / 3, 0 without indices.
    uint32_t ComputeNumberOfPrimitivesFromTables() override { return GetIndexCount() / 3; }

private:
    IndexedTriangleList() = default;
    IndexedTriangleList(IndexedTriangleList* source, EnumCloneType kind) : IndexedTriangles(source, kind) {}
    ~IndexedTriangleList() override = default;

    uint32_t FirstIndexOfTriangle(uint32_t triangle) const override { return 3 * triangle; }
    uint32_t IndexCountOf(uint32_t primitives) const override { return primitives * 3; }
    PrimitiveInterface* CreateDrawObject(uint32_t indexCount, uint32_t vertexCount,
                                         ArrayVertexTexCoord* const* texCoords) override;
};

// One strip: each index after the first two adds a triangle.
class IndexedTriangleStrip final : public IndexedTriangles {
public:
    static IndexedTriangleStrip* Create() { return new IndexedTriangleStrip; }
    static const char* ClassName() { return "orvo::IndexedTriangleStrip"; }
    const char* GetClassName() const override { return ClassName(); }
    IndexedTriangleStrip* Clone(EnumCloneType kind) override;
    // Index count - 2; 0 below 3 indices (the difference would wrap around).
    uint32_t ComputeNumberOfPrimitivesFromTables() override
    {
        const uint32_t indices = GetIndexCount();
        return indices > 2 ? indices - 2 : 0;
    }
    orvo_api::IndexedTriangleStrip* GetImpIndexedTriangleStrip() const;

private:
    IndexedTriangleStrip() = default;
    IndexedTriangleStrip(IndexedTriangleStrip* source, EnumCloneType kind) : IndexedTriangles(source, kind) {}
    ~IndexedTriangleStrip() override = default;

    uint32_t FirstIndexOfTriangle(uint32_t triangle) const override { return triangle; }
    uint32_t IndexCountOf(uint32_t primitives) const override { return primitives + 2; }
    PrimitiveInterface* CreateDrawObject(uint32_t indexCount, uint32_t vertexCount,
                                         ArrayVertexTexCoord* const* texCoords) override;
};

} // namespace orvo
