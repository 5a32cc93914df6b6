/*
 * Checks a cubic curve's evaluation against points worked out by hand, then with the output
 * aliasing a control point.
 */
#include <base/BezierCurve.h>

#include <gtest/gtest.h>

namespace {

TEST(BezierCurve, EvaluatesTheCubicBernsteinForm)
{
    const oxa::BezierCurve curve(oxa::Vector3(0.0f, 0.0f, 0.0f), oxa::Vector3(0.0f, 4.0f, 0.0f),
                                 oxa::Vector3(8.0f, 4.0f, 0.0f), oxa::Vector3(8.0f, 0.0f, 2.0f));
    // At t = 0.25 the weights are 27/64, 27/64, 9/64 and 1/64, so x = 8 * 10/64 = 1.25, y = 4 *
    // 36/64 = 2.25 and z = 2/64.
    const struct {
        float t;
        float x, y, z;
    } cases[] = {
        {0.0f, 0.0f, 0.0f, 0.0f},
        {1.0f, 8.0f, 0.0f, 2.0f},
        {0.5f, 4.0f, 3.0f, 0.25f}, // weights 1/8, 3/8, 3/8, 1/8
        {0.25f, 1.25f, 2.25f, 0.03125f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.t);
        oxa::Vector3 point;
        curve.Evaluate(point, c.t);
        EXPECT_NEAR(point.x, c.x, 1e-5f);
        EXPECT_NEAR(point.y, c.y, 1e-5f);
        EXPECT_NEAR(point.z, c.z, 1e-5f);
    }

    // The result may overwrite a control point of the curve it comes from.
    oxa::BezierCurve copy = curve;
    // copy[1] is both input and output here, so each old coordinate must be read before it is
    // replaced.
    copy.Evaluate(copy[1], 0.5f);
    EXPECT_NEAR(copy[1].y, 3.0f, 1e-5f);
    EXPECT_EQ(curve[1].y, 4.0f);
    EXPECT_EQ(copy.GetEnd().z, 2.0f);
}

} // namespace
