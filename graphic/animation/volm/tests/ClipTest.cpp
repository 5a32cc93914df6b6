/*
 * Checks clips of both types, simple ones over one animation and sync ones over several, from
 * creation and time computation to starting on an object and being stored. Records are put
 * together by hand with ClipHead and AnimationRecord as old and current versions have them, and
 * compared with what WriteClip gives or read back through ReadClip. A clip holds counted
 * references to its animations and owns its time warp. Expected starts and durations follow from
 * animation length, time scale and weights.
 */
#include "TestObject.h"
#include "VolmTestSupport.h"

#include <volm/Clip.h>
#include <volm/ClipDescriptor.h>
#include <volm/Layer.h>
#include <volm/SimpleLayer.h>
#include <volm/SyncLayer.h>
#include <volm/Warp.h>

#include <base/BinaryReader.h>
#include <base/BinaryWriter.h>
#include <base/Exception.h>
#include <base/FileArchive.h>
#include <base/StreamMemory.h>

#include <test_support/DebuggerCapture.h>
#include <test_support/MemoryStreamBytes.h>
#include <test_support/TempFolder.h>

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using VOLM::Animation;
using VOLM::Clip;
using volmtest::Bytes;
using volmtest::MakeAnimation;
using volmtest::Ramp;

using ClipRef = oxa::RefPtr<Clip>;
using AnimRef = oxa::RefPtr<Animation>;

class ClipTest : public volmtest::VolmTest {};

// Gives the instants the identifiers 0, 1, 2 and so on, and no tracks. For a sync clip the number
// of instants decides which animations fit together.
AnimRef WithInstants(float duration, std::initializer_list<float> instants, const char* name = "")
{
    AnimRef animation = MakeAnimation(duration, {});
    animation->SetName(name);
    uint16_t id = 0;
    for (float time : instants)
        animation->AddInstant({time, id++});
    return animation;
}

// A clip record as a file archive writes it into a stream: an unnamed
// resource reference, the class name, the body.
std::string WriteClip(Clip& clip, uint32_t version)
{
    return oxa::test::MemoryStreamBytes([&](oxa::OutputMemoryStream& stream) {
        oxa::FileArchive archive(version, "", nullptr);
        oxa::BinaryWriter writer(&stream, nullptr);
        // A clip record contains its animation, so the writer needs the archive as context besides
        // the version.
        writer.SetContext(version, &archive);
        archive.Save(writer, VOLM::ClipDescriptor::Get(), &clip);
    });
}

ClipRef ReadClip(const std::string& bytes, uint32_t version)
{
    oxa::InputMemoryStream stream(bytes.data(), static_cast<uint32_t>(bytes.size()));
    oxa::FileArchive archive(version, "", nullptr);
    oxa::BinaryReader reader(&stream, nullptr);
    reader.SetContext(version, &archive);
    // Load gives an untyped pointer and the cast is unchecked. Wrapping it at once ties the clip's
    // life to the reference returned.
    return ClipRef(static_cast<Clip*>(archive.Load(reader)));
}

// The head of a written clip record up to its body.
Bytes ClipHead()
{
    Bytes bytes;
    bytes.U32(0).Str("VOLM::Clip");
    return bytes;
}

// An animation record without tracks, as version `version` has it.
Bytes& AnimationRecord(Bytes& bytes, uint32_t version, float duration, std::initializer_list<float> instants = {})
{
    // Follows the gates of an Animation body: the old name below 15, the delta flag from 12, the
    // instants from 9. Below 9 the given instants are left out without notice. The record is
    // appended to the caller's buffer, which is changed by it.
    bytes.U32(0).Str("VOLM::Animation");
    if (version < 15)
        bytes.Str("old name");
    bytes.F32(duration);
    if (version >= 12)
        bytes.U8(0);
    bytes.U32(0);
    if (version >= 9) {
        bytes.U32(static_cast<uint32_t>(instants.size()));
        uint16_t id = 0;
        for (float time : instants)
            bytes.F32(time).U16(id++);
    }
    return bytes;
}

// Counts its deletions.
class CountingWarp : public VOLM::Warp01 {
public:
    // Keeps a reference to the counter, so the counter must outlive the warp.
    explicit CountingWarp(int& deleted) : m_Deleted(deleted) {}
    ~CountingWarp() override { ++m_Deleted; }
    void WarpTime(float&) const override {}
    void Serialize(oxa::Serializer&) override {}

private:
    int& m_Deleted;
};

