#include "VolmTestSupport.h"

#include <volm/GlobalsEditor.h>
#include <volm/TrackLinear.h>
#include <volm/TrackTCB.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using oxa::Quaternion;
using oxa::Vector3;
using VOLM::GlobalsEditor;
using VOLM::KeyTCB;
using VOLM::KeyTCB_Quat;
using VOLM::Track;
using volmtest::AxisAngle;
using volmtest::ExpectQuatNear;

constexpr float kPi = GlobalsEditor::kPi;

TEST(TrackTCB, ScalarTangentsAndInterpolation)
{
    VOLM::TrackTCB_Real two;
    two.AddKey(KeyTCB<float>(0.0f, 0.0f));
    two.AddKey(KeyTCB<float>(1.0f, 1.0f));
    two.ComputeDerivatives();
    EXPECT_EQ(two.GetKey(0)->DerDst, 1.0f);
    EXPECT_EQ(two.GetKey(1)->DerSrc, 1.0f);
    float out;
    uint16_t hint = Track::kNoKeyHint;
    two.ComputeValue(out, 0.5f, hint);
    EXPECT_FLOAT_EQ(out, 0.5f);

    // Eased: the segment starts slowly.
    two.GetKey(0)->EaseFrom = 0.5f;
    two.ComputeValue(out, 0.25f, hint);
    float plain;
    two.GetKey(0)->EaseFrom = 0.0f;
    two.ComputeValue(plain, 0.25f, hint);
    EXPECT_LT(out, plain);

    // Three keys with zero tension, continuity and bias: Catmull-Rom in the
    // middle, the ends from their neighbours' tangents.
    VOLM::TrackTCB_Real three;
    three.AddKey(KeyTCB<float>(0.0f, 0.0f));
    three.AddKey(KeyTCB<float>(1.0f, 1.0f));
    three.AddKey(KeyTCB<float>(2.0f, 4.0f));
    three.GetKey(0)->DerSrc = 9.0f;
    three.GetKey(2)->DerDst = 9.0f;
    three.ComputeDerivatives();
    EXPECT_FLOAT_EQ(three.GetKey(1)->DerSrc, 2.0f);
    EXPECT_FLOAT_EQ(three.GetKey(1)->DerDst, 2.0f);
    EXPECT_FLOAT_EQ(three.GetKey(0)->DerDst, 0.5f);
    EXPECT_FLOAT_EQ(three.GetKey(2)->DerSrc, 3.5f);
    EXPECT_EQ(three.GetKey(0)->DerSrc, 9.0f) << "the first arriving tangent is left";
    EXPECT_EQ(three.GetKey(2)->DerDst, 9.0f) << "the last leaving tangent is left";

    // Tension shortens the tangents.
    three.GetKey(1)->Tens = 1.0f;
    three.ComputeDerivatives();
    EXPECT_EQ(three.GetKey(1)->DerSrc, 0.0f);

    // The delta moves the values and recomputes the tangents.
    two.DeltaTrack(1.0f);
    EXPECT_EQ(two.GetKey(0)->Value, -1.0f);
    EXPECT_EQ(two.GetKey(1)->DerSrc, 1.0f);
}

TEST(TrackTCB, VectorComponents)
{
    VOLM::TrackTCB_Vec3 track;
    track.AddKey(KeyTCB<Vector3>(0.0f, Vector3(0, 0, 0)));
    track.AddKey(KeyTCB<Vector3>(1.0f, Vector3(2, 4, 6)));
    track.ComputeDerivatives();
    EXPECT_EQ(track.GetValue(1, 2), 6.0f);
    EXPECT_EQ(track.GetDerDst(0, 1), 4.0f);
    track.GetDerSrc(1, 0) = 8.0f;
    EXPECT_EQ(track.GetKey(1)->DerSrc.x, 8.0f);
    Vector3 out;
    uint16_t hint = Track::kNoKeyHint;
    track.ComputeValue(out, 2.0f, hint);
    EXPECT_EQ(out, Vector3(2, 4, 6));
}

TEST(TrackTCB, Reduction)
{
    VOLM::TrackTCB_Real track;
    for (float time : {-3.0f, -2.0f, -1.0f, 0.0f, 1.0f})
        track.AddKey(KeyTCB<float>(time, 5.0f));
    track.Optimize(100.0f);
    ASSERT_EQ(track.GetKeyCount(), 4);
    EXPECT_EQ(track.GetKey(0)->Time, -2.0f);
    EXPECT_EQ(track.GetKey(1)->Time, -1.0f);
    EXPECT_EQ(track.GetKey(3)->Time, 1.0f);

    // A run of six equal values keeps its first two and last two keys.
    VOLM::TrackTCB_Real runs;
    const float values[] = {1, 1, 1, 1, 1, 1, 2};
    for (int i = 0; i < 7; ++i)
        runs.AddKey(KeyTCB<float>(float(i), values[i]));
    runs.Optimize(0.0f);
    ASSERT_EQ(runs.GetKeyCount(), 5);
    EXPECT_EQ(runs.GetKey(2)->Time, 4.0f);
    EXPECT_EQ(runs.GetKey(4)->Value, 2.0f);
}

