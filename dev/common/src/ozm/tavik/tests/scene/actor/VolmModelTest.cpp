/*
 * Writes model folders as real archives, loads them and checks which clips and animations the
 * model ends up with. The fixture saves files below a temporary folder's "anim/" and loads them
 * through a listing entry and a context rooted at that folder. Clip files and animation files end
 * in one set of child clips, where a name counts once and the clip file wins. A bad model file
 * stops the load, whereas a bad clip or animation is only left out. The last test sends a loaded
 * model through its binary form.
 */
#include "TavikTestUtil.h"

#include <ozm_tavik/Context.h>
#include <ozm_tavik/ResourceLoader.h>
#include <ozm_tavik/VolmClip.h>
#include <ozm_tavik/VolmManager.h>
#include <ozm_tavik/VolmModel.h>

#include <volm/AnimationDescriptor.h>
#include <volm/ClipDescriptor.h>
#include <volm/Globals.h>
#include <volm/TrackLinear.h>
#include <volmactor/ActorGlobals.h>
#include <volmactor/ActorModelDescriptor.h>

#include <test_support/DebuggerCapture.h>
#include <test_support/TempFolder.h>

#include <base/FileArchive.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace {

using tavik::VolmClip;
using tavik::VolmModel;

// Makes a one-second animation whose single value climbs evenly from 0 to the given end;
// Ramp(2.0f) stands at 1 after half a second.
oxa::RefPtr<VOLM::Animation> Ramp(float to)
{
    oxa::RefPtr<VOLM::Animation> animation(new VOLM::Animation);
    auto* track = new VOLM::TrackLinear_Real;
    track->SetName("value");
    track->AddKey({0.0f, 0.0f});
    track->AddKey({1.0f, to});
    // The animation takes the track over, so it is not deleted here.
    animation->AddTrack(track);
    animation->SetDuration(1.0f);
    return animation;
}

class VolmModelTest : public testing::Test {
protected:
    void SetUp() override
    {
        VOLM::Globals::Init();
        VOLMActor::ActorGlobals::Init();
    }

    // "<context>anim/<model>/..." files saved through an archive rooted at
    // the context's "anim/" folder.
    void Save(const std::string& entry, oxa::ClassDescriptor& descriptor, void* object)
    {
        const std::string root = m_Folder.Virtual("anim/");
        std::filesystem::create_directories(
            std::filesystem::path(m_Folder.Native("anim/") + entry).parent_path());
        oxa::FileArchive archive(VOLM::Globals::ANIMATION_FILE_VERSION, root.c_str(), nullptr);
        // The archive adds ".bin" to the entry: "hero/anim/wave.mcl" is written to
        // anim/hero/anim/wave.mcl.bin.
        archive.SetResourceName(object, entry.c_str());
        archive.BeginSave();
        archive.Save(descriptor, object);
        archive.EndSave();
    }

    // A model "hero" with the clip file "wave", and the animations "wave"
    // and "walk".
    void WriteHero()
    {
        VOLMActor::ActorModel model;
        Save("hero/hero.mac", *VOLMActor::ActorModelDescriptor::GetSingletonInstance(), &model);
        oxa::RefPtr<VOLM::Animation> waving = Ramp(1.0f);
        // Made to loop, which sets it apart from the clip the model makes itself over an
        // animation.
        oxa::RefPtr<VOLM::Clip> clip(VOLM::Clip::Create(0, waving.Get(), true));
        Save("hero/anim/wave.mcl", VOLM::ClipDescriptor::Get(), clip.Get());
        Save("hero/anim/wave.man", VOLM::AnimationDescriptor::Get(), waving.Get());
        oxa::RefPtr<VOLM::Animation> walking = Ramp(2.0f);
        Save("hero/anim/walk.man", VOLM::AnimationDescriptor::Get(), walking.Get());
    }

    std::unique_ptr<VolmModel> Load(const std::string& name)
    {
        // The context ends with this function, so the model returned has to do without it.
        tavik::Context context(m_Folder.Virtual().c_str());
        tavik_test::Description listing("resource(volm_model, " + name + ")\n");
        auto model = std::make_unique<VolmModel>();
        model->SetName(name.c_str());
        // A refused load gives null, and the half-made model is destroyed with its unique_ptr.
        if (!model->Load(listing.Entry(), &context))
            return nullptr;
        return model;
    }

    oxa::test::TempFolder m_Folder{"volm-model"};
};

