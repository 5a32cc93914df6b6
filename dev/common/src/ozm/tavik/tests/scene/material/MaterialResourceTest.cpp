/*
 * Tests what materials share, mostly through BlenderResource: forwarding of video signals, holding
 * back of light set signals while hidden, assignment to render tasks, and loading from binary
 * records. The signal tests build a material directly with Make and emit on its sources. The
 * record tests write bytes into a global string, register a factory that reads them, and let the
 * loader manager run that factory while the context loads. A material therefore resolves its
 * dotted paths against the resources a test added beforehand.
 */
#include "scene/material/MaterialFixture.h"
#include "../../../resource/ResourceRecord.h"
#include "../resource/SerializedFields.h"

#include <ozm_tavik/BlenderResource.h>
#include <ozm_tavik/InterpolatorLinear.h>
#include <ozm_tavik/LightsetResource.h>
#include <ozm_tavik/ResourceLoader.h>
#include <ozm_tavik/ResourceRef.h>
#include <ozm_tavik/Video.h>

#include <orvo_shaderlib/Effect_ColorBlend2Textures.h>

#include <base/FileManager.h>
#include <base/Serializer.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace tavik_material_test {
namespace {

using tavik::BlenderResource;
using tavik::LightsetResource;
using tavik::MaterialResource;
using tavik::Resource;
using tavik::Video;

class MaterialResourceTest : public MaterialFixture {};

// Counts what a material forwards.
struct Forwarded {
    explicit Forwarded(MaterialResource& material)
    {
        // Each slot is bound to this object before it is connected. The binding holds the object's
        // address, so a Forwarded must stay where it was built and not be copied.
        play.Set(this, &Forwarded::OnPlay);
        frame.Set(this, &Forwarded::OnFrame);
        material.VideoPlaySignal.Connect(play);
        material.VideoFrameChangeSignal.Connect(frame);
    }
    void OnPlay(Resource* sender)
    {
        ++plays;
        // Kept so that a test can tell whether the material or the video signs the forwarded
        // signal.
        lastSender = sender;
    }
    void OnFrame(Resource*, uint32_t value) { frames.push_back(value); }