TEST_F(ClipTest, SimpleClipHoldsItsAnimationAndSettings)
{
    AnimRef animation = MakeAnimation(2.0f, {});
    ClipRef clip(Clip::Create(3, animation.Get(), true));
    ASSERT_NE(clip, nullptr);
    // One reference is the test's and one the clip's; releasing the clip at the end brings the
    // count back to 1.
    EXPECT_EQ(animation->GetRefCount(), 2);
    EXPECT_EQ(clip->GetType(), Clip::Type::SIMPLE);
    EXPECT_EQ(clip->GetVersion(), 18u);
    EXPECT_EQ(clip->GetLayerID(), 3);
    EXPECT_TRUE(clip->GetLooping());
    EXPECT_EQ(clip->GetTimeScale(), 1.0f);
    EXPECT_EQ(clip->GetBlending(), 1.0f);
    EXPECT_EQ(clip->GetTransitionIn(), 0.0f);
    EXPECT_EQ(clip->GetTimeWarp(), nullptr);
    EXPECT_EQ(clip->GetDuration(), 2.0f);
    // A simple clip ignores the index and gives its one animation. It has no sub-layers, so the
    // indexed forms of blending and adjust answer 0 and false, while GetBlending without an index
    // gives 1.
    EXPECT_EQ(clip->GetAnimation(7), animation.Get());
    EXPECT_EQ(clip->GetNbSubLayers(), 0u);
    EXPECT_EQ(clip->GetBlending(0), 0.0f);
    EXPECT_FALSE(clip->GetAdjustDuration(0));

    clip->SetLayerID(1);
    clip->SetLooping(false);
    clip->SetTimeScale(-2.0f);
    clip->SetBlending(0.5f);
    clip->SetTransitionIn(0.25f);
    clip->SetTransitionOut(0.75f);
    EXPECT_EQ(clip->GetLayerID(), 1);
    EXPECT_FALSE(clip->GetLooping());
    EXPECT_EQ(clip->GetTimeScale(), -2.0f);
    EXPECT_EQ(clip->GetBlending(), 0.5f);
    EXPECT_EQ(clip->GetTransitionIn(), 0.25f);
    EXPECT_EQ(clip->GetTransitionOut(), 0.75f);

    clip = nullptr;
    EXPECT_EQ(animation->GetRefCount(), 1);
}

TEST_F(ClipTest, ComputeTimeOverLoopsScalesAndShortDurations)
{
    struct Case {
        float duration, scale;
        bool looping;
        float t, time01;
    };
    // The progress is t × |scale| / duration. Looping keeps the fraction: 5 / 2 = 2.5 gives 0.5,
    // and 3 × 2 / 4 = 1.5 gives 0.5. Without looping, the exact end gives 1, a time past it 0, and
    // a time before the start stays negative: -1 / 2 = -0.5. A looping clip gives 0 before its
    // start. Durations of 0 and 0.0005 s and a scale of 0 give 0 as well, where a plain division
    // would fail or blow up.
    const Case cases[] = {
        {2.0f, 1.0f, true, 5.0f, 0.5f},    {2.0f, 1.0f, false, 5.0f, 0.0f},  {2.0f, 1.0f, false, 2.0f, 1.0f},
        {2.0f, 1.0f, false, -1.0f, -0.5f}, {2.0f, 1.0f, true, -1.0f, 0.0f},  {4.0f, -2.0f, true, 3.0f, 0.5f},
        {4.0f, -2.0f, false, 1.0f, 0.5f},  {0.0f, 1.0f, true, 1.0f, 0.0f},   {0.0005f, 1.0f, false, 0.0f, 0.0f},
        {2.0f, 0.0f, true, 1.0f, 0.0f},    {2.0f, 1.0f, true, 1e12f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.duration << " s at " << c.scale << ", t " << c.t);
        AnimRef animation = MakeAnimation(c.duration, {});
        ClipRef clip(Clip::Create(0, animation.Get(), c.looping));
        clip->SetTimeScale(c.scale);
        const float got = clip->ComputeTime01(c.t);
        EXPECT_TRUE(std::isfinite(got));
        // For 1e12 a finite result is enough: neighbouring floats of that size lie 65,536 apart,
        // so nothing is left of the fraction of a loop.
        if (c.t < 1e11f) {
            EXPECT_NEAR(got, c.time01, 1e-6f);
        }
    }

    AnimRef four = MakeAnimation(4.0f, {});
    ClipRef clip(Clip::Create(0, four.Get(), false));
    clip->SetTimeScale(-2.0f);
    // ComputeTime goes from progress to seconds: 4 s at double speed last 2 s, and 0.25 × 2 = 0.5.
    // The sign of the scale does not show in the result.
    EXPECT_FLOAT_EQ(clip->ComputeTime(0.25f), 0.5f);
    AnimRef none = MakeAnimation(0.0f, {});
    ClipRef empty(Clip::Create(0, none.Get(), false));
    EXPECT_EQ(empty->ComputeTime(0.5f), 0.0f);
}

