/*
 * Writes sound banks (.snd) and sequences (.seq) to a folder, reads them back and compares the
 * result with what was built in memory. Files are written through the loader, through the sequence
 * itself, or through an archive driven by hand when a test has to choose the format version or
 * forge the content. Banks and sequences fail differently: an unreadable bank is reported and
 * loading carries on, while a refused sequence throws. Bank tests call Unload between saving and
 * loading, so that the sounds they inspect can only come from the file.
 */
#include "ReportCapture.h"
#include "SoundFixture.h"

#include <ozm_snd/Familly.h>
#include <ozm_snd/Loader.h>
#include <ozm_snd/Project.h>
#include <ozm_snd/Rules.h>
#include <ozm_snd/Sequence.h>
#include <ozm_snd/SoundLoader.h>

#include <base/Exception.h>
#include <base/FileArchive.h>

#include <filesystem>
#include <functional>

namespace snd_test {
namespace {

using FloatSequence = snd::InitValueSequence<float>;

class DescriptionFileTest : public SoundTest {
protected:
    snd::SoundLoader& Loader() { return m_Manager->GetLoader(); }

    // A sound whose settings use every kind of stored value.
    snd::Sound* RichSound(const char* name, uint16_t group)
    {
        // The group fills the part of the event id above the low 16 bits, so number 9 in group 3
        // reads back as 3 * 65536 + 9 = 196617.
        auto* sound = new snd::Sound(name, 9, group);
        sound->SetSoundType(snd::Sound::kPlaced);
        sound->SetLine(4);
        snd::Setting& fallback = sound->GetDefaultSetting();
        fallback.SetVolume(new snd::InitValueRange<float>(-6.0f, -3.0f));
        // A sequence of constants nests one kind of stored value in another, so the file has to
        // keep both the list and the class of its items.
        auto* pitches = new FloatSequence(0);
        pitches->Add(std::make_unique<snd::InitValueConst<float>>(0.5f));
        pitches->Add(std::make_unique<snd::InitValueConst<float>>(2.0f));
        fallback.SetPitch(pitches);
        fallback.SetFadeOutCurve(1);
        fallback.SetNbLoop(new snd::InitValueConst<int32_t>(3));
        fallback.SetPosition(new snd::InitValueConst<oxa::Vector3>(oxa::Vector3(1.0f, 2.0f, 3.0f)));
        // The six numbers all differ, so a swapped field shows up. The round-trip test reads back
        // the first, the second and the last: yaw 30, pan delta 14 and maximum attenuation -4.
        fallback.SetPanning(new snd::VirtualPanning(30.0f, 14.0f, 1.0f, 2.0f, 3.0f, -4.0f));
        // Asking for the setting of a context adds an entry to the setting map. The default
        // setting is kept apart from that map, which is why the round-trip test counts one entry
        // and not two.
        snd::Setting& placed = sound->GetSetting(snd::Context(1, 2, 300));
        placed.SetVolume(new snd::InitValueConst<float>(-12.0f));
        placed.SetBehaviour(snd::Setting::kReplay);
        return sound;
    }

    // Writes the sounds the loader holds in an older format. The project is given only a group, so
    // the sounds must already be in the loader when this is called, and Unload may only follow it.
    void SaveWithVersion(uint32_t version, const char* name, uint16_t group)
    {
        // This path goes straight to the archive and not through Loader().Save, so it registers
        // the class descriptors itself before anything is written.
        snd::RegisterDescriptors();
        snd::Project project(group);
        oxa::FileArchive archive(version, snd::Manager::ms_pathAlias, ".snd");
        // The name set for the project's handle becomes the file name: "first" with the ".snd"
        // extension is what Load("first") later opens.
        archive.SetResourceName(project.GetHandle(), name);
        archive.BeginSave();
        archive.Save(snd::Project::GetStaticClassDescriptor(), project.GetHandle());
        archive.EndSave();
    }
};

// Two groups are in memory and only group 3 is saved. The sound of group 5 must be missing after
// the load, which the count of one sound proves.
TEST_F(DescriptionFileTest, SoundFileRoundTripsOneGroup)
{
    Loader().AddSound(RichSound("kept", 3));
    Loader().AddSound(new snd::Sound("other group", 1, 5));
    Loader().Save("bank", 3);
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(m_Folder.Native()) / "bank.snd"));
    // Without this the sounds still in memory could satisfy every check below, even if the file
    // were wrong.
    Loader().Unload();

