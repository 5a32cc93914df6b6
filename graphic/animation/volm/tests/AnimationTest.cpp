/*
 * Checks how an Animation holds its tracks and instants and how it is written and read. Bodies are
 * spelled out with Bytes and compared with what Serialize writes, or fed to it at several
 * versions, in both byte orders and cut short; other tests go through the descriptor, a file
 * archive or the text writers. Reading sorts tracks by the identifier of their name, and
 * identifiers follow the order in which names were first used, so the fixtures register A before
 * B. A track is a raw pointer that belongs to the animation once AddTrack has accepted it.
 */
#include "VolmTestSupport.h"

#include <volm/Animation.h>
#include <volm/AnimationDescriptor.h>
#include <volm/IdManager.h>
#include <volm/TrackEvent.h>
#include <volm/TrackLinear.h>
#include <volm/TrackSimple.h>

#include <base/Exception.h>
#include <base/FileArchive.h>
#include <base/ResourceManager.h>
#include <base/TextWriter.h>
#include <base/XMLWriter.h>

#include <test_support/TempFolder.h>

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>

namespace {

using VOLM::Animation;
using volmtest::Bytes;
using volmtest::Order;

// The caller owns the track until AddTrack returns true. The single key at time 0 is the one
// FirstValue reads.
VOLM::Track* LinearTrack(const char* name, float value)
{
    auto* track = new VOLM::TrackLinear_Real;
    track->SetName(name);
    track->AddKey({0.0f, value});
    return track;
}

// The cast is unchecked: the track must be a TrackLinear_Real with at least one key.
float FirstValue(const VOLM::Track* track)
{
    return static_cast<const VOLM::TrackLinear_Real*>(track)->GetKey(0)->Value;
}

// A name gets its identifier on first use. Registering both names here makes the sorted order the
// same whichever test runs first.
class AnimationTest : public volmtest::VolmTest {
protected:
    AnimationTest()
    {
        // Fixes the order of the identifiers of the names these tests use.
        VOLM::IdManager::GetIdFromString("anim-test A");
        VOLM::IdManager::GetIdFromString("anim-test B");
    }
};

TEST_F(AnimationTest, TracksAndLoadStates)
{
    Animation animation;
    EXPECT_EQ(animation.GetRefCount(), 0);
    EXPECT_EQ(animation.GetLoadState(), Animation::LOAD_STATE_EMPTY);
    EXPECT_EQ(animation.GetVersion(), 18u);
    EXPECT_NO_THROW(oxa::ResourceManager::GetResourceIndex(&animation)) << "in the resource table";

    EXPECT_TRUE(animation.AddTrack(LinearTrack("anim-test B", 1.0f)));
    EXPECT_EQ(animation.GetLoadState(), Animation::LOAD_STATE_LOADED);
    // A refused track is not taken over, so the unique_ptr has to keep it; releasing it before the
    // call would leak it.
    std::unique_ptr<VOLM::Track> duplicate(LinearTrack("anim-test B", 2.0f));
    EXPECT_FALSE(animation.AddTrack(duplicate.get())) << "the caller keeps it";
    EXPECT_TRUE(animation.AddTrack(LinearTrack("anim-test A", 3.0f)));
    ASSERT_EQ(animation.GetNumberOfTracks(), 2);
    EXPECT_EQ((*animation.TrackBegin())->GetName(), "anim-test B") << "not sorted on adding";
    animation.SortTracks();
    EXPECT_EQ((*animation.TrackBegin())->GetName(), "anim-test A");

    // RemoveTrack returns the track together with its ownership, or null for a name that is not
    // there. The load state falls back to empty when the last track goes, not before.
    std::unique_ptr<VOLM::Track> removed(animation.RemoveTrack("anim-test A"));
    ASSERT_NE(removed, nullptr);
    EXPECT_EQ(animation.RemoveTrack("anim-test A"), nullptr);
    EXPECT_EQ(animation.GetLoadState(), Animation::LOAD_STATE_LOADED);
    std::unique_ptr<VOLM::Track> last(animation.RemoveTrack("anim-test B"));
    EXPECT_EQ(animation.GetLoadState(), Animation::LOAD_STATE_EMPTY) << "its last track went";

    // Clear and RemoveAllTracks leave the load state.
    animation.AddTrack(last.release());
    animation.AddInstant({0.5f, 3});
    // RemoveAllTracks drops its pointers without deleting the tracks, so the test takes hold of
    // this one beforehand.
    std::unique_ptr<VOLM::Track> kept(*animation.TrackBegin());
    animation.RemoveAllTracks();
    EXPECT_EQ(animation.GetNumberOfTracks(), 0);
    EXPECT_EQ(animation.GetLoadState(), Animation::LOAD_STATE_LOADED);
    animation.AddTrack(LinearTrack("anim-test A", 1.0f));
    animation.SetName("walk");
    animation.SetDuration(2.0f);
    animation.SetDelta(true);
    // Clear empties tracks and instants but leaves name, duration, delta flag and load state. An
    // animation can therefore count as loaded and have no tracks.
    animation.Clear();
    EXPECT_EQ(animation.GetNumberOfTracks(), 0);
    EXPECT_TRUE(animation.GetInstants().empty());
    EXPECT_EQ(animation.GetName(), "walk");
    EXPECT_EQ(animation.GetDuration(), 2.0f);
    EXPECT_TRUE(animation.IsDelta());
    EXPECT_EQ(animation.GetLoadState(), Animation::LOAD_STATE_LOADED);
}

// The five keys lie on the line value = time from 0 to 4, so the three in the middle add nothing
// and the two ends remain. The duration of 10 reaches past the last key. The raw pointer stays
// usable after AddTrack because the animation holds this same object.
TEST_F(AnimationTest, OptimizeReducesOverTheDuration)
{
    Animation animation;
    auto* track = new VOLM::TrackLinear_Real;
    track->SetName("anim-test A");
    for (int i = 0; i < 5; ++i)
        track->AddKey({float(i), float(i)});
    animation.AddTrack(track);
    animation.SetDuration(10.0f);
    animation.Optimize();
    EXPECT_EQ(track->GetKeyCount(), 2);
}

// Runs its tests in native and in swapped byte order. It does not derive from VolmTest, so it
// calls Globals::Init itself, ahead of registering the names.
class AnimationBody : public ::testing::TestWithParam<Order> {
protected:
    AnimationBody()
    {
        VOLM::Globals::Init();
        VOLM::IdManager::GetIdFromString("anim-test A");
        VOLM::IdManager::GetIdFromString("anim-test B");
    }
};

// A linear real track record of one key, after its type code.
Bytes& LinearRecord(Bytes& b, const char* name, float value)
{
    // Returns the buffer it was given, so the caller can go on with what follows the track:
    // another record or the count of instants.
    return b.U32(4).Str(name).U8(1).U32(1).F32(0).F32(value);
}

TEST_P(AnimationBody, WritesItsFields)
{
    const Order order = GetParam();
    Animation empty;
    // Thirteen bytes: the duration as a float, the delta flag as a byte, then the track count and
    // the instant count in 32 bits each. The name is not part of the body.
    EXPECT_EQ(volmtest::WriteBinary(order, [&](oxa::Serializer& s) { empty.Serialize(s); }),
              Bytes(order).F32(0).U8(0).U32(0).U32(0).str());

    Animation animation;
    animation.SetDuration(1.5f);
    animation.SetDelta(true);
    animation.AddTrack(LinearTrack("anim-test B", 2.0f));
    animation.AddInstant({0.25f, 7});
    Bytes expected(order);
    expected.F32(1.5f).U8(1).U32(1);
    // After the track come the count of instants and, for an instant, a float time and a 16-bit
    // identifier.
    LinearRecord(expected, "anim-test B", 2.0f).U32(1).F32(0.25f).U16(7);
    EXPECT_EQ(volmtest::WriteBinary(order, [&](oxa::Serializer& s) { animation.Serialize(s); }), expected.str());
}

TEST_P(AnimationBody, ReadsEveryVersionGate)
{
    const Order order = GetParam();
    // The versions stand on both sides of three gates: instants appear from 9, the delta flag from
    // 12, and the leading name is gone from 15.
    for (uint32_t version : {8u, 9u, 11u, 12u, 14u, 15u, 16u, 18u}) {
        SCOPED_TRACE(version);
        Bytes b(order);
        if (version < 15)
            b.Str("old name");
        b.F32(2.5f);
        if (version >= 12)
            b.U8(1);
        // The count covers the records in the data, including the repeated one, which has to be
        // read through before it can be dropped.
        b.U32(3);
        LinearRecord(b, "anim-test B", 1.0f);
        LinearRecord(b, "anim-test A", 2.0f);
        LinearRecord(b, "anim-test B", 3.0f); // repeats a name: dropped
        if (version >= 9)
            b.U32(2).F32(0.5f).U16(1).F32(1.5f).U16(2);

        Animation animation;
        animation.SetName("kept");
        // Set before reading to show what Serialize leaves alone. The name stays even where the
        // record carries an old one, and the instants read are appended behind this one: 1 in
        // total at version 8, 1 + 2 = 3 from version 9.
        animation.AddInstant({9.0f, 9});
        volmtest::ReadBinary(order, b.str(), version, [&](oxa::Serializer& s) { animation.Serialize(s); });
        EXPECT_EQ(animation.GetVersion(), version);
        EXPECT_EQ(animation.GetName(), "kept");
        EXPECT_EQ(animation.GetDuration(), 2.5f);
        EXPECT_EQ(animation.IsDelta(), version >= 12);
        EXPECT_EQ(animation.GetLoadState(), Animation::LOAD_STATE_LOADED);
        ASSERT_EQ(animation.GetNumberOfTracks(), 2);
        EXPECT_EQ((*animation.TrackBegin())->GetName(), "anim-test A") << "sorted by identifier";
        EXPECT_EQ(FirstValue(*(animation.TrackBegin() + 1)), 1.0f) << "the first of a name is kept";
        const auto& instants = animation.GetInstants();
        ASSERT_EQ(instants.size(), version >= 9 ? 3u : 1u);
        if (version >= 9) {
            EXPECT_EQ(instants[1].time, 0.5f);
            EXPECT_EQ(instants[2].id, 2);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Orders, AnimationBody, ::testing::Values(Order::Native, Order::Swapped), volmtest::OrderName);

// Reads a body that is expected to fail, into an animation of its own.
template <class Check>
void ReadFailing(const std::string& bytes, Check check)
{
    // The animation is declared outside the try block, so the check can look at what had been read
    // when the exception came. The version is set by hand, as the bare body carries none.
    Animation animation;
    oxa::InputMemoryStream stream(bytes.data(), static_cast<uint32_t>(bytes.size()));
    oxa::BinaryReader reader(&stream, nullptr);
    reader.SetVersion(18);
    try {
        animation.Serialize(reader);
        ADD_FAILURE() << "no exception";
    } catch (const oxa::Exception& error) {
        check(animation, std::string(error.GetReason()));
    }
}

TEST_F(AnimationTest, BadBodiesFailAndKeepWhatWasRead)
{
    // A track code without a class, after one good track.
    Bytes unknown;
    // Two tracks are announced. The first is whole and must survive the error that type code 23
    // causes in the second.
    unknown.F32(1).U8(0).U32(2);
    LinearRecord(unknown, "anim-test A", 1.0f).U32(23).Str("x");
    ReadFailing(unknown.str(), [](const Animation& animation, const std::string& reason) {
        EXPECT_EQ(reason, "No track can be made of the track type 23.");
        EXPECT_EQ(animation.GetNumberOfTracks(), 1);
    });

    // Counts far beyond the data: the lists grow as records arrive.
    Bytes tracks;
    // Announces 2,147,483,647 tracks and supplies one. Setting memory aside from the count alone
    // could fail long before the end of the data is reached.
    tracks.F32(1).U8(0).U32(0x7FFFFFFF);
    LinearRecord(tracks, "anim-test A", 1.0f);
    ReadFailing(tracks.str(), [](const Animation& animation, const std::string&) {
        EXPECT_EQ(animation.GetNumberOfTracks(), 1);
    });
    // An instant is six bytes, so one of the announced 4,294,967,295 is complete and must be kept.
    ReadFailing(Bytes().F32(1).U8(0).U32(0).U32(0xFFFFFFFF).F32(0.5f).U16(1).str(),
                [](const Animation& animation, const std::string&) { EXPECT_EQ(animation.GetInstants().size(), 1u); });
}

TEST_F(AnimationTest, DescriptorReadsIntoNewAndExistingAnimations)
{
    VOLM::AnimationDescriptor& descriptor = *VOLM::AnimationDescriptor::GetSingletonInstance();
    Bytes body;
    body.F32(3).U8(0).U32(1);
    LinearRecord(body, "anim-test A", 4.0f).U32(0);

    // Given a null pointer, the descriptor creates the animation and the caller has to delete it,
    // here through the unique_ptr.
    void* object = nullptr;
    volmtest::ReadBinary(Order::Native, body.str(), 18, [&](oxa::Serializer& s) { descriptor.SerializeInstance(s, object); });
    ASSERT_NE(object, nullptr);
    std::unique_ptr<Animation> created(static_cast<Animation*>(object));
    EXPECT_EQ(created->GetDuration(), 3.0f);

    // Reading into an existing animation replaces its tracks and instants.
    created->AddInstant({1.0f, 1});
    created->AddTrack(LinearTrack("anim-test B", 1.0f));
    // Given an existing object, the descriptor empties it first, whereas Serialize alone appends
    // instants to those already there. The pointer has to come back unchanged.
    void* existing = created.get();
    volmtest::ReadBinary(Order::Native, body.str(), 18, [&](oxa::Serializer& s) { descriptor.SerializeInstance(s, existing); });
    EXPECT_EQ(existing, created.get());
    EXPECT_EQ(created->GetNumberOfTracks(), 1);
    EXPECT_TRUE(created->GetInstants().empty());

    // A new animation that fails to read goes with the error.
    const std::string cut = body.str().substr(0, 10);
    // The ten bytes hold the nine of duration, flag and track count plus one byte of the track's
    // type code, so the read breaks off inside the first track. The pointer must stay null, or the
    // caller would be left with an object that no longer exists.
    oxa::InputMemoryStream stream(cut.data(), static_cast<uint32_t>(cut.size()));
    oxa::BinaryReader reader(&stream, nullptr);
    reader.SetVersion(18);
    void* failed = nullptr;
    EXPECT_THROW(descriptor.SerializeInstance(reader, failed), oxa::Exception);
    EXPECT_EQ(failed, nullptr);
}

TEST_F(AnimationTest, TextAndXmlWritersGiveListings)
{
    Animation animation;
    animation.SetDuration(1.0f);
    animation.AddTrack(LinearTrack("anim-test A", 5.0f));
    auto* events = new VOLM::TrackEvent;
    events->SetName("anim-test B");
    events->AddKey(VOLM::KeyEvent(0.5f, 12, "footstep"));
    animation.AddTrack(events);
    // The check asks for labels and values and not for their places, so the layout of the listing
    // may change without breaking the test.
    const std::string text = oxa::test::MemoryStreamBytes([&](oxa::OutputMemoryStream& stream) {
        oxa::TextWriter writer(&stream);
        animation.Serialize(writer);
    });
    for (const char* piece : {"Duration", "NbTracks", "Track Type", "anim-test A", "footstep", "NbInstants"})
        EXPECT_NE(text.find(piece), std::string::npos) << piece;
    const std::string xml = oxa::test::MemoryStreamBytes([&](oxa::OutputMemoryStream& stream) {
        oxa::XMLWriter writer(&stream);
        animation.Serialize(writer);
    });
    EXPECT_NE(xml.find("footstep"), std::string::npos);
}

TEST_F(AnimationTest, FileArchiveRoundTrip)
{
    oxa::test::TempFolder folder("volm-anim");
    const std::string root = folder.Native();
    {
        // This archive goes out of scope before a second one opens the same folder, so the second
        // has to get the animation from disk.
        oxa::FileArchive archive(VOLM::Globals::ANIMATION_FILE_VERSION, root.c_str(), nullptr);
        Animation animation;
        animation.SetDuration(1.25f);
        animation.AddTrack(LinearTrack("anim-test B", 5.0f));
        auto* events = new VOLM::TrackEvent;
        events->SetName("anim-test A");
        events->AddKey(VOLM::KeyEvent(0.5f, 12, "footstep"));
        animation.AddTrack(events);
        animation.AddInstant({0.75f, 4});
        archive.SetResourceName(&animation, "walk");
        archive.Save(VOLM::AnimationDescriptor::Get(), &animation);
    }

    // Opened with version 0, yet the animation reports 18: on loading, the version comes from the
    // file.
    oxa::FileArchive archive(0, root.c_str(), nullptr);
    std::unique_ptr<Animation> loaded(static_cast<Animation*>(archive.Load("walk")));
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->GetVersion(), 18u);
    EXPECT_EQ(loaded->GetDuration(), 1.25f);
    ASSERT_EQ(loaded->GetNumberOfTracks(), 2);
    // B was added first, but A has the lower identifier and leads after reading. The dynamic_cast
    // also shows that the stored type code brought back the right class.
    const auto* events = dynamic_cast<const VOLM::TrackEvent*>(*loaded->TrackBegin());
    ASSERT_NE(events, nullptr) << "sorted: A first";
    EXPECT_EQ((*events->KeyBegin())->UserDataString, "footstep");
    EXPECT_EQ(FirstValue(*(loaded->TrackBegin() + 1)), 5.0f);
    ASSERT_EQ(loaded->GetInstants().size(), 1u);
    EXPECT_EQ(loaded->GetInstants()[0].id, 4);
}

TEST_F(AnimationTest, FileArchiveReadsTheOtherByteOrder)
{
    oxa::test::TempFolder folder("volm-anim");
    Bytes file(Order::Swapped);
    // A whole file by hand: its head, version 14, the class name, then a body with the old name
    // that versions below 15 carry and the delta flag they have from 12. The version number is in
    // swapped order like the other numbers.
    file.Raw("oxa/b0-b").U32(14).Str("VOLM::Animation").Str("old name").F32(0.5f).U8(1).U32(1);
    LinearRecord(file, "anim-test A", 6.0f).U32(0);
    folder.WriteText("swapped.bin", file.str());

    oxa::FileArchive archive(0, folder.Native().c_str(), nullptr);
    std::unique_ptr<Animation> loaded(static_cast<Animation*>(archive.Load("swapped")));
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->GetVersion(), 14u);
    EXPECT_EQ(loaded->GetDuration(), 0.5f);
    EXPECT_TRUE(loaded->IsDelta());
    ASSERT_EQ(loaded->GetNumberOfTracks(), 1);
    EXPECT_EQ(FirstValue(*loaded->TrackBegin()), 6.0f);
}

} // namespace