TEST_F(ClipTest, TimeWarpIsOwned)
{
    AnimRef animation = MakeAnimation(1.0f, {});
    // The counters stand outside the block, because the second warp still adds to its own while
    // the clip is destroyed.
    int deletedFirst = 0, deletedSecond = 0;
    {
        ClipRef clip(Clip::Create(0, animation.Get(), false));
        auto* first = new CountingWarp(deletedFirst);
        clip->SetTimeWarp(first);
        // Setting the warp that is already in place must not delete it, or the clip would keep a
        // dead pointer.
        clip->SetTimeWarp(first);
        EXPECT_EQ(deletedFirst, 0);
        EXPECT_EQ(clip->GetTimeWarp(), first);
        clip->SetTimeWarp(new CountingWarp(deletedSecond));
        EXPECT_EQ(deletedFirst, 1);
        EXPECT_EQ(deletedSecond, 0);
    }
    EXPECT_EQ(deletedSecond, 1);
}

TEST_F(ClipTest, SimpleApplyStartsFromTheEndWhenNotForward)
{
    struct Case {
        float scale;
        float start;
    };
    // 4 s animation, started 1 s in: backwards and still clips count from
    // the end.
    for (const Case& c : {Case{1.0f, 1.0f}, Case{-1.0f, 3.0f}, Case{0.0f, 3.0f}}) {
        SCOPED_TRACE(c.scale);
        volmtest::TestObject object(2);
        object.Add<VOLM::TENormal_Real>("clip-apply value", 0.0f);
        AnimRef animation = MakeAnimation(4.0f, {Ramp("clip-apply value", 4.0f, 0.0f, 4.0f)});
        ClipRef clip(Clip::Create(0, animation.Get(), false));
        clip->SetTimeScale(c.scale);
        // Slot 1, weight 0.5, no sub-layer weights, start at 1 s. Going forward that is time 1;
        // with a scale of -1 or 0 it is 4 - 1 = 3.
        clip->ApplyTo(&object, &object.Data(), 1, 0.5f, nullptr, 1.0f);
        EXPECT_FLOAT_EQ(object.Data().GetTime(1), c.start);
        ASSERT_NE(object.Data().GetLayer(1), nullptr);
        EXPECT_EQ(object.Data().GetLayer(1)->coef, 0.5f);
    }

    volmtest::TestObject object(2);
    AnimRef animation = MakeAnimation(4.0f, {});
    ClipRef clip(Clip::Create(0, animation.Get(), false));
    auto* warp = new VOLM::LinearWarp01;
    // A point holds the warped progress first and the played progress second, so 0.5 maps to 0.25.
    // From there to the end the slope is (1 - 0.25) / (1 - 0.5) = 1.5.
    warp->GetPoints().push_back({0.25f, 0.5f});
    clip->SetTimeWarp(warp);
    clip->ApplySyncTo(&object, &object.Data(), 0, 1.0f, nullptr, 0.5f, 0.5f);
    // 0.5 + 4 × 0.5 = 2.5 s.
    EXPECT_FLOAT_EQ(object.Data().GetTime(0), 2.5f);
    // The warp acts from the next advance: past progress 0.5 it maps p to
    // 0.25 + (p − 0.5) × 1.5, well below the unwarped time.
    object.Animate(0.1f);
    // Without the warp the time would be 2.6 s, a progress of 0.65. The warp gives 0.25 + 0.15 ×
    // 1.5 = 0.475, or 1.9 s.
    EXPECT_LT(object.Data().GetTime(0), 2.0f);
    clip->SetTimeScale(-1.0f);
    // Backwards, both the phase of 0.25 and the start of 0.5 s are counted from the end.
    clip->ApplySyncTo(&object, &object.Data(), 0, 1.0f, nullptr, 0.25f, 0.5f);
    // 4 × 0.75 − 0.5 = 2.5 s again.
    EXPECT_FLOAT_EQ(object.Data().GetTime01(0), 0.625f);
}

