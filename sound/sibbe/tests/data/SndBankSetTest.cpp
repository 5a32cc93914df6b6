/*
 * Checks bank sets from the project file to the sound that comes out. A test writes banks and a
 * project, starts the project, loads or unloads sets and judges the result by the handles Play
 * answers, the rendered left channel and the reports. The samples are ramps or constants of
 * different levels, so the output tells which of them was heard, even in a sum.
 */
#include "support/DataFixture.h"

#include <bigfile/BigFileWriter.h>
#include <bigfile/DiskDrive_BigFile.h>

#include <base/RefPtr.h>

#include <algorithm>
#include <filesystem>

namespace {

using ByteBuffer = std::vector<uint8_t>;

// In WriteProject's data the upper half of an id counts the bank from 1 and the lower half the
// event within it. That only helps reading: the project's AddEvent calls tie an id to its bank and
// index.
constexpr uint32_t kDoor = 0x10001;
constexpr uint32_t kWind = 0x10002;
constexpr uint32_t kBell = 0x20001;
constexpr uint32_t kRain = 0x30001;

// Looks for a part of the text among the errors, so a test need not spell out the whole message or
// its number.
bool HasErrorContaining(const std::vector<SndReport>& aReports, const std::string& strText)
{
    return std::any_of(aReports.begin(), aReports.end(), [&](const SndReport& stReport) {
        return stReport.eKind == SndReport::Kind::Error && stReport.strText.find(strText) != std::string::npos;
    });
}

class SndBankSetTest : public DataFixture {
protected:
    // Three banks: "a.bnk" (door, wind), "b.bnk" (bell), "c.bnk" (rain); the
    // sets "first" {a, b} and "second" {b, c}, so that b is shared.
    void WriteProject(SndByteOrder eOrder = SndByteOrder::Little, const std::string& strFolder = "sounddata/")
    {
        // The order of the Play calls gives the event indexes that Project() uses: door is 0 and
        // wind is 1. Sample id 1 appears in both "a.bnk" and "b.bnk" with different contents, so
        // an id alone does not tell a sample.
        Write(strFolder + "a.bnk",
              TestBank().Sample(1, Ramp(10, 512)).Sample(2, Constant(500, 300)).Play(kDoor, 1).Play(kWind, 2, true)
                  .stWriter.Bytes(eOrder));
        Write(strFolder + "b.bnk", TestBank().Sample(1, Constant(-700, 512)).Play(kBell, 1, true).stWriter.Bytes(eOrder));
        Write(strFolder + "c.bnk", TestBank().Sample(5, Constant(900, 512)).Play(kRain, 5).stWriter.Bytes(eOrder));
        Write(strFolder + "game.prj", Project().Bytes(eOrder));
    }

    static SndProjectWriter Project()
    {
        SndProjectWriter stProject;
        stProject.AddBank("a.bnk");
        stProject.AddBank("b.bnk");
        stProject.AddBank("c.bnk");
        stProject.AddBankSet("first", 0, 2);
        stProject.AddBankSet("second", 1, 2);
        // Only door is given a length. Wind, left at the default, is expected to answer -1.
        stProject.AddEvent(kDoor, 0, 0, 512.0f / 44100.0f);
        stProject.AddEvent(kWind, 0, 1);
        stProject.AddEvent(kBell, 1, 0);
        stProject.AddEvent(kRain, 2, 0);
        stProject.AddName(kDoor, "door");
        stProject.AddName(kRain, "rain");
        return stProject;
    }

