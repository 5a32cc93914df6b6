#include "VolmTestSupport.h"

#include <volm/GlobalsEditor.h>
#include <volm/TrackBezier.h>

#include <gtest/gtest.h>

namespace {

using oxa::Quaternion;
using oxa::Vector3;
using VOLM::GlobalsEditor;
using VOLM::Track;
using volmtest::AxisAngle;
using volmtest::ExpectQuatNear;

template <class TrackT>
auto Value(const TrackT& track, float time)
{
    typename TrackT::ValueType out{};
    uint16_t hint = Track::kNoKeyHint;
    track.ComputeValue(out, time, hint);
    return out;
}

TEST(TrackBezier, ScalarSegments)
{
    // Tangents of slope 3 at both ends: the straight line.
    VOLM::TrackBezier_Real track;
    track.AddKey({0.0f, 0.0f, 0.0f, 3.0f, false});
    track.AddKey({1.0f, 3.0f, -3.0f, 0.0f, false});
    EXPECT_FLOAT_EQ(Value(track, 0.25f), 0.75f);
    EXPECT_FLOAT_EQ(Value(track, 0.5f), 1.5f);
    EXPECT_FLOAT_EQ(Value(track, 0.9995f), 3.0f);
    EXPECT_FLOAT_EQ(Value(track, 7.0f), 3.0f);

    // Flat tangents ease in and out: 3 (3u^2 - 2u^3).
    VOLM::TrackBezier_Real flat;
    flat.AddKey({0.0f, 0.0f, 0.0f, 0.0f, false});
    flat.AddKey({1.0f, 3.0f, 0.0f, 0.0f, false});
    EXPECT_NEAR(Value(flat, 0.25f), 3.0f * (3 * 0.0625f - 2 * 0.015625f), 1e-6f);

    // FlatOut holds the key's value up to the next key.
    track.GetKey(0)->FlatOut = true;
    EXPECT_EQ(Value(track, 0.5f), 0.0f);
    EXPECT_EQ(Value(track, 0.999f), 0.0f);
    EXPECT_EQ(Value(track, 1.0f), 3.0f);

    VOLM::TrackBezier_Vec3 vectors;
    vectors.AddKey({0.0f, Vector3(0, 0, 0), Vector3(0, 0, 0), Vector3(2, 0, -2), false});
    vectors.AddKey({2.0f, Vector3(4, 0, -4), Vector3(-2, 0, 2), Vector3(0, 0, 0), false});
    volmtest::ExpectVec3Near(Value(vectors, 0.5f), Vector3(1, 0, -1));

    // Packed reals decode value and tangents.
    const VOLM::TrackBezier_RealCompressedU16 packed(track);
    EXPECT_NEAR(Value(packed, 1.0f), 3.0f, 0.001f);
    EXPECT_TRUE(packed.GetKey(0)->FlatOut);
    EXPECT_NEAR(packed.GetKey(1)->GetDerSrc(), -3.0f, 0.001f);
}

TEST(TrackBezier, RotationSquad)
{
    const Quaternion a = AxisAngle(Vector3::BaseK, 0.2f);
    const Quaternion b = AxisAngle(Vector3::BaseK, 1.4f);
    VOLM::TrackBezier_Quat track;
    track.AddKey({0.0f, a, a, false});
    track.AddKey({1.0f, b, b, false});
    Quaternion expected;
    GlobalsEditor::Slerp(expected, a, b, 0.3f);
    ExpectQuatNear(Value(track, 0.3f), expected);
}

TEST(TrackBezier, ControlRotations)
{
    // Two keys: prev = next, so Der = q Exp(-LnDif(q, other) / 2).
    const Quaternion a = AxisAngle(Vector3::BaseI, 0.3f);
    const Quaternion b = AxisAngle(Vector3::BaseJ, 0.9f);
    VOLM::TrackBezier_Quat two;
    two.AddKey({0.0f, a, Quaternion::Identity, false});
    two.AddKey({1.0f, b, Quaternion::Identity, false});
    two.ComputeDerivatives();
    Quaternion log;
    GlobalsEditor::LnDif(log, a, b);
    Quaternion e;
    GlobalsEditor::Exp(e, log * -0.5f);
    ExpectQuatNear(two.GetKey(0)->Der, a * e);

    // Three keys on one axis, evenly spaced: the middle key's Der is its value.
    VOLM::TrackBezier_Quat three;
    for (int i = 0; i < 3; ++i)
        three.AddKey({float(i), AxisAngle(Vector3::BaseK, 0.4f * float(i)), Quaternion::Identity, false});
    three.ComputeDerivatives();
    ExpectQuatNear(three.GetKey(1)->Der, three.GetKey(1)->Value);

    // One key: its own value.
    VOLM::TrackBezier_Quat one;
    one.AddKey({0.0f, a, Quaternion::Identity, false});
    one.ComputeDerivatives();
    ExpectQuatNear(one.GetKey(0)->Der, a);

    // A delta track recomputes them from the new values.
    three.DeltaTrack(AxisAngle(Vector3::BaseK, 0.4f));
    ExpectQuatNear(three.GetKey(1)->Value, Quaternion::Identity);
    ExpectQuatNear(three.GetKey(1)->Der, Quaternion::Identity);

    // Empty: nothing to do.
    VOLM::TrackBezier_Quat empty;
    empty.ComputeDerivatives();
    empty.DeltaTrack(a);
    EXPECT_EQ(empty.GetKeyCount(), 0);
}

TEST(TrackBezier, PackedControlRotationsFollowTheSign)
{
    // Keys flip sign from one to the next; decoded, each rotation is made to
    // continue the previous one before its Der is taken.
    VOLM::TrackBezier_Quat plain;
    for (int i = 0; i < 4; ++i) {
        Quaternion q = AxisAngle(Vector3(0.6f, 0.0f, 0.8f), 0.5f * float(i));
        plain.AddKey({0.5f * float(i), (i % 2) ? -q : q, Quaternion::Identity, false});
    }
    VOLM::TrackBezier_QuatCompressed3U16 words(plain);
    VOLM::TrackBezier_QuatCompressedU32 u32(plain);
    words.ComputeDerivatives();
    u32.ComputeDerivatives();
    for (uint16_t i = 0; i < 4; ++i) {
        const Quaternion value = words.GetKey(i)->GetValue();
        const Quaternion der = words.GetKey(i)->GetDer();
        EXPECT_GT(value.Dot(der), 0.99f) << i;
        EXPECT_GT(u32.GetKey(i)->GetValue().Dot(u32.GetKey(i)->GetDer()), 0.99f) << i;
        if (i > 0) {
            EXPECT_GT(value.Dot(words.GetKey(i - 1)->GetValue()), 0.0f) << i;
        }
    }

    // A second run changes nothing.
    const uint16_t* before = words.GetKey(2)->Der.GetStored();
    const uint16_t saved[3] = {before[0], before[1], before[2]};
    words.ComputeDerivatives();
    EXPECT_EQ(words.GetKey(2)->Der.GetStored()[0], saved[0]);
    EXPECT_EQ(words.GetKey(2)->Der.GetStored()[2], saved[2]);
}

} // namespace
