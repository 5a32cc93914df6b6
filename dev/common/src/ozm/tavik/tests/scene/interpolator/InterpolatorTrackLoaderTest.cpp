/*
 * Writes track interpolators in both stored forms, loads them back through the resource loader and
 * checks what was made. The binary half builds a record in memory, field by field in the order the
 * loader reads it. The text half writes a description to a temporary folder, with the animations
 * in files of their own that it names by path. Both halves check that the first animation's track
 * decides the concrete class, and how counts, modifiers and broken or missing animations are
 * handled. The VOLM globals must be initialised before an animation is built.
 */
#include "TavikTestUtil.h"
#include "../resource/SerializedFields.h"

#include <ozm_tavik/InterpolatorLoader.h>
#include <ozm_tavik/InterpolatorVolm.h>
#include <ozm_tavik/ModifierLoader.h>
#include <ozm_tavik/ResourceLoader.h>

#include <volm/AnimationDescriptor.h>
#include <volm/Globals.h>
#include <volm/TrackBezier.h>
#include <volm/TrackLinear.h>
#include <volm/TrackSimple.h>
#include <volm/TrackTCB.h>

#include <test_support/DebuggerCapture.h>
#include <test_support/TempFolder.h>

#include <base/Exception.h>
#include <base/FileArchive.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using tavik::Interpolator;
using tavik::InterpolatorLoader;
using tavik::InterpolatorVolm;

// An animation whose only track is an empty track of `type`, or a linear
// ramp 0 -> 20 over 2 s for the linear real type.
std::unique_ptr<VOLM::Animation> AnimationOf(VOLM::Track::Type type)
{
    auto animation = std::make_unique<VOLM::Animation>();
    VOLM::Track* track = VOLM::Track::CreateTrack(type);
    track->SetName("value");
    if (type == VOLM::Track::LINEAR_REAL) {
        // The cast is valid because CreateTrack was asked for this very type. The keys hold time
        // in seconds and value, so the ramp rises by 10 a second: 5 at 500 ms, 10 at 1000 ms.
        static_cast<VOLM::TrackLinear_Real*>(track)->AddKey({0.0f, 0.0f});
        static_cast<VOLM::TrackLinear_Real*>(track)->AddKey({2.0f, 20.0f});
    }
    animation->AddTrack(track);
    return animation;
}

// A binary track record over these animations (the first always written),
// with a stored count and one add modifier of 1 when asked.
std::string TrackRecord(uint8_t count, std::vector<VOLM::Track::Type> types, uint32_t duration = 1000,
                        bool modifier = false)
{
    // The order and width of these fields are the format: one field left out or moved shifts
    // everything the loader reads after it.
    return Write(tavik_test::Format::Native, [&](oxa::Serializer& s) {
        tavik::WriteResourceFields(s, "track");
        uint8_t kind = InterpolatorLoader::KIND_TRACK, type = 0, loop = 1, modifiers = modifier ? 1 : 0;
        float warp = 2.0f;
        s.Serialize(kind);
        s.Serialize(type);
        s.Serialize(duration);
        s.Serialize(loop);
        s.Serialize(warp);
        s.Serialize(modifiers);
        uint8_t unused = 0;
        s.Serialize(unused);
        // Written as given and not taken from types.size(), so that a test can store a count of 0
        // and still have an animation follow it.
        s.Serialize(count);
        // Set after the resource's own fields and before the first animation, so the animations
        // are written under their own file version.
        s.SetVersion(VOLM::Globals::ANIMATION_FILE_VERSION);
        for (VOLM::Track::Type t : types) {
            auto animation = AnimationOf(t);
            s.Begin();
            animation->Serialize(s);
            s.End();
        }
        // Modifiers come after the last animation, so the loader reaches them only if it has read
        // the animations to their exact end.
        if (modifier) {
            uint8_t mk = tavik::ModifierLoader::MODIFIER_ADD, mt = tavik::ModifierLoader::TYPE_F32;
            s.Serialize(mk);
            s.Serialize(mt);
            tavik::WriteScrambledBlock(s, "1");
        }
    });
}

std::unique_ptr<tavik::Resource> ReadTrackRecord(const std::string& bytes)
{
    // Lives outside the callback so that the resource survives the end of Read. An exception from
    // the loader passes through to the caller, which the test for broken records relies on.
    std::unique_ptr<tavik::Resource> made;
    Read(tavik_test::Format::Native, bytes, [&](oxa::Serializer& s) {
        made.reset(tavik::ResourceLoader::Instance().CreateResource(Interpolator::ResourceID(), s));
    });
    return made;
}