    void StartProject()
    {
        SND_fn_vSetMasterDirectory("sounddata/");
        ASSERT_EQ(SND_fn_bInitDataLoadSnd("game"), 1);
    }
};

// An event's handle comes from the project, so it exists before any bank is loaded and must be the
// same pointer afterwards. Only playing the event needs its bank.
TEST_F(SndBankSetTest, EventsExistFromTheProjectOnAndPlayOnceTheirSetIsLoaded)
{
    WriteProject();
    StartProject();
    EXPECT_EQ(SND_fn_bTestBankSetExist("first"), 1);
    // Set names are found whatever their case.
    EXPECT_EQ(SND_fn_bTestBankSetExist("FIRST"), 1);
    EXPECT_EQ(SND_fn_bTestBankSetExist("third"), 0);

    _SND_tdstBlockEvent* pDoor = SND_fn_hGetSoundEventHandleFromEditorId(kDoor);
    ASSERT_NE(pDoor, nullptr);
    EXPECT_EQ(Play(kDoor), -1);

    EXPECT_EQ(LoadSet("first"), 0);
    EXPECT_EQ(SND_fn_hGetSoundEventHandleFromEditorId(kDoor), pDoor);
    const SND_tdhSoundRequest hDoor = Play(kDoor);
    ASSERT_GE(hDoor, 0);
    EXPECT_EQ(RenderLeft(512), Ramp(10, 512));
    EXPECT_EQ(Play(kRain), -1); // its set is not loaded

    // The length is the one the project states, 512 frames at 44100 Hz or about 0.0116 seconds.
    EXPECT_FLOAT_EQ(SND_fn_fGetLengthSoundEvent(pDoor), 512.0f / 44100.0f);
    EXPECT_EQ(SND_fn_fGetLengthSoundEvent(SND_fn_hGetSoundEventHandleFromEditorId(kWind)), -1.0f);
    EXPECT_EQ(SND_fn_fGetLengthSoundEvent(nullptr), -1.0f);
    EXPECT_EQ(SND_fn_ulGetEditorIdFromSoundEventName("rain"), kRain);
    EXPECT_EQ(SND_fn_ulGetEditorIdFromSoundEventName("snow"), 0u);
    EXPECT_EQ(SND_fn_hGetSoundEventHandleFromEditorId(0x999), nullptr);
    // Playing an unloaded event or asking for an unknown name or id is answered by the return
    // value alone, without a report.
    EXPECT_TRUE(SndReports::Take().empty());
}

// Two stages: first no project at all, then a project whose event has no name. The handle lookup
// recovers with the project, while the name lookup keeps failing with the same report.
TEST_F(SndBankSetTest, EventCallsAnswerTheirFailureValuesWithoutAProjectOrNames)
{
    EXPECT_EQ(SND_fn_hGetSoundEventHandleFromEditorId(kDoor), nullptr);
    EXPECT_TRUE(SndReports::HasError(
        SndReports::Take(), 16, "ERROR: Cannot resolve event pointer with editor Id, project has not been initialized yet."));
    EXPECT_EQ(SND_fn_ulGetEditorIdFromSoundEventName("door"), 0u);
    EXPECT_TRUE(SndReports::HasError(SndReports::Take(), 16,
                                     "ERROR: Check if you forget to enable the support of event name in binary !"));

    SndProjectWriter stProject;
    stProject.AddBank("a.bnk");
    stProject.AddEvent(kDoor, 0, 0);
    Write("game.prj", stProject.Bytes());
    ASSERT_EQ(SND_fn_bInitDataLoadSnd("game"), 1);
    EXPECT_NE(SND_fn_hGetSoundEventHandleFromEditorId(kDoor), nullptr);
    EXPECT_EQ(SND_fn_ulGetEditorIdFromSoundEventName("door"), 0u);
    EXPECT_TRUE(SndReports::HasError(SndReports::Take(), 16,
                                     "ERROR: Check if you forget to enable the support of event name in binary !"));
    // This project has no bank sets, so any request number is unknown and answers 3.
    EXPECT_EQ(SND_fn_eTestLoadBankSet(12), 3);
    EXPECT_EQ(SND_fn_eTestUnLoadBankSet(12), 3);
    EXPECT_EQ(SND_fn_hLoadBankSetASync("nothing", 1), 0xFFFFFFFFu);
    // The value a refused load answers can be passed on to the test call, which then answers 3 as
    // well.
    EXPECT_EQ(SND_fn_eTestLoadBankSet(0xFFFFFFFFu), 3);
}

TEST_F(SndBankSetTest, LoadsRunOverSeveralSynchronisationsWithTheStreamingWorker)
{
    // A bank of several chunks.
    std::vector<int16_t> aLong(200000);
    // The values climb by 37 and wrap below 20000: frame 540 is 19980 and frame 541 is 17. They
    // repeat only after 20000 frames, so a shift in the 2560 frames compared at the end would
    // show.
    for (size_t ulFrame = 0; ulFrame < aLong.size(); ++ulFrame)
        aLong[ulFrame] = static_cast<int16_t>((ulFrame * 37) % 20000);
    Write("big.bnk", TestBank().Sample(3, aLong).Play(kDoor, 3).stWriter.Bytes());
    SndProjectWriter stProject;
    stProject.AddBank("big.bnk");
    stProject.AddBankSet("big", 0, 1);
    stProject.AddEvent(kDoor, 0, 0);
    Write("game.prj", stProject.Bytes());
    ASSERT_EQ(SND_fn_bInitDataLoadSnd("game"), 1);

    // The first set of the project gets request 0, and it counts as loading from the call on,
    // before anything is committed.
    const SND_tdhBankSetRequest hSet = SND_fn_hLoadBankSetASync("big", 1);
    EXPECT_EQ(hSet, 0u);
    EXPECT_EQ(SND_fn_eTestLoadBankSet(hSet), SND_kBankSetLoading);
    // Nothing runs before the commit.
    SND_fn_vSynchroASyncLoad();
    EXPECT_EQ(SND_fn_eTestLoadBankSet(hSet), SND_kBankSetLoading);
    SND_fn_vCommitDeferredASyncBankSetCommands();
    int iSteps = 0;
    // The limit turns a load that never finishes into a failed check instead of a hang. Until the
    // set is complete, its event must refuse to play.
    while (SND_fn_eTestLoadBankSet(hSet) == SND_kBankSetLoading && iSteps < 1000) {
        EXPECT_EQ(Play(kDoor), -1);
        SND_fn_vSynchroASyncLoad();
        ++iSteps;
    }
    EXPECT_EQ(SND_fn_eTestLoadBankSet(hSet), 0);
    // More than five steps show that the load was spread over several synchronisations and not
    // done in one.
    EXPECT_GT(iSteps, 5);
    ASSERT_GE(Play(kDoor), 0);
    const std::vector<int16_t> aFirst(aLong.begin(), aLong.begin() + 2560);
    EXPECT_EQ(RenderLeft(2560), aFirst);
}

TEST_F(SndBankSetTest, SetsShareABankUntilTheLastOneIsUnloaded)
{
    WriteProject();
    StartProject();
    EXPECT_EQ(LoadSet("first"), 0);
    EXPECT_EQ(LoadSet("second"), 0);
    // Rain is not stopped: 256 of its 512 frames are rendered here, and the rest sounds together
    // with the bell below.
    EXPECT_GE(Play(kRain), 0);
    EXPECT_EQ(RenderLeft(256), Constant(900, 256));

    EXPECT_EQ(UnloadSet("first"), 0);
    EXPECT_EQ(Play(kDoor), -1);
    // Still held by "second"; its sample is its bank's own, though "a.bnk"
    // gives another the same id.
    const SND_tdhSoundRequest hBell = Play(kBell);
    EXPECT_GE(hBell, 0);
    EXPECT_EQ(RenderLeft(256), Constant(-700 + 900, 256));
    SND_fn_vStopSoundRequest(hBell);
    // Requests are numbered like the sets in the project: 0 is "first", now unloaded and answering
    // 3, and 1 is "second", still loaded and answering 0.
    EXPECT_EQ(SND_fn_eTestLoadBankSet(0), 3);
    EXPECT_EQ(SND_fn_eTestLoadBankSet(1), 0);

    EXPECT_EQ(UnloadSet("second"), 0);
    EXPECT_EQ(Play(kBell), -1);
    EXPECT_EQ(Play(kRain), -1);
    // Unloading a set that holds nothing is done at once.
    EXPECT_EQ(UnloadSet("second"), 0);
    // And loading it again brings its events back.
    EXPECT_EQ(LoadSet("second"), 0);
    EXPECT_GE(Play(kBell), 0);
}

TEST_F(SndBankSetTest, UnloadingStopsTheRequestsOfItsEventsAndReleasesTheirSamples)
{
    WriteProject();
    StartProject();
    ASSERT_EQ(LoadSet("first"), 0);
    // Wind loops, so the silence after the unload cannot come from the sample reaching its end.
    const SND_tdhSoundRequest hWind = Play(kWind);
    ASSERT_GE(hWind, 0);
    EXPECT_EQ(RenderLeft(256), Constant(500, 256));

    const SND_tdhBankSetRequest hSet = SND_fn_hUnLoadBankSetASync("first", 1);
    EXPECT_EQ(SND_fn_eTestUnLoadBankSet(hSet), SND_kBankSetUnloading);
    SND_fn_vCommitDeferredASyncBankSetCommands();
    // Unloading is expected to finish in a single synchronisation after the commit.
    SND_fn_vSynchroASyncLoad();
    EXPECT_EQ(SND_fn_eTestUnLoadBankSet(hSet), 0);
    EXPECT_EQ(RenderLeft(256), Constant(0, 256));
    SND_fn_vSynchroSound();
    EXPECT_EQ(SND_fn_bIsSoundRequestPlaying(hWind), 0);
    // Wind's sample has id 2; once its request is gone, the manager must no longer know it.
    EXPECT_EQ(SndManager::Get()->FindSampleMemory(2), nullptr);
}

TEST_F(SndBankSetTest, AFaultyBankFailsItsSetLoadsNothingAndNamesTheFile)
{
    WriteProject();
    ByteBuffer aBroken = TestBank().Sample(1, Constant(-700, 512)).Play(kBell, 1).stWriter.Bytes();
    // The version follows the 4-byte tag and two 4-byte counts, so byte 12 belongs to the major
    // number. The minor one is left as written.
    aBroken[12] = 17; // version 17.6
    Write("sounddata/b.bnk", aBroken);
    StartProject();

    EXPECT_EQ(LoadSet("first"), 3);
    const std::vector<SndReport> aReports = SndReports::Take();
    EXPECT_TRUE(HasErrorContaining(aReports, "/sound/sounddata/b.bnk is faulty: version 17.6"));
    // The good bank of the set was let go with it.
    EXPECT_EQ(Play(kDoor), -1);
    // Id 1 is used by the good bank and by the faulty one, so this shows that neither left a
    // sample behind.
    EXPECT_EQ(SndManager::Get()->FindSampleMemory(1), nullptr);

    // A missing bank fails its set the same way.
    Write("sounddata/b.bnk", TestBank().Sample(1, Constant(-700, 512)).Play(kBell, 1).stWriter.Bytes());
    std::filesystem::remove(m_Folder.Native("sounddata/c.bnk"));
    EXPECT_EQ(LoadSet("second"), 3);
    EXPECT_TRUE(HasErrorContaining(SndReports::Take(), "Sound bank c.bnk not found."));
    // A set whose load failed can still be unloaded, and that succeeds.
    EXPECT_EQ(UnloadSet("second"), 0);
}

TEST_F(SndBankSetTest, AFaultyProjectChangesNothing)
{
    WriteProject();
    StartProject();
    ASSERT_EQ(LoadSet("first"), 0);
    ByteBuffer aBroken = Project().Bytes();
    // The file ends with the name field of the last event name, so one byte less leaves the table
    // shorter than the header's count promises.
    aBroken.pop_back();
    Write("sounddata/broken.prj", aBroken);
    EXPECT_EQ(SND_fn_bInitDataLoadSnd("broken"), 0);
    EXPECT_TRUE(HasErrorContaining(SndReports::Take(), "Sound project /sound/sounddata/broken.prj is faulty"));
    EXPECT_EQ(SND_fn_bInitDataLoadSnd("absent"), 0);
    EXPECT_TRUE(HasErrorContaining(SndReports::Take(), "Sound project absent.prj not found."));
    // Neither the broken nor the absent project replaced the running one: its set is still loaded
    // and door plays.
    EXPECT_GE(Play(kDoor), 0);
}

TEST_F(SndBankSetTest, ANewProjectFirstUnloadsEveryBankSetOfTheOldOne)
{
    WriteProject();
    StartProject();
    ASSERT_EQ(LoadSet("first"), 0);
    const SND_tdhSoundRequest hWind = Play(kWind);
    ASSERT_GE(hWind, 0);

    SndProjectWriter stOther;
    stOther.AddBank("c.bnk");
    stOther.AddBankSet("rain", 0, 1);
    stOther.AddEvent(kRain, 0, 0);
    Write("sounddata/other.prj", stOther.Bytes());
    // No set was unloaded by hand: starting the other project has to do it, and wind, which loops,
    // must be silent in the very next render.
    ASSERT_EQ(SND_fn_bInitDataLoadSnd("other"), 1);
    EXPECT_EQ(RenderLeft(256), Constant(0, 256));
    SND_fn_vSynchroSound();
    EXPECT_EQ(SND_fn_bIsSoundRequestPlaying(hWind), 0);
    EXPECT_EQ(SND_fn_bTestBankSetExist("first"), 0);
    // Wind belongs to the old project only, so its id is now unknown. Rain is in both, but here
    // its bank has index 0.
    EXPECT_EQ(SND_fn_hGetSoundEventHandleFromEditorId(kWind), nullptr);
    EXPECT_EQ(LoadSet("rain"), 0);
    EXPECT_GE(Play(kRain), 0);
}

TEST_F(SndBankSetTest, BigEndianDataReadsTheSameWithTheConversionForced)
{
    WriteProject(SndByteOrder::Big);
    // Set before the project is opened, so that the project and the banks are both read with the
    // conversion.
    Data().SetByteOrderConversion(true);
    StartProject();
    ASSERT_EQ(LoadSet("first"), 0);
    ASSERT_GE(Play(kDoor), 0);
    // The writer changes the order of headers and tables but copies sample data as given, so the
    // ramp must come out unchanged.
    EXPECT_EQ(RenderLeft(512), Ramp(10, 512));
    EXPECT_FLOAT_EQ(SND_fn_fGetLengthSoundEvent(SND_fn_hGetSoundEventHandleFromEditorId(kDoor)), 512.0f / 44100.0f);
}

TEST_F(SndBankSetTest, ReadsABankFromAMountedBigfile)
{
    oxa::BigFileWriter stBundle;
    const ByteBuffer aBank = TestBank().Sample(1, Ramp(-3, 512)).Play(kDoor, 1).stWriter.Bytes();
    SndProjectWriter stProject;
    // The bank's name in the project carries its folder and has to match the name it is stored
    // under in the bigfile.
    stProject.AddBank("banks/a.bnk");
    stProject.AddBankSet("packed", 0, 1);
    stProject.AddEvent(kDoor, 0, 0);
    const ByteBuffer aProject = stProject.Bytes();
    stBundle.Add("banks/a.bnk", aBank.data(), static_cast<uint32_t>(aBank.size()));
    stBundle.Add("game.prj", aProject.data(), static_cast<uint32_t>(aProject.size()));
    stBundle.Write(m_Folder.Virtual("sound.big").c_str(), oxa::BigFileWriter::OneFile);
    ASSERT_EQ(oxa::FileManager::MountOk,
              oxa::FileManager::Instance().Mount(
                  "/sndbig/", oxa::RefPtr<oxa::DiskDrive>(oxa::DiskDrive_BigFile::Create(m_Folder.Virtual("sound.big").c_str()))));

    SND_fn_vSetMasterDirectory("/sndbig/");
    EXPECT_EQ(SND_fn_bInitDataLoadSnd("game"), 1);
    EXPECT_EQ(LoadSet("packed"), 0);
    ASSERT_GE(Play(kDoor), 0);
    EXPECT_EQ(RenderLeft(512), Ramp(-3, 512));
    // The sound engine is shut down while the bigfile is still mounted; only then is its path
    // taken away.
    SND_fn_vDesInitSound();
    oxa::FileManager::Instance().Unmount("/sndbig/");
}

// Unlike a faulty file, a resource that cannot be played does not fail the set. It is reported,
// and only events that need it refuse to play.
TEST_F(SndBankSetTest, ResourcesItCannotPlayAreReportedAndTheRestOfTheBankLoads)
{
    SndBankWriter stBank = TestBank().Sample(1, Constant(100, 256)).Play(kDoor, 1).stWriter;
    _SND_tdstBlockResourceDisk stTheme{};
    // The raw words 0 and 1 are the resource's id and type; the rest of the record stays zero.
    stTheme.a_ulWord[0] = 0x55;
    stTheme.a_ulWord[1] = TYPE_THEME;
    stBank.AddResource(stTheme);
    SndSampleSpec stAdpcm;
    stAdpcm.ulId = 0x66;
    stAdpcm.ulCompression = SAMPLE_ADPCM;
    stAdpcm.aData.assign(64, 0);
    stBank.AddSample(stAdpcm);
    // Added after door, so this event has index 1 in the bank, as the project states below.
    stBank.AddPlayEvent(kWind, 0x66);
    Write("a.bnk", stBank.Bytes());
    SndProjectWriter stProject;
    stProject.AddBank("a.bnk");
    stProject.AddBankSet("mixed", 0, 1);
    stProject.AddEvent(kDoor, 0, 0);
    stProject.AddEvent(kWind, 0, 1);
    Write("game.prj", stProject.Bytes());
    ASSERT_EQ(SND_fn_bInitDataLoadSnd("game"), 1);

    // The load answers 0, success, although two of the bank's three resources are reported.
    EXPECT_EQ(LoadSet("mixed"), 0);
    const std::vector<SndReport> aReports = SndReports::Take();
    EXPECT_TRUE(HasErrorContaining(aReports, "Resource 0x55 of sound bank /sound/a.bnk is a theme resource"));
    EXPECT_TRUE(HasErrorContaining(aReports, "Invalid compression used in sample resource 0x66"));
    EXPECT_GE(Play(kDoor), 0);
    EXPECT_EQ(Play(kWind), -1);
    SndReports::Take();
}

} // namespace
