/*
 * Runs the tavik sound loader and sound resource against a started sound manager. The fixture
 * hands sounds to the manager's own loader through Placed, then Loaded builds a tavik loader that
 * wraps them. Context changes made on the manager decide which sounds are children of that loader,
 * while a refresh call picks up what the sound layer gained later. The later tests go below the
 * loader: a single resource restarting or turning its sound, and static helpers for video
 * soundtracks that need no manager.
 */
#include "../../../snd/tests/ManagerFixture.h"
#include "TavikTestUtil.h"

#include <ozm_tavik/ContainerResource.h>
#include <ozm_tavik/Engine.h>
#include <ozm_tavik/NevraNodeResource.h>
#include <ozm_tavik/PanelOptimizer.h>
#include <ozm_tavik/SequenceResource.h>
#include <ozm_tavik/SoundLoader.h>
#include <ozm_tavik/SoundResource.h>
#include <ozm_tavik/Video.h>

#include <ozm_snd/Manager.h>
#include <ozm_snd/Sequence.h>
#include <ozm_snd/Setting.h>
#include <ozm_snd/Sound.h>
#include <ozm_snd/SoundLoader.h>
#include <ozm_snd/VirtualPanning.h>

#include <base/ParsedEntry.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A node whose orientation the test sets, in radians.
class TurnedNode : public tavik::NevraNodeResource {
public:
    void GetOrientation(float& pitch, float& yaw) const override
    {
        // Pitch stays at zero, so the panning test depends on the yaw alone.
        pitch = 0.0f;
        yaw = m_Yaw;
    }
    float m_Yaw = 0.0f;
};

// The two contexts differ in the last number alone and match the ContextChange(1, 1, 1) and (1, 1,
// 2) calls in the tests.
const snd::Context kHall(1, 1, 1);
const snd::Context kCellar(1, 1, 2);

// A started sound manager over the recording engine, "/sound/" mounted on
// an empty folder of the test's own.
class SoundLoaderTest : public snd_test::ManagerTest {
protected:
    void SetUp() override
    {
        ManagerTest::SetUp();
        // The event handle and name are in place before Started(), so nothing done during the
        // start sees the engine without them.
        Engine().eventHandle = 0x5000;
        Engine().eventName = "EVT_Test";
        Started();
    }
    void TearDown() override
    {
        // The loader goes before the manager, because its resources point at sounds and sequences
        // that the manager's layer holds.
        m_Loader.reset();
        ManagerTest::TearDown();
        // These singletons are shared by the whole process; destroying them keeps the frame count
        // of one test from reaching the next.
        tavik::PanelOptimizer::DestroySingletonInstance();
        tavik::Engine::DestroySingletonInstance();
    }
    // A placed sound with a setting in one context, held by the sound layer.
    snd::Sound& Placed(const char* name, const snd::Context& context)
    {
        auto* sound = new snd::Sound(name, 1, 1);
        sound->SetSoundType(snd::Sound::kPlaced);
        // Asking for the setting of one context gives the sound a setting there and in no other,
        // which the context tests rely on.
        sound->GetSetting(context).SetBehaviour(snd::Setting::kNothing);
        m_Manager->GetLoader().AddSound(sound);
        return *sound;
    }
    // Makes the loader from an entry with two parameters, the type name and then the resource
    // name. A failed load is recorded without ending the test, so the returned reference is valid
    // either way. It stays good until m_Loader is reset or Loaded runs again.
    tavik::SoundLoader& Loaded()
    {
        m_Loader = std::make_unique<tavik::SoundLoader>();
        oxa::ParsedEntry entry(nullptr);
        entry.AddParameter("sound_loader");
        entry.AddParameter("sound");
        EXPECT_TRUE(m_Loader->Load(&entry, nullptr));
        return *m_Loader;
    }
    // Lists the children in iteration order. That order is by name and not by arrival: "rain"
    // joins last below and is still listed before "sequence".
    static std::vector<std::string> ChildNames(const tavik::Resource& resource)
    {
        std::vector<std::string> names;
        for (auto it = resource.Begin(); it != resource.End(); ++it)
            names.emplace_back(it->second->GetName());
        return names;
    }