TEST_F(ClipTest, SyncClipTakesAnimationsOfTheFirstInstantCount)
{
    AnimRef a = WithInstants(2.0f, {0.5f, 1.0f});
    AnimRef b = WithInstants(4.0f, {1.0f});
    AnimRef c = WithInstants(1.0f, {0.25f, 0.5f});
    // The first animation sets the count, here 2. b has one instant and is left out, the null
    // entry is skipped, and c moves up to index 1. The clip keeps no reference to b, as its count
    // of 1 shows.
    oxa::Vector<Animation*> list{a.Get(), b.Get(), nullptr, c.Get()};
    ClipRef clip(Clip::Create(2, list, false));
    EXPECT_EQ(clip->GetType(), Clip::Type::SYNC);
    ASSERT_EQ(clip->GetNbSubLayers(), 2u);
    EXPECT_EQ(clip->GetAnimation(0), a.Get());
    EXPECT_EQ(clip->GetAnimation(1), c.Get());
    EXPECT_EQ(b->GetRefCount(), 1);
    EXPECT_EQ(clip->GetBlending(1), 1.0f);
    EXPECT_TRUE(clip->GetAdjustDuration(1));

    // Past the animations: nothing there, nothing written.
    EXPECT_EQ(clip->GetAnimation(2), nullptr);
    EXPECT_EQ(clip->GetBlending(5), 0.0f);
    EXPECT_FALSE(clip->GetAdjustDuration(5));
    clip->SetBlending(5, 0.5f);
    clip->SetAdjustDuration(5, false);

    // d = 0 × 0 + 1 × 2 = 2, then 2 × (1 − w) + w × 1.
    EXPECT_FLOAT_EQ(clip->GetDuration(), 1.0f);
    // With a weight of 0.25 the sum is 2 × 0.75 + 0.25 × 1 = 1.75. Weights passed in replace the
    // clip's own: 2 × 0.5 + 0.5 × 1 = 1.5. An animation that does not adjust the duration is left
    // out of the sum, so 2 remains.
    clip->SetBlending(1, 0.25f);
    EXPECT_FLOAT_EQ(clip->GetDuration(), 1.75f);
    oxa::Vector<float> weights{1.0f, 0.5f};
    EXPECT_FLOAT_EQ(clip->GetDuration(&weights), 1.5f);
    clip->SetAdjustDuration(1, false);
    EXPECT_FLOAT_EQ(clip->GetDuration(), 2.0f);
}