// Random animations read through the reader's window and through its virtual
// operations (script output on, no mirror) come out the same, field for field
// as their written bytes show, and a body cut anywhere fails the same way.
TEST_F(AnimationTest, ReadsTheSameThroughTheWindowAndTheVirtualPath)
{
    // The fixed seed gives the same sequence of random numbers in each run, so a failing round can
    // be repeated.
    std::mt19937 random(5);
    // Gives values from -1 to 1 in steps of 0.001. Key times use it as well, times ten, so they
    // come unsorted and may be negative.
    auto unit = [&random] { return static_cast<float>(random() % 2001) / 1000.0f - 1.0f; };
    for (int round = 0; round < 40; ++round) {
        Animation animation;
        animation.SetDuration(static_cast<float>(random() % 100));
        // 0 to 5 tracks, and below 0 to 49 keys for a track, so empty animations and empty tracks
        // are within range.
        const int tracks = static_cast<int>(random() % 6);
        for (int t = 0; t < tracks; ++t) {
            // Unique names keep AddTrack from refusing a track. As new names they also get rising
            // identifiers in the order of adding, so the sorting done on reading leaves the order
            // alone and the rewritten bytes can match.
            const std::string name = "sameness " + std::to_string(round) + "/" + std::to_string(t);
            const int keys = static_cast<int>(random() % 50);
            VOLM::Track* track = nullptr;
            switch (random() % 3) {
            case 0: {
                auto* linear = new VOLM::TrackLinear_Real;
                for (int k = 0; k < keys; ++k)
                    linear->AddKey({unit() * 10.0f, unit()});
                track = linear;
                break;
            }
            case 1: {
                auto* linear = new VOLM::TrackLinear_Vec3;
                for (int k = 0; k < keys; ++k)
                    linear->AddKey({unit() * 10.0f, oxa::Vector3(unit(), unit(), unit())});
                track = linear;
                break;
            }
            default: {
                auto* linear = new VOLM::TrackLinear_Quat;
                for (int k = 0; k < keys; ++k)
                    linear->AddKey({unit() * 10.0f, oxa::Quaternion(unit(), unit(), unit(), unit())});
                track = linear;
                break;
            }
            }
            track->SetName(name.c_str());
            animation.AddTrack(track);
        }
        const std::string bytes =
            volmtest::WriteBinary(Order::Native, [&](oxa::Serializer& s) { animation.Serialize(s); });
        for (const bool windowed : {true, false}) {
            Animation read;
            volmtest::ReadBinary(Order::Native, bytes, VOLM::Globals::ANIMATION_FILE_VERSION,
                                 [&](oxa::Serializer& s) {
                                     // The one difference between the two reads: script output
                                     // switches the reader from its window to the virtual
                                     // operations.
                                     s.EnableScriptOutput(!windowed);
                                     read.Serialize(s);
                                 });
            EXPECT_EQ(volmtest::WriteBinary(Order::Native, [&](oxa::Serializer& s) { read.Serialize(s); }), bytes)
                << "round " << round << (windowed ? ", through the window" : ", through the virtual path");
        }
        // Cut short: both paths fail and keep the same tracks.
        const size_t cut = bytes.empty() ? 0 : random() % bytes.size();
        // An animation without tracks already writes 13 bytes, so cut lies between 0 and the size
        // less one; at least the last byte is missing and the read has to throw. It is drawn once
        // for both paths, so they fail on the same data.
        std::string kept[2];
        for (const bool windowed : {true, false}) {
            const std::string head = bytes.substr(0, cut);
            oxa::InputMemoryStream stream(head.data(), static_cast<uint32_t>(head.size()));
            oxa::BinaryReader reader(&stream, nullptr);
            reader.SetVersion(VOLM::Globals::ANIMATION_FILE_VERSION);
            reader.EnableScriptOutput(!windowed);
            Animation read;
            EXPECT_THROW(read.Serialize(reader), oxa::Exception) << "round " << round;
            // What survived the failure is compared by writing it out again: duration, flag and
            // the tracks kept before the break.
            kept[windowed ? 0 : 1] =
                volmtest::WriteBinary(Order::Native, [&](oxa::Serializer& s) { read.Serialize(s); });
        }
        EXPECT_EQ(kept[0], kept[1]) << "round " << round;
    }
}
