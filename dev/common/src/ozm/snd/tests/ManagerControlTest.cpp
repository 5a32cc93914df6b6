/*
 * Calls the manager's control methods and compares, as text, the engine calls each of them causes.
 * Take returns the calls recorded since the last Take and empties the record, so calls left unread
 * would show up in the next comparison. The fields of Engine() script the answers: which bank sets
 * exist, their handles, how long they stay busy and whether a project loads. An empty Take is a
 * result too, showing that a request was dropped or only changed the manager's own state.
 */
#include "ManagerFixture.h"

#include <base/DescArg.h>
#include <base/PathObject.h>

#include <functional>

namespace {

using snd::Manager;
using snd_test::ManagerTest;

TEST_F(ManagerTest, LineVolumesAreSentWithTheMasterAdded)
{
    Manager& manager = Started();
    const int32_t line3 = manager.GetVolumeLineId(Manager::Line3);
    manager.SetVolume(Manager::Line3, -10.0f);
    // The engine gets the line volume plus the master, which starts at -96: -10 + -96 = -106.
    // GetVolume still returns the line's own -10.
    EXPECT_EQ(std::vector<std::string>{"SND_fn_vSetSoundVolumeLine(" + std::to_string(line3) + ", -106)"}, Take());
    EXPECT_EQ(-10.0f, manager.GetVolume(Manager::Line3));

    manager.SetVolumeMaster(0.0f);
    const std::vector<std::string> calls = Take();
    ASSERT_EQ(10u, calls.size());
    for (int line = 0; line < Manager::kLineCount; ++line) {
        const int32_t id = manager.GetVolumeLineId(static_cast<Manager::SoundLine>(line));
        EXPECT_EQ("SND_fn_vSetSoundVolumeLine(" + std::to_string(id) + (line == 3 ? ", -10)" : ", 0)"), calls[line]);
    }
    EXPECT_EQ(0.0f, manager.GetVolumeMaster());

    // A line outside the ten changes nothing.
    manager.SetVolume(static_cast<Manager::SoundLine>(10), 1.0f);
    EXPECT_TRUE(Take().empty());
}

TEST_F(ManagerTest, PauseFamilyUsesTheLinesObjectTypeAndFadeTypeZero)
{
    Manager& manager = Started();
    // The expected texts are built from the id the manager reports for the line, so they hold
    // whatever number the engine gave it.
    const std::string t = std::to_string(manager.GetObjectTypeId(Manager::Line4));
    // 0x1234 is 4660 in decimal, the form in which the engine calls record it.
    const intptr_t object = 0x1234;
    struct Case {
        std::function<void()> call;
        std::string expected;
    };
    // Each row pairs one manager call with the single engine call it must cause. The final 0 in
    // the rows with a fade is the fade type, which the manager fills in itself.
    const Case cases[] = {
        {[&] { manager.PauseSound(object, Manager::Line4); }, "SND_fn_vPauseSoundObject(4660, " + t + ")"},
        {[&] { manager.ResumeSound(object, Manager::Line4); }, "SND_fn_vResumeSoundObject(4660, " + t + ")"},
        {[&] { manager.PauseAll(); }, "SND_fn_vPauseAllSoundObjectTypes()"},
        {[&] { manager.ResumeAll(); }, "SND_fn_vResumeAllSoundObjectTypes()"},
        {[&] { manager.PauseType(Manager::Line4); }, "SND_fn_vPauseSoundObjectType(" + t + ")"},
        {[&] { manager.ResumeType(Manager::Line4); }, "SND_fn_vResumeSoundObjectType(" + t + ")"},
        {[&] { manager.PauseButOneType(Manager::Line4); }, "SND_fn_vPauseAllSoundObjectTypesButOne(" + t + ")"},
        {[&] { manager.ResumeButOneType(Manager::Line4); }, "SND_fn_vResumeAllSoundObjectTypesButOne(" + t + ")"},
        {[&] { manager.PauseTypeWithFade(Manager::Line4, 0.5f); },
         "SND_fn_vPauseSoundObjectTypeWithFade(" + t + ", 0.5, 0)"},
        {[&] { manager.ResumeTypeWithFade(Manager::Line4, 1.5f); },
         "SND_fn_vResumeSoundObjectTypeWithFade(" + t + ", 1.5, 0)"},
        {[&] { manager.PauseAllWithFade(2.0f); }, "SND_fn_vPauseAllSoundObjectTypesWithFade(2, 0)"},
        {[&] { manager.ResumeAllWithFade(0.25f); }, "SND_fn_vResumeAllSoundObjectTypesWithFade(0.25, 0)"},
        {[&] { manager.PauseAllButOneTypeWithFade(Manager::Line4, 3.0f); },
         "SND_fn_vPauseAllSoundObjectTypesButOneWithFade(" + t + ", 3, 0)"},
        {[&] { manager.ResumeAllButOneTypeWithFade(Manager::Line4, 4.0f); },
         "SND_fn_vResumeAllSoundObjectTypesButOneWithFade(" + t + ", 4, 0)"},
    };
    for (const Case& c : cases) {
        c.call();
        EXPECT_EQ(std::vector<std::string>{c.expected}, Take());
    }
    // The pause flag only marks sounds that start later.
    EXPECT_FALSE(manager.GetPause());
    manager.SetPause(true);
    EXPECT_TRUE(manager.GetPause());
    EXPECT_TRUE(Take().empty());
}

// Follows bank sets from the request, through the pending lists, to the commit that waits for
// them. The lists hold engine handles, and their order decides the order of waiting.
TEST_F(ManagerTest, BankSetsArePendingUntilCommitWaitsForUnloadsThenLoads)
{
    Manager& manager = Started();
    Engine().knownBankSets = {"town", "forest"};
    Engine().bankSetHandles = {{"town", 5}, {"forest", 6}};

    // An unknown name gets no further than the existence test: no load or unload is sent and
    // nothing becomes pending.
    manager.LoadBankSet("unknown");
    manager.UnLoadBankSet("unknown");
    EXPECT_EQ((std::vector<std::string>{"SND_fn_bTestBankSetExist(unknown)", "SND_fn_bTestBankSetExist(unknown)"}),
              Take());
    EXPECT_TRUE(manager.GetPendingLoads().empty());
    EXPECT_TRUE(manager.GetPendingUnloads().empty());

    // A load then an unload of one set: both stay pending, the unload after the load.
    manager.LoadBankSet("town");
    manager.UnLoadBankSet("town");
    EXPECT_EQ((std::vector<std::string>{"SND_fn_bTestBankSetExist(town)", "SND_fn_hLoadBankSetASync(town, 1)",
                                        "SND_fn_bTestBankSetExist(town)", "SND_fn_hUnLoadBankSetASync(town, 1)"}),
              Take());
    EXPECT_EQ(Manager::HandleList{5}, manager.GetPendingLoads());
    EXPECT_EQ(Manager::HandleList{5}, manager.GetPendingUnloads());

    // An unload then a load of the same handle drops the pending unload.
    manager.UnLoadBankSet("forest");
    // Both names give handle 6, so loading it again cancels its unload. The unload of 5 stays,
    // because it was asked for after the load of 5.
    manager.LoadBankSet("forest");
    EXPECT_EQ((Manager::HandleList{5, 6}), manager.GetPendingLoads());
    EXPECT_EQ(Manager::HandleList{5}, manager.GetPendingUnloads());
    Take();

    // The numbers say how many tests answer busy before a handle is done. Handle 5 is busy twice
    // while unloading, so it takes three tests with two synchronisations between them.
    Engine().unloadBusyTests = {{5, 2}};
    Engine().loadBusyTests = {{5, 1}, {6, 2}};
    manager.CommitBankSet();
    // The commit goes out first, then every pending unload is waited for before the first load is
    // tested. Handles are taken one at a time, and the engine is synchronised only after a busy
    // answer, since otherwise the wait would make no progress.
    EXPECT_EQ((std::vector<std::string>{
                  "SND_fn_vCommitDeferredASyncBankSetCommands()",
                  "SND_fn_eTestUnLoadBankSet(5)", "SND_fn_vSynchroASyncLoad()",
                  "SND_fn_eTestUnLoadBankSet(5)", "SND_fn_vSynchroASyncLoad()",
                  "SND_fn_eTestUnLoadBankSet(5)",
                  "SND_fn_eTestLoadBankSet(5)", "SND_fn_vSynchroASyncLoad()",
                  "SND_fn_eTestLoadBankSet(5)",
                  "SND_fn_eTestLoadBankSet(6)", "SND_fn_vSynchroASyncLoad()",
                  "SND_fn_eTestLoadBankSet(6)", "SND_fn_vSynchroASyncLoad()",
                  "SND_fn_eTestLoadBankSet(6)",
              }),
              Take());
    EXPECT_TRUE(manager.GetPendingLoads().empty());
    EXPECT_TRUE(manager.GetPendingUnloads().empty());

    // Loading a context emits its signal first, then loads its bank set.
    struct Listener {
        // Stores how many engine calls had been recorded when the signal arrived. The 0 expected
        // below shows that the signal came before even the existence test.
        void OnLoad() { events.push_back(snd_test::RecordingEngine::Get().Calls().size()); }
        std::vector<size_t> events;
    } listener;
    oxa::DescArg0<void>::FunctionMember<Listener> slot(&listener, &Listener::OnLoad);
    manager.GetLoadContextSignal().Connect(slot);
    manager.OnLoadContext(1, 2, 3, "town");
    EXPECT_EQ(std::vector<size_t>{0}, listener.events);
    manager.OnUnLoadContext("forest");
    EXPECT_EQ((std::vector<std::string>{"SND_fn_bTestBankSetExist(town)", "SND_fn_hLoadBankSetASync(town, 1)",
                                        "SND_fn_bTestBankSetExist(forest)", "SND_fn_hUnLoadBankSetASync(forest, 1)"}),
              Take());
}

TEST_F(ManagerTest, DirectoriesProjectAndLanguage)
{
    Manager& manager = Started();
    EXPECT_TRUE(manager.AddSearchDirectory("/data/sound"));
    EXPECT_TRUE(manager.AddPartialSearchDirectory("voices"));
    EXPECT_TRUE(manager.RemovePartialSearchDirectory("voices"));
    EXPECT_TRUE(manager.SetCurrentLanguage("fr"));
    EXPECT_TRUE(manager.LoadSoundProject("game"));
    // A result of 0 from the engine makes LoadSoundProject return false, although the call is
    // still made and recorded.
    Engine().dataLoadResult = 0;
    EXPECT_FALSE(manager.LoadSoundProject("broken"));
    // The search directory is sent with a slash added at its end, while partial directories go
    // through exactly as given.
    EXPECT_EQ((std::vector<std::string>{"SND_fn_vSetMasterDirectory(/data/sound/)", "SND_fn_vAddPartialDirectory(voices)",
                                        "SND_fn_vRemovePartialDirectory(voices)", "SND_fn_vSetCurrentLanguage(fr)",
                                        "SND_fn_bInitDataLoadSnd(game)", "SND_fn_bInitDataLoadSnd(broken)"}),
              Take());

    // Removing a search directory names it by its local path.
    oxa::PathObject sound;
    // The test resolves the virtual path itself, because the local path depends on where the mount
    // points on this machine.
    ASSERT_EQ(oxa::FileManager::MountOk, oxa::FileManager::Instance().ResolveVirtualPath("/sound/banks", sound));
    EXPECT_TRUE(manager.RemoveSearchDirectory("/sound/banks"));
    EXPECT_EQ(std::vector<std::string>{"SND_fn_vRemovePartialDirectory(" + std::string(sound.GetLocalPath()) + "/)"},
              Take());
    // A path that no mount can resolve is refused before the engine is asked, so nothing is
    // recorded.
    EXPECT_FALSE(manager.RemoveSearchDirectory("/no_such_mount_for_sound/"));
    EXPECT_TRUE(Take().empty());
}

TEST_F(ManagerTest, EngineSettings)
{
    Manager& manager = Started();
    manager.SetDoppler(2.5f);
    manager.SetEffect(3);
    manager.SetDefaultRollOff(1.0f, 20.0f);
    EXPECT_EQ(2.5f, manager.GetDoppler());
    // The roll-off call takes two distances, and the manager fills the engine's two remaining
    // arguments with -1.
    EXPECT_EQ((std::vector<std::string>{"SND_fn_vSetSoundDopplerFactor(2.5)", "SND_fn_vSetSoundEffect(3)",
                                        "SND_fn_vSetDefaultSoundRollOff(1, 20, -1, -1)"}),
              Take());

    // Only 0 and 1 reach the engine. The values 2 and -1 are cast to the enum on purpose, to show
    // that other modes are dropped without a call.
    const std::pair<int32_t, std::vector<std::string>> modes[] = {
        {0, {"SND_bSetAudioMode(0)"}}, {1, {"SND_bSetAudioMode(1)"}}, {2, {}}, {-1, {}}};
    for (const auto& [mode, calls] : modes) {
        manager.SetAudioMode(static_cast<Manager::AudioMode>(mode));
        EXPECT_EQ(calls, Take()) << mode;
    }
    // The engine's number is not cast straight to the enum: 5 is none of its modes and reads as
    // AudioMode1, while 0 reads as AudioMode0.
    Engine().audioMode = 5;
    EXPECT_EQ(Manager::AudioMode1, manager.GetAudioMode());
    Engine().audioMode = 0;
    EXPECT_EQ(Manager::AudioMode0, manager.GetAudioMode());
}

TEST_F(ManagerTest, FrameSignalRunsBeforeTheEngineSynchronisesAndContextsAreSet)
{
    Manager& manager = Started();
    struct Listener {
        void OnFrame(uint32_t ms, uint32_t frame)
        {
            // The count of engine calls is logged with the frame, so "after 0" proves that
            // listeners run before the engine is synchronised.
            log.push_back("frame " + std::to_string(ms) + " " + std::to_string(frame) + " after " +
                          std::to_string(snd_test::RecordingEngine::Get().Calls().size()));
        }
        void OnYaw(float yaw) { log.push_back("yaw " + std::to_string(int(yaw))); }
        void OnContext(uint32_t world, uint32_t zone, uint32_t node)
        {
            log.push_back("context " + std::to_string(world) + " " + std::to_string(zone) + " " + std::to_string(node));
        }
        std::vector<std::string> log;
    } listener;
    oxa::DescArg2<void, uint32_t, uint32_t>::FunctionMember<Listener> frame(&listener, &Listener::OnFrame);
    oxa::DescArg1<void, float>::FunctionMember<Listener> yaw(&listener, &Listener::OnYaw);
    oxa::DescArg3<void, uint32_t, uint32_t, uint32_t>::FunctionMember<Listener> context(&listener,
                                                                                       &Listener::OnContext);
    manager.GetFrameSignal().Connect(frame);
    manager.GetCameraYawSignal().Connect(yaw);
    manager.GetContextChangeSignal().Connect(context);

    manager.SetCameraYaw(90.0f);
    EXPECT_EQ(90.0f, manager.GetCameraYaw());
    manager.Sync(16, 42);
    // Sync without arguments has no time or frame number to pass on. It synchronises the engine
    // but sends no frame signal, so the log gains one frame entry from two calls.
    manager.Sync();
    EXPECT_EQ((std::vector<std::string>{"yaw 90", "frame 16 42 after 0"}), listener.log);
    EXPECT_EQ((std::vector<std::string>{"SND_fn_vSynchroSound()", "SND_fn_vSynchroSound()"}), Take());

    manager.BeforeContextChange(1, 2, 300);
    EXPECT_EQ(1u, manager.GetCurrentContext().GetWorld());
    EXPECT_EQ(2u, manager.GetCurrentContext().GetZone());
    EXPECT_EQ(300u, manager.GetCurrentContext().GetNode());
    // The hash packs the world in the low 8 bits, the zone from bit 8 and the node from bit 16: 1
    // + 512 + 19660800 = 19661313.
    EXPECT_EQ(1u + 2u * 256u + 300u * 65536u, manager.GetCurrentContext().GetHash());
    manager.StopSoundNextNode(4, 5, 6);
    EXPECT_EQ(snd::Context(4, 5, 6), manager.GetCurrentContext());
    // Still the yaw and frame entries alone: BeforeContextChange and StopSoundNextNode both set
    // the current context without sending the context signal.
    EXPECT_EQ(2u, listener.log.size());
    // ContextChange sets the context as well, but also tells the listeners. None of the three
    // calls reaches the engine by itself.
    manager.ContextChange(7, 8, 9);
    EXPECT_EQ(snd::Context(7, 8, 9), manager.GetCurrentContext());
    EXPECT_EQ("context 7 8 9", listener.log.back());
    EXPECT_TRUE(Take().empty());
}

} // namespace