// Reads the value, DerSrc and DerDst of every key.
std::vector<Quaternion> Snapshot(const VOLM::TrackTCB_Quat& track)
{
    std::vector<Quaternion> all;
    for (uint16_t i = 0; i < track.GetKeyCount(); ++i) {
        all.push_back(track.GetKey(i)->Value);
        all.push_back(track.GetKey(i)->DerSrc);
        all.push_back(track.GetKey(i)->DerDst);
    }
    return all;
}

TEST(TrackTCBQuat, ControlRotationsAreStable)
{
    VOLM::TrackTCB_Quat track;
    track.AddKey(KeyTCB_Quat(0.0f, AxisAngle(Vector3::BaseI, 0.3f), 0.2f, -0.1f, 0.3f));
    track.AddKey(KeyTCB_Quat(1.0f, AxisAngle(Vector3(0, 0.6f, 0.8f), 1.0f)));
    track.AddKey(KeyTCB_Quat(3.0f, AxisAngle(Vector3::BaseK, 2.0f), 0.0f, 0.5f));
    track.AddKey(KeyTCB_Quat(3.5f, -AxisAngle(Vector3::BaseK, 2.5f)));
    track.ComputeDerivatives();
    for (uint16_t i = 0; i < 4; ++i)
        EXPECT_TRUE(track.GetKey(i)->AxisAngleSet) << i;
    const std::vector<Quaternion> first = Snapshot(track);
    track.ComputeDerivatives();
    const std::vector<Quaternion> second = Snapshot(track);
    for (size_t i = 0; i < first.size(); ++i)
        ExpectQuatNear(second[i], first[i], 1e-5f);

    // Keys evaluate to their rotations (up to sign) and stay unit between.
    Quaternion out;
    uint16_t hint = Track::kNoKeyHint;
    track.ComputeValue(out, 1.0f, hint);
    EXPECT_NEAR(std::fabs(out.Dot(AxisAngle(Vector3(0, 0.6f, 0.8f), 1.0f))), 1.0f, 1e-5f);
    track.ComputeValue(out, 2.0f, hint);
    EXPECT_NEAR(out.GetLength(), 1.0f, 1e-3f);
}

TEST(TrackTCBQuat, SquadControlPointOfAnEvenKey)
{
    // Zero tension, continuity and bias, midway in time: DerSrc = DerDst.
    VOLM::TrackTCB_Quat track;
    track.AddKey(KeyTCB_Quat(0.0f, AxisAngle(Vector3::BaseI, 0.2f)));
    track.AddKey(KeyTCB_Quat(1.0f, AxisAngle(Vector3::BaseJ, 0.7f)));
    track.AddKey(KeyTCB_Quat(2.0f, AxisAngle(Vector3::BaseK, 0.4f)));
    track.ComputeDerivatives();
    ExpectQuatNear(track.GetKey(1)->DerSrc, track.GetKey(1)->DerDst);
}

TEST(TrackTCBQuat, AnglesAreMadeAtMostHalfATurn)
{
    VOLM::TrackTCB_Quat track;
    track.AddKey(KeyTCB_Quat(0.0f, Quaternion::Identity));
    const Quaternion turned = AxisAngle(Vector3::BaseK, 1.5f * kPi);
    track.AddKey(KeyTCB_Quat(1.0f, turned));
    track.ComputeDerivatives();
    EXPECT_NEAR(track.GetAngle(1), kPi / 2.0f, 1e-5f);
    volmtest::ExpectVec3Near(track.GetAxis(1), Vector3::BaseK);
    EXPECT_NEAR(std::fabs(track.GetKey(1)->Value.Dot(turned)), 1.0f, 1e-5f) << "the same rotation";
}

TEST(TrackTCBQuat, WholeTurnsAreKept)
{
    // A key whose axis and angle are set keeps an angle of two whole turns,
    // and the logs of its steps are its unit axis times a quarter turn.
    VOLM::TrackTCB_Quat track;
    KeyTCB_Quat first(0.0f, Quaternion::Identity, 0.5f);
    first.AxisAngleSet = true;
    first.Axis = Vector3::BaseK;
    first.Angle = 0.0f;
    KeyTCB_Quat spinning(1.0f, Quaternion::Identity);
    spinning.AxisAngleSet = true;
    spinning.Axis = Vector3(0, 2, 0);
    spinning.Angle = 4.0f * kPi;
    track.AddKey(first);
    track.AddKey(spinning);
    track.ComputeDerivatives();
    EXPECT_FLOAT_EQ(track.GetAngle(1), 4.0f * kPi);
    volmtest::ExpectVec3Near(track.GetAxis(1), Vector3::BaseJ);

    // Key 0, tension 0.5: A = -Ln / 4 with Ln = (0, pi/2, 0), on the
    // conjugated working values.
    Quaternion expA;
    GlobalsEditor::Exp(expA, Quaternion(0, kPi / 2.0f, 0, 0) * -0.25f);
    Quaternion expected = Quaternion::Identity * expA;
    expected.Conjugate();
    ExpectQuatNear(track.GetKey(0)->DerSrc, expected);
}

