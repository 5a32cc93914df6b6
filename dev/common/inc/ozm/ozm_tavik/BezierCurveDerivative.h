#pragma once

#include <base/Vector3.h>

#include <cstdint>

namespace tavik {

// The point (1-t)^3 P0 + 3t(1-t)^2 P1 + 3t^2(1-t) P2 + t^3 P3 of a cubic
// Bezier segment.
void EvaluateCubicBezier(oxa::Vector3& out, float t, const oxa::Vector3& p0, const oxa::Vector3& p1,
                         const oxa::Vector3& p2, const oxa::Vector3& p3);

// One cubic Bezier segment in 3-D with the control points of its derivative
// (D0 = 3 (P1 - P0), D1 = 3 (P2 - P1), D2 = 3 (P3 - P2)). A plain value.
class BezierCurveDerivative {
public:
    BezierCurveDerivative() = default;

    void Set(const oxa::Vector3& p0, const oxa::Vector3& p1, const oxa::Vector3& p2, const oxa::Vector3& p3);
    void Get(oxa::Vector3& p0, oxa::Vector3& p1, oxa::Vector3& p2, oxa::Vector3& p3) const;

    void Evaluate(oxa::Vector3& out, float t) const;
    // Writes the first `count` components of the tangent
    // (1-t)^2 D0 + 2t(1-t) D1 + t^2 D2 and leaves the others; a count above
    // 3 writes three.
    void EvaluateDerivative(oxa::Vector3& out, float t, unsigned char count) const;

private:
    oxa::Vector3 m_Points[4] = {};
    oxa::Vector3 m_Derivative[3] = {};
};

} // namespace tavik
