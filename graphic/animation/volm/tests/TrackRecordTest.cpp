/*
 * The binary record of each track family is compared with bytes assembled by hand, so a mistake
 * shared by writer and reader cannot cancel itself out. A table holds a builder and the expected
 * bytes per case, and a parameterized suite runs it in native and swapped byte order. Further
 * tests read the layouts of older versions, records cut short, and displacement records whose
 * parts do not fit. WriteTrack puts the type code first, while Serialize and ReadTrack start at
 * the name.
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

#include <cmath>
#include <cstring>
#include <functional>
#include <memory>

namespace {

using oxa::Quaternion;
using oxa::Vector3;
using volmtest::Bytes;
using volmtest::Order;

// One record of each track family: the track, and its bytes by hand.
struct RecordCase {
    const char* name;
    // Called anew for each byte order, so no track is shared between runs.
    std::function<std::unique_ptr<VOLM::Track>()> make;
    // Appends to a Bytes that already knows its order, so one description serves both orders.
    std::function<void(Bytes&)> bytes;
};

// Names the track and returns it as a pointer to the base class, which lets every builder in the
// table have the same return type.
template <class T>
std::unique_ptr<VOLM::Track> Named(std::unique_ptr<T> track, const char* name)
{
    track->SetName(name);
    return track;
}

// Both rotations have unit length: 0.36 + 0.64 = 1, and four times 0.25 = 1.
const Quaternion kTrackRotation(0.0f, 0.6f, 0.0f, 0.8f);
const Quaternion kR(0.5f, 0.5f, 0.5f, 0.5f);

// The common layout is type code, name, one byte that readers ignore, key count, then the keys.
// Event records go straight from the name to the count, user records end after the byte, and a
// displacement record holds two nested records in place of keys.
const RecordCase kRecords[] = {
    {"LinearReal",
     [] {
         auto t = std::make_unique<VOLM::TrackLinear_Real>();
         t->AddKey({0.0f, 1.0f});
         t->AddKey({1.0f, 2.0f});
         return Named(std::move(t), "a");
     },
     [](Bytes& b) { b.U32(4).Str("a").U8(1).U32(2).F32(0).F32(1).F32(1).F32(2); }},
    {"SimpleU16",
     [] {
         // This class packs its time into a u16: 1.5 seconds is stored as 32930, and zero as 32767
         // in the next case.
         auto t = std::make_unique<VOLM::TrackSimple_U16>();
         t->AddKey({1.5f, 7});
         return Named(std::move(t), "u");
     },
     [](Bytes& b) { b.U32(0).Str("u").U8(1).U32(1).U16(32930).U16(7); }},
    {"SimpleRealCompressed",
     [] {
         // Zero has two stored forms here, 32767 as a time and 32766 as a real, because the two
         // are encoded differently.
         auto t = std::make_unique<VOLM::TrackSimple_RealCompressedU16>();
         t->AddKey({0.0f, 0.0f});
         return Named(std::move(t), "r");
     },
     [](Bytes& b) { b.U32(29).Str("r").U8(1).U32(1).U16(32767).U16(32766); }},
    {"LinearVec3",
     [] {
         auto t = std::make_unique<VOLM::TrackLinear_Vec3>();
         t->AddKey({0.25f, Vector3(1, 2, 3)});
         return Named(std::move(t), "pos");
     },
     [](Bytes& b) { b.U32(5).Str("pos").U8(1).U32(1).F32(0.25f).Vec3(Vector3(1, 2, 3)); }},
    {"SimpleQuat",
     [] {
         auto t = std::make_unique<VOLM::TrackSimple_Quat>();
         t->AddKey({2.0f, kTrackRotation});
         return Named(std::move(t), "rot");
     },
     [](Bytes& b) { b.U32(3).Str("rot").U8(1).U32(1).F32(2.0f).Quat(kTrackRotation); }},
    {"LinearQuatU32",
     [] {
         // Only the rotation is packed, and the time stays an f32. The identity becomes 3 in the
         // top two bits and 512 in each of the three ten-bit fields.
         auto t = std::make_unique<VOLM::TrackLinear_QuatCompressedU32>();
         t->AddKey({0.5f, Quaternion::Identity});
         return Named(std::move(t), "q");
     },
     [](Bytes& b) { b.U32(20).Str("q").U8(1).U32(1).F32(0.5f).U32((3u << 30) | (512u << 20) | (512u << 10) | 512u); }},
    {"SimpleQuat3U16",
     [] {
         // A time of zero and the three words of the identity are all stored as 32767, hence four
         // equal words.
         auto t = std::make_unique<VOLM::TrackSimple_QuatCompressed3U16>();
         t->AddKey({0.0f, Quaternion::Identity});
         return Named(std::move(t), "q");
     },
     [](Bytes& b) { b.U32(24).Str("q").U8(1).U32(1).U16(32767).U16(32767).U16(32767).U16(32767); }},
    {"BezierReal",
     [] {
         // The values are time, value, DerSrc, DerDst and FlatOut. The flag is written as one byte
         // without the padding of the struct, so a key takes 17 bytes in the record and 20 in
         // memory.
         auto t = std::make_unique<VOLM::TrackBezier_Real>();
         t->AddKey({1.0f, 3.0f, -3.0f, 0.5f, true});
         return Named(std::move(t), "b");
     },
     [](Bytes& b) { b.U32(7).Str("b").U8(1).U32(1).F32(1).F32(3).F32(-3).F32(0.5f).U8(1); }},
    {"BezierQuat",
     [] {
         // Rotation keys have a single control rotation, Der, where the real keys have two
         // tangents.
         auto t = std::make_unique<VOLM::TrackBezier_Quat>();
         t->AddKey({1.0f, kTrackRotation, kR, false});
         return Named(std::move(t), "bq");
     },
     [](Bytes& b) { b.U32(9).Str("bq").U8(1).U32(1).F32(1).Quat(kTrackRotation).Quat(kR).U8(0); }},
    {"BezierQuat3U16",
     [] {
         auto t = std::make_unique<VOLM::TrackBezier_QuatCompressed3U16>();
         t->AddKey({0.0f, Quaternion::Identity, Quaternion::Identity, true});
         return Named(std::move(t), "c");
     },
     [](Bytes& b) {
         b.U32(26).Str("c").U8(1).U32(1).U16(32767);
         // Three words for the value and three for Der, after the packed time.
         for (int i = 0; i < 6; ++i)
             b.U16(32767);
         b.U8(1);
     }},
    {"TCBReal",
     [] {
         auto t = std::make_unique<VOLM::TrackTCB_Real>();
         VOLM::KeyTCB<float> key(1.0f, 2.0f, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f);
         // The derivatives are set by hand and expected unchanged in the bytes, so neither adding
         // the key nor writing the track may recompute them.
         key.DerSrc = 6.0f;
         key.DerDst = 7.0f;
         t->AddKey(key);
         return Named(std::move(t), "t");
     },
     [](Bytes& b) {
         b.U32(10).Str("t").U8(1).U32(1).F32(1).F32(2).F32(0.1f).F32(0.2f).F32(0.3f).F32(0.4f).F32(0.5f);
         b.F32(6).F32(7);
     }},
    {"TCBQuat",
     [] {
         auto t = std::make_unique<VOLM::TrackTCB_Quat>();
         VOLM::KeyTCB_Quat key(1.0f, kTrackRotation, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f);
         key.DerSrc = kR;
         key.DerDst = Quaternion::Identity;
         // Angle and Axis are part of the record too, after both derivatives, although they are
         // not constructor arguments.
         key.Angle = 1.25f;
         key.Axis = Vector3(0, 1, 0);
         t->AddKey(key);
         return Named(std::move(t), "tq");
     },
     [](Bytes& b) {
         b.U32(12).Str("tq").U8(1).U32(1).F32(1).Quat(kTrackRotation).F32(0.1f).F32(0.2f).F32(0.3f).F32(0.4f).F32(0.5f);
         b.Quat(kR).Quat(Quaternion::Identity).F32(1.25f).Vec3(Vector3(0, 1, 0));
     }},
    {"Event",
     [] {
         auto t = std::make_unique<VOLM::TrackEvent>();
         t->AddKey(VOLM::KeyEvent(0.5f, 42, "step"));
         // A key without a user string still writes one, as a length of zero.
         t->AddKey(VOLM::KeyEvent(1.0f, 7));
         return Named(std::move(t), "ev");
     },
     [](Bytes& b) { b.U32(14).Str("ev").U32(2).F32(0.5f).U32(42).Str("step").F32(1.0f).U32(7).U32(0); }},
    {"User",
     [] { return Named(std::make_unique<VOLM::TrackUser_Real>(), "user"); },
     [](Bytes& b) { b.U32(16).Str("user").U8(1); }},
    {"Displacement",
     [] {
         auto position = std::make_unique<VOLM::TrackLinear_Vec3>();
         position->SetName("p");
         position->AddKey({0.0f, Vector3(1, 0, 0)});
         auto rotation = std::make_unique<VOLM::TrackSimple_Quat>();
         rotation->SetName("r");
         auto t = std::make_unique<VOLM::TrackDisplacement>();
         // SetTracks takes raw pointers, so release() keeps the local unique_ptrs from deleting
         // parts that the track goes on using.
         t->SetTracks(position.release(), rotation.release());
         return Named(std::move(t), "root");
     },
     [](Bytes& b) {
         b.U32(13).Str("root");
         // Each part is a full record with its own type code, which tells the reader which class
         // to make. The rotation part has no keys and still writes its count of 0.
         b.U32(5).Str("p").U8(1).U32(1).F32(0).Vec3(Vector3(1, 0, 0));
         b.U32(3).Str("r").U8(1).U32(0);
     }},
};

class TrackRecord : public ::testing::TestWithParam<Order> {};

TEST_P(TrackRecord, EachFamilyWritesItsBytesAndReadsThemBack)
{
    const Order order = GetParam();
    for (const RecordCase& record : kRecords) {
        SCOPED_TRACE(record.name);
        Bytes expected(order);
        // The bytes do not come from the writer under test, so a changed layout fails here even if
        // the reader was changed to match.
        record.bytes(expected);
        const std::unique_ptr<VOLM::Track> track = record.make();
        EXPECT_EQ(volmtest::WriteTrack(*track, order), expected.str());

        const std::unique_ptr<VOLM::Track> read(volmtest::ReadTypedTrack(expected.str(), 18, order));
        EXPECT_EQ(typeid(*read), typeid(*track));
        EXPECT_EQ(read->GetName(), track->GetName());
        EXPECT_EQ(read->GetId(), VOLM::IdManager::GetIdFromString(track->GetName()));
        EXPECT_EQ(volmtest::WriteTrack(*read, order), expected.str()) << "read back unchanged";
    }
}

// Each read passes the version whose layout the bytes follow. The records start at the name,
// because the test picks the class itself.
TEST_P(TrackRecord, OldFilesHoldPlainTimesAndTangents)
{
    const Order order = GetParam();

    // Version 15 and lower: the packed-time simple keys hold f32 seconds.
    VOLM::TrackSimple_U16 u16;
    volmtest::ReadTrack(u16, Bytes(order).Str("u").U8(0).U32(1).F32(1.5f).U16(9).str(), 15, order);
    ASSERT_EQ(u16.GetKeyCount(), 1);
    // The plain 1.5 seconds are packed on reading, to the same 32930 that the current form stores.
    EXPECT_EQ(u16.GetKey(0)->Time.GetStored(), 32930);
    EXPECT_EQ(u16.GetKey(0)->Value, 9);
    // The linear packed keys have no such form.
    VOLM::TrackLinear_RealCompressedU16 linear;
    // Even at version 15 the two words are taken as already packed, so 100 arrives unchanged.
    volmtest::ReadTrack(linear, Bytes(order).Str("l").U8(1).U32(1).U16(100).U16(200).str(), 15, order);
    EXPECT_EQ(linear.GetKey(0)->Time.GetStored(), 100);

    // Version 16 and lower: rotation keys hold DerSrc and DerDst, the first kept.
    VOLM::TrackBezier_Quat bezier;
    volmtest::ReadTrack(bezier, Bytes(order).Str("b").U8(1).U32(1).F32(0).Quat(kTrackRotation).Quat(kR).Quat(kTrackRotation).U8(1).str(), 16,
                        order);
    EXPECT_EQ(bezier.GetKey(0)->Der, kR);
    // The flag follows the dropped DerDst, so it reads as true only if all 16 bytes of that
    // rotation were consumed.
    EXPECT_TRUE(bezier.GetKey(0)->FlatOut);
    VOLM::TrackBezier_QuatCompressedU32 packedBezier;
    // The value was already packed in this version but both control rotations were plain floats,
    // so the first is encoded on reading and the second is skipped.
    volmtest::ReadTrack(packedBezier,
                        Bytes(order).Str("b").U8(1).U32(1).F32(0).U32(0xC0080200u).Quat(Quaternion::Identity).Quat(kR).U8(0).str(),
                        16, order);
    EXPECT_EQ(packedBezier.GetKey(0)->Der.GetStored(), oxa::CompressedQuaternionU32::Encode(Quaternion::Identity));
    // Packed real tangents were f32.
    VOLM::TrackBezier_RealCompressedU16 realBezier;
    volmtest::ReadTrack(realBezier, Bytes(order).Str("r").U8(1).U32(1).U16(1).U16(2).F32(0).F32(1.0f).U8(0).str(), 16,
                        order);
    // A tangent of 0 packs to 32766, like the zero value in the SimpleRealCompressed case.
    EXPECT_EQ(realBezier.GetKey(0)->DerSrc.GetStored(), 32766);
    EXPECT_EQ(realBezier.GetKey(0)->DerDst.GetStored(), VOLM::CompressedTypeConverter_EulerAngleRad::Encode(1.0f));
    // Version 17 reads the current form.
    VOLM::TrackBezier_Real current;
    volmtest::ReadTrack(current, Bytes(order).Str("c").U8(1).U32(1).F32(0).F32(1).F32(2).F32(3).U8(0).str(), 17, order);
    EXPECT_EQ(current.GetKey(0)->DerDst, 3.0f);

    // Version 1 event keys have no user string.
    VOLM::TrackEvent events;
    // The later key comes first on purpose. Reading keeps that order, whereas AddKey would sort by
    // time.
    volmtest::ReadTrack(events, Bytes(order).Str("e").U32(2).F32(1).U32(5).F32(0.5f).U32(6).str(), 1, order);
    ASSERT_EQ(events.GetKeyCount(), 2);
    EXPECT_EQ((*events.KeyBegin())->Time, 1.0f) << "file order is kept";
    EXPECT_TRUE((*events.KeyBegin())->UserDataString.empty());
    // The second key is correct only if no string was expected after the first key's value.
    EXPECT_EQ((*(events.KeyBegin() + 1))->Value, 6u);
}

// Runs both TEST_P tests once per byte order.
INSTANTIATE_TEST_SUITE_P(Orders, TrackRecord, ::testing::Values(Order::Native, Order::Swapped), volmtest::OrderName);

TEST(TrackRecordRead, TerminateIsIgnored)
{
    // The two records differ only in the byte after the name, and the tracks read from them must
    // write identical bytes.
    VOLM::TrackLinear_Real zero;
    VOLM::TrackLinear_Real one;
    volmtest::ReadTrack(zero, Bytes().Str("a").U8(0).U32(1).F32(0).F32(1).str());
    volmtest::ReadTrack(one, Bytes().Str("a").U8(1).U32(1).F32(0).F32(1).str());
    EXPECT_EQ(volmtest::WriteTrack(zero), volmtest::WriteTrack(one));
}

TEST(TrackRecordRead, ShortRecordsKeepWhatWasRead)
{
    // The count says 1000 keys, two follow: the list grows as keys arrive,
    // and the serializer's exception ends the read.
    const std::string bytes = Bytes().Str("a").U8(1).U32(1000).F32(0).F32(1).F32(1).F32(2).str();
    VOLM::TrackLinear_Real track;
    oxa::InputMemoryStream stream(bytes.data(), static_cast<uint32_t>(bytes.size()));
    // The reader is set up by hand so that the track can be inspected after Serialize throws.
    oxa::BinaryReader reader(&stream, nullptr);
    reader.SetVersion(18);
    EXPECT_THROW(track.Serialize(reader), oxa::Exception);
    EXPECT_EQ(track.GetKeyCount(), 2);

    // A count of 4 billion keys asks for no memory up front.
    const std::string huge = Bytes().Str("e").U32(0xFFFFFFFFu).F32(1).U32(5).Str("").str();
    VOLM::TrackEvent events;
    oxa::InputMemoryStream hugeStream(huge.data(), static_cast<uint32_t>(huge.size()));
    oxa::BinaryReader hugeReader(&hugeStream, nullptr);
    hugeReader.SetVersion(18);
    EXPECT_THROW(events.Serialize(hugeReader), oxa::Exception);
    // The time, the value and the empty string form one whole key, and the data ends where the
    // second would start.
    EXPECT_EQ(events.GetKeyCount(), 1);
}

// Cut anywhere in its keys, a record keeps exactly the keys that lie whole
// before the cut, the values as written, and the read throws: keys of plain
// floats come through the stream's window in one copy, the others key by key.
template <class TrackT, class Value>
void ExpectWholeKeysKept(Value (*value)(int))
{
    constexpr uint32_t kKeys = 9;
    TrackT source;
    for (uint32_t k = 0; k < kKeys; ++k)
        source.AddKey({static_cast<float>(k), value(static_cast<int>(k))});
    // The record as a track reads it, after the type code its writer puts first.
    const std::string bytes = volmtest::WriteTrack(source).substr(4);
    // Using the struct size as the stored size holds only for keys without padding that are
    // written field for field, such as the plain linear ones of 8, 16 and 20 bytes. A Bezier key
    // would break the arithmetic below.
    const size_t keyBytes = sizeof(typename TrackT::Key);
    // Guards the next subtraction, which is unsigned and would wrap around.
    ASSERT_GT(bytes.size(), kKeys * keyBytes);
    // What precedes the keys: an empty name of 4 bytes, the ignored byte and the 4-byte count, 9
    // in total.
    const size_t head = bytes.size() - kKeys * keyBytes;
    // Starts with a cut right after the count, where no key is left, and ends with the complete
    // record, the one size that must not throw.
    for (size_t size = head; size <= bytes.size(); ++size) {
        SCOPED_TRACE(size);
        TrackT track;
        oxa::InputMemoryStream stream(bytes.data(), static_cast<uint32_t>(size));
        oxa::BinaryReader reader(&stream, nullptr);
        reader.SetVersion(18);
        if (size == bytes.size())
            track.Serialize(reader);
        else
            EXPECT_THROW(track.Serialize(reader), oxa::Exception);
        // For 8-byte keys, a cut at 30 leaves 21 bytes after the head, so 2 whole keys and 5 bytes
        // of a third that must not show up.
        const size_t whole = (size - head) / keyBytes;
        ASSERT_EQ(track.GetKeyCount(), whole);
        for (uint16_t k = 0; k < whole; ++k)
            EXPECT_EQ(std::memcmp(track.GetKey(k), source.GetKey(k), keyBytes), 0) << k;
    }
}

TEST(TrackRecordRead, ACutRecordKeepsItsWholeKeys)
{
    // The values change with k, so a key that lands in the wrong place is noticed.
    ExpectWholeKeysKept<VOLM::TrackLinear_Real, float>([](int k) { return 0.5f * static_cast<float>(k) - 1.0f; });
    ExpectWholeKeysKept<VOLM::TrackLinear_Vec3, oxa::Vector3>(
        [](int k) { return oxa::Vector3(static_cast<float>(k), -2.0f * static_cast<float>(k), 0.25f); });
    ExpectWholeKeysKept<VOLM::TrackLinear_Quat, oxa::Quaternion>(
        [](int k) { return oxa::Quaternion(0.0f, std::sin(0.1f * static_cast<float>(k)), 0.0f,
                                           std::cos(0.1f * static_cast<float>(k))); });
}

TEST(TrackRecordRead, DisplacementSubTracksMustFit)
{
    // Code 22 has no class; code 4 yields reals, not positions.
    for (uint32_t code : {22u, 4u}) {
        VOLM::TrackDisplacement track;
        // The nested record is well formed and has no keys, so for code 4 the only reason to
        // refuse it is the type of its values.
        const std::string bytes = Bytes().Str("root").U32(code).Str("p").U8(1).U32(0).str();
        oxa::InputMemoryStream stream(bytes.data(), static_cast<uint32_t>(bytes.size()));
        oxa::BinaryReader reader(&stream, nullptr);
        reader.SetVersion(18);
        EXPECT_THROW(track.Serialize(reader), oxa::Exception) << code;
        // The rejected part must not stay attached to the track after the exception.
        EXPECT_EQ(track.GetPositionTrack(), nullptr);
    }

    // A displacement track without both parts is not written.
    VOLM::TrackDisplacement incomplete;
    // Only the position part is given, and the missing rotation is enough for the writer to throw.
    incomplete.SetTracks(new VOLM::TrackLinear_Vec3, nullptr);
    EXPECT_THROW(volmtest::WriteTrack(incomplete), oxa::Exception);
}

} // namespace
