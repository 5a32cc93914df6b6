#include "world/TestWorld.h"

#include <ozm_aisdk/Init.h>

#include <ozm_tavik/QualityDatabaseResource.h>

#include <ozm_aisdk/Timer.h>

#include <ozm_base/BigFileBuilder.h>

#include <base/ParsedEntry.h>

#include <algorithm>
#include <filesystem>

namespace ai_test {
namespace {

using ai::Ai;
using ai::AiResource;

// A parsed "ai" entry, as the autoloader builds it.
class Entry {
public:
    Entry(const std::string& name, const std::string& className)
        : m_Text("resource(ai, \"" + name + "\", \"" + className + "\")"),
          m_File(oxa::Parser::ParseText(m_Text.data(), m_Text.size(), "entry.dsc"))
    {
    }
    oxa::ParsedEntry* Get() const { return static_cast<oxa::ParsedEntry*>(m_File->GetChild(0)); }

private:
    std::string m_Text;
    std::unique_ptr<oxa::ParsedFile> m_File;
};

class OtherLogic : public Ai {
public:
    static Ai* Create() { return new OtherLogic(); }
};

class LogicObjectTest : public TestWorld {};

TEST_F(LogicObjectTest, CreatorsAreFoundWhateverTheCaseOfTheirNames)
{
    struct Case {
        const char* registered;
        const char* asked;
    };
    // Latin-1 capitals lower-case too: "\xC9" is "\xE9".
    for (const Case& c : {Case{"TestLogic", "testlogic"}, Case{"testlogic", "TESTLOGIC"},
                          Case{"Porte\xC9", "porte\xE9"}}) {
        ai::CreatorRegistry::Instance().Clear();
        Ai::RegisterCreator(c.registered, &TestLogic::Create);
        const Entry entry("probe", c.asked);
        std::unique_ptr<tavik::Resource> resource(AiResource::FromEntry(entry.Get()));
        ASSERT_NE(nullptr, resource) << c.registered << " / " << c.asked;
        EXPECT_EQ(ai::AiClass(), resource->GetType());
        EXPECT_STREQ("probe", resource->GetName());
    }

    // A second creator under a name differing in case replaces the first.
    Ai::RegisterCreator("PORTE\xC9", &OtherLogic::Create);
    EXPECT_EQ(1u, ai::CreatorRegistry::Instance().GetCount());
    const Entry entry("probe", "porte\xE9");
    std::unique_ptr<tavik::Resource> resource(AiResource::FromEntry(entry.Get()));
    ASSERT_NE(nullptr, resource);
    EXPECT_EQ(Ai::GetStaticType(), static_cast<AiResource*>(resource.get())->GetAi()->GetType());
}

TEST_F(LogicObjectTest, UnknownLongAndUnallocatableClassesMakeNothing)
{
    TakeEvents();
    EXPECT_EQ(nullptr, AiResource::FromEntry(Entry("probe", "Nobody").Get()));

    // Over 255 characters: refused, never cut to a registered name.
    const std::string longName = "testlogic" + std::string(250, 'x');
    Ai::RegisterCreator(longName.c_str(), &TestLogic::Create);
    EXPECT_TRUE(m_Capture.Contains("longer than 255 characters"));
    EXPECT_EQ(1u, ai::CreatorRegistry::Instance().GetCount());
    EXPECT_EQ(nullptr, AiResource::FromEntry(Entry("probe", longName).Get()));

    // No memory for the resource: no object is made either.
    ai::detail::ResourceAllocation& allocation = ai::detail::LogicResourceAllocation();
    const ai::detail::ResourceAllocation previous = allocation;
    allocation = [](std::size_t) -> void* { return nullptr; };
    EXPECT_EQ(nullptr, AiResource::FromEntry(Entry("probe", "TestLogic").Get()));
    allocation = previous;
    EXPECT_TRUE(TakeEvents().empty());

    // Logic resources are never read from binary files.
    EXPECT_EQ(&AiResource::SerializeResource,
              tavik::ResourceLoader::Instance().FindBinaryFactory(tavik::Autoloader::kAiClass));
}

TEST_F(LogicObjectTest, InitRegistersTheLoaderAndTheTimerManager)
{
    ai::TimerManager::DestroyInstance();
    tavik::ResourceLoader::Instance().Register("ai", static_cast<tavik::ResourceLoader::TextFactory>(nullptr));
    ai::Init();
    EXPECT_EQ(&AiResource::FromEntry, tavik::ResourceLoader::Instance().FindTextFactory("ai"));
    EXPECT_NE(nullptr, ai::TimerManager::GetInstanceFast());
}

TEST_F(LogicObjectTest, TheRoadOfALogicObjectThroughItsContext)
{
    Start();
    EXPECT_EQ((std::vector<std::string>{"init global_logic in global", "activate global_logic"}), TakeEvents());
    ChangeTo(6, 1, 21);
    // The init file is read while the context loads: the handle already
    // names the loading context and the object knows its name.
    EXPECT_EQ((std::vector<std::string>{"init door in w6_z01_n021", "activate door"}), TakeEvents());
    TestLogic* door = Logic("w6_z01_n021.door");
    ASSERT_NE(nullptr, door);
    EXPECT_EQ(6u, door->m_dest_world);
    EXPECT_STREQ("door", door->m_label.c_str());
    EXPECT_STREQ("global", Logic("global.global_logic")->m_label.c_str());
    EXPECT_TRUE(door->GetContext() == Manager()->GetCurrentContext());
    ai::ResPtr handle("w6_z01_n021.door");
    EXPECT_EQ(door, Ai::GetAiInstance(handle));
    EXPECT_TRUE(Ai::IsAiInstance(handle));
    EXPECT_TRUE(Ai::IsAiInstanceOf(handle, TestLogic::GetStaticType()));
    EXPECT_TRUE(handle.IsAiInstanceOf(Ai::GetStaticType()));
    EXPECT_EQ(TestLogic::GetStaticType(), handle.GetAiClass());
    ai::ResPtr lives("global.lives");
    EXPECT_FALSE(Ai::IsAiInstance(lives));
    EXPECT_FALSE(Ai::IsAiInstanceOf(lives, Ai::GetStaticType()));
    EXPECT_EQ(nullptr, lives.GetAiClass());
    EXPECT_THROW(Ai::GetAiInstance(lives), oxa::Exception);
    ai::ResPtr missing("w6_z01_n021.nobody");
    EXPECT_THROW(Ai::IsAiInstance(missing), oxa::Exception);

    // Active: the per-frame handler it enabled in OnActivate runs.
    Frame(16);
    EXPECT_EQ(1u, door->m_Frames);

    // Leaving the node deactivates, then destroys it; the frame no longer
    // reaches it (AddressSanitizer would see a freed object called).
    ChangeTo(6, 1, 30);
    EXPECT_EQ((std::vector<std::string>{"desactivate door", "destroy door", "init bridge in w6_z01_n030",
                                        "activate bridge"}),
              TakeEvents());
    EXPECT_FALSE(handle.Exist());
    Frame(16);
    EXPECT_EQ(1u, Logic("w6_z01_n030.bridge")->m_Frames);
}

TEST_F(LogicObjectTest, AFrozenObjectIsNeverActivatedButStillPausedAndResumed)
{
    Start();
    ChangeTo(6, 1, 31);
    EXPECT_EQ((std::vector<std::string>{"init global_logic in global", "activate global_logic",
                                        "init lever in w6_z01_n031"}),
              TakeEvents());
    Manager()->ContextPause();
    ChangeTo(6, 1, 30);
    Manager()->ContextResume();
    Manager()->Update();
    const std::vector<std::string> events = TakeEvents();
    EXPECT_EQ("pause lever", events.front());
    EXPECT_NE(events.end(), std::find(events.begin(), events.end(), "resume lever"));
    EXPECT_EQ(events.end(), std::find(events.begin(), events.end(), "activate lever"));
    ChangeTo(6, 1, 21);
    EXPECT_EQ("destroy lever", TakeEvents().front());
}

TEST_F(LogicObjectTest, ResumeEnablesOnlyWhatThePauseDisabled)
{
    Start();
    ChangeTo(6, 1, 21);
    TestLogic* door = Logic("w6_z01_n021.door");
    ai::Timer timer(1000, false, ai::Timer::TIMER_TYPE_FREE);
    door->Connect(ai::EngineGetSignalDoFrame(), door, &TestLogic::OnFrame, 2);
    // The two keys differ by signal: the per-frame one at level 5 (enabled by
    // OnActivate) and one on the frame at level 2 through another signal.
    tavik::Engine::TimeUpdateSignal& updates = tavik::Engine::GetSingletonInstance()->GetTimeUpdateSignal();
    door->Connect(updates, door, &TestLogic::OnFrame);
    door->DisableConnection(updates, door, &TestLogic::OnFrame);

    Manager()->ContextPause();
    ChangeTo(6, 1, 30);
    door->m_Frames = 0;
    Frame(16);
    EXPECT_EQ(0u, door->m_Frames); // paused: nothing reaches it
    Manager()->ContextResume();
    Manager()->Update();
    EXPECT_EQ(door, Logic("w6_z01_n021.door"));
    door->m_Frames = 0;
    Frame(50); // the frame reaches it; the time update (disabled before) does not
    EXPECT_EQ(1u, door->m_Frames);

    door->DisableAll();
    Frame(16);
    EXPECT_EQ(1u, door->m_Frames);
    door->EnableAll();
    Frame(50);
    EXPECT_EQ(3u, door->m_Frames); // the frame and the time update
}

TEST_F(LogicObjectTest, AHandlerThatRaisesIsReportedAndTheFrameGoesOn)
{
    Start();
    ChangeTo(6, 1, 21);
    TestLogic* door = Logic("w6_z01_n021.door");
    TestLogic* global = Logic("global.global_logic");
    door->m_ThrowOnFrame = true;
    global->m_ThrowOnFrame = true;
    Frame(16);
    Frame(16);
    EXPECT_FALSE(tavik::Engine::GetSingletonInstance()->IsExited());
    EXPECT_EQ(2u, door->m_Frames);
    EXPECT_EQ(2u, global->m_Frames);
    EXPECT_TRUE(m_Capture.Contains("A handler of the logic class \"TestLogic\" failed: the frame broke"));
}

// Logic whose activation raises while the flag is up, after it enabled its
// per-frame handler.
class RaisingLogic : public TestLogic {
public:
    static inline bool s_Raise = true;
    static Ai* Create() { return new RaisingLogic(); }
    void OnActivate() override
    {
        TestLogic::OnActivate();
        if (s_Raise)
            throw oxa::Exception("the door is stuck");
    }
};

// The node keeps an object whose activation raises: the failure is reported
// with the resource and the error, nothing of the object runs while it is
// inactive, its deactivation does not reach it, and a later activation
// tries again.
TEST_F(LogicObjectTest, AnObjectWhoseActivationRaisesIsKeptInactive)
{
    RaisingLogic::s_Raise = true;
    Ai::RegisterCreator("TestLogic", &RaisingLogic::Create);
    Start();
    ChangeTo(6, 1, 21);
    EXPECT_TRUE(m_Capture.Contains("The logic resource \"w6_z01_n021.door\" failed to activate (the door is stuck)"))
        << m_Capture.Text();
    TestLogic* door = Logic("w6_z01_n021.door");
    ASSERT_NE(nullptr, door);
    auto* resource = static_cast<AiResource*>(tavik::Resource::GetResource("w6_z01_n021.door"));
    EXPECT_TRUE(resource->HasFailedActivation());
    EXPECT_EQ(6u, door->m_dest_world) << "the object keeps what its init file gave it";
    TakeEvents();
    Frame(16);
    EXPECT_EQ(0u, door->m_Frames) << "the handler enabled before the failure stays off";

    resource->Deactivate();
    EXPECT_TRUE(TakeEvents().empty()) << "a deactivation has nothing to undo";
    RaisingLogic::s_Raise = false;
    resource->Activate();
    EXPECT_FALSE(resource->HasFailedActivation());
    EXPECT_EQ((std::vector<std::string>{"activate door"}), TakeEvents());
    Frame(16);
    EXPECT_EQ(1u, door->m_Frames);

    ChangeTo(6, 1, 30);
    const std::vector<std::string> events = TakeEvents();
    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ("desactivate door", events[0]);
    EXPECT_EQ("destroy door", events[1]);
}

// Logic whose deactivation raises while the flag is up, before it disabled
// its per-frame handler.
class JammingLogic : public TestLogic {
public:
    static inline bool s_Raise = true;
    static Ai* Create() { return new JammingLogic(); }
    void OnDesactivate() override
    {
        if (s_Raise)
            throw oxa::Exception("the door jams");
        TestLogic::OnDesactivate();
    }
};

// An object whose deactivation raises is reported with its resource, its
// class and the error; nothing of it runs once it is left, and the change
// goes on: the next node is entered, and later changes are made as before.
TEST_F(LogicObjectTest, AnObjectWhoseDeactivationRaisesDoesNotStopTheChange)
{
    JammingLogic::s_Raise = true;
    Ai::RegisterCreator("TestLogic", &JammingLogic::Create);
    Start();
    ChangeTo(6, 1, 21);
    TestLogic* door = Logic("w6_z01_n021.door");
    ASSERT_NE(nullptr, door);
    auto* resource = static_cast<AiResource*>(tavik::Resource::GetResource("w6_z01_n021.door"));
    resource->Deactivate();
    EXPECT_TRUE(m_Capture.Contains(
        "The logic resource \"w6_z01_n021.door\" of class \"TestLogic\" failed to deactivate (the door jams)"))
        << m_Capture.Text();
    const uint32_t frames = door->m_Frames;
    Frame(16);
    EXPECT_EQ(frames, door->m_Frames) << "the handler it left enabled is off";

    resource->Activate();
    TakeEvents();
    ChangeTo(6, 1, 30);
    ASSERT_NE(nullptr, Manager()->GetCurrentContext());
    EXPECT_STREQ("w6_z01_n030", Manager()->GetCurrentContext()->GetName());
    const std::vector<std::string> events = TakeEvents();
    EXPECT_NE(events.end(), std::find(events.begin(), events.end(), "destroy door")) << "the node was unloaded";
    EXPECT_NE(events.end(), std::find(events.begin(), events.end(), "activate bridge"))
        << "the next node was entered: " << testing::PrintToString(events);

    JammingLogic::s_Raise = false;
    ChangeTo(6, 1, 21);
    EXPECT_STREQ("w6_z01_n021", Manager()->GetCurrentContext()->GetName());
}

TEST_F(LogicObjectTest, ACopySharesTheContextButNoConnection)
{
    Start();
    ChangeTo(6, 1, 21);
    TestLogic* door = Logic("w6_z01_n021.door");
    {
        TestLogic copy(*door);
        EXPECT_EQ(door->GetOwner(), copy.GetOwner());
        EXPECT_STREQ("door", copy.GetShortName());
        EXPECT_TRUE(copy.GetContext() == Manager()->GetCurrentContext());
        copy.m_Frames = 0;
        Frame(16);
        EXPECT_EQ(0u, copy.m_Frames);
        // Assignment keeps the target's own registry.
        TestLogic other;
        other.EnableAll();
        other = *door;
        other.m_Frames = 0;
        Frame(16);
        EXPECT_EQ(1u, other.m_Frames);
    }
    TakeEvents();
}

// Adds a resource of the logic's choice below its logic resource.
class Collector : public TestLogic {
public:
    void OnLoadInitStruct(ai::InitStruct&) override
    {
        ai::ResPtr lives("global.lives");
        AddResource(lives);
        ai::ResPtr missing("global.nothing");
        EXPECT_THROW(AddResource(missing), oxa::Exception);
    }
    static Ai* Create() { return new Collector(); }
};

TEST_F(LogicObjectTest, AddResourceHoldsAResourceOfAnotherParentAsAReference)
{
    Ai::RegisterCreator("TestLogic", &Collector::Create);
    Start();
    ChangeTo(6, 1, 21);
    ai::ResPtr reference("w6_z01_n021.door.lives_ref");
    ASSERT_TRUE(reference.Exist());
    ai::ResPtr door("w6_z01_n021.door");
    ai::ResPtr child;
    door.Child(child, "lives_ref");
    EXPECT_TRUE(child == "global.lives");
}

TEST_F(LogicObjectTest, InitFilesAreReadThroughTheContextsMount)
{
    // The global context reads "/common/ai/testlogic/...", a folder node and
    // a bundle node "/node/ai/testlogic/...": the folder's case differs.
    std::vector<std::string> paths;
    ai::InitStruct::SetKeyHook([](const char* key, bool matched) {
        if (std::string(key) == "m_label")
            Events().push_back(std::string("label ") + (matched ? "read" : "missing"));
    });
    Start();
    ChangeTo(6, 1, 21);
    EXPECT_STREQ("door", Logic("w6_z01_n021.door")->m_label.c_str());

    // A bundle node is mounted at "/node/" only. (Its list names the
    // folder as the bundle keeps it.)
    const std::string folder = m_Data.Native(NodeFolder(6, 1, 30));
    std::filesystem::remove_all(folder + "ai");
    m_Data.WriteText(NodeFolder(6, 1, 30) + "binarizer_loader.log", "ai/testlogic/bridge.ai\n");
    m_Data.WriteText(NodeFolder(6, 1, 30) + "ai/testlogic/bridge.ai", FullInitFile("bridge"));
    ozm_base::BigFileBuilder::BuildFromDirectory("aisdk_bundle", folder.c_str(), true,
                                                 (folder.substr(0, folder.size() - 1) + ".ozmb").c_str());
    std::filesystem::remove_all(folder);
    ChangeTo(6, 1, 30);
    ASSERT_NE(nullptr, Logic("w6_z01_n030.bridge"));
    EXPECT_STREQ("bridge", Logic("w6_z01_n030.bridge")->m_label.c_str());
    const std::vector<std::string> events = TakeEvents();
    EXPECT_EQ(3, std::count(events.begin(), events.end(), "label read"));
}

TEST_F(LogicObjectTest, ATooLongInitPathGivesTheDefaults)
{
    Start();
    // Made while the global context is the loading one: a name that makes
    // the path longer than 255 characters.
    const std::string name(250, 'n');
    tavik::Context* global = Manager()->GetGlobalContext();
    tavik::LoaderManager::GetSingletonInstance()->LoadContext(global, {"resource(ai, \"" + name + "\", TestLogic)"});
    TestLogic* logic = Logic(("global." + name).c_str());
    ASSERT_NE(nullptr, logic);
    EXPECT_EQ(1u, logic->m_dest_world);
    EXPECT_STREQ("unnamed", logic->m_label.c_str());
    EXPECT_TRUE(m_Capture.Contains("path over 255 characters"));
    TakeEvents();
}

} // namespace
} // namespace ai_test
