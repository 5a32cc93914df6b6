#include "VolmTestSupport.h"

#include <volm/CompressedQuaternion.h>
#include <volm/CompressedType.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using oxa::CompressedQuaternion3U16;
using oxa::CompressedQuaternionU32;
using oxa::Quaternion;
using Time = VOLM::CompressedTypeConverter_TimeF16;
using Angle = VOLM::CompressedTypeConverter_EulerAngleRad;

TEST(Compressed, TimeCodes)
{
    EXPECT_EQ(Time::Encode(0.0f), 32767);
    EXPECT_NEAR(Time::Decode(32767), 0.0f, 3e-7f);
    EXPECT_EQ(Time::Encode(1.5f), 32930);
    EXPECT_EQ(Time::Encode(-300.0f), 0);
    EXPECT_EQ(Time::Encode(300.0f), 65534);
    EXPECT_NEAR(Time::Decode(65534), 299.9999994f, 1e-4f);
    EXPECT_EQ(Time::Decode(0), -300.0f);

    // Outside the range the codes clamp instead of wrapping; non-finite is 0.
    EXPECT_EQ(Time::Encode(301.0f), 65534);
    EXPECT_EQ(Time::Encode(-1e9f), 0);
    EXPECT_EQ(Time::Encode(std::numeric_limits<float>::quiet_NaN()), 32767);
    EXPECT_EQ(Time::Encode(std::numeric_limits<float>::infinity()), 32767);

    const VOLM::CompressedTime packed = 1.5f;
    EXPECT_EQ(packed.GetStored(), 32930);
    EXPECT_NEAR(static_cast<float>(packed), 1.5f, 600.0f / 65534.0f);
}

TEST(Compressed, AngleCodes)
{
    EXPECT_EQ(Angle::Encode(0.0f), 32766) << "the truncation drops 0.9992";
    EXPECT_NEAR(Angle::Decode(32766), -0.00095877f, 1e-6f);
    EXPECT_EQ(Angle::Encode(-31.4159f), 0);
    // The top of the range lands just short of the last code.
    EXPECT_EQ(Angle::Encode(31.4159f), 65533);
    EXPECT_EQ(Angle::Encode(100.0f), 65533);
    EXPECT_EQ(Angle::Encode(-100.0f), 0);
    EXPECT_EQ(Angle::Encode(std::numeric_limits<float>::quiet_NaN()), 32766);
    EXPECT_NEAR(Angle::Decode(Angle::Encode(1.25f)), 1.25f, 62.8318f / 65534.0f);
}

TEST(Compressed, QuaternionU32)
{
    // Identity: w left out, three fields of 512, decoded exactly.
    const uint32_t identity = CompressedQuaternionU32::Encode(Quaternion::Identity);
    EXPECT_EQ(identity, (3u << 30) | (512u << 20) | (512u << 10) | 512u);
    EXPECT_EQ(CompressedQuaternionU32::Decode(identity), Quaternion::Identity);
    EXPECT_EQ(CompressedQuaternionU32::Encode(Quaternion(0, 0, 0, -1)), identity);

    // Ties fall to a later component: x and y tie, so w is left out.
    EXPECT_EQ(CompressedQuaternionU32::Encode(Quaternion(0.6f, 0.6f, 0.0f, 0.52915f)),
              (3u << 30) | (946u << 20) | (946u << 10) | 512u);
    const Quaternion tie(0.6f, 0.6f, 0.5f, 0.2f);
    EXPECT_EQ(CompressedQuaternionU32::Encode(tie) >> 30, 3u);

    // A negative greatest component is stored negated: the same rotation.
    Quaternion q(0.1f, -0.9f, 0.3f, 0.2f);
    q.Normalize();
    const uint32_t packed = CompressedQuaternionU32::Encode(q);
    EXPECT_EQ(packed >> 30, 1u);
    volmtest::ExpectQuatNear(CompressedQuaternionU32::Decode(packed), -q, 0.002f);

    // Any length packs its unit rotation; zero and non-finite give the identity.
    volmtest::ExpectQuatNear(CompressedQuaternionU32(q * 3.0f), -q, 0.002f);
    EXPECT_EQ(CompressedQuaternionU32::Encode(Quaternion(0, 0, 0, 0)), identity);
    EXPECT_EQ(CompressedQuaternionU32::Encode(Quaternion(std::numeric_limits<float>::infinity(), 0, 0, 1)), identity);

    // Fields past the range clamp to [0, 1023]; a radicand below 0 gives 0.
    const Quaternion widest = CompressedQuaternionU32::Decode((3u << 30) | (1023u << 20) | (1023u << 10) | 1023u);
    EXPECT_EQ(widest.w, 0.0f);
    EXPECT_NEAR(widest.x, 0.7057257f, 1e-6f);
}

TEST(Compressed, Quaternion3U16)
{
    uint16_t words[3];
    CompressedQuaternion3U16::Encode(Quaternion::Identity, words);
    EXPECT_EQ(words[0], 32767);
    EXPECT_EQ(words[1], 32767);
    EXPECT_EQ(words[2], 32767);
    const Quaternion identity = CompressedQuaternion3U16::Decode(words);
    EXPECT_NEAR(identity.x, 0.0f, 1e-6f);
    EXPECT_EQ(identity.w, 1.0f);

    CompressedQuaternion3U16::Encode(Quaternion(0, 0, 0, -1), words);
    EXPECT_EQ(words[0], 32767);

    // w < 0: the negated quaternion is stored.
    const Quaternion q(0.5f, -0.5f, 0.5f, -0.5f);
    volmtest::ExpectQuatNear(CompressedQuaternion3U16(q), -q, 1e-4f);

    // Components clamp to [-1, 1]; zero packs as the identity.
    CompressedQuaternion3U16::Encode(Quaternion(2.0f, -3.0f, 0.0f, 0.0f), words);
    EXPECT_EQ(words[0], 65534);
    EXPECT_EQ(words[1], 0);
    CompressedQuaternion3U16::Encode(Quaternion(0, 0, 0, 0), words);
    EXPECT_EQ(words[0], 32767);
    EXPECT_EQ(CompressedQuaternion3U16::Decode(words).w, 1.0f);
}

} // namespace