    std::unique_ptr<tavik::SoundLoader> m_Loader;
};

TEST_F(SoundLoaderTest, OnlySoundsWithASettingHereAreChildren)
{
    snd::Sound& door = Placed("door", kHall);
    Placed("wind", kCellar);
    tavik::SoundLoader& loader = Loaded();
    EXPECT_STREQ(loader.GetName(), "sound");
    // No context has been entered yet, so neither sound is a child, although Sounds() already
    // counts both.
    EXPECT_EQ(ChildNames(loader), (std::vector<std::string>{"sequence"}));
    EXPECT_EQ(loader.Sounds().size(), 2u);
    EXPECT_EQ(loader.Sequences()->Begin(), loader.Sequences()->End()); // no "/sound/sequence/"

    // The manager's change reaches the loader without a call on the loader itself. "door" has a
    // setting here, so it joins and is initialised; "wind" stays out.
    m_Manager->ContextChange(1, 1, 1);
    EXPECT_EQ(ChildNames(loader), (std::vector<std::string>{"door", "sequence"}));
    EXPECT_TRUE(door.IsInit());
    EXPECT_EQ(loader.FindResource("door"), loader.FindSound("door"));

    // The engine announces a change before it makes it.
    m_Manager->BeforeContextChange(1, 1, 2);
    m_Manager->ContextChange(1, 1, 2);
    EXPECT_EQ(ChildNames(loader), (std::vector<std::string>{"sequence", "wind"}));
    // FindResource looks among the current children, so a sound that left with its context is no
    // longer found by it.
    EXPECT_EQ(loader.FindResource("door"), nullptr);

    // A sound the layer gets later joins with its context.
    Placed("rain", kCellar);
    // The refresh wraps the sound the layer has gained. The cellar is still the current context,
    // so "rain" becomes a child straight away.
    loader.RefreshSoundResource();
    EXPECT_EQ(ChildNames(loader), (std::vector<std::string>{"rain", "sequence", "wind"}));
    // RemoveSound takes the loader's resource, not a name, and drops it from the sound list and
    // from the children.
    loader.RemoveSound(loader.FindSound("rain"));
    EXPECT_EQ(loader.FindSound("rain"), nullptr);
    EXPECT_EQ(ChildNames(loader), (std::vector<std::string>{"sequence", "wind"}));
}

TEST_F(SoundLoaderTest, LoadsTheSoundFilesAndSequencesOfTheSoundFolder)
{
    // Written by the sound layer itself: a group of two sounds, a sequence
    // and a file that is no sequence.
    {
        snd::SoundLoader& sounds = m_Manager->GetLoader();
        sounds.Load("none");
        for (const char* name : {"door", "bell"}) {
            auto* sound = new snd::Sound(name, 1, 7);
            sound->GetDefaultSetting().SetBehaviour(snd::Setting::kNothing);
            sounds.AddSound(sound);
        }
        // Save is given the same 7 that both sounds were constructed with.
        sounds.Save("hall", 7);
        m_Folder.WriteText("sequence/bad.seq", "no sequence");
        snd::Sequence theme("theme");
        theme.SaveToFile("/sound/sequence/theme.seq");
    }
    // The block above ends before this second start, so no reference to the layer's loader taken
    // earlier is used after it.
    Started();
    // Recording begins right before the load, so the single warning below comes from bad.seq; the
    // sound files and theme.seq load without one.
    tavik_test::WarningRecorder warnings;
    tavik::SoundLoader& loader = Loaded();
    EXPECT_NE(loader.FindSound("door"), nullptr);
    EXPECT_NE(loader.FindSound("bell"), nullptr);
    // The resource refers to the layer's own sound, not to a copy.
    EXPECT_EQ(loader.FindSound("door")->GetSound(), m_Manager->GetLoader().GetSound("door"));
    // A point in the path steps into a child: "theme" inside the container "sequence".
    EXPECT_NE(loader.FindResource("sequence.theme"), nullptr);
    EXPECT_EQ(warnings.Count(), 1u);
    EXPECT_TRUE(warnings.Contains("bad.seq"));
}