float ValueAt(tavik::Resource* resource, float time)
{
    ozm_base::Any value;
    // The cast is unchecked: the caller must pass a non-null interpolator. A result that is not a
    // float comes back as -1, which no test here expects.
    static_cast<Interpolator*>(resource)->Evaluate(time, value);
    const float* held = value.Get<float>();
    return held ? *held : -1.0f;
}

class InterpolatorTrackRecords : public testing::Test {
protected:
    void SetUp() override { VOLM::Globals::Init(); }
};

TEST_F(InterpolatorTrackRecords, TheFirstTrackChoosesTheKind)
{
    // Tracks without a class of their own end up as the simple real kind, as the first and the
    // last row show for SIMPLE_U16 and LINEAR_QUAT.
    const std::pair<VOLM::Track::Type, const char*> cases[] = {
        {VOLM::Track::SIMPLE_U16, typeid(tavik::InterpolatorVolmSimpleReal).name()},
        {VOLM::Track::SIMPLE_REAL, typeid(tavik::InterpolatorVolmSimpleReal).name()},
        {VOLM::Track::SIMPLE_VEC3, typeid(tavik::InterpolatorVolmSimpleVec3).name()},
        {VOLM::Track::LINEAR_REAL, typeid(tavik::InterpolatorVolmLinearReal).name()},
        {VOLM::Track::LINEAR_VEC3, typeid(tavik::InterpolatorVolmLinearVec3).name()},
        {VOLM::Track::BEZIER_REAL, typeid(tavik::InterpolatorVolmBezierReal).name()},
        {VOLM::Track::BEZIER_VEC3, typeid(tavik::InterpolatorVolmBezierVec3).name()},
        {VOLM::Track::TCB_REAL, typeid(tavik::InterpolatorVolmTCBReal).name()},
        {VOLM::Track::TCB_VEC3, typeid(tavik::InterpolatorVolmTCBVec3).name()},
        {VOLM::Track::LINEAR_QUAT, typeid(tavik::InterpolatorVolmSimpleReal).name()},
    };
    for (const auto& [type, expected] : cases) {
        auto made = ReadTrackRecord(TrackRecord(1, {type}));
        ASSERT_NE(made, nullptr) << type;
        const tavik::Resource& read = *made;
        EXPECT_STREQ(typeid(read).name(), expected) << type;
        // The type record is the same for all the kinds, so it cannot tell them apart. That is why
        // the concrete class is compared through typeid, on a reference to the object, which gives
        // its dynamic type.
        EXPECT_EQ(made->GetType(), InterpolatorVolm::GetStaticType());
    }
}

TEST_F(InterpolatorTrackRecords, AnimationsSettingsAndModifiersAreRead)
{
    auto made = ReadTrackRecord(TrackRecord(2, {VOLM::Track::LINEAR_REAL, VOLM::Track::LINEAR_REAL}, 0, true));
    auto* track = static_cast<InterpolatorVolm*>(made.get());
    ASSERT_NE(track, nullptr);
    EXPECT_EQ(track->AnimationCount(), 2u);
    EXPECT_EQ(track->Animations().Size(), 2u);
    // The stored duration of 0 is raised to 1 ms. Evaluating at 500 ms below still reads the track
    // at 0.5 s, so a time passed in is not cut to the duration.
    EXPECT_EQ(track->Duration(), 1.0f);
    EXPECT_TRUE(track->Loop());
    EXPECT_EQ(track->TimeWarpFactor(), 2.0f);
    EXPECT_STREQ(track->GetName(), "track");
    EXPECT_FLOAT_EQ(ValueAt(made.get(), 500.0f), 6.0f) << "5 from the track, 1 from the modifier";

    // A count of 0 still stores the first animation, which is not used.
    auto empty = ReadTrackRecord(TrackRecord(0, {VOLM::Track::LINEAR_REAL}, 1000, true));
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(static_cast<InterpolatorVolm*>(empty.get())->AnimationCount(), 0u);
    // The modifier is stored behind the unused animation, so finding it shows that the animation's
    // bytes were read and dropped, not skipped over as if absent.
    EXPECT_EQ(static_cast<Interpolator*>(empty.get())->ModifierCount(), 1) << "the stream was followed";
}

TEST_F(InterpolatorTrackRecords, ABrokenAnimationStopsTheStream)
{
    const std::string whole = TrackRecord(1, {VOLM::Track::LINEAR_REAL});
    // Without a modifier the animation is the last thing in the record, so the six missing bytes
    // are taken from its end.
    EXPECT_THROW(ReadTrackRecord(whole.substr(0, whole.size() - 6)), oxa::Exception);
}

class InterpolatorTrackDescriptions : public testing::Test {
protected:
    void SetUp() override { VOLM::Globals::Init(); }
    // Runs before m_Folder is destroyed, so the loader lets go of its cached files while the
    // folder still exists.
    void TearDown() override { tavik::ResourceLoader::ReleaseCachedFiles(); }

