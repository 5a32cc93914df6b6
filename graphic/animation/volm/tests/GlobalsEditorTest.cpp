#include "VolmTestSupport.h"

#include <volm/GlobalsEditor.h>

#include <gtest/gtest.h>

#include <cmath>

namespace {

using oxa::Quaternion;
using oxa::Vector3;
using VOLM::GlobalsEditor;
using volmtest::AxisAngle;
using volmtest::ExpectQuatNear;

TEST(GlobalsEditor, LogAndExpOfRotations)
{
    Quaternion out;
    GlobalsEditor::LogN(out, Quaternion::Identity);
    EXPECT_EQ(out, Quaternion(0, 0, 0, 0));
    GlobalsEditor::Exp(out, Quaternion(0, 0, 0, 7.0f));
    EXPECT_EQ(out, Quaternion::Identity) << "w of the log is ignored";

    // Below 0.0001 the sine ratio is taken as 1.
    GlobalsEditor::Exp(out, Quaternion(0.00005f, 0, 0, 0));
    EXPECT_EQ(out, Quaternion(0.00005f, 0, 0, std::cos(0.00005f)));

    // A quarter turn about y: log is the axis times half the angle, exp goes back.
    const Quaternion q = AxisAngle(Vector3::BaseJ, 1.0f);
    GlobalsEditor::LogN(out, q);
    ExpectQuatNear(out, Quaternion(0, 0.5f, 0, 0));
    Quaternion back;
    GlobalsEditor::Exp(back, out);
    ExpectQuatNear(back, q);

    // LnDif is the log of the rotation from a to b, for any length of a.
    const Quaternion a = AxisAngle(Vector3::BaseK, 0.3f) * 2.0f;
    const Quaternion b = AxisAngle(Vector3::BaseK, 1.1f);
    GlobalsEditor::LnDif(out, a, b);
    ExpectQuatNear(out, Quaternion(0, 0, 0.4f, 0), 1e-5f);
}

TEST(GlobalsEditor, SplineSlerpAndSquad)
{
    const Quaternion a = AxisAngle(Vector3::BaseI, 0.4f);
    const Quaternion b = AxisAngle(Vector3::BaseI, 1.2f);
    Quaternion out;
    GlobalsEditor::Slerp(out, a, b, 0.5f);
    ExpectQuatNear(out, AxisAngle(Vector3::BaseI, 0.8f));

    // Squad with the inner points on the ends is the plain slerp.
    Quaternion squad;
    GlobalsEditor::Squad(squad, a, a, b, b, 0.3f);
    GlobalsEditor::Slerp(out, a, b, 0.3f);
    ExpectQuatNear(squad, out);

    // Nearly opposite: through the perpendicular (-y, x, -w, z) to -a.
    const Quaternion c(0.1f, 0.2f, 0.3f, std::sqrt(1.0f - 0.14f));
    GlobalsEditor::Slerp(out, c, -c, 0.5f);
    ExpectQuatNear(out, Quaternion(-c.y, c.x, -c.w, c.z));
    GlobalsEditor::Slerp(out, c, -c, 1.0f);
    ExpectQuatNear(out, -c);
}

TEST(GlobalsEditor, ShortestArcSlerp)
{
    const Quaternion a = AxisAngle(Vector3::BaseK, 0.2f);
    const Quaternion b = AxisAngle(Vector3::BaseK, 1.0f);
    Quaternion out;
    GlobalsEditor::SlerpShortestArc(out, a, b, 0.25f);
    ExpectQuatNear(out, AxisAngle(Vector3::BaseK, 0.4f));
    // The other sign of b is the same rotation: the blend takes the short way.
    GlobalsEditor::SlerpShortestArc(out, a, -b, 0.25f);
    ExpectQuatNear(out, AxisAngle(Vector3::BaseK, 0.4f));
    // q and -q: the answer is b for every u.
    GlobalsEditor::SlerpShortestArc(out, a, -a, 0.5f);
    EXPECT_EQ(out, -a);
    // Equal rotations: b.
    GlobalsEditor::SlerpShortestArc(out, b, b, 0.7f);
    EXPECT_EQ(out, b);
}

TEST(GlobalsEditor, AxisAngleAndCanonicalDelta)
{
    Vector3 axis;
    float angle;
    GlobalsEditor::ToAxisAngle(Quaternion(0, 0, 0, -1), axis, angle);
    EXPECT_EQ(axis, Vector3::BaseK);
    EXPECT_EQ(angle, 0.0f);
    GlobalsEditor::ToAxisAngle(AxisAngle(Vector3::BaseJ, 2.0f), axis, angle);
    volmtest::ExpectVec3Near(axis, Vector3::BaseJ);
    EXPECT_NEAR(angle, 2.0f, 1e-5f);

    Quaternion out;
    GlobalsEditor::FromAxisAngle(out, Vector3(0, 0, 0), 1.0f);
    EXPECT_EQ(out, Quaternion::Identity);
    GlobalsEditor::FromAxisAngle(out, Vector3(0, 3, 0), 2.0f);
    ExpectQuatNear(out, AxisAngle(Vector3::BaseJ, 2.0f)); // the axis need not be unit

    // A relative rotation of 1.5 turns' worth (3 pi / 2 one way) comes out as
    // pi / 2 the other way.
    const Quaternion delta = AxisAngle(Vector3::BaseK, -0.5f);
    const Quaternion value = AxisAngle(Vector3::BaseK, 3.0f * GlobalsEditor::kPi / 2.0f - 0.5f);
    ExpectQuatNear(GlobalsEditor::DeltaRotation(value, delta), AxisAngle(-Vector3::BaseK, GlobalsEditor::kPi / 2.0f));
    EXPECT_EQ(GlobalsEditor::DeltaRotation(value, value), Quaternion::Identity);
}

TEST(GlobalsEditor, Ease)
{
    EXPECT_EQ(GlobalsEditor::Ease(0.3f, 0.0f, 0.0f), 0.3f);
    EXPECT_FLOAT_EQ(GlobalsEditor::Ease(0.25f, 0.5f, 0.5f), 0.125f);
    EXPECT_FLOAT_EQ(GlobalsEditor::Ease(0.5f, 0.5f, 0.5f), 0.5f);
    EXPECT_FLOAT_EQ(GlobalsEditor::Ease(0.75f, 0.5f, 0.5f), 0.875f);
    EXPECT_EQ(GlobalsEditor::Ease(1.0f, 0.5f, 0.5f), 1.0f) << "the ends stay";

    // Eases over 1 in sum are scaled: 0.8 and 0.6 act as 4/7 and 3/7.
    const float a = 0.8f / 1.4f;
    const float b = 0.6f / 1.4f;
    const float m = 1.0f / (2.0f - a - b);
    EXPECT_NEAR(GlobalsEditor::Ease(0.2f, 0.8f, 0.6f), (m / a) * 0.04f, 1e-6f);
    EXPECT_NEAR(GlobalsEditor::Ease(0.9f, 0.8f, 0.6f), 1.0f - (m / b) * 0.01f, 1e-6f);
}

} // namespace
