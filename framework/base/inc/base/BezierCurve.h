#pragma once

#include <base/Vector3.h>

#include <cstdint>

namespace oxa {

// A cubic Bezier curve by its four control points: the start, two inner
// points and the end. A plain value, copied whole; a default curve is unset.
class BezierCurve {
public:
    static constexpr uint32_t kPointCount = 4;

    BezierCurve() = default;
    BezierCurve(const Vector3& start, const Vector3& inner1, const Vector3& inner2, const Vector3& end)
        : m_Points{start, inner1, inner2, end}
    {
    }

    void Set(const Vector3& start, const Vector3& inner1, const Vector3& inner2, const Vector3& end)
    {
        m_Points[0] = start;
        m_Points[1] = inner1;
        m_Points[2] = inner2;
        m_Points[3] = end;
    }
    void Get(Vector3& start, Vector3& inner1, Vector3& inner2, Vector3& end) const
    {
        start = m_Points[0];
        inner1 = m_Points[1];
        inner2 = m_Points[2];
        end = m_Points[3];
    }

    // Control point 0 to 3.
    Vector3& operator[](uint32_t index) { return m_Points[index]; }
    const Vector3& operator[](uint32_t index) const { return m_Points[index]; }
    const Vector3& GetStart() const { return m_Points[0]; }
    const Vector3& GetEnd() const { return m_Points[3]; }

    // The point at parameter t: (1-t)^3 P0 + 3t(1-t)^2 P1 + 3t^2(1-t) P2 + t^3 P3.
    // t is not clamped; `out` may be one of the control points.
    void Evaluate(Vector3& out, float t) const
    {
        const float s = 1.0f - t;
        const float w0 = s * s * s;
        const float w1 = 3.0f * t * s * s;
        const float w2 = 3.0f * t * t * s;
        const float w3 = t * t * t;
        const Vector3& p0 = m_Points[0];
        const Vector3& p1 = m_Points[1];
        const Vector3& p2 = m_Points[2];
        const Vector3& p3 = m_Points[3];
        out = Vector3(w0 * p0.x + w1 * p1.x + w2 * p2.x + w3 * p3.x, w0 * p0.y + w1 * p1.y + w2 * p2.y + w3 * p3.y,
                      w0 * p0.z + w1 * p1.z + w2 * p2.z + w3 * p3.z);
    }

private:
    Vector3 m_Points[kPointCount];
};

} // namespace oxa