    std::unique_ptr<tavik::Resource> Load(const std::string& text)
    {
        m_Folder.WriteText("curve.dsc", text);
        // The listing is a single entry that points at curve.dsc. It stays alive until
        // CreateResource returns, since the entry belongs to it.
        tavik_test::Description listing("resource(interpolator, curve, \"" + m_Folder.Virtual("curve.dsc") + "\")\n");
        return std::unique_ptr<tavik::Resource>(tavik::ResourceLoader::Instance().CreateResource(listing.Entry()));
    }
    // Saves an animation as "<folder>anim/<name>.man.bin".
    void SaveAnimation(const std::string& name, VOLM::Track::Type type)
    {
        m_Folder.WriteText("anim/.keep", "");
        oxa::FileArchive archive(VOLM::Globals::ANIMATION_FILE_VERSION, m_Folder.Virtual("anim/").c_str(), nullptr);
        auto animation = AnimationOf(type);
        // The archive adds ".bin" itself: the name "walk.man" is later found as
        // "anim/walk.man.bin".
        archive.SetResourceName(animation.get(), (name + ".man").c_str());
        archive.Save(VOLM::AnimationDescriptor::Get(), animation.get());
    }
    static std::string Header(int count, const std::string& paths, int modifiers = 0)
    {
        // Leaves the outer brace open: the caller appends any modifier blocks and then the closing
        // "}". The count is written as given, whatever paths follow.
        return "{curve kind(u8, 2) type(u8, 0) duration(u32, 0) loop(u8, 1) warp(f32, 0.5) modifiers(u8, " +
               std::to_string(modifiers) + ")\n u(u8, 0) count(u8, " + std::to_string(count) + ")\n" + paths;
    }

    oxa::test::TempFolder m_Folder{"track-interpolators"};
};

TEST_F(InterpolatorTrackDescriptions, AnimationFilesInOrderThenModifiers)
{
    SaveAnimation("walk", VOLM::Track::LINEAR_REAL);
    SaveAnimation("turn", VOLM::Track::TCB_VEC3);
    const std::string walk = m_Folder.Virtual("anim/walk.man.bin");
    const std::string turn = m_Folder.Virtual("anim/turn.man.bin");
    // The linear real animation comes first and so decides the class. The second has a track of
    // another type and is still loaded and counted.
    auto made = Load(Header(2, "a(\"" + walk + "\")\n b(\"" + turn + "\")\n", 1) +
                     "{add kind(u8, 0) type(u8, 0) value(f32, 1)}\n}\n");
    ASSERT_NE(made, nullptr);
    auto* track = static_cast<InterpolatorVolm*>(made.get());
    const InterpolatorVolm& kind = *track;
    EXPECT_STREQ(typeid(kind).name(), typeid(tavik::InterpolatorVolmLinearReal).name());
    EXPECT_EQ(track->AnimationCount(), 2u);
    // The description asks for 0.5, which is not taken over; the binary record above does keep its
    // stored factor of 2.
    EXPECT_EQ(track->TimeWarpFactor(), 1.0f) << "track interpolators keep a factor of 1";
    EXPECT_EQ(track->Duration(), 1.0f);
    EXPECT_EQ(track->ModifierCount(), 1);
    // 1000 ms is 1 s on the ramp, which gives 10, and the modifier adds 1.
    EXPECT_FLOAT_EQ(ValueAt(made.get(), 1000.0f), 11.0f);
}

TEST_F(InterpolatorTrackDescriptions, ACountOfZeroAndMissingFiles)
{
    // With no animation to choose by, the simple real kind is made.
    auto none = Load(Header(0, "") + "}\n");
    ASSERT_NE(none, nullptr);
    const tavik::Resource& kind = *none;
    EXPECT_STREQ(typeid(kind).name(), typeid(tavik::InterpolatorVolmSimpleReal).name());
    EXPECT_EQ(static_cast<InterpolatorVolm*>(none.get())->AnimationCount(), 0u);

    // Must exist before the load, so that the message about the missing file is caught.
    oxa::test::DebuggerCapture capture;
    auto missing = Load(Header(1, "a(\"" + m_Folder.Virtual("anim/ghost.man.bin") + "\")\n") + "}\n");
    ASSERT_NE(missing, nullptr);
    // A missing file does not fail the load: the interpolator is made without that animation, and
    // the file's name appears in the debug output.
    EXPECT_EQ(static_cast<InterpolatorVolm*>(missing.get())->AnimationCount(), 0u);
    EXPECT_TRUE(capture.Contains("ghost"));
}

} // namespace
