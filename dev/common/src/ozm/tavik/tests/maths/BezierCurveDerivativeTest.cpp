/*
 * Checks cubic Bezier points and first derivatives against values worked out by hand. Each test
 * starts with a fresh curve loaded from the same four control points, so the expected numbers can
 * be traced back to them. Computed results are compared per component within 1e-5, while values
 * that are only stored or copied must match exactly.
 */
#include <ozm_tavik/BezierCurveDerivative.h>

#include <gtest/gtest.h>

namespace {

using oxa::Vector3;
using tavik::BezierCurveDerivative;

void ExpectNear(const Vector3& expected, const Vector3& actual)
{
    EXPECT_NEAR(expected.x, actual.x, 1e-5f);
    EXPECT_NEAR(expected.y, actual.y, 1e-5f);
    EXPECT_NEAR(expected.z, actual.z, 1e-5f);
}

class Segment : public ::testing::Test {
protected:
    void SetUp() override { m_Curve.Set(m_P0, m_P1, m_P2, m_P3); }

    const Vector3 m_P0{0, 0, 0};
    const Vector3 m_P1{1, 2, 0};
    const Vector3 m_P2{3, 2, 1};
    const Vector3 m_P3{4, 0, 2};
    BezierCurveDerivative m_Curve;
};

TEST_F(Segment, PointsAgainstHandValues)
{
    Vector3 point;
    m_Curve.Evaluate(point, 0.0f);
    ExpectNear(m_P0, point);
    m_Curve.Evaluate(point, 1.0f);
    ExpectNear(m_P3, point);
    // t = 1/2: (P0 + 3 P1 + 3 P2 + P3) / 8 = (16, 12, 5) / 8.
    m_Curve.Evaluate(point, 0.5f);
    ExpectNear(Vector3(2.0f, 1.5f, 0.625f), point);
    // t = 1/4: weights 27/64, 27/64, 9/64, 1/64.
    m_Curve.Evaluate(point, 0.25f);
    // In x, P1 gives 27 * 1, P2 gives 9 * 3 and P3 gives 4, so the second 27 is not the weight of
    // P0, which is the origin and adds nothing.
    ExpectNear(Vector3((27.0f + 27.0f + 4.0f) / 64.0f, (54.0f + 18.0f) / 64.0f, (9.0f + 2.0f) / 64.0f), point);

    Vector3 direct;
    tavik::EvaluateCubicBezier(direct, 0.25f, m_P0, m_P1, m_P2, m_P3);
    ExpectNear(point, direct);

    Vector3 p0, p1, p2, p3;
    m_Curve.Get(p0, p1, p2, p3);
    EXPECT_EQ(m_P1, p1);
    EXPECT_EQ(m_P3, p3);
    BezierCurveDerivative copy(m_Curve);
    Vector3 tangent, copied;
    // Both curves hold the same points and run the same arithmetic, so the tangents must be equal
    // to the last bit.
    m_Curve.EvaluateDerivative(tangent, 0.3f, 3);
    copy.EvaluateDerivative(copied, 0.3f, 3);
    EXPECT_EQ(tangent, copied);
}

TEST_F(Segment, TangentsWriteOnlyTheComponentsAsked)
{
    // D0 = (3, 6, 0), D1 = (6, 0, 3), D2 = (3, -6, 3).
    Vector3 tangent(9, 9, 9);
    m_Curve.EvaluateDerivative(tangent, 0.0f, 3);
    ExpectNear(Vector3(3, 6, 0), tangent);
    m_Curve.EvaluateDerivative(tangent, 1.0f, 3);
    ExpectNear(Vector3(3, -6, 3), tangent);
    // t = 1/2: (D0 + 2 D1 + D2) / 4 = (18, 0, 9) / 4.
    m_Curve.EvaluateDerivative(tangent, 0.5f, 3);
    ExpectNear(Vector3(4.5f, 0.0f, 2.25f), tangent);

    // The 9s are refilled before each call so that a component left unwritten stays visible: a
    // count of 2 leaves z at 9.
    tangent = Vector3(9, 9, 9);
    m_Curve.EvaluateDerivative(tangent, 0.5f, 2);
    ExpectNear(Vector3(4.5f, 0.0f, 9.0f), tangent);
    tangent = Vector3(9, 9, 9);
    m_Curve.EvaluateDerivative(tangent, 0.5f, 1);
    ExpectNear(Vector3(4.5f, 9.0f, 9.0f), tangent);
    tangent = Vector3(9, 9, 9);
    m_Curve.EvaluateDerivative(tangent, 0.5f, 0);
    ExpectNear(Vector3(9, 9, 9), tangent);

    // A count above three writes the three components and nothing beyond.
    struct Guarded {
        Vector3 tangent{0, 0, 0};
        // Sits right behind the three floats of the vector, so a fourth component written would
        // replace the 42.
        float after = 42.0f;
    } guarded;
    m_Curve.EvaluateDerivative(guarded.tangent, 0.5f, 200);
    ExpectNear(Vector3(4.5f, 0.0f, 2.25f), guarded.tangent);
    EXPECT_EQ(42.0f, guarded.after);
}

} // namespace