    Loader().Load("bank");
    EXPECT_TRUE(Loader().IsLoaded());
    ASSERT_EQ(Loader().GetSoundNb(), 1u);
    snd::Sound* sound = Loader().GetSound("kept");
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(sound->GetSibbeEventId(), 3u * 65536u + 9u);
    EXPECT_EQ(sound->GetSoundType(), snd::Sound::kPlaced);
    EXPECT_EQ(sound->GetLine(), 4);
    snd::Setting& fallback = sound->GetDefaultSetting();
    // The cast checks that the stored value comes back as the same class. Comparing only drawn
    // values would not tell a range from a constant.
    auto* range = dynamic_cast<snd::InitValueRange<float>*>(fallback.GetVolume());
    ASSERT_NE(range, nullptr);
    EXPECT_FLOAT_EQ(range->GetMin(), -6.0f);
    EXPECT_FLOAT_EQ(range->GetMax(), -3.0f);
    auto* pitches = dynamic_cast<FloatSequence*>(fallback.GetPitch());
    ASSERT_NE(pitches, nullptr);
    EXPECT_EQ(pitches->GetSize(), 2u);
    EXPECT_EQ(pitches->GetPickType(), 0u);
    EXPECT_EQ(fallback.GetFadeOutCurve(), 1u);
    // RichSound sets no fade-in, and a value that was not set must come back as null, not as a
    // default object.
    EXPECT_EQ(fallback.GetFadeIn(), nullptr);
    oxa::Vector3 position(0.0f, 0.0f, 0.0f);
    fallback.GetPosition()->GetValue(position);
    EXPECT_FLOAT_EQ(position.z, 3.0f);
    ASSERT_NE(fallback.GetPanning(), nullptr);
    EXPECT_FLOAT_EQ(fallback.GetPanning()->GetYawPosition(), 30.0f);
    EXPECT_FLOAT_EQ(fallback.GetPanning()->GetPanDelta(), 14.0f);
    EXPECT_FLOAT_EQ(fallback.GetPanning()->GetVolumeAttenuationMax(), -4.0f);
    // The size check has to stop the test here, because the next line dereferences the first entry
    // of the map.
    ASSERT_EQ(sound->GetSettingMap().size(), 1u);
    const auto& [context, placed] = *sound->GetSettingMap().begin();
    EXPECT_EQ(context, snd::Context(1, 2, 300));
    EXPECT_EQ(placed->GetBehaviour(), snd::Setting::kReplay);
    // The placed sound is listed under its context and follows it.
    m_Manager->ContextChange(1, 2, 300);
    EXPECT_TRUE(sound->IsPlaying());
}

TEST_F(DescriptionFileTest, SaveBeforeAnyLoadWritesNothingAndAMissingFileIsNoError)
{
    // No sound has been added and nothing loaded at this point, unlike in the round-trip test, and
    // Save then creates no file at all.
    Loader().Save("nothing", 0);
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(m_Folder.Native()) / "nothing.snd"));
    ReportCapture reports;
    Loader().Load("absent");
    // IsLoaded tells that a load was carried out, not that a file was found.
    EXPECT_TRUE(Loader().IsLoaded());
    EXPECT_TRUE(reports.written.empty());
}

