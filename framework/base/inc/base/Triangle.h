/*
 * Stores a triangle as one corner and two edge vectors, so changing the origin moves the whole
 * triangle, and the other corners are computed on request.
 */
#pragma once

#include <base/AllocationOperators.h>
#include <base/Vector3.h>

namespace oxa {

// The triangle of the vertices Origin, Origin + Edge0 and Origin + Edge1.
class Triangle {
    OXA_GENERAL_ALLOCATION_OPERATORS

public:
    Triangle() = default; // left unset
    Triangle(const Vector3& origin, const Vector3& edge0, const Vector3& edge1)
        : m_Origin(origin), m_Edge0(edge0), m_Edge1(edge1)
    {
    }
    static Triangle FromVertices(const Vector3& a, const Vector3& b, const Vector3& c)
    {
        // Corners (1,0,0), (3,0,0), (1,2,0) give edges (2,0,0) and (0,2,0).
        return Triangle(a, b - a, c - a);
    }

    Vector3& Origin() { return m_Origin; }
    const Vector3& Origin() const { return m_Origin; }
    Vector3& Edge0() { return m_Edge0; }
    const Vector3& Edge0() const { return m_Edge0; }
    Vector3& Edge1() { return m_Edge1; }
    const Vector3& Edge1() const { return m_Edge1; }

    // Vertex 0, 1 or 2.
    Vector3 GetVertex(int index) const
    {
        // Every index other than 0 and 1 selects the third vertex; there is no range check.
        return index == 0 ? m_Origin : index == 1 ? m_Origin + m_Edge0 : m_Origin + m_Edge1;
    }

private:
    Vector3 m_Origin;
    Vector3 m_Edge0;
    Vector3 m_Edge1;
};

} // namespace oxa