TEST_F(ClipTest, SyncApplyInstallsSubLayersAndStartsTheSyncLayer)
{
    AnimRef a = WithInstants(2.0f, {1.0f});
    AnimRef b = WithInstants(4.0f, {2.0f});
    oxa::Vector<Animation*> list{a.Get(), b.Get()};
    ClipRef clip(Clip::Create(0, list, false));
    clip->SetBlending(1, 0.5f);

    struct Case {
        float scale;
        float start;
    };
    // Duration 2 × 0.5 + 0.5 × 4 = 3 s, started 1 s in; a still clip keeps
    // its start.
    for (const Case& c : {Case{1.0f, 1.0f}, Case{-1.0f, 2.0f}, Case{0.0f, 1.0f}}) {
        SCOPED_TRACE(c.scale);
        // Each case gets a new object, so no layer of the case before is left in slot 1. The clip
        // is shared and only takes a new scale.
        volmtest::TestObject object(2, 4);
        clip->SetTimeScale(c.scale);
        clip->ApplyTo(&object, &object.Data(), 1, 0.75f, nullptr, 1.0f);
        const VOLM::Layer* layer = object.Data().GetLayer(1);
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(layer->GetType(), VOLM::Layer::SYNC);
        EXPECT_EQ(layer->coef, 0.75f);
        // The result is a progress, so the start is divided by the blended 3 s. With a scale of 0
        // a sync clip starts 1 s from its beginning, where a simple clip counts from its end.
        EXPECT_NEAR(object.Data().GetTime01(1), c.start / 3.0f, 1e-5f);
        oxa::Vector<float> coefs;
        object.Data().GetSubLayerCoefs(&object, 1, coefs);
        // The list may be longer than the clip has animations, so a lower bound is enough to read
        // index 1.
        ASSERT_GE(coefs.size(), 2u);
        EXPECT_EQ(coefs[1], 0.5f);
    }

    volmtest::TestObject object(2, 4);
    clip->SetTimeScale(1.0f);
    // These take the place of the stored weight 0.5, which would give 3 s.
    oxa::Vector<float> weights{1.0f, 1.0f};
    // With both weights 1 the duration is 4 s: 0.5 + 0.25 × 4.
    clip->ApplySyncTo(&object, &object.Data(), 0, 1.0f, &weights, 0.25f, 0.5f);
    EXPECT_NEAR(object.Data().GetTime01(0), 1.5f / 4.0f, 1e-5f);
    // Backwards the same arguments give 4 × (1 - 0.25) - 0.5 = 2.5 s.
    clip->SetTimeScale(-1.0f);
    clip->ApplySyncTo(&object, &object.Data(), 0, 1.0f, &weights, 0.25f, 0.5f);
    EXPECT_NEAR(object.Data().GetTime01(0), 2.5f / 4.0f, 1e-5f);
}

TEST_F(ClipTest, RecordsHoldTheFieldsOfTheirVersion)
{
    AnimRef animation = MakeAnimation(1.5f, {Ramp("clip-record value", 1.5f, 0.0f, 1.0f)});
    ClipRef clip(Clip::Create(5, animation.Get(), true));
    clip->SetTimeScale(2.0f);
    clip->SetBlending(0.5f);
    clip->SetTransitionIn(0.25f);
    clip->SetTransitionOut(0.125f);

    struct Case {
        uint32_t version;
        bool warp;
    };
    // Version 0 has neither weight nor transitions, and the warp is stored from 14. The case of
    // version 13 sets a warp that must not appear in the record; 14 and 18 cover the flag without
    // and with a warp.
    for (const Case c : {Case{0, false}, Case{10, false}, Case{13, true}, Case{14, false}, Case{18, true}}) {
        SCOPED_TRACE(c.version);
        if (c.warp) {
            auto* warp = new VOLM::LinearWarp01;
            warp->GetPoints().push_back({0.25f, 0.5f});
            clip->SetTimeWarp(warp);
        } else {
            // The cases share the clip, so a warp set by the one before has to be taken off.
            clip->SetTimeWarp(nullptr);
        }
        Bytes head = ClipHead();
        // Clip type, layer, looping flag and time scale stand in the record at each version
        // tested.
        head.U32(0).U16(5).U8(1).F32(2.0f);
        if (c.version > 0)
            head.F32(0.5f).F32(0.25f).F32(0.125f);
        if (c.version >= 14) {
            head.U8(c.warp ? 1 : 0);
            if (c.warp)
                head.U32(1).F32(0.25f).F32(0.5f);
        }
        const std::string written = WriteClip(*clip, c.version);
        // A copy, because AnimationRecord appends to head itself further down.
        Bytes expected = head;
        expected.U32(0).Str("VOLM::Animation");
        ASSERT_GE(written.size(), expected.str().size());
        // The comparison stops at the class name of the nested animation; what follows is that
        // animation's own body, with its track.
        EXPECT_EQ(written.substr(0, expected.str().size()), expected.str());

        // The same record with an animation of that version.
        ClipRef read = ReadClip(AnimationRecord(head, c.version, 1.5f).str(), c.version);
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->GetVersion(), c.version);
        EXPECT_EQ(read->GetType(), Clip::Type::SIMPLE);
        EXPECT_EQ(read->GetLayerID(), 5);
        EXPECT_TRUE(read->GetLooping());
        EXPECT_EQ(read->GetTimeScale(), 2.0f);
        // A record of version 0 lacks these fields, so the values of a new clip have to remain: 1,
        // 0 and 0.
        EXPECT_EQ(read->GetBlending(), c.version == 0 ? 1.0f : 0.5f);
        EXPECT_EQ(read->GetTransitionIn(), c.version == 0 ? 0.0f : 0.25f);
        EXPECT_EQ(read->GetTransitionOut(), c.version == 0 ? 0.0f : 0.125f);
        const bool warpRead = c.warp && c.version >= 14;
        ASSERT_EQ(read->GetTimeWarp() != nullptr, warpRead);
        if (warpRead) {
            // The point maps 0.75 to 0.25 + (0.75 - 0.5) × 1.5 = 0.625.
            float t = 0.75f;
            read->GetTimeWarp()->WarpTime(t);
            EXPECT_FLOAT_EQ(t, 0.625f);
        }
        Animation* embedded = read->GetAnimation(0);
        ASSERT_NE(embedded, nullptr);
        EXPECT_EQ(embedded->GetDuration(), 1.5f);
        // The clip just read is the one holder; nothing of the load keeps a reference once
        // ReadClip has returned.
        EXPECT_EQ(embedded->GetRefCount(), 1);
    }

    // At the current version the whole clip comes back.
    ClipRef read = ReadClip(WriteClip(*clip, 18), 18);
    ASSERT_NE(read, nullptr);
    ASSERT_NE(read->GetAnimation(0), nullptr);
    EXPECT_EQ(read->GetAnimation(0)->GetNumberOfTracks(), 1);
    EXPECT_NE(read->GetTimeWarp(), nullptr);
}

