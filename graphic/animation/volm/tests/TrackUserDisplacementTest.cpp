/*
 * Checks tracks whose value comes from a caller's callback, and the displacement track that joins
 * a position track and a rotation track. A user track passes time and hint on to its registered
 * callback and leaves the output alone when it has none. A displacement track evaluates each part
 * it holds with that part's own hint and leaves the output of an absent part as it was. The last
 * test reads a displacement track from bytes and writes it back unchanged.
 */
#include "VolmTestSupport.h"

#include <volm/TrackDisplacement.h>
#include <volm/TrackLinear.h>
#include <volm/TrackSimple.h>
#include <volm/TrackUser.h>

#include <base/Exception.h>

#include <gtest/gtest.h>

#include <memory>

namespace {

using oxa::Quaternion;
using oxa::Vector3;
using volmtest::Bytes;

// The callback's context: it records how often the callback ran and the last time it was given.
struct Calls {
    int count = 0;
    float time = 0.0f;
};

void Produce(void* context, float& out, float time, uint16_t& keyHint)
{
    auto* calls = static_cast<Calls*>(context);
    ++calls->count;
    calls->time = time;
    out = time * 2.0f;
    // No key search here could yield 99, so finding it in the caller's hint proves the callback
    // got the hint by reference.
    keyHint = 99;
}

TEST(TrackUser, CallsBackWithContextTimeAndHint)
{
    VOLM::TrackUser_Real track;
    float out = 5.0f;
    uint16_t hint = 3;
    track.ComputeValue(out, 1.0f, hint);
    EXPECT_EQ(out, 5.0f) << "no callback: unchanged";
    EXPECT_EQ(hint, 3);

    Calls calls;
    {
        // The record dies at the end of this block while the track is evaluated after it, so
        // registering must take over the context and function pointers. The context is still only
        // pointed to: calls has to outlive every evaluation.
        VOLM::GetValue<float> callback(&calls, &Produce);
        track.RegisterGetValueCallback(&callback);
    } // the record is not kept
    track.ComputeValue(out, 1.5f, hint);
    EXPECT_EQ(calls.count, 1);
    EXPECT_EQ(calls.time, 1.5f);
    EXPECT_EQ(out, 3.0f);
    EXPECT_EQ(hint, 99);

    // A callback made for another value type is not taken.
    VOLM::TrackUser_Vec3 vectors;
    VOLM::GetValue<float> wrong(&calls, &Produce);
    vectors.RegisterGetValueCallback(&wrong);
    Vector3 v(1, 2, 3);
    // The call count stays at 1 after this, so the mismatched callback was not even run.
    vectors.ComputeValue(v, 1.0f, hint);
    EXPECT_EQ(v, Vector3(1, 2, 3));
    EXPECT_EQ(calls.count, 1);

    // Copies keep the callback.
    const VOLM::TrackUser_Real copy(track);
    // The copy shares the context pointer, so its call raises the same counter to 2.
    copy.ComputeValue(out, 2.0f, hint);
    EXPECT_EQ(calls.count, 2);
}

TEST(TrackDisplacement, PairsPositionAndRotation)
{
    auto position = std::make_unique<VOLM::TrackLinear_Vec3>();
    position->AddKey({0.0f, Vector3(0, 0, 0)});
    position->AddKey({1.0f, Vector3(2, 0, 0)});
    auto rotation = std::make_unique<VOLM::TrackSimple_Quat>();
    rotation->AddKey({0.0f, Quaternion(0, 1, 0, 0)});
    VOLM::TrackDisplacement track;
    VOLM::Displacement out{Vector3(9, 9, 9), Quaternion::Identity};
    uint16_t positionHint = VOLM::Track::kNoKeyHint;
    uint16_t rotationHint = VOLM::Track::kNoKeyHint;
    track.ComputeValue(out, 0.5f, positionHint, rotationHint);
    EXPECT_EQ(out.position, Vector3(9, 9, 9)) << "missing parts are left";

    // Ownership passes to the displacement track with release(). Half way from 0 to 2 gives x = 1,
    // while the null rotation part leaves identity in place.
    track.SetTracks(position.release(), nullptr);
    track.ComputeValue(out, 0.5f, positionHint, rotationHint);
    EXPECT_EQ(out.position, Vector3(1, 0, 0));
    EXPECT_EQ(out.rotation, Quaternion::Identity);
    EXPECT_EQ(positionHint, 0);

    // Replaces both parts. The new position track has no keys, so evaluating it leaves
    // out.position as it was.
    track.SetTracks(new VOLM::TrackLinear_Vec3, rotation.release());
    track.ComputeValue(out, 0.5f, positionHint, rotationHint);
    EXPECT_EQ(out.rotation, Quaternion(0, 1, 0, 0));
    EXPECT_EQ(track.GetRotationTrack()->GetType(), VOLM::Track::SIMPLE_QUAT);
}

TEST(TrackDisplacement, ReadsPackedSubTracks)
{
    // A displacement track is its own type code and name followed by two complete tracks, position
    // first and then rotation. The position part has no keys, so no key data follows its count;
    // the rotation part has one key of four 16-bit words, the packed time and three for the
    // rotation.
    const std::string bytes = Bytes()
                                  .U32(13)
                                  .Str("root")
                                  .U32(25)
                                  .Str("p")
                                  .U8(1)
                                  .U32(0)
                                  .U32(25)
                                  .Str("r")
                                  .U8(1)
                                  .U32(1)
                                  .U16(32767)
                                  .U16(32767)
                                  .U16(32767)
                                  .U16(32767)
                                  .str();
    // Code 25 yields rotations: it cannot be the position part.
    EXPECT_THROW(volmtest::ReadTypedTrack(bytes), oxa::Exception);

    std::string fixed = bytes;
    // Offset 12 skips the 4-byte type code and the 8 bytes that "root" takes, and lands on the low
    // byte of the position part's type code. Changing 25 to 5 is enough because a part without
    // keys has no key data whose layout depends on the type.
    fixed[4 + 8] = 5; // the position part is a linear vector track
    std::unique_ptr<VOLM::Track> track(volmtest::ReadTypedTrack(fixed));
    auto* displacement = dynamic_cast<VOLM::TrackDisplacement*>(track.get());
    ASSERT_NE(displacement, nullptr);
    EXPECT_EQ(displacement->GetPositionTrack()->GetName(), "p");
    EXPECT_EQ(displacement->GetRotationTrack()->GetType(), VOLM::Track::LINEAR_QUAT_COMPRESSED_3U16);
    // Writing must give back the bytes that were read, so the packed rotation key goes through
    // without a change.
    EXPECT_EQ(volmtest::WriteTrack(*track), fixed);
}

} // namespace
