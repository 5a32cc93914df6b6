/*
 * The track factory, track names and key insertion are checked here. One table pairs type codes
 * with classes, and it drives both the creation test and a write, read and write again round trip.
 * The remaining tests cover codes that have no class, the identifiers derived from names, and the
 * time order of added keys.
 */
#include "VolmTestSupport.h"

#include <volm/IdManager.h>
#include <volm/TrackBezier.h>
#include <volm/TrackDisplacement.h>
#include <volm/TrackEvent.h>
#include <volm/TrackLinear.h>
#include <volm/TrackSimple.h>
#include <volm/TrackTCB.h>
#include <volm/TrackUser.h>

#include <base/Exception.h>

#include <gtest/gtest.h>

#include <memory>
#include <typeinfo>

namespace {

using VOLM::Track;

// Packed keys are what make large animations small: their sizes are fixed.
static_assert(sizeof(VOLM::TrackSimple_U16::Key) == 4);
// A plain key is an f32 time followed by its value: 4 + 4 bytes here, 4 + 12 for a vector, 4 + 16
// for a rotation.
static_assert(sizeof(VOLM::TrackLinear_Real::Key) == 8);
static_assert(sizeof(VOLM::TrackLinear_Vec3::Key) == 16);
static_assert(sizeof(VOLM::TrackLinear_Quat::Key) == 20);
static_assert(sizeof(VOLM::TrackLinear_QuatCompressedU32::Key) == 8);
// The packed time takes 2 bytes and the rotation three 2-byte words, 2 + 6 = 8.
static_assert(sizeof(VOLM::TrackLinear_QuatCompressed3U16::Key) == 8);
static_assert(sizeof(VOLM::TrackLinear_RealCompressedU16::Key) == 4);
// Four floats and the FlatOut flag make 17 bytes, padded to 20 by the float's alignment.
static_assert(sizeof(VOLM::KeyBezier<float>) == 20);
static_assert(sizeof(VOLM::KeyBezier<oxa::Vector3>) == 44);
// Four 2-byte fields and the flag make 9 bytes, padded to 10 since the alignment is only 2.
static_assert(sizeof(VOLM::KeyBezier<float, VOLM::CompressedReal, VOLM::CompressedTime>) == 10);
static_assert(sizeof(VOLM::KeyBezier_Q<>) == 40);
static_assert(sizeof(VOLM::KeyBezier_Q<oxa::CompressedQuaternionU32>) == 16);
// 2 + 6 + 6 + 1 = 15 bytes, padded to 16.
static_assert(sizeof(VOLM::KeyBezier_Q<oxa::CompressedQuaternion3U16, VOLM::CompressedTime>) == 16);

// Every code with a class, and the class it makes.
struct FactoryRow {
    uint32_t code;
    // A reference suffices, since type_info objects live until the program ends.
    const std::type_info& type;
};

// The codes 22, 23, 27 and 28 are left out because they have no class. A new track class needs a
// row here to be covered by the two loops below.
const FactoryRow kRows[] = {
    {0, typeid(VOLM::TrackSimple_U16)},
    {1, typeid(VOLM::TrackSimple_Real)},
    {2, typeid(VOLM::TrackSimple_Vec3)},
    {3, typeid(VOLM::TrackSimple_Quat)},
    {4, typeid(VOLM::TrackLinear_Real)},
    {5, typeid(VOLM::TrackLinear_Vec3)},
    {6, typeid(VOLM::TrackLinear_Quat)},
    {7, typeid(VOLM::TrackBezier_Real)},
    {8, typeid(VOLM::TrackBezier_Vec3)},
    {9, typeid(VOLM::TrackBezier_Quat)},
    {10, typeid(VOLM::TrackTCB_Real)},
    {11, typeid(VOLM::TrackTCB_Vec3)},
    {12, typeid(VOLM::TrackTCB_Quat)},
    {13, typeid(VOLM::TrackDisplacement)},
    {14, typeid(VOLM::TrackEvent)},
    {15, typeid(VOLM::TrackUser_U16)},
    {16, typeid(VOLM::TrackUser_Real)},
    {17, typeid(VOLM::TrackUser_Vec3)},
    {18, typeid(VOLM::TrackUser_Quat)},
    {19, typeid(VOLM::TrackSimple_QuatCompressedU32)},
    {20, typeid(VOLM::TrackLinear_QuatCompressedU32)},
    {21, typeid(VOLM::TrackBezier_QuatCompressedU32)},
    {24, typeid(VOLM::TrackSimple_QuatCompressed3U16)},
    {25, typeid(VOLM::TrackLinear_QuatCompressed3U16)},
    {26, typeid(VOLM::TrackBezier_QuatCompressed3U16)},
    {29, typeid(VOLM::TrackSimple_RealCompressedU16)},
    {30, typeid(VOLM::TrackLinear_RealCompressedU16)},
    {31, typeid(VOLM::TrackBezier_RealCompressedU16)},
};

TEST(TrackFactory, EveryCodeMakesItsClass)
{
    for (const FactoryRow& row : kRows) {
        std::unique_ptr<Track> track(Track::CreateTrack(static_cast<Track::Type>(row.code)));
        // This has to stop the test on null, as typeid of a dereferenced null pointer throws
        // std::bad_typeid.
        ASSERT_NE(track, nullptr) << row.code;
        // Track is polymorphic, so typeid gives the class that was really made and not Track.
        EXPECT_EQ(typeid(*track), row.type) << row.code;
        EXPECT_EQ(track->GetType(), row.code);
        EXPECT_EQ(track->GetId(), Track::kUnnamedId);
        EXPECT_TRUE(track->GetName().empty());
    }
}

TEST(TrackFactory, EveryTypeRoundTripsItsRecord)
{
    for (const FactoryRow& row : kRows) {
        if (row.code == Track::DISPLACEMENT)
            continue; // needs its parts: see the record tests
        std::unique_ptr<Track> track(Track::CreateTrack(static_cast<Track::Type>(row.code)));
        track->SetName("factory-test record");
        // The tracks have no keys, so this covers the type code and the header fields. The swapped
        // byte order makes the reader convert what it reads.
        const std::string bytes = volmtest::WriteTrack(*track, volmtest::Order::Swapped);
        const std::unique_ptr<Track> read(volmtest::ReadTypedTrack(bytes, 18, volmtest::Order::Swapped));
        EXPECT_EQ(typeid(*read), row.type) << row.code;
        EXPECT_EQ(read->GetId(), track->GetId()) << row.code;
        // Writing the read track again compares the whole record, including fields that have no
        // check of their own.
        EXPECT_EQ(volmtest::WriteTrack(*read, volmtest::Order::Swapped), bytes) << row.code;
    }
}

TEST(TrackFactory, CodesWithoutClassMakeNothing)
{
    // These are the gaps between the known codes, the first two past the last one, and the largest
    // value.
    for (uint32_t code : {22u, 23u, 27u, 28u, 32u, 33u, 0xFFFFFFFFu})
        EXPECT_EQ(Track::CreateTrack(static_cast<Track::Type>(code)), nullptr) << code;
    // The exception is caught by hand because its message is checked as well as its type.
    try {
        Track::CreateTrackOrThrow(27);
        FAIL() << "no exception";
    } catch (const oxa::Exception& error) {
        EXPECT_STREQ(error.GetReason(), "No track can be made of the track type 27.");
    }
}

TEST(TrackFactory, NamesGiveIdentifiers)
{
    VOLM::TrackLinear_Real a;
    VOLM::TrackSimple_Quat b;
    a.SetName("factory-test arm");
    b.SetName("factory-test arm");
    EXPECT_EQ(a.GetId(), VOLM::IdManager::GetIdFromString("factory-test arm"));
    // The identifier depends on the name alone, so two tracks of different classes share it.
    EXPECT_EQ(a.GetId(), b.GetId());
    EXPECT_TRUE(a == oxa::BasicString("factory-test arm"));
    // A name that is a prefix of the track's name does not match.
    EXPECT_FALSE(a == oxa::BasicString("factory-test ar"));
    EXPECT_TRUE(a == &b);
    // Comparing with a null track is allowed and gives false.
    EXPECT_FALSE(a == static_cast<const Track*>(nullptr));
}

TEST(TrackFactory, KeysKeepTimeOrderAndCopies)
{
    VOLM::TrackLinear_Real track;
    track.AddKey({2.0f, 20.0f});
    track.AddKey({1.0f, 10.0f});
    track.AddKey({1.0f, 11.0f}); // after the key of the same time
    ASSERT_EQ(track.GetKeyCount(), 3);
    EXPECT_EQ(track.GetKey(0)->Value, 10.0f);
    EXPECT_EQ(track.GetKey(1)->Value, 11.0f);
    EXPECT_EQ(track.GetKey(2)->Value, 20.0f);

    track.SetName("factory-test copy");
    const VOLM::TrackLinear_Real copy(track);
    EXPECT_EQ(copy.GetId(), track.GetId());
    EXPECT_EQ(copy.GetName(), track.GetName());
    EXPECT_EQ(copy.GetKeyCount(), 3);

    // Packed times compare decoded.
    VOLM::TrackSimple_U16 packed;
    packed.AddKey({VOLM::CompressedTime(0.5f), 5});
    packed.AddKey({VOLM::CompressedTime(-0.5f), 4});
    // The key at -0.5 was added last but comes first.
    EXPECT_EQ(packed.GetKey(0)->Value, 4);
}

} // namespace