TEST(TrackTCBQuat, SpinningSegments)
{
    VOLM::TrackTCB_Quat track;
    KeyTCB_Quat key(0.0f, AxisAngle(Vector3::BaseI, 0.3f));
    key.DerDst = key.Value;
    KeyTCB_Quat next(1.0f, AxisAngle(Vector3::BaseI, 0.8f));
    next.DerSrc = next.Value;
    next.Axis = Vector3::BaseJ;
    const Quaternion turned = key.Value * Quaternion(0, 1, 0, 0);

    // Three half turns: at s = 0.5, past the first half turn and before the
    // last, the rotation runs along the great circle to 1.5.
    next.Angle = 3.0f * kPi;
    Quaternion out;
    Quaternion expected;
    track.Interpolate(out, &key, &next, 0.5f);
    GlobalsEditor::SlerpShortestArc(expected, key.Value, turned, 1.5f);
    ExpectQuatNear(out, expected);

    // Just under a whole turn spins (the limit is 7 pi / 4 there): first half.
    next.Angle = 2.0f * kPi - 0.0005f;
    track.Interpolate(out, &key, &next, 0.25f);
    GlobalsEditor::Squad(expected, key.Value, key.DerDst, turned, turned, next.Angle * 0.25f * 0.31830987f);
    ExpectQuatNear(out, expected);

    // Six radians do not spin: the plain squad.
    next.Angle = 6.0f;
    track.Interpolate(out, &key, &next, 0.25f);
    GlobalsEditor::Squad(expected, key.Value, key.DerDst, next.DerSrc, next.Value, 0.25f);
    ExpectQuatNear(out, expected);

    // The last half turn of a spin arrives at the key.
    next.Angle = 3.0f * kPi;
    track.Interpolate(out, &key, &next, 0.99f);
    EXPECT_GT(std::fabs(out.Dot(next.Value)), 0.99f);
}

TEST(TrackTCBQuat, DeltaRecomputesFromCanonicalValues)
{
    VOLM::TrackTCB_Quat track;
    const Quaternion delta = AxisAngle(Vector3::BaseK, 0.5f);
    track.AddKey(KeyTCB_Quat(0.0f, delta));
    track.AddKey(KeyTCB_Quat(1.0f, AxisAngle(Vector3::BaseK, 1.5f)));
    track.ComputeDerivatives();
    track.DeltaTrack(delta);
    EXPECT_NEAR(std::fabs(track.GetKey(0)->Value.w), 1.0f, 1e-5f);
    EXPECT_NEAR(std::fabs(track.GetKey(1)->Value.Dot(AxisAngle(Vector3::BaseK, 1.0f))), 1.0f, 1e-5f);
    EXPECT_TRUE(track.GetKey(1)->AxisAngleSet);
    EXPECT_NEAR(track.GetAngle(1), 1.0f, 1e-5f);

    // Keyless: nothing happens.
    VOLM::TrackTCB_Quat empty;
    empty.DeltaTrack(delta);
    empty.ComputeDerivatives();
    empty.Optimize(1.0f);
    EXPECT_EQ(empty.GetKeyCount(), 0);
}

} // namespace

namespace {

TEST(TrackTCBQuat, CorruptAnglesEndTheirLoops)
{
    // Angles from a bad file: huge or not numbers. Evaluation and the control
    // rotations must finish.
    for (float angle : {1e30f, std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()}) {
        VOLM::TrackTCB_Quat track;
        KeyTCB_Quat key(0.0f, Quaternion::Identity);
        KeyTCB_Quat next(1.0f, AxisAngle(Vector3::BaseK, 1.0f));
        next.Axis = Vector3::BaseK;
        next.Angle = angle;
        next.AxisAngleSet = true;
        Quaternion out;
        track.Interpolate(out, &key, &next, 0.6f);
        track.AddKey(key);
        track.AddKey(next);
        track.ComputeDerivatives();
        uint16_t hint = Track::kNoKeyHint;
        track.ComputeValue(out, 0.5f, hint);
        float count = 0.0f;
        EXPECT_LE(GlobalsEditor::ReduceAbove(angle, GlobalsEditor::kTwoPi, GlobalsEditor::kTwoPi, count),
                  GlobalsEditor::kTwoPi);
    }
    float count = 0.0f;
    EXPECT_FLOAT_EQ(GlobalsEditor::ReduceAbove(7.0f, 2.0f, 2.0f, count), 1.0f);
    EXPECT_EQ(count, 3.0f);
}

TEST(TrackKeyed, NotANumberTimesClampToTheFirstKey)
{
    VOLM::TrackLinear_Real track;
    track.AddKey({0.0f, 1.0f});
    track.AddKey({1.0f, 2.0f});
    float out = 0.0f;
    uint16_t hint = 1;
    track.ComputeValue(out, std::numeric_limits<float>::quiet_NaN(), hint);
    EXPECT_EQ(out, 1.0f);
    EXPECT_EQ(hint, 1);
}

} // namespace