TEST_F(DescriptionFileTest, OlderVersionsReadTheirOwnLayout)
{
    // Version 1 has no line; version 2 stores loop counts above 500 as endless.
    Loader().AddSound(RichSound("v1", 0));
    SaveWithVersion(1, "first", 0);
    Loader().Unload();

    auto* few = new snd::Sound("few", 1, 0);
    // Both bounds are equal, so the loop count is certain although it is stored as a range. 500
    // and 501 sit on either side of the limit.
    few->GetDefaultSetting().SetNbLoop(new snd::InitValueRange<int32_t>(500, 500));
    auto* many = new snd::Sound("many", 2, 0);
    many->GetDefaultSetting().SetNbLoop(new snd::InitValueRange<int32_t>(501, 501));
    Loader().AddSound(few);
    Loader().AddSound(many);
    SaveWithVersion(2, "second", 0);
    Loader().Unload();

    Loader().Load("first");
    ASSERT_NE(Loader().GetSound("v1"), nullptr);
    EXPECT_EQ(Loader().GetSound("v1")->GetLine(), 0);
    Loader().Load("second");
    // The old range is read back as a constant: 500 stays 500, and 501 is over the limit and
    // becomes -1, the endless count.
    for (const auto& [name, loops] : {std::pair<const char*, int32_t>{"few", 500}, {"many", -1}}) {
        snd::Sound* sound = Loader().GetSound(name);
        ASSERT_NE(sound, nullptr);
        auto* constant = dynamic_cast<snd::InitValueConst<int32_t>*>(sound->GetDefaultSetting().GetNbLoop());
        ASSERT_NE(constant, nullptr) << name;
        EXPECT_EQ(constant->Get(), loops) << name;
    }
}

// Writes, as a project, whatever the test puts in its place.
class ForgedProject : public snd::Project {
public:
    explicit ForgedProject(std::function<void(oxa::Serializer&)> write) : m_Write(std::move(write)) {}
    // The archive calls this while it saves, so the given function replaces the whole body of the
    // project. The file still looks like a real project, because it is saved under the descriptor
    // of snd::Project.
    void Serialize(oxa::Serializer& serializer) override { m_Write(serializer); }

private:
    std::function<void(oxa::Serializer&)> m_Write;
};

TEST_F(DescriptionFileTest, ObjectsOfTheWrongClassAndImpossibleCountsAreRefused)
{
    snd::RegisterDescriptors();
    snd::Setting setting;
    // The first function captures the setting by reference, so the setting must be declared before
    // this array and outlive the saves.
    const std::function<void(oxa::Serializer&)> forgeries[] = {
        [&](oxa::Serializer& s) {
            // The count of one is honest, but the object behind it is a Setting where the reader
            // expects a Sound.
            uint32_t count = 1;
            s.Identify("SoundNb");
            s.Serialize(count);
            s.Save(snd::Setting::GetStaticClassDescriptor(), setting.GetHandle());
        },
        [&](oxa::Serializer& s) {
            // Announces 4294967280 sounds and writes none of them. The reader has to refuse the
            // count and not try to make room for it.
            uint32_t count = 0xFFFFFFF0u;
            s.Identify("SoundNb");
            s.Serialize(count);
        },
    };
    for (const auto& forgery : forgeries) {
        ForgedProject project(forgery);
        {
            // The inner scope destroys the archive before the loader opens the same file.
            oxa::FileArchive archive(4, snd::Manager::ms_pathAlias, ".snd");
            archive.SetResourceName(project.GetHandle(), "forged");
            archive.BeginSave();
            archive.Save(snd::Project::GetStaticClassDescriptor(), project.GetHandle());
            archive.EndSave();
        }
        ReportCapture reports;
        Loader().Load("forged");
        // A refused bank leaves no half-read sound behind, and the report names the file so that
        // it can be found.
        EXPECT_EQ(Loader().GetSoundNb(), 0u);
        EXPECT_NE(reports.written.find("forged.snd cannot be read"), std::string::npos) << reports.written;
    }
}

// A file that exists but cannot be read is not treated like a missing one. Both leave the loader
// marked as loaded, but only the unreadable file produces a report.
TEST_F(DescriptionFileTest, FilesWithoutABinaryHeaderAreReportedAndSkipped)
{
    for (const char* content : {"", "sound(door)\n"}) {
        m_Folder.WriteText("plain.snd", content);
        ReportCapture reports;
        Loader().Load("plain");
        EXPECT_TRUE(Loader().IsLoaded());
        EXPECT_EQ(Loader().GetSoundNb(), 0u);
        EXPECT_NE(reports.written.find("plain.snd cannot be read"), std::string::npos) << reports.written;
    }
}

