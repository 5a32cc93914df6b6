/*
 * Checks that BillboardingSpherical turns a node's Y axis toward the origin, as seen from the
 * node's own place or from the translation of a reference matrix. Each test places a fresh node,
 * calls the function and compares the node's local matrix, and where asked the heading matrix,
 * with values worked out from the point. Points that give no usable direction must leave both
 * untouched.
 */
#include <ozm_aisdk/Billboarding.h>

#include <nevra/Node.h>

#include <base/Matrix44.h>
#include <base/RefPtr.h>
#include <base/Vector3.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

constexpr float kTolerance = 1e-5f;

// A turn about X followed by a move to the point. With the translation on the left the turn does
// not shift the place, so the point can be read back unchanged.
oxa::Matrix44 Placed(const oxa::Vector3& point, float turn = 0.0f)
{
    oxa::Matrix44 rotation;
    rotation.SetRotationX(turn);
    oxa::Matrix44 placed;
    placed.SetTranslation(point);
    return placed * rotation;
}

oxa::Vector3 Translation(const oxa::Matrix44& m)
{
    oxa::Vector3 t;
    m.GetTranslation(t);
    return t;
}

// Transforms a direction, so the matrix's translation does not enter the result.
oxa::Vector3 Turned(const oxa::Matrix44& m, const oxa::Vector3& v)
{
    oxa::Vector3 out;
    m.TransformVector(out, v);
    return out;
}

void ExpectNear(const oxa::Vector3& expected, const oxa::Vector3& actual)
{
    EXPECT_NEAR(expected.x, actual.x, kTolerance);
    EXPECT_NEAR(expected.y, actual.y, kTolerance);
    EXPECT_NEAR(expected.z, actual.z, kTolerance);
}

void ExpectNear(const oxa::Matrix44& expected, const oxa::Matrix44& actual)
{
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(expected.m[i], actual.m[i], kTolerance) << "element " << i;
}

const oxa::Vector3 kUp(0.0f, 1.0f, 0.0f);

TEST(Billboarding, TheNodesYAxisTurnsToTheOriginAndTheNodeKeepsItsPlace)
{
    struct Case {
        oxa::Vector3 point;
        // A heading h takes Y to (-sin h, cos h), which must match the origin's direction in the
        // XY plane. For the point (3, -4, 12) that is (-3, 4) / 5, so h = atan2(3, 4); the 12 does
        // not count.
        float heading; // about Z, radians
    };
    const Case cases[] = {
        {{0.0f, 5.0f, 0.0f}, 3.1415927f},       // straight behind: a half turn
        {{5.0f, 0.0f, 0.0f}, 3.1415927f / 2.0f}, // a quarter turn, no elevation
        {{-3.0f, 4.0f, 0.0f}, std::atan2(3.0f, 4.0f) - 3.1415927f},
        {{3.0f, -4.0f, 12.0f}, std::atan2(3.0f, 4.0f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.point.x << ", " << c.point.y << ", " << c.point.z);
        oxa::RefPtr<nevra::Node> node(nevra::Node::Create());
        // The starting turn of 0.3 must not show in the result, which depends on the point alone.
        node->SetLocalMatrix(Placed(c.point, 0.3f));
        // A zero matrix is no rotation, so the check below fails if the heading is not written.
        oxa::Matrix44 heading = oxa::Matrix44::Zero;
        ai::BillboardingSpherical(node.Get(), nullptr, heading);
        const oxa::Matrix44& result = *node->GetLocalMatrix();
        const float distance = c.point.GetLength();
        ExpectNear(oxa::Vector3(-c.point.x / distance, -c.point.y / distance, -c.point.z / distance),
                   Turned(result, kUp));
        ExpectNear(c.point, Translation(result));
        // The rotation is a rotation: Z stays a unit axis square to Y.
        const oxa::Vector3 z = Turned(result, oxa::Vector3(0.0f, 0.0f, 1.0f));
        EXPECT_NEAR(1.0f, z.GetLength(), kTolerance);
        EXPECT_NEAR(0.0f, z.Dot(Turned(result, kUp)), kTolerance);
        oxa::Matrix44 expectedHeading;
        expectedHeading.SetRotationZ(c.heading);
        ExpectNear(expectedHeading, heading);
    }
    // The short form, without reference and heading. From (5, 0, 0) the origin lies along -X,
    // where a quarter turn about Z takes the Y axis.
    oxa::RefPtr<nevra::Node> node(nevra::Node::Create());
    node->SetLocalMatrix(Placed(oxa::Vector3(5.0f, 0.0f, 0.0f)));
    ai::BillboardingSpherical(node.Get());
    oxa::Matrix44 quarter;
    quarter.SetRotationZ(3.1415927f / 2.0f);
    ExpectNear(Placed(oxa::Vector3(5.0f, 0.0f, 0.0f)) * quarter, *node->GetLocalMatrix());
}

TEST(Billboarding, AReferenceGivesThePointAndTheNodeTakesTheBareRotation)
{
    oxa::RefPtr<nevra::Node> node(nevra::Node::Create());
    // With a reference this place plays no part, and it is lost: the translation ends at zero.
    node->SetLocalMatrix(Placed(oxa::Vector3(7.0f, 7.0f, 7.0f)));
    const oxa::Matrix44 reference = Placed(oxa::Vector3(0.0f, -2.0f, 2.0f), 1.0f);
    ai::BillboardingSpherical(node.Get(), &reference);
    const oxa::Matrix44& result = *node->GetLocalMatrix();
    const float half = std::sqrt(0.5f);
    // The way from (0, -2, 2) to the origin is (0, 2, -2), divided by its length sqrt(8). The
    // reference's own turn of 1.0 has no influence.
    ExpectNear(oxa::Vector3(0.0f, half, -half), Turned(result, kUp));
    ExpectNear(oxa::Vector3(0.0f, 0.0f, 0.0f), Translation(result));
}

TEST(Billboarding, APointWithoutADirectionOrAHeadingLeavesTheNodeAlone)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The origin has no direction, and points on the Z axis have no heading. The last two are not
    // usable numbers: a NaN, and 1e30, whose square is beyond the range of float.
    const oxa::Vector3 points[] = {
        {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 5.0f}, {0.0f, 0.0f, -5.0f}, {nan, 1.0f, 0.0f}, {1e30f, 1e30f, 1e30f},
    };
    for (const oxa::Vector3& point : points) {
        SCOPED_TRACE(testing::Message() << point.x << ", " << point.y << ", " << point.z);
        oxa::RefPtr<nevra::Node> node(nevra::Node::Create());
        const oxa::Matrix44 before = Placed(point, 0.3f);
        node->SetLocalMatrix(before);
        oxa::Matrix44 heading = oxa::Matrix44::Zero;
        ai::BillboardingSpherical(node.Get(), nullptr, heading);
        const oxa::Matrix44& after = *node->GetLocalMatrix();
        for (int i = 0; i < 16; ++i) {
            // A NaN never equals itself, so those elements are left out. The others are compared
            // exactly, since an untouched matrix has no rounding.
            if (!std::isnan(before.m[i])) {
                EXPECT_EQ(before.m[i], after.m[i]) << "element " << i;
            }
        }
        EXPECT_EQ(oxa::Matrix44::Zero, heading);
    }
}

} // namespace