TEST_F(VolmModelTest, AFolderGivesTheModelItsClipsAndAnimations)
{
    WriteHero();
    auto model = Load("hero");
    ASSERT_NE(model, nullptr);
    ASSERT_NE(model->GetActorModel(), nullptr);
    EXPECT_EQ(model->GetActorModel()->GetName(), "hero/hero.mac");
    EXPECT_EQ(model->GetAnimationCount(), 2u);
    ASSERT_NE(model->GetVolmAnimation("walk"), nullptr);
    EXPECT_EQ(model->GetVolmAnimation("run"), nullptr);

    // Three files give two children, because wave.mcl and wave.man share one name; "walk" has no
    // clip file and gets a clip made over its animation.
    EXPECT_EQ(model->GetHolder().GetCount(), 2u) << "one child per name, the clip file's first";
    auto* wave = static_cast<VolmClip*>(model->GetHolder().FindResource("wave"));
    auto* walk = static_cast<VolmClip*>(model->GetHolder().FindResource("walk"));
    ASSERT_NE(wave, nullptr);
    ASSERT_NE(walk, nullptr);
    EXPECT_TRUE(wave->GetClip()->GetLooping()) << "the clip file's clip, not one over the animation";
    EXPECT_FALSE(walk->GetClip()->GetLooping());
    // The made clip refers to the model's own animation, not to a copy.
    EXPECT_EQ(walk->GetClip()->GetAnimation(0), model->GetVolmAnimation("walk"));
    // The lookup also runs backwards, from the library's clip to the resource that wraps it, and
    // takes null for an answer of null.
    EXPECT_EQ(model->GetClipResource(walk->GetClip()), walk);
    EXPECT_EQ(model->GetClipResource(nullptr), nullptr);
}

TEST_F(VolmModelTest, AMissingModelFileIsRefused)
{
    oxa::test::DebuggerCapture capture;
    EXPECT_EQ(Load("ghost"), nullptr);
    EXPECT_TRUE(capture.Contains("ghost/ghost.mac"));
}

// Files that hold another class than their name says, or no archive at all,
// are refused one by one: the model with a warning, a clip or an animation
// leaving the others.
TEST_F(VolmModelTest, FilesOfAnotherClassOrFormatAreRefused)
{
    WriteHero();
    oxa::RefPtr<VOLM::Animation> other = Ramp(3.0f);
    // These are readable archives of the wrong class: an animation saved as a model and as a clip,
    // then a model saved as an animation.
    Save("ghost/ghost.mac", VOLM::AnimationDescriptor::Get(), other.Get());
    Save("hero/anim/run.mcl", VOLM::AnimationDescriptor::Get(), other.Get());
    VOLMActor::ActorModel stray;
    Save("hero/anim/jump.man", *VOLMActor::ActorModelDescriptor::GetSingletonInstance(), &stray);
    // Written past Save, so ".bin" is spelled out; the text is no archive at all.
    m_Folder.WriteText("anim/hero/anim/swim.mcl.bin", "oxa/t0-x and no archive");
    m_Folder.WriteText("anim/hero/anim/dive.man.bin", "oxa/t0-x and no archive");

    // One capture spans both loads, so the messages of each can be looked up afterwards.
    oxa::test::DebuggerCapture capture;
    EXPECT_EQ(Load("ghost"), nullptr);
    EXPECT_TRUE(capture.Contains("ghost/ghost.mac"));
    auto model = Load("hero");
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->GetAnimationCount(), 2u) << "wave and walk";
    EXPECT_EQ(model->GetVolmAnimation("jump"), nullptr);
    EXPECT_EQ(model->GetVolmAnimation("dive"), nullptr);
    EXPECT_EQ(model->GetHolder().FindResource("run"), nullptr);
    EXPECT_EQ(model->GetHolder().FindResource("swim"), nullptr);
    // Only "wave" and "walk" remain; the four refused files leave no children behind.
    EXPECT_EQ(model->GetHolder().GetCount(), 2u);
    for (const char* name : {"run.mcl", "swim.mcl", "jump.man", "dive.man"})
        EXPECT_TRUE(capture.Contains(name)) << name;
}

TEST_F(VolmModelTest, TheBinaryFormReadsBackWithItsClips)
{
    WriteHero();
    auto loaded = Load("hero");
    ASSERT_NE(loaded, nullptr);
    // The model's own Serialize writes between Begin and End, and the loader reads the same bytes
    // back by resource identifier.
    const std::string bytes = Write(tavik_test::Format::Native, [&](oxa::Serializer& s) {
        s.Begin();
        loaded->Serialize(s);
        s.End();
    });
    std::unique_ptr<tavik::Resource> read;
    Read(tavik_test::Format::Native, bytes, [&](oxa::Serializer& s) {
        read.reset(tavik::ResourceLoader::Instance().CreateResource(VolmModel::ResourceID(), s));
    });
    ASSERT_NE(read, nullptr);
    auto* model = static_cast<VolmModel*>(read.get());
    EXPECT_STREQ(model->GetName(), "hero");
    // The name comes back without its folder, where a load from files gives "hero/hero.mac".
    EXPECT_EQ(model->GetActorModel()->GetName(), "hero.mac");
    EXPECT_EQ(model->GetAnimationCount(), 2u);
    EXPECT_EQ(model->GetHolder().GetCount(), 2u) << "a clip over each animation";

    // Cut short: the stream's exception, no resource.
    Read(tavik_test::Format::Native, bytes.substr(0, bytes.size() - 8), [&](oxa::Serializer& s) {
        // The read has to fail on the missing last eight bytes, although most of the model can
        // still be read.
        EXPECT_THROW(tavik::ResourceLoader::Instance().CreateResource(VolmModel::ResourceID(), s), oxa::Exception);
    });
}

} // namespace