// Adds what the sequence tests share: a "sequence" folder, paths into it, and a sample sequence
// with two families that refer to each other and to the same sounds.
class SequenceFileTest : public DescriptionFileTest {
protected:
    // Goes through the manager's path alias. SetUp creates the matching real folder under
    // m_Folder, so the two spellings of "sequence" must stay equal.
    std::string PathOf(const char* file) { return std::string(snd::Manager::ms_pathAlias) + "sequence/" + file; }

    void SetUp() override
    {
        DescriptionFileTest::SetUp();
        std::filesystem::create_directories(std::filesystem::path(m_Folder.Native()) / "sequence");
    }

    // Order matters here: the sounds go into the sequence first, because the families look them up
    // by name through GetSound.
    std::unique_ptr<snd::Sequence> Stored()
    {
        auto sequence = std::make_unique<snd::Sequence>("ambience");
        sequence->SetInitVolume(new snd::InitValueConst<float>(-2.0f));
        sequence->SetInitNbLoop(new snd::InitValueConst<int32_t>(4));
        sequence->AddSound(new snd::Sound("wind", 1, 1));
        sequence->AddSound(new snd::Sound("birds", 2, 1));
        // The family keeps a raw pointer to its sequence. Returning the unique_ptr moves only the
        // pointer, not the object, so this parent stays valid.
        auto* lead = new snd::Familly("lead", snd::ListPicker::kShuffle, sequence.get());
        lead->GetSoundList().Insert(sequence->GetSound("wind"));
        lead->GetSoundList().Insert(sequence->GetSound("birds"));
        lead->SetInitWaitTimeBegin(new snd::InitValueConst<float>(3.0f));
        sequence->AddFamilly(lead);
        auto* follow = new snd::Familly("follow", snd::ListPicker::kRandom, sequence.get());
        follow->GetSoundList().Insert(sequence->GetSound("birds"));
        // Both the sync and the rule name the other family by text, so they can be stored in the
        // file without a pointer.
        follow->SyncOnFamillyName("lead");
        follow->AddRule(new snd::FamillyPlayingSound(sequence.get(), "lead", false));
        sequence->AddFamilly(follow);
        return sequence;
    }
};

TEST_F(SequenceFileTest, SequenceRoundTripsWithFamiliesRulesAndLists)
{
    // The sequence built here is destroyed at the end of this statement, so whatever is read next
    // comes from the file alone.
    Stored()->SaveToFile(PathOf("ambience.seq").c_str());
    std::unique_ptr<snd::Sequence> read(snd::Sequence::LoadFromFile(PathOf("ambience.seq").c_str()));
    ASSERT_NE(read, nullptr);
    // The sequence being loaded is reachable through a static accessor during the load, and that
    // must be null again once LoadFromFile returns.
    EXPECT_EQ(snd::Sequence::GetLoadingSequence(), nullptr);
    EXPECT_EQ(read->GetName(), "ambience");
    EXPECT_EQ(read->GetSoundMap().size(), 2u);
    ASSERT_EQ(read->GetFamillyList().size(), 2u);
    snd::Familly* lead = read->GetFamilly("lead");
    snd::Familly* follow = read->GetFamilly("follow");
    ASSERT_TRUE(lead && follow);
    EXPECT_EQ(lead->GetParent(), read.get());
    EXPECT_EQ(lead->GetPickerType(), snd::ListPicker::kShuffle);
    // This compares pointers, so it checks the order of the list and also that its entries are the
    // loaded sequence's own sounds, not copies.
    EXPECT_EQ(lead->GetSoundList().GetList(),
              (snd::SoundList::List{read->GetSound("wind"), read->GetSound("birds")}));
    float wait = 0.0f;
    lead->GetInitWaitTimeBegin()->GetValue(wait);
    EXPECT_FLOAT_EQ(wait, 3.0f);
    EXPECT_TRUE(follow->IsSyncOnFamilly());
    EXPECT_EQ(follow->GetFamillyNameSync(), "lead");
    ASSERT_EQ(follow->GetRulesList().size(), 1u);
    auto* rule = dynamic_cast<snd::FamillyPlayingSound*>(follow->GetRulesList()[0]);
    ASSERT_NE(rule, nullptr);
    EXPECT_FALSE(rule->GetCondition());
    EXPECT_EQ(rule->GetSequence(), read.get());
    // The checks below depend on Init. The rule was stored with the name "lead" and must now point
    // at that family, and the volume and loop count are drawn from their stored values.
    read->Init();
    EXPECT_EQ(rule->GetFamilly(), lead);
    EXPECT_FLOAT_EQ(read->GetVolume(), -2.0f);
    EXPECT_EQ(read->GetNbLoop(), 4);
}

