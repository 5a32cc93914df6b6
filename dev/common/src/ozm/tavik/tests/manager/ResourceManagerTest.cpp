/*
 * Plays start-up, node changes, pause, resume and the end on a small written game, and checks the
 * exact order of events. Resources, signals and sound calls write to one log as they occur;
 * TakeLog() hands it over and empties it, so a test calls it just before the step it wants to see
 * alone. A requested change is carried out later, by the manager's Update() or the engine's frame.
 * In a plain change the old node is deactivated, deleted and its sound banks unloaded before the
 * banks of the new node are loaded and its resources activated.
 */
#include "ContextFixture.h"

#include <ozm_tavik/Node.h>

#include <base/File.h>

#include <algorithm>

namespace tavik_test {
namespace {

using tavik::ContextIdentifier;
using tavik::Resource;
using Log_ = std::vector<std::string>;

class ResourceManagerTest : public ContextTest {
protected:
    // Global, shared and two nodes, each holding one fake resource.
    void WriteGame()
    {
        WriteContext("common/", "g.bin\n", {{"g.bin", BinaryFile(FakeResource::kClassId, "g")}});
        WriteContext("shared/", "s.bin\n", {{"s.bin", BinaryFile(FakeResource::kClassId, "s")}});
        WriteNode(6, 1, 21, "a");
        WriteNode(6, 1, 22, "b");
        // The bank sets carry the names of the two nodes, which is how the logged load and unload
        // calls refer to them.
        snd_test::RecordingEngine::Get().knownBankSets = {"w6_z01_n021", "w6_z01_n022"};
    }

    // SetInitialContext() has to come first, since LoadStartUpContexts() enters that node after
    // the global and shared contexts.
    void StartAt(uint8_t world, uint8_t zone, uint16_t node)
    {
        Manager()->SetInitialContext(ContextIdentifier(world, zone, node));
        Manager()->LoadStartUpContexts();
    }