TEST_F(ClipTest, ClipsOfOneArchiveShareTheirAnimation)
{
    oxa::test::TempFolder folder("volm-clip");
    const std::string root = folder.Native();
    {
        AnimRef animation = MakeAnimation(1.0f, {});
        ClipRef first(Clip::Create(0, animation.Get(), false));
        ClipRef second(Clip::Create(1, animation.Get(), true));
        oxa::FileArchive archive(18, root.c_str(), nullptr);
        // With a name the animation can be referred to from both clip records; without one it
        // would be written into them in place.
        archive.SetResourceName(animation.Get(), "clip-walk");
        archive.SetResourceName(first.Get(), "clip-first");
        archive.SetResourceName(second.Get(), "clip-second");
        archive.Save(VOLM::ClipDescriptor::Get(), first.Get());
        archive.Save(VOLM::ClipDescriptor::Get(), second.Get());
    }
    oxa::FileArchive archive(0, root.c_str(), nullptr);
    ClipRef first(static_cast<Clip*>(archive.Load("clip-first")));
    // Both loads use the same archive, which has to hand out the animation it already has. The
    // count of 2 below comes from the two clips alone.
    ClipRef second(static_cast<Clip*>(archive.Load("clip-second")));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->GetLayerID(), 1);
    ASSERT_NE(first->GetAnimation(0), nullptr);
    EXPECT_EQ(first->GetAnimation(0), second->GetAnimation(0));
    EXPECT_EQ(first->GetAnimation(0)->GetRefCount(), 2);
}

TEST_F(ClipTest, SyncRecordsAtEachVersionGate)
{
    for (uint32_t version : {0u, 10u, 11u, 18u}) {
        SCOPED_TRACE(version);
        // The record runs: type 1 and the common fields, the number of animations, both
        // animations, both weights, then both adjust flags. Weights are missing at version 0 and
        // flags below 11; the defaults 1 and true then apply.
        Bytes bytes = ClipHead();
        bytes.U32(1).U16(1).U8(0).F32(1.0f);
        if (version > 0)
            bytes.F32(1.0f).F32(0.0f).F32(0.0f);
        if (version >= 14)
            bytes.U8(0);
        bytes.U32(2);
        // At version 0 the instants are left out of the record, so both animations have none and
        // still agree in number.
        AnimationRecord(bytes, version, 2.0f, {1.0f});
        AnimationRecord(bytes, version, 4.0f, {2.0f});
        if (version > 0)
            bytes.F32(0.75f).F32(0.25f);
        if (version >= 11)
            bytes.U8(1).U8(0);
        ClipRef read = ReadClip(bytes.str(), version);
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->GetType(), Clip::Type::SYNC);
        ASSERT_EQ(read->GetNbSubLayers(), 2u);
        EXPECT_EQ(read->GetAnimation(1)->GetDuration(), 4.0f);
        EXPECT_EQ(read->GetBlending(1), version == 0 ? 1.0f : 0.25f);
        EXPECT_EQ(read->GetAdjustDuration(1), version < 11);
    }

    AnimRef a = WithInstants(2.0f, {1.0f});
    AnimRef b = WithInstants(4.0f, {2.0f});
    ClipRef clip(Clip::Create(1, oxa::Vector<Animation*>{a.Get(), b.Get()}, false));
    // Values other than the defaults, so a field lost on the way to the record and back would
    // show.
    clip->SetBlending(1, 0.25f);
    clip->SetAdjustDuration(1, false);
    ClipRef read = ReadClip(WriteClip(*clip, 18), 18);
    ASSERT_NE(read, nullptr);
    ASSERT_EQ(read->GetNbSubLayers(), 2u);
    EXPECT_EQ(read->GetBlending(1), 0.25f);
    EXPECT_FALSE(read->GetAdjustDuration(1));
    EXPECT_TRUE(read->GetAdjustDuration(0));
}

