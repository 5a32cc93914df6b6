#pragma once

#include <base/Vector3.h>

namespace oxa {

// The points origin + t * direction: any t for a line, t >= 0 for a ray,
// 0 <= t <= 1 for a segment (whose direction is its end minus its start).
// The direction need not be of unit length.
class Line3D {
public:
    Line3D() = default; // left unset
    Line3D(const Vector3& origin, const Vector3& direction) : m_Origin(origin), m_Direction(direction) {}

    Vector3& Origin() { return m_Origin; }
    const Vector3& Origin() const { return m_Origin; }
    Vector3& Direction() { return m_Direction; }
    const Vector3& Direction() const { return m_Direction; }

    // origin + t * direction.
    Vector3 GetPoint(float t) const { return m_Origin + m_Direction * t; }

private:
    Vector3 m_Origin;
    Vector3 m_Direction;
};

class Ray3D : public Line3D {
public:
    using Line3D::Line3D;
};

class Segment3D : public Line3D {
public:
    using Line3D::Line3D;
    // The segment from start to end.
    static Segment3D FromPoints(const Vector3& start, const Vector3& end) { return Segment3D(start, end - start); }
};

} // namespace oxa