    // Reads through the file manager, so that the answer depends on what a mount such as /node/
    // points to at the moment. A file that cannot be opened gives an empty text, which matches no
    // BinaryFile() content.
    static std::string NodeFileText(const char* path)
    {
        std::unique_ptr<oxa::File> file(oxa::FileManager::Instance().OpenFile(path, oxa::File::ReadAccess));
        if (!file)
            return "";
        std::string text(static_cast<size_t>(file->GetFileSize()), '\0');
        file->Read(text.data(), static_cast<uint32_t>(text.size()));
        return text;
    }
};

TEST_F(ResourceManagerTest, StartUpLoadsGlobalSharedThenTheInitialContextAsAChange)
{
    WriteGame();
    // Set before the start, because the entries for the two libraries are made while the global
    // context loads.
    tavik::Engine::GetSingletonInstance()->SetOptionalLogicLoaded(true, true);
    StartAt(6, 1, 21);

    tavik::ResourceManager* manager = Manager();
    ASSERT_NE(nullptr, manager->GetCurrentContext());
    EXPECT_STREQ("global", manager->GetGlobalContext()->GetName());
    EXPECT_STREQ("shared", manager->GetSharedContext()->GetName());
    EXPECT_STREQ("w6_z01_n021", manager->GetCurrentContext()->GetName());
    EXPECT_STREQ("/gamedata/shared/", manager->GetSharedContext()->GetPath());
    EXPECT_EQ("/gamedata/global/w6/z01/n021/w6_z01_n021/", std::string(manager->GetCurrentContext()->GetPath()));

    // Dotted paths reach every loaded context; the logic entries of the
    // optional libraries and the sound loader came through the loader.
    EXPECT_NE(nullptr, Resource::GetResource("global.g"));
    EXPECT_NE(nullptr, Resource::GetResource("shared.s"));
    EXPECT_NE(nullptr, Resource::GetResource("w6_z01_n021.a"));
    EXPECT_EQ(manager->GetSharedContext(), Resource::GetResource("shared"));
    EXPECT_EQ(nullptr, Resource::GetResource("w6_z01_n022.a"));
    EXPECT_EQ(nullptr, Resource::GetResource("global.none"));
    auto* debug = dynamic_cast<FakeResource*>(Resource::GetResource("global.ai_debug"));
    auto* editor = dynamic_cast<FakeResource*>(Resource::GetResource("global.AiEditor"));
    ASSERT_NE(nullptr, debug);
    ASSERT_NE(nullptr, editor);
    EXPECT_EQ("AiDebug", debug->Extra());
    EXPECT_EQ("AiNet", editor->Extra());
    EXPECT_EQ(manager->GetGlobalContext(), debug->LoadingContext());
    // No list names this one: WriteGame() puts only s in the shared folder.
    EXPECT_NE(nullptr, Resource::GetResource("shared.sound"));
    EXPECT_EQ(nullptr, manager->GetLoadingContext());

    // The node is reachable through its alias, the fixed contexts through theirs.
    EXPECT_EQ(BinaryFile(FakeResource::kClassId, "a"), NodeFileText("/node/res.bin"));
    EXPECT_EQ(BinaryFile(FakeResource::kClassId, "s"), NodeFileText("/shared/s.bin"));
    EXPECT_EQ(BinaryFile(FakeResource::kClassId, "g"), NodeFileText("/common/g.bin"));
    EXPECT_TRUE(manager->GetCurrentContext()->GetNode()->IsActive());
    EXPECT_FALSE(manager->IsChangingContext());
}

// The whole exchange happens in one ChangeTo(): node 21 is deactivated, its resource deleted and
// its banks unloaded, then the banks of 22 are loaded, the commands committed and b activated. g
// and s do not appear in the log because a plain change leaves the global and shared contexts
// alone.
TEST_F(ResourceManagerTest, APlainChangeLeavesUnloadsAndEntersInOneStepInOrder)
{
    WriteGame();
    StartAt(6, 1, 21);
    // Gives the timer something to lose, so that the 0 checked at the end means a restart.
    m_Now += 500;
    TakeLog();

    ChangeTo(6, 1, 22);
    EXPECT_EQ((Log_{
                  "deactivate a sound 6/1/22", // the sound layer heard of the change first
                  "deactivated 6/1/21",
                  "delete a",
                  "SND_fn_hUnLoadBankSetASync(w6_z01_n021, 1)",
                  "unloaded 6/1/21",
                  "SND_fn_hLoadBankSetASync(w6_z01_n022, 1)",
                  "SND_fn_vCommitDeferredASyncBankSetCommands()",
                  // The sounds are in the new node before its logic starts,
                  // so that the logic finds the sounds placed there.
                  "sound context 6/1/22",
                  "activate b sound 6/1/22",
                  "activated 6/1/22",
              }),
              TakeLog());
    EXPECT_STREQ("w6_z01_n022", Manager()->GetCurrentContext()->GetName());
    EXPECT_EQ(BinaryFile(FakeResource::kClassId, "b"), NodeFileText("/node/res.bin"));
    // The time starts over with the new context.
    EXPECT_EQ(0u, tavik::Engine::GetSingletonInstance()->GetCurrentTimer());
}

// A resource of the node left whose deactivation raises is reported and
// dropped as one whose activation raises: the change goes on, and so do
// the later ones.
TEST_F(ResourceManagerTest, AResourceWhoseDeactivationRaisesDoesNotStopTheChange)
{
    WriteGame();
    // Replaces the list of node 21, so that its a now comes from a description with the failing
    // argument.
    WriteContext(NodeFolder(6, 1, 21), "list.dsc\n", {{"list.dsc", "resource(fake, a, deactivate_throws)\n"}});
    StartAt(6, 1, 21);
    ChangeTo(6, 1, 22);
    ASSERT_NE(nullptr, Manager()->GetCurrentContext());
    EXPECT_STREQ("w6_z01_n022", Manager()->GetCurrentContext()->GetName());
    EXPECT_FALSE(Manager()->IsChangingContext());
    EXPECT_TRUE(m_Warnings.Contains("the resource \"a\" of \"/gamedata/global/w6/z01/n021/w6_z01_n021/list.dsc\" failed "
                                    "to deactivate (deactivation broke)"))
        << testing::PrintToString(m_Warnings.Texts());
    ChangeTo(6, 1, 21);
    EXPECT_STREQ("w6_z01_n021", Manager()->GetCurrentContext()->GetName());
    ChangeTo(6, 1, 22);
    EXPECT_STREQ("w6_z01_n022", Manager()->GetCurrentContext()->GetName());
}

// Leaving for the pending change is the plain change's first half; the
// node asked for is not loaded, and the next change enters from nothing.
TEST_F(ResourceManagerTest, LeavingForAPendingChangeUnloadsTheNodeAndEntersNothing)
{
    WriteGame();
    StartAt(6, 1, 21);
    TakeLog();

    EXPECT_FALSE(Manager()->LeaveForPendingChange()); // nothing asked for
    EXPECT_EQ(Log_{}, TakeLog());
    ASSERT_NE(nullptr, Manager()->GetCurrentContext());

    // A pause asked for the change is given back: the node goes all the same.
    Manager()->ContextPause();
    Manager()->ContextChange(ContextIdentifier(6, 1, 22));
    EXPECT_TRUE(Manager()->LeaveForPendingChange());
    // The sounds are resumed before the node goes, and no line loads banks or commits, as no new
    // node follows.
    EXPECT_EQ((Log_{
                  "SND_fn_vPauseAllSoundObjectTypesWithFade(0.45, 0)",
                  "SND_fn_vResumeAllSoundObjectTypesWithFade(0.45, 0)",
                  "deactivate a sound 6/1/22",
                  "deactivated 6/1/21",
                  "delete a",
                  "SND_fn_hUnLoadBankSetASync(w6_z01_n021, 1)",
                  "unloaded 6/1/21",
              }),
              TakeLog());
    EXPECT_EQ(nullptr, Manager()->GetCurrentContext());
    EXPECT_EQ(nullptr, Manager()->GetPausedContext());
    EXPECT_FALSE(Manager()->IsChangingContext());
    EXPECT_EQ(nullptr, Resource::GetResource("w6_z01_n022.b"));

    ChangeTo(6, 1, 22);
    EXPECT_EQ((Log_{
                  "SND_fn_hLoadBankSetASync(w6_z01_n022, 1)",
                  "SND_fn_vCommitDeferredASyncBankSetCommands()",
                  "sound context 6/1/22",
                  "activate b sound 6/1/22",
                  "activated 6/1/22",
              }),
              TakeLog());
    EXPECT_STREQ("w6_z01_n022", Manager()->GetCurrentContext()->GetName());
    EXPECT_EQ(BinaryFile(FakeResource::kClassId, "b"), NodeFileText("/node/res.bin"));
}

// At the end the active contexts are left as a change leaves them,
// deactivated node first, then shared and global, before they go.
TEST_F(ResourceManagerTest, TheEndDeactivatesTheActiveContextsBeforeTheyGo)
{
    WriteGame();
    StartAt(6, 1, 21);
    TakeLog();
    // DeactivateAtEnd() must run while the manager still exists; destroying it afterwards deletes
    // the contexts, which is where "delete a" comes from.
    Manager()->DeactivateAtEnd();
    tavik::ResourceManager::DestroySingletonInstance();
    const Log_ log = TakeLog();
    // Gives the position of a line, or the size of the log if it is not there; the assertion below
    // therefore first makes sure that the node's line was found.
    const auto at = [&](const std::string& line) { return std::find(log.begin(), log.end(), line) - log.begin(); };
    ASSERT_LT(at("deactivate a sound 6/1/21"), static_cast<ptrdiff_t>(log.size())) << testing::PrintToString(log);
    EXPECT_LT(at("deactivate a sound 6/1/21"), at("deactivate s sound 6/1/21"));
    EXPECT_LT(at("deactivate s sound 6/1/21"), at("deactivate g sound 6/1/21"));
    EXPECT_LT(at("deactivate g sound 6/1/21"), at("delete a"));
}

// A pause keeps node 21 while node 22 is current. The resume brings it back, and node 22 is then
// unloaded like a node left in a plain change.
TEST_F(ResourceManagerTest, APausedContextIsKeptAndComesBackOnResume)
{
    WriteGame();
    StartAt(6, 1, 21);
    TakeLog();

    Manager()->ContextPause();
    // The pause counts as a change from the moment it is asked for, although no target is known
    // yet.
    EXPECT_TRUE(Manager()->IsPausing());
    EXPECT_TRUE(Manager()->IsChangingContext());
    ChangeTo(6, 1, 22);
    // Neither "delete a" nor an unload of the bank set w6_z01_n021 appears: the resource and its
    // banks stay for the resume.
    EXPECT_EQ((Log_{
                  "SND_fn_vPauseAllSoundObjectTypesWithFade(0.45, 0)",
                  "pause starting 6/1/21",
                  "pause a",
                  "SND_fn_hLoadBankSetASync(w6_z01_n022, 1)",
                  "SND_fn_vCommitDeferredASyncBankSetCommands()",
                  "sound context 6/1/22",
                  "activate b sound 6/1/22",
                  "activated 6/1/22",
              }),
              TakeLog());
    ASSERT_NE(nullptr, Manager()->GetPausedContext());
    EXPECT_TRUE(Manager()->GetPausedContext()->IsPaused());
    EXPECT_FALSE(Manager()->IsPausing());

    // A listener may refuse the resume.
    bool refuse = true;
    // The identifier is that of the paused context that would come back. The flag comes by
    // reference: setting it to false refuses, leaving it alone agrees.
    FunctionSlot<uint32_t, uint32_t, uint32_t, bool&> veto([&](uint32_t w, uint32_t z, uint32_t n, bool& allowed) {
        Log("resume veto " + std::to_string(w) + "/" + std::to_string(z) + "/" + std::to_string(n));
        if (refuse)
            allowed = false;
    });
    Manager()->GetResumeVetoSignal().Connect(veto);
    EXPECT_FALSE(Manager()->ContextResume());
    EXPECT_FALSE(Manager()->IsResuming());
    Manager()->Update();
    EXPECT_EQ((Log_{"resume veto 6/1/21"}), TakeLog());
    EXPECT_STREQ("w6_z01_n022", Manager()->GetCurrentContext()->GetName());

    refuse = false;
    EXPECT_TRUE(Manager()->ContextResume());
    EXPECT_TRUE(Manager()->IsResuming());
    EXPECT_TRUE(Manager()->IsChangingContext());
    Manager()->Update();
    // Node 22 goes as in a plain change. For node 21 there is no bank load, since its set was
    // never unloaded, and a is resumed rather than activated. The paused sounds fade in again only
    // after the sound context is back at 6/1/21.
    EXPECT_EQ((Log_{
                  "resume veto 6/1/21",
                  "deactivate b sound 6/1/21",
                  "deactivated 6/1/22",
                  "delete b",
                  "SND_fn_hUnLoadBankSetASync(w6_z01_n022, 1)",
                  "unloaded 6/1/22",
                  "resume a",
                  "sound context 6/1/21",
                  "SND_fn_vResumeAllSoundObjectTypesWithFade(0.45, 0)",
                  "resumed 6/1/21",
                  "activated 6/1/21",
              }),
              TakeLog());
    EXPECT_STREQ("w6_z01_n021", Manager()->GetCurrentContext()->GetName());
    EXPECT_EQ(nullptr, Manager()->GetPausedContext());
    EXPECT_FALSE(Manager()->GetCurrentContext()->IsPaused());
    EXPECT_EQ(BinaryFile(FakeResource::kClassId, "a"), NodeFileText("/node/res.bin"));
    EXPECT_FALSE(Manager()->ContextResume()); // nothing paused any more
    // The slot and the variables it captures are local, so it leaves the signal before they go out
    // of scope.
    veto.Disconnect();
}

// Only one context can be paused at a time. With 21 paused, the pause asked for in 22 is refused
// with a warning, but the change to 23 still happens: 22 is left and b deleted, while 21 goes on
// waiting.
TEST_F(ResourceManagerTest, ASecondPauseIsRefusedAndThatContextIsLeftInstead)
{
    WriteGame();
    WriteNode(6, 1, 23, "c");
    StartAt(6, 1, 21);
    Manager()->ContextPause();
    ChangeTo(6, 1, 22);
    TakeLog();

    Manager()->ContextPause();
    ChangeTo(6, 1, 23);
    EXPECT_TRUE(m_Warnings.Contains("already paused"));
    EXPECT_STREQ("w6_z01_n021", Manager()->GetPausedContext()->GetName());
    EXPECT_STREQ("w6_z01_n023", Manager()->GetCurrentContext()->GetName());
    const Log_ log = TakeLog();
    EXPECT_NE(log.end(), std::find(log.begin(), log.end(), "delete b"));
}

// In a plain change the shared context stays active. Forced, it is deactivated with the old node
// and activated once the new banks are asked for, before the sound context moves and the node's
// own resources start. It is not unloaded, so no "delete s" appears.
TEST_F(ResourceManagerTest, AForcedChangeDeactivatesTheSharedContextAndActivatesItAfterTheLoad)
{
    WriteGame();
    WriteContext("shared/", "s.dsc\n", {{"s.dsc", "resource(fake, s)\n"}});
    StartAt(6, 1, 21);
    TakeLog();

    tavik::LoaderManager::GetSingletonInstance()->ForceNextSharedDeactivate(true);
    ChangeTo(6, 1, 22);
    // In "deactivate sound sound 6/1/22" the first sound is the name of the shared sound loader
    // resource; the second begins the position of the sound layer.
    EXPECT_EQ((Log_{
                  "deactivate a sound 6/1/22",
                  "deactivate s sound 6/1/22",
                  "deactivate sound sound 6/1/22",
                  "deactivated 6/1/21",
                  "delete a",
                  "SND_fn_hUnLoadBankSetASync(w6_z01_n021, 1)",
                  "unloaded 6/1/21",
                  "SND_fn_hLoadBankSetASync(w6_z01_n022, 1)",
                  "SND_fn_vCommitDeferredASyncBankSetCommands()",
                  "activate s sound 6/1/22",
                  "activate sound sound 6/1/22",
                  "sound context 6/1/22",
                  "activate b sound 6/1/22",
                  "activated 6/1/22",
              }),
              TakeLog());
    // Only the next change.
    EXPECT_FALSE(tavik::LoaderManager::GetSingletonInstance()->IsSharedDeactivateForced());
    ChangeTo(6, 1, 21);
    const Log_ log = TakeLog();
    EXPECT_EQ(log.end(), std::find(log.begin(), log.end(), "deactivate s sound 6/1/21"));
}

// A target is checked twice, when it is asked for and again when the step runs, and both times the
// current node must survive the refusal untouched.
TEST_F(ResourceManagerTest, AChangeToAMissingContextIsRefusedBeforeAnythingIsLeft)
{
    WriteGame();
    StartAt(6, 1, 21);
    TakeLog();

    auto requested = NamedSlot(&Manager()->GetChangeRequestedSignal());
    Manager()->GetChangeRequestedSignal().Connect(requested);
    for (const ContextIdentifier missing : {ContextIdentifier(6, 1, 99), ContextIdentifier(160, 160, 160)}) {
        Manager()->ContextPause();
        Manager()->ContextChange(missing);
        // Refused as it is asked for: nobody hears of it, and the sounds the
        // pause took are given back.
        EXPECT_TRUE(m_Warnings.Contains("the change is refused"));
        EXPECT_FALSE(Manager()->IsChangingContext());
        Manager()->Update();
        EXPECT_STREQ("w6_z01_n021", Manager()->GetCurrentContext()->GetName());
        EXPECT_EQ(nullptr, Manager()->GetPausedContext());
        EXPECT_EQ((Log_{"SND_fn_vPauseAllSoundObjectTypesWithFade(0.45, 0)",
                        "SND_fn_vResumeAllSoundObjectTypesWithFade(0.45, 0)"}),
                  TakeLog());
    }
    EXPECT_NE(nullptr, Resource::GetResource("w6_z01_n021.a"));

    // A node that goes away between the request and the step: the request
    // is withdrawn, the pause given back, and the change refused there.
    auto withdrawn = NamedSlot(&Manager()->GetChangeWithdrawnSignal());
    Manager()->GetChangeWithdrawnSignal().Connect(withdrawn);
    Manager()->ContextPause();
    Manager()->ContextChange(ContextIdentifier(6, 1, 22));
    // The folder was there for the check in ContextChange() and is removed before Update() looks
    // again.
    std::filesystem::remove_all(m_Data.Native(NodeFolder(6, 1, 22)));
    Manager()->Update();
    // Here the request had been announced, so its listeners have to hear of the withdrawal, and
    // they do before the sounds come back.
    EXPECT_EQ((Log_{"SND_fn_vPauseAllSoundObjectTypesWithFade(0.45, 0)", "requested 6/1/22", "withdrawn 6/1/22",
                    "SND_fn_vResumeAllSoundObjectTypesWithFade(0.45, 0)"}),
              TakeLog());
    EXPECT_STREQ("w6_z01_n021", Manager()->GetCurrentContext()->GetName());
    EXPECT_FALSE(Manager()->IsChangingContext());
    requested.Disconnect();
    withdrawn.Disconnect();
}

// Listeners can count on pairs: a request is withdrawn before another is announced, so at most one
// is open at a time.
TEST_F(ResourceManagerTest, ARequestReplacedOrDroppedByAResumeIsWithdrawn)
{
    WriteGame();
    WriteNode(6, 1, 23, "c");
    StartAt(6, 1, 21);
    Manager()->ContextPause();
    ChangeTo(6, 1, 22);
    auto requested = NamedSlot(&Manager()->GetChangeRequestedSignal());
    auto withdrawn = NamedSlot(&Manager()->GetChangeWithdrawnSignal());
    Manager()->GetChangeRequestedSignal().Connect(requested);
    Manager()->GetChangeWithdrawnSignal().Connect(withdrawn);
    TakeLog();

    Manager()->ContextChange(ContextIdentifier(6, 1, 23));
    Manager()->ContextChange(ContextIdentifier(6, 1, 23));
    Manager()->ContextChange(ContextIdentifier(6, 1, 21)); // dropped by the resume below
    // Asking for 23 twice is not taken as one request: the first is withdrawn and it is announced
    // anew. The last, for 21, is still open here.
    EXPECT_EQ((Log_{"requested 6/1/23", "withdrawn 6/1/23", "requested 6/1/23", "withdrawn 6/1/23",
                    "requested 6/1/21"}),
              TakeLog());
    ASSERT_TRUE(Manager()->ContextResume());
    Manager()->Update();
    const Log_ log = TakeLog();
    ASSERT_FALSE(log.empty());
    // The resume wins over the open request, and the withdrawal comes before any line of the
    // resume itself.
    EXPECT_EQ("withdrawn 6/1/21", log.front());
    EXPECT_STREQ("w6_z01_n021", Manager()->GetCurrentContext()->GetName());
    EXPECT_EQ(nullptr, Manager()->GetPausedContext());
    requested.Disconnect();
    withdrawn.Disconnect();
}

// Only the node is written. A missing folder gives a warning and an empty context, not a null one,
// and the initial node is still entered.
TEST_F(ResourceManagerTest, MissingGlobalAndSharedFoldersLeaveEmptyContexts)
{
    WriteNode(6, 1, 21, "a");
    StartAt(6, 1, 21);
    EXPECT_TRUE(m_Warnings.Contains("\"/gamedata/common/\""));
    EXPECT_TRUE(m_Warnings.Contains("\"/gamedata/shared/\""));
    ASSERT_NE(nullptr, Manager()->GetGlobalContext());
    EXPECT_EQ(Manager()->GetGlobalContext()->Begin(), Manager()->GetGlobalContext()->End());
    // Empty also means that the sound loader, present in the shared context after a usual start,
    // is not there.
    EXPECT_EQ(Manager()->GetSharedContext()->Begin(), Manager()->GetSharedContext()->End());
    EXPECT_STREQ("w6_z01_n021", Manager()->GetCurrentContext()->GetName());
}

// A packed node is read from its bundle under /node/, so that is its path too, whereas a node kept
// in a folder has its path below /gamedata/global/.
TEST_F(ResourceManagerTest, NodesLoadFromBundles)
{
    WriteGame();
    PackNode(6, 1, 22);
    StartAt(6, 1, 21);
    ChangeTo(6, 1, 22);
    EXPECT_STREQ("w6_z01_n022", Manager()->GetCurrentContext()->GetName());
    EXPECT_NE(nullptr, Resource::GetResource("w6_z01_n022.b"));
    EXPECT_EQ(BinaryFile(FakeResource::kClassId, "b"), NodeFileText("/node/res.bin"));
    EXPECT_STREQ("/node/", Manager()->GetCurrentContext()->GetPath());

    // Paused in its bundle, resumed from it.
    Manager()->ContextPause();
    ChangeTo(6, 1, 21);
    // /node/ now leads to 21 while 22 is paused; the resume has to make it lead to the bundle of
    // 22 again, which the same read below shows.
    EXPECT_EQ(BinaryFile(FakeResource::kClassId, "a"), NodeFileText("/node/res.bin"));
    ASSERT_TRUE(Manager()->ContextResume());
    Manager()->Update();
    EXPECT_STREQ("w6_z01_n022", Manager()->GetCurrentContext()->GetName());
    EXPECT_EQ(BinaryFile(FakeResource::kClassId, "b"), NodeFileText("/node/res.bin"));
}

TEST_F(ResourceManagerTest, TheSaveGameFlagLastsUntilTheNextChangeAndPrefetchOnlyQueues)
{
    WriteGame();
    StartAt(6, 1, 21);
    Manager()->ContextLoadSaveGame();
    EXPECT_TRUE(Manager()->IsLoadingSaveGame());
    ChangeTo(6, 1, 22);
    EXPECT_FALSE(Manager()->IsLoadingSaveGame());

    tavik::prefetch::NodePrefetchStrategy& prefetch =
        tavik::LoaderManager::GetSingletonInstance()->GetPrefetchManager().GetNodeStrategy();
    // Empties the queue first, so that the count of 1 below comes from the one request made here.
    prefetch.ClearRequests();
    prefetch.AddRequestContext(6, 1, 21);
    ASSERT_EQ(1u, prefetch.GetRequests().size());
    EXPECT_EQ(ContextIdentifier(6, 1, 21), prefetch.GetRequests()[0]);
    EXPECT_TRUE(tavik::LoaderManager::GetSingletonInstance()->GetPrefetchManager().GetStrategies()[0]->GetType()->IsInstanceOf(
        tavik::prefetch::NodePrefetchStrategy::GetStaticType()));
}

// ContextChange() alone leaves the current node in place; the change happens in the next frame,
// with no call of Update() from the test.
TEST_F(ResourceManagerTest, TheEnginesFrameRunsTheStep)
{
    WriteGame();
    StartAt(6, 1, 21);
    Manager()->ContextChange(ContextIdentifier(6, 1, 22));
    EXPECT_STREQ("w6_z01_n021", Manager()->GetCurrentContext()->GetName());
    tavik::Engine::GetSingletonInstance()->DoFrame();
    EXPECT_STREQ("w6_z01_n022", Manager()->GetCurrentContext()->GetName());
}

} // namespace
} // namespace tavik_test