TEST_F(ClipTest, SyncReadLeavesOutAnimationsOfAnotherInstantCount)
{
    AnimRef a = WithInstants(2.0f, {1.0f}, "clip-sync keep");
    AnimRef b = WithInstants(4.0f, {1.0f}, "clip-sync odd");
    AnimRef c = WithInstants(3.0f, {1.5f}, "clip-sync third");
    ClipRef clip(Clip::Create(0, oxa::Vector<Animation*>{a.Get(), b.Get(), c.Get()}, false));
    // The third animation gets values of its own, to show which weight and flag end up at which
    // index after reading.
    clip->SetBlending(2, 0.5f);
    clip->SetAdjustDuration(2, false);
    // Written after the clip took it, the second animation has another count.
    b->AddInstant({2.0f, 1});
    const std::string bytes = WriteClip(*clip, 18);

    oxa::test::DebuggerCapture capture;
    ClipRef read = ReadClip(bytes, 18);
    ASSERT_NE(read, nullptr);
    ASSERT_EQ(read->GetNbSubLayers(), 2u);
    EXPECT_EQ(read->GetAnimation(1)->GetDuration(), 3.0f);
    // The record still holds three weights and three flags. Those of the dropped animation have to
    // go with it, so 0.5 and false move from index 2 to index 1 along with the third animation.
    EXPECT_EQ(read->GetBlending(1), 0.5f);
    EXPECT_FALSE(read->GetAdjustDuration(1));
    // The place for the name is blank in the message, since an animation body of version 18 does
    // not carry one.
    EXPECT_TRUE(capture.Contains("Unconsistent number of instants in clip\nDefault number of instants: 1\nThe "
                                 "following animations are not added to the clip.\n\nAnimation:  - Nb Instants: 2"))
        << capture.Text();
}

TEST_F(ClipTest, UnknownClipTypeIsAnError)
{
    Bytes bytes = ClipHead();
    // Types 0 and 1 are simple and sync; 2 is the first number without a clip type.
    bytes.U32(2).U16(0).U8(0).F32(1.0f);
    EXPECT_THROW(ReadClip(bytes.str(), 18), oxa::Exception);
}

TEST_F(ClipTest, CorruptRecordsAreErrors)
{
    // A count of animations far beyond the data, and an object of another
    // class where an animation stands.
    Bytes many = ClipHead();
    // Announces 1,073,741,824 animations with no data behind the count. The read has to end in an
    // exception.
    many.U32(1).U16(0).U8(0).F32(1.0f).F32(1.0f).F32(0.0f).F32(0.0f).U8(0).U32(0x40000000u);
    EXPECT_THROW(ReadClip(many.str(), 18), oxa::Exception);

    Bytes nested = ClipHead();
    // A clip record takes the place of the animation. What a load gives is an untyped pointer, so
    // the class has to be checked before the object is used as an animation.
    nested.U32(0).U16(0).U8(0).F32(1.0f).F32(1.0f).F32(0.0f).F32(0.0f).U8(0);
    nested.U32(0).Str("VOLM::Clip").U32(0).U16(0).U8(0).F32(1.0f).F32(1.0f).F32(0.0f).F32(0.0f).U8(0);
    nested.U32(0).Str("VOLM::Animation");
    EXPECT_THROW(ReadClip(nested.str(), 18), oxa::Exception);
}

} // namespace
