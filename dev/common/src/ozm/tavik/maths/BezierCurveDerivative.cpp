/*
 * Holds the four control points of a cubic Bezier curve and evaluates its position and first
 * derivative. Set computes the derivative's three control vectors once, and EvaluateDerivative
 * blends these, so the points must change through Set to keep both in step.
 */
#include <ozm_tavik/BezierCurveDerivative.h>

#include <base/BezierCurve.h>

#include <algorithm>

namespace tavik {

void EvaluateCubicBezier(oxa::Vector3& out, float t, const oxa::Vector3& p0, const oxa::Vector3& p1,
                         const oxa::Vector3& p2, const oxa::Vector3& p3)
{
    oxa::BezierCurve(p0, p1, p2, p3).Evaluate(out, t);
}

void BezierCurveDerivative::Set(const oxa::Vector3& p0, const oxa::Vector3& p1, const oxa::Vector3& p2,
                                const oxa::Vector3& p3)
{
    m_Points[0] = p0;
    m_Points[1] = p1;
    m_Points[2] = p2;
    m_Points[3] = p3;
    m_Derivative[0] = 3.0f * (p1 - p0);
    m_Derivative[1] = 3.0f * (p2 - p1);
    m_Derivative[2] = 3.0f * (p3 - p2);
}

void BezierCurveDerivative::Get(oxa::Vector3& p0, oxa::Vector3& p1, oxa::Vector3& p2, oxa::Vector3& p3) const
{
    p0 = m_Points[0];
    p1 = m_Points[1];
    p2 = m_Points[2];
    p3 = m_Points[3];
}

void BezierCurveDerivative::Evaluate(oxa::Vector3& out, float t) const
{
    EvaluateCubicBezier(out, t, m_Points[0], m_Points[1], m_Points[2], m_Points[3]);
}

// Blends with the quadratic weights s*s, 2ts and t*t. For x values 0, 1, 2, 3 the control vectors
// are all 3, and t = 0.5 gives 0.25*3 + 0.5*3 + 0.25*3 = 3. Components from `count` upwards stay
// untouched.
void BezierCurveDerivative::EvaluateDerivative(oxa::Vector3& out, float t, unsigned char count) const
{
    const float s = 1.0f - t;
    const float w0 = s * s;
    const float w1 = 2.0f * t * s;
    const float w2 = t * t;
    const int components = std::min<int>(count, 3);
    for (int i = 0; i < components; ++i)
        out[i] = w0 * m_Derivative[0][i] + w1 * m_Derivative[1][i] + w2 * m_Derivative[2][i];
}

} // namespace tavik
