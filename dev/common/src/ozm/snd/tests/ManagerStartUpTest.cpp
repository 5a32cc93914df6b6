/*
 * Checks which engine calls a manager makes when it starts and stops, and how the text of the
 * sound configuration decides which project is loaded. StartUpCalls() builds the expected start-up
 * log from the first id the engine hands out, and the tests compare it with Take(). A
 * configuration has to be written before Init(), which reads it. Tests that look at the start-up
 * log make their own TestManager, because Started() throws that log away.
 */
#include "ManagerFixture.h"

#include <ozm_snd/ManagerNative.h>

#include <base/PathObject.h>

namespace {

using snd::Manager;
using snd_test::ManagerTest;
using snd_test::TestManager;

std::vector<std::string> StartUpCalls(int32_t firstId)
{
    std::vector<std::string> calls = {"SND_fn_eInitSound()", "SND_fn_vSetRetSoundMicros()", "SND_fn_lCreateSoundMicro()"};
    int32_t id = firstId + 1;
    for (int line = 0; line < Manager::kLineCount; ++line, id += 2) {
        calls.push_back("SND_fn_lAddSoundVolumeLine()");
        calls.push_back("SND_fn_lAddSoundObjectType(" + std::to_string(id) + ")");
        calls.push_back("SND_fn_vSetRetRollOffSoundObjectType(" + std::to_string(id + 1) + ")");
    }
    // The volumes come in a second pass, after all lines exist. Each is -96, the stored line
    // volume 0 plus the master volume -96.
    for (int line = 0, lineId = firstId + 1; line < Manager::kLineCount; ++line, lineId += 2)
        calls.push_back("SND_fn_vSetSoundVolumeLine(" + std::to_string(lineId) + ", -96)");
    return calls;
}

TEST_F(ManagerTest, StartUpCreatesTheMicrophoneTenLinesAndTypesAndStartsSilent)
{
    // Built by hand so that the start-up calls stay in the log for the comparison.
    TestManager manager;
    EXPECT_FALSE(manager.IsInitialized());
    manager.Init();
    EXPECT_EQ(StartUpCalls(100), Take());
    ASSERT_TRUE(manager.IsInitialized());

    oxa::PathObject program;
    ASSERT_EQ(oxa::FileManager::MountOk, oxa::FileManager::Instance().ResolveVirtualPath("/exedir/", program));
    EXPECT_EQ(std::string(program.GetLocalPath()), Engine().programDirectory);
    // These two values come from the fixture's InitSibbeStruct() override, which shows that Init()
    // asks it before it starts the engine.
    EXPECT_EQ(11, Engine().initInstance);
    EXPECT_EQ(22, Engine().initWindow);

    EXPECT_EQ(100, manager.GetMicroId());
    for (int line = 0; line < Manager::kLineCount; ++line) {
        const auto soundLine = static_cast<Manager::SoundLine>(line);
        EXPECT_EQ(101 + 2 * line, manager.GetVolumeLineId(soundLine));
        EXPECT_EQ(102 + 2 * line, manager.GetObjectTypeId(soundLine));
        // The stored line volume stays 0; the silence comes from the master volume alone.
        EXPECT_EQ(0.0f, manager.GetVolume(soundLine));
    }
    EXPECT_EQ(-96.0f, manager.GetVolumeMaster());
    EXPECT_EQ(1, manager.GetSettingMode());
    EXPECT_EQ(1.0f, manager.GetDoppler());

    // A second start does nothing.
    manager.Init();
    EXPECT_TRUE(Take().empty());
}

TEST_F(ManagerTest, RefusedStartUpLeavesTheManagerUninitialised)
{
    // The engine refuses to start although a configuration is present, so the single logged call
    // also shows that no project is loaded after a refusal.
    Engine().initResult = 0;
    WriteConfiguration("script_setting(data, project, en)\n");
    TestManager manager;
    manager.Init();
    EXPECT_EQ(std::vector<std::string>{"SND_fn_eInitSound()"}, Take());
    EXPECT_FALSE(manager.IsInitialized());

    // Guarded operations do nothing, not even store.
    manager.SetVolume(Manager::Line2, -10.0f);
    manager.SetVolumeMaster(-5.0f);
    manager.Sync(16, 1);
    manager.Sync();
    EXPECT_EQ(0.0f, manager.GetVolume(Manager::Line2));
    // The master volume reads 0 and not -96, so the silent starting value is set only once the
    // engine has accepted.
    EXPECT_EQ(0.0f, manager.GetVolumeMaster());
    EXPECT_FALSE(manager.AddSearchDirectory("data"));
    EXPECT_FALSE(manager.RemoveSearchDirectory("/sound/"));
    EXPECT_FALSE(manager.AddPartialSearchDirectory("a"));
    EXPECT_FALSE(manager.RemovePartialSearchDirectory("a"));
    EXPECT_FALSE(manager.SetCurrentLanguage("en"));
    EXPECT_FALSE(manager.LoadSoundProject("project"));
    // Stopping a manager that did not start makes no engine call.
    manager.DeInit();
    EXPECT_TRUE(Take().empty());

    // The pause family calls the engine regardless.
    manager.PauseAll();
    EXPECT_EQ(std::vector<std::string>{"SND_fn_vPauseAllSoundObjectTypes()"}, Take());
}

TEST_F(ManagerTest, ConfigurationTakesTheFirstEntryThatIsNotTheSettingNameOrALeadingPartOfIt)
{
    struct Case {
        const char* text;
        std::vector<std::string> calls;
    };
    // An entry's arguments are directory, project and language. The directory reaches the engine
    // with a slash added, so "sounddata" becomes "sounddata/", and the language is set before the
    // project is loaded.
    const Case cases[] = {
        {"binary_setting(bin, binproj, de)\nscript_setting(sounddata, game, en)\n",
         {"SND_fn_vSetMasterDirectory(sounddata/)", "SND_fn_vSetCurrentLanguage(en)", "SND_fn_bInitDataLoadSnd(game)"}},
        {"script_setting(sounddata, game, en)\nbinary_setting(bin, binproj, de)\n",
         {"SND_fn_vSetMasterDirectory(sounddata/)", "SND_fn_vSetCurrentLanguage(en)", "SND_fn_bInitDataLoadSnd(game)"}},
        // Leading parts of the setting name are passed over; a longer name is taken.
        {"binary(a, b, c)\nbin(d, e, f)\nbinary_setting_old(old, oldproj, fr)\n",
         {"SND_fn_vSetMasterDirectory(old/)", "SND_fn_vSetCurrentLanguage(fr)", "SND_fn_bInitDataLoadSnd(oldproj)"}},
        // Sections are not entries; a missing language is not set.
        {"{sounds other(x, y, z)}\nfiles(dir, proj)\n",
         {"SND_fn_vSetMasterDirectory(dir/)", "SND_fn_bInitDataLoadSnd(proj)"}},
        {"binary_setting(bin, binproj, de)\n", {}},
        {"", {}},
    };
    for (const Case& c : cases) {
        WriteConfiguration(c.text);
        // The manager of the previous round logged its stop calls when it was destroyed. Without
        // this reset they would stand ahead of the new start-up calls and shift the tail cut out
        // below.
        Engine().Reset();
        TestManager manager;
        manager.Init();
        const std::vector<std::string> all = Take();
        // Skips the 43 start-up calls by count and keeps what the configuration added. The log
        // must hold at least that many entries for the iterators to be valid.
        const std::vector<std::string> tail(all.begin() + StartUpCalls(100).size(), all.end());
        EXPECT_EQ(c.calls, tail) << c.text;
    }
}

TEST_F(ManagerTest, WithoutAConfigurationTheEngineHasNoProject)
{
    TestManager manager;
    manager.Init();
    EXPECT_EQ(StartUpCalls(100), Take());
    // A missing file is reported but does not make the start fail.
    EXPECT_TRUE(manager.IsInitialized());
    EXPECT_NE(std::string::npos, m_Reports.written.find("/sound/sound.dsc is missing; the game goes on silent"));
}

// A configuration that names no project (empty, cut short, its entry gone,
// an entry without a project) starts the engine silent, and says so.
TEST_F(ManagerTest, AConfigurationThatNamesNoProjectIsNamed)
{
    // In the cut-short case "scri" is no leading part of "binary_setting", so it is taken as the
    // entry and then found to have no project.
    const struct {
        const char* text;
        const char* named;
    } cases[] = {
        {"", "has no entry other than \"binary_setting\""},
        {"binary_setting(bin, binproj, de)\n", "has no entry other than \"binary_setting\""},
        {"binary_setting(bin, binproj, de)\nscri", "The entry \"scri\" of the sound configuration"},
        {"files(dir)\n", "The entry \"files\" of the sound configuration /sound/sound.dsc names no sound project"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        WriteConfiguration(c.text);
        // Write() appends, so without clearing, the text of an earlier case could satisfy the
        // searches below.
        m_Reports.written.clear();
        Engine().Reset();
        TestManager manager;
        manager.Init();
        EXPECT_TRUE(manager.IsInitialized());
        EXPECT_NE(std::string::npos, m_Reports.written.find(c.named)) << m_Reports.written;
        EXPECT_NE(std::string::npos, m_Reports.written.find("the game goes on silent")) << m_Reports.written;
    }
}

TEST_F(ManagerTest, DeInitStopsTheEngineAndASecondInitStartsItAgain)
{
    TestManager& manager = Started();
    manager.SetVolume(Manager::Line1, -3.0f);
    Take();
    manager.DeInit();
    // The microphone is destroyed while the engine still runs. Lines and object types get no calls
    // of their own.
    EXPECT_EQ((std::vector<std::string>{"SND_fn_vDestroySoundMicro(100)", "SND_fn_vDesInitSound()"}), Take());
    EXPECT_FALSE(manager.IsInitialized());
    EXPECT_EQ(nullptr, Manager::GetEngineOwner());
    manager.DeInit();
    EXPECT_TRUE(Take().empty());

    manager.Init();
    // The first start used ids 100 to 120, so the second begins at 121. The last ten entries are
    // the line volumes; the ninth from the end belongs to Line1, with volume line id 121 + 1 + 2 =
    // 124 and volume -96 - 3 = -99.
    std::vector<std::string> again = StartUpCalls(121);
    // The line kept its stored volume: the master is re-sent over it.
    again[again.size() - 9] = "SND_fn_vSetSoundVolumeLine(124, -99)";
    EXPECT_EQ(again, Take());
    EXPECT_EQ(&manager, Manager::GetEngineOwner());
    EXPECT_EQ(121, manager.GetMicroId());
}

TEST_F(ManagerTest, DestroyingAStartedManagerStopsTheEngine)
{
    Started();
    // Started() emptied the log, so both calls below come from the destructor. TearDown() then
    // resets a pointer that is already empty.
    m_Manager.reset();
    EXPECT_EQ((std::vector<std::string>{"SND_fn_vDestroySoundMicro(100)", "SND_fn_vDesInitSound()"}), Take());
}

TEST_F(ManagerTest, NativeInitCreatesTheSingletonOnceAndStartsWhenAsked)
{
    // Run on its own (as the test runner does), nothing has made the singleton yet.
    if (!snd::ManagerNative::GetSingletonInstanceFast()) {
        // Asking for the instance does not create it.
        EXPECT_EQ(nullptr, Manager::GetSingletonInstance());
    }
    // With false the singleton is made but not started; the later call with true starts that same
    // object.
    snd::ManagerNative::Init(false);
    Manager* manager = Manager::GetSingletonInstance();
    ASSERT_NE(nullptr, manager);
    EXPECT_EQ(manager, snd::ManagerNative::GetSingletonInstanceFast());
    EXPECT_FALSE(manager->IsInitialized());

    snd::ManagerNative::Init(true);
    EXPECT_EQ(manager, Manager::GetSingletonInstance());
    EXPECT_TRUE(manager->IsInitialized());
    // This port has no instance or window handle to pass.
    EXPECT_EQ(0, Engine().initInstance);
    EXPECT_EQ(0, Engine().initWindow);
    EXPECT_FALSE(Engine().programDirectory.empty());
    // The fixture does not own the singleton, so TearDown() would leave it running.
    manager->DeInit();
}

} // namespace