TEST_F(SoundLoaderTest, ABinaryRecordLoadsTheSoundsToo)
{
    Placed("door", kHall);
    // The test gives this loader a name and never calls Load on it; the door found after reading
    // is the one the sound layer holds.
    tavik::SoundLoader written;
    written.SetName("sound");
    const std::string bytes = tavik_test::Write(tavik_test::Format::Native, [&](oxa::Serializer& s) {
        s.Begin();
        written.Serialize(s);
        s.End();
    });
    std::unique_ptr<tavik::Resource> read;
    tavik_test::Read(tavik_test::Format::Native, bytes, [&](oxa::Serializer& s) {
        read.reset(tavik::SoundLoader::SerializeResource(s));
    });
    ASSERT_NE(read, nullptr);
    auto* loader = static_cast<tavik::SoundLoader*>(read.get());
    EXPECT_STREQ(loader->GetName(), "sound");
    EXPECT_NE(loader->FindSound("door"), nullptr);
    EXPECT_NE(loader->Sequences(), nullptr);
    read.reset();
}

TEST_F(SoundLoaderTest, SoundsWithoutASettingAheadStopAtOnceBeforeTheChange)
{
    snd::Sound& door = Placed("door", kHall);
    tavik::SoundLoader& loader = Loaded();
    m_Manager->ContextChange(1, 1, 1);
    door.Play();
    ASSERT_TRUE(door.IsPlaying());
    loader.BeforeContextChange(); // still in the hall: it has its setting
    EXPECT_TRUE(door.IsPlaying());
    // With no current setting the same call now stops the door. No frame runs in between.
    door.SetCurrentSetting(nullptr);
    loader.BeforeContextChange();
    EXPECT_FALSE(door.IsPlaying());
}

TEST_F(SoundLoaderTest, SequencesTheSoundLayerHoldsJoinTheContainerAndStayTheLayers)
{
    tavik::SoundLoader& loader = Loaded();
    auto* held = new snd::Sequence("theme");
    // The layer takes the sequence, so the resource made by the refresh must not delete it. The
    // last check reads the layer's pointer after the loader is gone.
    m_Manager->GetLoader().AddSequence(held);
    loader.RefreshSequenceResource();
    loader.RefreshSequenceResource(); // listed once
    ASSERT_NE(loader.Sequences()->FindResource("theme"), nullptr);
    EXPECT_EQ(static_cast<tavik::SequenceResource*>(loader.Sequences()->FindResource("theme"))->GetSequence(), held);
    EXPECT_EQ(std::distance(loader.Sequences()->Begin(), loader.Sequences()->End()), 1);
    // The resource goes first; the layer still holds its sequence.
    m_Loader.reset();
    EXPECT_EQ(m_Manager->GetLoader().GetSequence("theme"), held);
}

TEST_F(SoundLoaderTest, TheLoaderHearsTheSoundLayerAnnounceAChange)
{
    snd::Sound& door = Placed("door", kHall);
    // The returned reference is not needed: once the loader exists, the manager's announcement
    // reaches it.
    Loaded();
    m_Manager->ContextChange(1, 1, 1);
    door.Play();
    ASSERT_TRUE(door.IsPlaying());
    m_Manager->BeforeContextChange(1, 1, 2); // the door has no setting in the cellar
    EXPECT_FALSE(door.IsPlaying());
}

