#pragma once

#include <orvo/IndexedTriangleList.h>
#include <orvo/InterleavedPrimitive.h>

#include <base/AllocationOperators.h>
#include <base/RefPtr.h>
#include <base/Triangle.h>
#include <base/Vector3.h>

#include <cstdint>

namespace tavik {

// Lists the triangles of one rendering-engine primitive in object space,
// whatever its storage. Each enumerator holds a reference to its primitive.
//
// A triangle whose indices lie outside the primitive's arrays comes out
// degenerate (three corners at the origin), so nothing is ever read past
// the data a file gave.
class TriangleEnumerator {
    OXA_GENERAL_ALLOCATION_OPERATORS

public:
    virtual ~TriangleEnumerator() = default;

    virtual uint32_t GetNbOfTriangles() const = 0;
    // Fills the three corner positions, their three vertex indices and the
    // triangle built from the corners.
    virtual void GetTriangle(uint32_t index, oxa::Triangle& triangle, oxa::Vector3* corners,
                             uint32_t* indices) const = 0;

    // Origin at the first corner, edges to the second and the third.
    static void MakeTriangle(oxa::Triangle& triangle, const oxa::Vector3* corners);

protected:
    TriangleEnumerator() = default;
    TriangleEnumerator(const TriangleEnumerator&) = default;
    TriangleEnumerator& operator=(const TriangleEnumerator&) = default;
};

// Independent triangles: indices 3i, 3i + 1 and 3i + 2.
class TriangleEnumeratorList : public TriangleEnumerator {
public:
    explicit TriangleEnumeratorList(orvo::IndexedTriangleList* primitive);

    uint32_t GetNbOfTriangles() const override;
    void GetTriangle(uint32_t index, oxa::Triangle& triangle, oxa::Vector3* corners,
                     uint32_t* indices) const override;

private:
    oxa::RefPtr<orvo::IndexedTriangleList> m_Primitive;
};

// A strip: indices i, i + 1 and i + 2 in that order for every i (the
// winding is not alternated).
class TriangleEnumeratorStrip : public TriangleEnumerator {
public:
    explicit TriangleEnumeratorStrip(orvo::IndexedTriangleStrip* primitive);

    uint32_t GetNbOfTriangles() const override;
    void GetTriangle(uint32_t index, oxa::Triangle& triangle, oxa::Vector3* corners,
                     uint32_t* indices) const override;

private:
    oxa::RefPtr<orvo::IndexedTriangleStrip> m_Primitive;
};

// A primitive with its own vertex and index buffers, read through their
// locks. Positions come from the first vertex element used for positions;
// without one (or with one that does not fit in a vertex) the primitive has
// no triangles to give. A triangle list gives each record of three indices;
// a fan gives the triangles around its first vertex.
class TriangleEnumeratorInterleaved : public TriangleEnumerator {
public:
    explicit TriangleEnumeratorInterleaved(orvo::InterleavedPrimitive* primitive);

    uint32_t GetNbOfTriangles() const override;
    void GetTriangle(uint32_t index, oxa::Triangle& triangle, oxa::Vector3* corners,
                     uint32_t* indices) const override;

private:
    // The byte offset of the position in a vertex, or -1 without one.
    int32_t FindPositionOffset() const;

    oxa::RefPtr<orvo::InterleavedPrimitive> m_Primitive;
};

// A new enumerator for the primitive (owned by the caller), chosen by the
// primitive's class name; null for any other kind of primitive or none.
TriangleEnumerator* CreateTriangleEnumerator(orvo::Primitive* primitive);

} // namespace tavik