    MaterialResource::VideoSignal::Descriptor::FunctionMember<Forwarded> play;
    MaterialResource::VideoFrameSignal::Descriptor::FunctionMember<Forwarded> frame;
    int plays = 0;
    Resource* lastSender = nullptr;
    std::vector<uint32_t> frames;
};

TEST_F(MaterialResourceTest, OneVideoForwardsEverySignalAtOnce)
{
    Video* video = Add("clip", new Video());
    // With a single video one signal already completes the round, so nothing is held back.
    auto* material = Make<BlenderResource>({video}, {});
    Forwarded seen(*material);
    video->VideoPlaySignal.Emit(video);
    video->VideoFrameChangeSignal.Emit(video, 7);
    EXPECT_EQ(seen.plays, 1);
    // The material puts itself in as the sender in place of the video.
    EXPECT_EQ(seen.lastSender, material);
    EXPECT_EQ(seen.frames, std::vector<uint32_t>{7});
    EXPECT_EQ(material->GetVideo(), video);
    // The video is a child of the material, through a reference.
    EXPECT_EQ(tavik::ResourceRef::GetTarget(material->FindResourceInHolder("clip_ref")), video);
}

TEST_F(MaterialResourceTest, SeveralVideosForwardOnlyOnceAllHaveSent)
{
    Video* first = Add("first", new Video());
    Video* second = Add("second", new Video());
    auto* material = Make<BlenderResource>({first, second}, {});
    Forwarded seen(*material);
    // The first of two videos has sent, so the round is still open and plays stays 0; the second
    // video closes it.
    first->VideoPlaySignal.Emit(first);
    EXPECT_EQ(seen.plays, 0);
    second->VideoPlaySignal.Emit(second);
    EXPECT_EQ(seen.plays, 1);
    // Counted again from nothing.
    second->VideoPlaySignal.Emit(second);
    // Forwarding started a new round, in which one of two has sent. The signal from the first
    // video then completes it and plays goes from 1 to 2. No video sends twice within a round
    // here.
    EXPECT_EQ(seen.plays, 1);
    first->VideoPlaySignal.Emit(first);
    EXPECT_EQ(seen.plays, 2);
    // Each kind of signal counts on its own.
    first->VideoFrameChangeSignal.Emit(first, 3);
    // The plays counted above do not help the frame signal along: its own round has one sender of
    // two, and the value 3 comes out once after the second.
    EXPECT_TRUE(seen.frames.empty());
    second->VideoFrameChangeSignal.Emit(second, 3);
    EXPECT_EQ(seen.frames, std::vector<uint32_t>{3});
}

TEST_F(MaterialResourceTest, AFifthVideoIsRefusedWithAWarningAndStaysAPlainTextureSource)
{
    std::vector<Resource*> sources;
    for (const char* name : {"v1", "v2", "v3", "v4", "v5"})
        sources.push_back(Add(name, new Video()));
    // The recorder has to exist before Make, as the warning is raised while the material takes its
    // sources.
    tavik_test::WarningRecorder warnings;
    auto* material = Make<BlenderResource>(sources, {});
    EXPECT_TRUE(warnings.Contains("v5"));
    EXPECT_EQ(material->GetVideoCount(), 4u);
    EXPECT_EQ(material->GetVideos().size(), 4u);
    // Five sources go in and four videos are linked, yet the source list keeps all five at their
    // own indexes, so index 4 still gives the refused video.
    EXPECT_EQ(material->GetTextureSources().size(), 5u);
    EXPECT_EQ(material->GetTextureSources()[4], sources[4]);
    EXPECT_EQ(material->FindResourceInHolder("v5"), nullptr);
    // The fifth video takes no part in the forwarding.
    Forwarded seen(*material);
    auto* fifth = static_cast<Video*>(sources[4]);
    fifth->VideoPlaySignal.Emit(fifth);
    for (int i = 0; i < 4; ++i)
        static_cast<Video*>(sources[i])->VideoPlaySignal.Emit(static_cast<Video*>(sources[i]));
    // The four linked videos send once each and complete one round, which gives one play.
    EXPECT_EQ(seen.plays, 1);
}

TEST_F(MaterialResourceTest, FrustumStatesReachTheVideosThatFollowThem)
{
    Video* ready = Add("ready", new Video());
    // The two videos differ in this call alone: the first is marked initialised and the second is
    // not.
    ready->Initialized(true);
    Video* closed = Add("closed", new Video());
    auto* material = Make<BlenderResource>({ready, closed}, {});
    std::vector<uint32_t> states;
    struct Listener {
        void On(Resource*, uint32_t state) { out->push_back(state); }
        // Both listeners append to the same vector, so a state that reached both videos would show
        // up as {1, 1} instead of {1}.
        std::vector<uint32_t>* out;
    } readyListener{&states}, closedListener{&states};
    Video::VideoFrameSignal::Descriptor::FunctionMember<Listener> readySlot, closedSlot;
    readySlot.Set(&readyListener, &Listener::On);
    closedSlot.Set(&closedListener, &Listener::On);
    ready->VideoFrustumSignal.Connect(readySlot);
    closed->VideoFrustumSignal.Connect(closedSlot);
    // The material stores the state for itself and also passes it on to the videos that are ready
    // for it.
    material->FrustumState(1);
    EXPECT_EQ(material->GetFrustumState(), 1u);
    EXPECT_EQ(states, std::vector<uint32_t>{1});
}

class Blender2 : public MaterialResourceTest {
protected:
    static uint32_t BlendFactorOf(MaterialResource* material)
    {
        // The cast is unchecked, so the test asserts the effect's class before it calls this.
        auto* effect = static_cast<orvo_shader::Effect_ColorBlend2Textures*>(material->GetEffect());
        return Packed(effect->m_blendFactor);
    }
};

TEST_F(Blender2, LightSetSignalsAreHeldWhileHiddenAndTheCurrentIntensityArrivesOnShow)
{
    auto* set = Add("set", new LightsetResource());
    // Two textures together with a light set are what select the two-texture blend effect, whose
    // blend factor the light set drives.
    auto* material = Make<BlenderResource>({AddTexture("a"), AddTexture("b")}, {set});
    ASSERT_EQ(material->GetEffect()->GetClassID(), orvo_shader::Effect_ColorBlend2Textures::kClassID);
    // The starting factor is read instead of assumed, so the check below shows just that the
    // hidden material did not react.
    const uint32_t initial = BlendFactorOf(material);
    EXPECT_FALSE(material->IsLightsetSignalEnabled(set));
    set->SetIntensity(oxa::Vector3(0.5f, 0.5f, 0.5f));
    EXPECT_EQ(BlendFactorOf(material), initial);

    TaskPair tasks;
    material->AssignToRenderTasks(tasks.second.Get(), tasks.main.Get());
    material->SetRenderTaskVisibility(tasks.second.Get(), tasks.main.Get(), true);
    // Showing the material fetches the intensity set while it was hidden. Each channel is cut to a
    // whole byte: 0.5 * 255 = 127.5 gives 0x7F, with alpha at 0xFF.
    EXPECT_EQ(BlendFactorOf(material), 0x7F7F7FFFu);
    // While the material is shown, a change goes straight to the effect: 1, 0, 1 gives FF, 00, FF.
    set->SetIntensity(oxa::Vector3(1.0f, 0.0f, 1.0f));
    EXPECT_EQ(BlendFactorOf(material), 0xFF00FFFFu);

    material->SetRenderTaskVisibility(tasks.second.Get(), tasks.main.Get(), false);
    EXPECT_FALSE(tasks.main->IsVisible());
    // Hidden again, the material keeps its last factor. The new intensity of 0 arrives with the
    // next show, as 0x000000FF.
    set->SetIntensity(oxa::Vector3(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(BlendFactorOf(material), 0xFF00FFFFu);
    material->SetRenderTaskVisibility(tasks.second.Get(), tasks.main.Get(), true);
    EXPECT_EQ(BlendFactorOf(material), 0x000000FFu);
}

TEST_F(MaterialResourceTest, TheBaseAssignmentDrawsTheMainTaskAsAColourSliceAndHidesTheSecond)
{
    auto* material = Make<BlenderResource>({AddTexture("a")}, {});
    TaskPair tasks;
    // Made visible first, since tasks start hidden and the check for a hidden second task would
    // otherwise pass without any work by the material.
    tasks.second->SetVisible(true);
    material->AssignToRenderTasks(tasks.second.Get(), tasks.main.Get());
    EXPECT_EQ(tasks.main->GetEffect(), material->GetEffect());
    EXPECT_TRUE(tasks.main->IsVisible());
    EXPECT_FALSE(tasks.second->IsVisible());
    EXPECT_EQ(TaskPair::TypeOf(tasks.main.Get()), tavik::TEXTURE_BOX_SLICE_COLOR);
    // A task without slice data takes the effect all the same.
    oxa::RefPtr<orvo::RenderTask> bare(orvo::RenderTask::Create(nullptr, nullptr, nullptr));
    // The second task may be null. The effect is checked directly because a bare task has no slice
    // type to read.
    material->AssignToRenderTasks(nullptr, bare.Get());
    EXPECT_EQ(bare->GetEffect(), material->GetEffect());
}

TEST_F(MaterialResourceTest, SharedComponentsLoadOnlyInTheSharedContext)
{
    auto* material = Make<BlenderResource>({}, {});
    // The fixture's context is named from the identifier 1, 2, 3 and not "shared", so even a path
    // with the shared prefix gives null. A null path gives null as well.
    EXPECT_EQ(material->PatchSharedComponents("shared.sky"), nullptr);
    EXPECT_EQ(material->PatchSharedComponents(nullptr), nullptr);
}

// The bytes the record factory below reads, one record per load.
std::string g_Record;

// Ignores the parsed entry and takes its input from g_Record, which must be filled before the
// context loads. The result stays null when the record yields no resource.
Resource* RecordFactory(oxa::ParsedEntry*)
{
    Resource* made = nullptr;
    tavik_test::Read(tavik_test::Format::Native, g_Record,
                     [&](oxa::Serializer& s) { made = BlenderResource::SerializeResource(s); });
    return made;
}

// Writes the lists of dotted paths as a blender record.
std::string BlenderRecord(const std::vector<std::string>& textures, const std::vector<std::string>& lightsets)
{
    // A record holds the resource fields, then the textures and then the light sets, each list as
    // a count followed by its paths. An empty list still writes its count of 0, so the reader
    // finds the next list where it expects it.
    return tavik_test::Write(tavik_test::Format::Native, [&](oxa::Serializer& s) {
        s.Begin();
        // The same name stands in the load entry and in the lookup of Load, so the three must
        // change together.
        tavik::WriteResourceFields(s, "mat");
        for (const auto* list : {&textures, &lightsets}) {
            uint32_t count = static_cast<uint32_t>(list->size());
            s.Serialize(count);
            for (const std::string& path : *list)
                tavik::WriteScrambledBlock(s, path);
        }
        s.End();
    });
}

class MaterialRecordTest : public MaterialResourceTest {
protected:
    // The blender of the record, read while the context loads.
    BlenderResource* Load(const std::string& record)
    {
        // The factory gets no bytes from the loader, so the record has to be in the global before
        // LoadContext runs it.
        g_Record = record;
        tavik::ResourceLoader::Instance().Register("test_material_record", &RecordFactory);
        tavik::LoaderManager::GetSingletonInstance()->LoadContext(m_Context.get(),
                                                                  {"resource(test_material_record, mat)"});
        Resource* mat = m_Context->FindResourceInHolder("mat");
        // The type is checked before the cast. Null tells the caller that nothing was loaded or
        // that "mat" is no blender.
        return mat && mat->IsInstanceOf(BlenderResource::GetStaticType()) ? static_cast<BlenderResource*>(mat)
                                                                           : nullptr;
    }
};

TEST_F(MaterialRecordTest, RecordsResolveTexturesLightSetsAndInterpolatorsThroughDummyLightSets)
{
    Resource* texture = AddTexture("tex");
    auto* set = Add("set", new LightsetResource());
    auto* dimmer = Add("dimmer", new tavik::InterpolatorLinear<float>(0.0f, 1.0f, 1000));
    Add("plain", new Resource());
    BlenderResource* first =
        Load(BlenderRecord({Path("tex"), Path("missing")}, {Path("set"), Path("dimmer"), Path("plain"), ""}));
    ASSERT_NE(first, nullptr);
    // A path that finds nothing leaves a null in its place, so the list keeps the record's length
    // and order.
    EXPECT_EQ(first->GetTextureSources(), (std::vector<Resource*>{texture, nullptr}));
    // Four paths give four entries: the light set itself, one made for the interpolator, and null
    // for the two that lead to neither.
    ASSERT_EQ(first->GetLightsets().size(), 4u);
    EXPECT_EQ(first->GetLightsets()[0], set);
    LightsetResource* dummy = first->GetLightsets()[1];
    ASSERT_NE(dummy, nullptr);
    // The name is built around the interpolator's own: "ls_" + "dimmer" + "_dummy".
    EXPECT_STREQ(dummy->GetName(), "ls_dimmer_dummy");
    // As a child of the interpolator and not of the material, the light set is still there after
    // the material is deleted below.
    EXPECT_EQ(dummy->GetParent(), dimmer);
    EXPECT_EQ(dummy->GetInterpolator(), dimmer);
    EXPECT_EQ(first->GetLightsets()[2], nullptr);
    EXPECT_EQ(first->GetLightsets()[3], nullptr);

    // Another material naming the same interpolator shares its light set.
    m_Context->RemoveResource(first);
    // Taken out of the context first, so that the context holds no pointer to a deleted material
    // and the name "mat" is free for the second one.
    delete first;
    BlenderResource* second = Load(BlenderRecord({}, {Path("dimmer")}));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->GetLightsets()[0], dummy);
    // The effect is built on first need.
    EXPECT_NE(second->GetEffect(), nullptr);
}

// The "shared" context, its "/shared/" folder holding "textures/sky.bin"
// (a light set record, any resource serves) and a broken "video/bad.bin".
class SharedComponentsTest : public MaterialRecordTest {
protected:
    void SetUp() override
    {
        MaterialRecordTest::SetUp();
        // Replaces the context the base class has just made. Its name makes "shared." paths belong
        // to this context, which is the condition for loading shared components.
        m_Context = std::make_unique<tavik::Context>(m_Folder.Virtual().c_str(), tavik::ContextIdentifier(255, 255, 255));
        m_Context->SetName("shared");
        std::filesystem::create_directories(m_Shared.Native("textures"));
        std::filesystem::create_directories(m_Shared.Native("video"));
        LightsetResource set;
        // Named before the bytes are written, so the loaded resource answers to the same name as
        // the file and the path "shared.sky".
        set.SetName("sky");
        m_Shared.WriteText("textures/sky.bin", tavik::ResourceFileBytes(LightsetResource::ResourceID(), set));
        m_Shared.WriteText("video/bad.bin", "not a resource file");
        ASSERT_EQ(oxa::FileManager::Instance().Mount("/shared/", m_Shared.Virtual().c_str()),
                  oxa::FileManager::MountOk);
    }
    void TearDown() override
    {
        // Unmounted while the folder behind it still exists, as m_Shared is destroyed with the
        // fixture object, after TearDown.
        oxa::FileManager::Instance().Unmount("/shared/");
        MaterialRecordTest::TearDown();
    }

    oxa::test::TempFolder m_Shared{"material_shared"};
};

TEST_F(SharedComponentsTest, MissingSourcesOfTheSharedContextAreLoadedFromTheSharedFolders)
{
    tavik_test::WarningRecorder warnings;
    // Three cases in one record: a file that loads, a file with broken content, and a name with no
    // file.
    BlenderResource* material = Load(BlenderRecord({"shared.sky", "shared.bad", "shared.none"}, {}));
    ASSERT_NE(material, nullptr);
    Resource* sky = m_Context->FindResourceInHolder("sky");
    ASSERT_NE(sky, nullptr);
    EXPECT_TRUE(sky->IsInstanceOf(LightsetResource::GetStaticType()));
    // Both failures leave a null in place and do not stop the material from loading.
    EXPECT_EQ(material->GetTextureSources(), (std::vector<Resource*>{sky, nullptr, nullptr}));
    EXPECT_TRUE(warnings.Contains("bad.bin"));
    // Unloading the material takes its shared components out of the context.
    material->Unload();
    EXPECT_EQ(m_Context->FindResourceInHolder("sky"), nullptr);
}

TEST_F(MaterialRecordTest, ACutRecordLoadsNothing)
{
    AddTexture("tex");
    std::string record = BlenderRecord({Path("tex")}, {});
    // Six bytes are cut from the tail, so the start of the record is intact and the reader runs
    // into trouble later. The half-read material must not end up in the context.
    record.resize(record.size() - 6);
    tavik_test::WarningRecorder warnings;
    EXPECT_EQ(Load(record), nullptr);
}

TEST_F(MaterialResourceTest, RegisteredUnderTheirIdentifiersAndTypeNames)
{
    const tavik::ResourceLoader& loader = tavik::ResourceLoader::Instance();
    EXPECT_NE(loader.FindBinaryFactory(3), nullptr);
    EXPECT_NE(loader.FindBinaryFactory(16), nullptr);
    EXPECT_NE(loader.FindBinaryFactory(19), nullptr);
    EXPECT_NE(loader.FindBinaryFactory(66), nullptr);
    // An identifier without a factory gives null, which shows that the lookups above do not
    // succeed for just any number.
    EXPECT_EQ(loader.FindBinaryFactory(21), nullptr);
    for (const char* name : {"blender", "layer_extract", "zbox_mat_resource", "lightmap_mod_add"})
        EXPECT_NE(loader.FindTextFactory(name), nullptr) << name;
}

} // namespace
} // namespace tavik_material_test