TEST_F(SoundLoaderTest, ResetRestartsTheSoundOncePerEngineFrame)
{
    snd::Sound& door = Placed("door", kHall);
    m_Manager->ContextChange(1, 1, 1);
    tavik::SoundResource resource("door", &door);
    int plays = 0;
    struct Counter {
        int* plays;
        void OnPlay(tavik::Resource*) { ++*plays; }
    } counter{&plays};
    // The slot holds a pointer to the counter, so the counter is declared first and outlives it.
    tavik::SoundResource::SoundSignal::Descriptor::FunctionMember<Counter> slot(&counter, &Counter::OnPlay);
    resource.SignalPlay.Connect(slot);
    tavik::Engine* engine = tavik::Engine::GetSingletonInstance();
    engine->DoFrame();
    resource.Reset();
    // The first reset keeps the current frame number and the second finds it unchanged, so one
    // play is counted. After the next DoFrame the number differs and the count goes from 1 to 2.
    resource.Reset();
    EXPECT_EQ(plays, 1);
    EXPECT_EQ(resource.GetResetFrame(), engine->GetCurrentFrameNumber());
    engine->DoFrame();
    resource.Reset();
    EXPECT_EQ(plays, 2);
}

TEST_F(SoundLoaderTest, ANodeTurnsThePanningUntilItGoes)
{
    snd::Sound& door = Placed("door", kHall);
    snd::VirtualPanning panning;
    // The stored yaw of 15 degrees is the resting value, and the reset puts it into effect. Both
    // ways of letting go of the orientation below must come back to it.
    panning.SetStoredYawPosition(15.0f);
    panning.ResetYawPosition();
    door.GetSetting(kHall).SetPanning(&panning);
    m_Manager->ContextChange(1, 1, 1);
    tavik::SoundResource resource("door", &door);

    auto node = std::make_unique<TurnedNode>();
    node->m_Yaw = 0.5f;
    resource.SetOrientationNode(node.get());
    resource.OnSoundDoFrame(0.016f);
    // The node gives radians and the panning holds degrees: 0.5 * 57.29578 is about 28.65.
    EXPECT_NEAR(panning.GetYawPosition(), 0.5f * 57.29578f, 1e-4f);
    node.reset(); // its deletion gives the initial yaw back
    // The resource forgets the node when it is deleted, so a later frame cannot read a dead
    // pointer.
    EXPECT_EQ(resource.GetOrientationNode(), nullptr);
    EXPECT_FLOAT_EQ(panning.GetYawPosition(), 15.0f);

    // A yaw set directly is already in degrees and is not converted.
    resource.SetOrientationYaw(40.0f);
    EXPECT_FLOAT_EQ(panning.GetYawPosition(), 40.0f);
    resource.ResetInitialOrientationYaw();
    EXPECT_FLOAT_EQ(panning.GetYawPosition(), 15.0f);
    // The door outlives this local panning, so the setting's pointer is cleared before it would
    // dangle.
    door.GetSetting(kHall).SetPanning(nullptr);
}

TEST(SoundtrackNameTest, TheVideoFilesBaseNameWithoutItsExtension)
{
    // The name runs from after the last slash to the last point behind it, so "n010.door.bik"
    // loses ".bik" and keeps its first point.
    const std::pair<const char*, const char*> cases[] = {
        {"/videos/n010/n010_door.bik", "n010_door"},
        {"n010_door.bik", "n010_door"},
        {"/videos/n010_door", "n010_door"},       // no extension: the whole base name
        {"/videos.old/n010_door", "n010_door"},   // a point in a folder only
        {"/videos/n010.door.bik", "n010.door"},
        {"", ""},
    };
    for (const auto& [file, name] : cases)
        EXPECT_EQ(tavik::SoundLoader::SoundtrackName(file), name) << file;
}

TEST(SoundtrackNameTest, AVideoWithoutItsSoundKeepsItsType)
{
    tavik::Video video;
    video.FileName("/videos/n010_door.bik");
    video.OptimizationType(tavik::OptimizationFullNotSynch);
    // No sound goes by the name "n010_door" here, so the video gets none and its type must stay as
    // it was set.
    tavik::SoundLoader::OnVideoLoad(&video);
    EXPECT_EQ(video.Sound(), nullptr);
    EXPECT_EQ(video.OptimizationType(), tavik::OptimizationFullNotSynch);
    // There is no fixture to clean up after this test, so it destroys the singletons itself.
    tavik::PanelOptimizer::DestroySingletonInstance();
    tavik::Engine::DestroySingletonInstance();
}

} // namespace