TEST_F(SequenceFileTest, VersionThreeFamiliesWaitNothingAtTheirEdges)
{
    snd::RegisterDescriptors();
    std::unique_ptr<snd::Sequence> sequence = Stored();
    {
        oxa::FileArchive archive(3, PathOf("").c_str(), ".seq");
        archive.SetResourceName(sequence->GetHandle(), "old");
        archive.BeginSave();
        archive.Save(snd::Sequence::GetStaticClassDescriptor(), sequence->GetHandle());
        archive.EndSave();
    }
    std::unique_ptr<snd::Sequence> read(snd::Sequence::LoadFromFile(PathOf("old.seq").c_str()));
    snd::Familly* lead = read->GetFamilly("lead");
    ASSERT_NE(lead, nullptr);
    // Stored gives the first edge a wait of 3 and never sets the second. Both must come back as a
    // constant 0, neither 3 nor null.
    for (snd::InitValue<float>* edge : {lead->GetInitWaitTimeBegin(), lead->GetInitWaitTimeEnd()}) {
        auto* constant = dynamic_cast<snd::InitValueConst<float>*>(edge);
        ASSERT_NE(constant, nullptr);
        EXPECT_FLOAT_EQ(constant->Get(), 0.0f);
    }
}

TEST_F(SequenceFileTest, MissingListSoundIsReportedAndLeftOut)
{
    std::unique_ptr<snd::Sequence> sequence = Stored();
    // A list entry whose sound the sequence no longer holds.
    snd::Sound* stray = new snd::Sound("stray", 5, 5);
    // The list takes any sound pointer without asking whether the sequence has that sound, which
    // is how the file gets an entry that cannot be resolved.
    sequence->GetFamilly("follow")->GetSoundList().Insert(stray);
    sequence->SaveToFile(PathOf("stray.seq").c_str());
    // Neither the sequence nor the list owns this sound, so the test deletes it, and only after
    // the save has used its name.
    delete stray;
    ReportCapture reports;
    std::unique_ptr<snd::Sequence> read(snd::Sequence::LoadFromFile(PathOf("stray.seq").c_str()));
    // Two entries were saved, "birds" and "stray". Only the one that the sequence can find by name
    // is kept, and the load itself still succeeds.
    EXPECT_EQ(read->GetFamilly("follow")->GetSoundList().Size(), 1u);
    EXPECT_NE(reports.written.find("stray"), std::string::npos);
}

TEST_F(SequenceFileTest, EmptyValueSequenceAndLongPathsAreRefused)
{
    std::unique_ptr<snd::Sequence> sequence = Stored();
    // A sequence of values with nothing in it can be saved; it is the load that refuses it.
    sequence->SetInitVolume(new FloatSequence);
    sequence->SaveToFile(PathOf("empty.seq").c_str());
    EXPECT_THROW(snd::Sequence::LoadFromFile(PathOf("empty.seq").c_str()), oxa::Exception);

    // The file name alone is 256 + 4 = 260 characters, before the alias and folder in front of it.
    // Loading and saving both throw on it.
    const std::string longName = PathOf((std::string(256, 'a') + ".seq").c_str());
    EXPECT_THROW(snd::Sequence::LoadFromFile(longName.c_str()), oxa::Exception);
    EXPECT_THROW(sequence->SaveToFile(longName.c_str()), oxa::Exception);
}

} // namespace
} // namespace snd_test
