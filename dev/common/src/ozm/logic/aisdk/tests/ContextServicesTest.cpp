/*
 * Drives the ai::Context functions against a running test world and compares their answers with
 * the tavik manager behind them. A world test calls Start, moves with ChangeTo, and reads the
 * state back through helpers that turn out-parameters into returned values. Changes asked for with
 * ContextChange go first to signal listeners, which can refuse them, and become current only when
 * the manager is updated. The naming test needs no world and checks the conversion between context
 * names and numbers.
 */
#include "world/TestWorld.h"

#include <ozm_aisdk/ContextServices.h>

#include <ozm_tavik/Prefetch.h>

#include <array>
#include <functional>

namespace ai_test {
namespace {

using Numbers = std::array<uint32_t, 3>;

// A slot calling a function, for the context signals.
template <class... Args>
class Listener : public oxa::SlotCall<void, Args...> {
public:
    explicit Listener(std::function<void(Args...)> function) : m_Function(std::move(function)) {}
    // A bool& in Args stays a reference through std::function, so a listener can write to the
    // caller's allowed flag and veto a request.
    void Call(Args... args) override { m_Function(args...); }

private:
    std::function<void(Args...)> m_Function;
};

class ContextServicesTest : public TestWorld {
protected:
    static std::string LastNode()
    {
        oxa::BasicString text;
        ai::ContextGetLastNode(text);
        return text.c_str();
    }
    static Numbers LastNodeNumbers()
    {
        // The 9s show whether the call wrote anything: a call that left them alone could not pass
        // for the 0, 0, 0 that tests expect.
        Numbers numbers{9, 9, 9};
        ai::ContextGetLastNode(numbers[0], numbers[1], numbers[2]);
        return numbers;
    }
    static std::string Current()
    {
        oxa::BasicString text;
        ai::ContextGetCurrent(text);
        return text.c_str();
    }
};

TEST(ContextNames, NamesAndNumbers)
{
    oxa::BasicString name;
    ai::ContextGetName(name, 0, 0, 0);
    EXPECT_STREQ("global", name.c_str());
    ai::ContextGetName(name, 1, 2, 30);
    EXPECT_STREQ("w1_z02_n030", name.c_str());

    struct Case {
        const char* name;
        Numbers expected;
    };
    // A part the name lacks leaves its argument as it was: "w3_z04" gives 3 and 4 and keeps the 7
    // for the node, and "shared" keeps all three. "global" is a full answer and writes three
    // zeros.
    for (const Case& c : {Case{"w6_z01_n021", {6, 1, 21}}, Case{"global", {0, 0, 0}}, Case{"shared", {7, 7, 7}},
                          Case{"w3_z04", {3, 4, 7}}, Case{"w5", {5, 7, 7}}, Case{"", {7, 7, 7}}}) {
        Numbers numbers{7, 7, 7};
        ai::ContextGetWorldZoneNode(oxa::BasicString(c.name), numbers[0], numbers[1], numbers[2]);
        EXPECT_EQ(c.expected, numbers) << c.name;
    }

    // World and zone get a value no case uses, because the answer must rest on the node number
    // alone.
    const uint32_t unread = 99;
    for (const auto& [node, sub] : {std::pair<uint32_t, bool>{31, true}, {30, false}, {0, false}, {21, true}})
        EXPECT_EQ(sub, ai::ContextIsASubnode(unread, unread, node)) << node;
}

TEST_F(ContextServicesTest, TheCurrentContextAndItsNode)
{
    Start();
    // Before any node: no current context.
    EXPECT_STREQ("", ai::ContextGetPath());
    EXPECT_EQ("", Current());
    EXPECT_THROW(ai::ContextGetCurrentNode(), oxa::Exception);
    // Seeded with 4s because the numbers are left untouched when nothing is loading; the path
    // below reports the same state as null.
    Numbers loading{4, 4, 4};
    ai::ContextGetLoading(loading[0], loading[1], loading[2]);
    EXPECT_EQ((Numbers{4, 4, 4}), loading);
    EXPECT_EQ(nullptr, ai::ContextGetCurrentLoadingPath());

    ChangeTo(6, 1, 31);
    EXPECT_EQ("w6_z01_n031", Current());
    Numbers current{};
    ai::ContextGetCurrent(current[0], current[1], current[2]);
    EXPECT_EQ((Numbers{6, 1, 31}), current);
    EXPECT_TRUE(ai::ContextIsCurrentASubnode());
    EXPECT_STREQ("/gamedata/global/w6/z01/n031/w6_z01_n031/", ai::ContextGetPath());
    // Addresses are compared, so the functions must hand out the manager's own nodes and not
    // copies of them.
    EXPECT_EQ(Manager()->GetCurrentContext()->GetNode(), &ai::ContextGetCurrentNode());
    EXPECT_EQ(Manager()->GetSharedContext()->GetNode(), &ai::ContextSharedGetNode());
    EXPECT_EQ(Manager()->GetGlobalContext()->GetNode(), &ai::ContextCommonGetNode());
    EXPECT_EQ(tavik::Context::GetStaticType(), ai::ContextClass());

    ai::ResPtr node("w6_z01_n031");
    EXPECT_EQ(ai::CONTEXT_NODE_SUB_NODE, ai::ContextGetNodeType(node));
    EXPECT_FLOAT_EQ(45.0f, ai::ContextGetNodeFov(node));
    ChangeTo(6, 1, 21);
    ai::ResPtr door("w6_z01_n021");
    EXPECT_EQ(ai::CONTEXT_NODE_NORMAL, ai::ContextGetNodeType(door));
    EXPECT_FLOAT_EQ(70.0f, ai::ContextGetNodeFov(door));
    // The 8s mark untouched outputs: a name the node knows overwrites both, while an unknown one
    // returns false and leaves both at 8.
    float first = 8.0f, second = 8.0f;
    EXPECT_TRUE(ai::ContextGetNodeInitialOrientation(door, "door", first, second));
    EXPECT_FLOAT_EQ(1.5f, first);
    EXPECT_FLOAT_EQ(-2.0f, second);
    first = second = 8.0f;
    EXPECT_FALSE(ai::ContextGetNodeInitialOrientation(door, "window", first, second));
    EXPECT_EQ(8.0f, first);
    EXPECT_EQ(8.0f, second);
    // Both handles can be built without error; the exception comes only when a function uses them
    // as a context.
    ai::ResPtr notAContext("global.lives");
    EXPECT_THROW(ai::ContextGetNodeFov(notAContext), oxa::Exception);
    ai::ResPtr nothing("w6_z01_n099");
    EXPECT_THROW(ai::ContextGetNodeType(nothing), oxa::Exception);
}

// Records what the loading context is while its logic is made.
class LoadingProbe : public TestLogic {
public:
    void OnLoadInitStruct(ai::InitStruct&) override
    {
        // The path may be null, and building a std::string from null is undefined, hence the
        // "none" below. An entry reads "path w/z/n".
        const char* path = ai::ContextGetCurrentLoadingPath();
        Numbers numbers{};
        ai::ContextGetLoading(numbers[0], numbers[1], numbers[2]);
        Events().push_back(std::string(path ? path : "none") + " " + std::to_string(numbers[0]) + "/" +
                           std::to_string(numbers[1]) + "/" + std::to_string(numbers[2]));
    }
    static ai::Ai* Create() { return new LoadingProbe(); }
};

TEST_F(ContextServicesTest, TheLoadingContextWhileItsLogicIsMade)
{
    // Registered before Start so that logic made while the world starts is already a probe.
    ai::Ai::RegisterCreator("TestLogic", &LoadingProbe::Create);
    Start();
    ChangeTo(6, 1, 30);
    const std::vector<std::string> events = TakeEvents();
    // The list is searched, not compared whole, so entries from other logic do not matter. The
    // common context reports 0/0/0, the node its own numbers.
    EXPECT_NE(events.end(), std::find(events.begin(), events.end(), "/gamedata/common/ 0/0/0"));
    EXPECT_NE(events.end(), std::find(events.begin(), events.end(), "/gamedata/global/w6/z01/n030/w6_z01_n030/ 6/1/30"));
}

TEST_F(ContextServicesTest, ChangesAskTheVetoAndRecordTheLastNode)
{
    Start();
    ChangeTo(6, 1, 21);
    // Arriving at the first node records no last node, and the numeric form then writes zeros over
    // the helper's 9s.
    EXPECT_EQ("", LastNode());
    EXPECT_EQ((Numbers{0, 0, 0}), LastNodeNumbers());

    std::vector<std::string> heard;
    bool refuse = true;
    Listener<uint32_t, uint32_t, uint32_t, bool&, bool> first(
        [&](uint32_t w, uint32_t z, uint32_t n, bool& allowed, bool update) {
            heard.push_back("first " + std::to_string(w) + "/" + std::to_string(z) + "/" + std::to_string(n) +
                            (update ? " update" : " keep"));
            if (refuse)
                allowed = false;
        });
    // The allowed flag is shared by the listeners in turn, so "second vetoed" would appear if
    // first, which refuses, ran before this one.
    Listener<uint32_t, uint32_t, uint32_t, bool&, bool> second(
        [&](uint32_t, uint32_t, uint32_t, bool& allowed, bool) { heard.push_back(allowed ? "second" : "second vetoed"); });
    Listener<uint32_t, uint32_t, uint32_t> requested([&](uint32_t, uint32_t, uint32_t) { heard.push_back("requested"); });
    ai::ContextGetSignalRequestChange().Connect(first);
    ai::ContextGetSignalRequestChange().Connect(second);
    ai::ContextGetSignalRequested().Connect(requested);

    // Vetoed: every listener runs (the last connected first), nothing else.
    ai::ContextChange(6, 1, 30);
    EXPECT_EQ((std::vector<std::string>{"second", "first 6/1/30 update"}), heard);
    EXPECT_FALSE(ai::ContextIsChangingContext());
    EXPECT_EQ("", LastNode());

    heard.clear();
    refuse = false;
    ai::ContextChange(6, 1, 30);
    EXPECT_EQ((std::vector<std::string>{"second", "first 6/1/30 update", "requested"}), heard);
    EXPECT_TRUE(ai::ContextIsChangingContext());
    // The node being left is recorded as soon as the change is accepted, before Update makes the
    // new one current.
    EXPECT_EQ("w6_z01_n021", LastNode());
    Manager()->Update();
    EXPECT_EQ("w6_z01_n030", Current());
    EXPECT_EQ((Numbers{6, 1, 21}), LastNodeNumbers());

    heard.clear();
    ai::ContextChangeNoLastNodeUpdate(6, 1, 31);
    // Entry 0 comes from second, so first's entry is at index 1; "keep" means the update flag
    // arrived as false.
    EXPECT_EQ("first 6/1/31 keep", heard[1]);
    Manager()->Update();
    EXPECT_EQ("w6_z01_n031", Current());
    // Node 30 was the one just left, yet 21 stays recorded, since this change was told not to
    // update it.
    EXPECT_EQ("w6_z01_n021", LastNode());

    // "global" reads as 0, 0, 0.
    ai::ResPtr lastNode("global.state.game.last_node");
    // The last node is kept in this variable, so writing to it changes what ContextGetLastNode
    // reads.
    lastNode.Cast<tavik::VariableResource>()->SetValue(ozm_base::Any(oxa::BasicString("global")));
    EXPECT_EQ((Numbers{0, 0, 0}), LastNodeNumbers());
    // The lambdas capture locals by reference, so the listeners are cut off before those locals go
    // out of scope.
    first.Disconnect();
    second.Disconnect();
    requested.Disconnect();
}

TEST_F(ContextServicesTest, PauseResumeAndTheResumeVeto)
{
    Start();
    ChangeTo(6, 1, 21);
    bool allow = false;
    // The lambda reads allow when the signal is raised, so flipping it later changes the answer
    // without connecting again.
    Listener<uint32_t, uint32_t, uint32_t, bool&> veto([&](uint32_t, uint32_t, uint32_t, bool& allowed) {
        if (!allow)
            allowed = false;
    });
    std::vector<std::string> heard;
    Listener<uint32_t, uint32_t, uint32_t> paused([&](uint32_t, uint32_t, uint32_t n) {
        heard.push_back("pause " + std::to_string(n));
    });
    Listener<uint32_t, uint32_t, uint32_t> resumed([&](uint32_t, uint32_t, uint32_t n) {
        heard.push_back("resumed " + std::to_string(n));
    });
    ai::ContextGetSignalRequestResume().Connect(veto);
    ai::ContextGetSignalPause().Connect(paused);
    ai::ContextGetSignalRequestResumeEnd().Connect(resumed);

    ai::ContextPause();
    EXPECT_TRUE(ai::ContextIsChangingContext());
    // Another node is asked for while 21 is paused; the resume must still lead back to 21, as the
    // check of Current below shows.
    ai::ContextChange(6, 1, 30);
    Manager()->Update();
    ai::ContextResume();
    EXPECT_FALSE(ai::ContextIsChangingContext()); // refused
    allow = true;
    // The refused resume did not drop the paused node, so the same request can simply be made
    // again.
    ai::ContextResume();
    EXPECT_TRUE(ai::ContextIsChangingContext());
    Manager()->Update();
    EXPECT_EQ("w6_z01_n021", Current());
    // There were two resume requests but one "resumed": the refused one does not raise the end
    // signal.
    EXPECT_EQ((std::vector<std::string>{"pause 21", "resumed 21"}), heard);
    EXPECT_FALSE(ai::ContextIsDeactivating());

    ai::ContextLoadSaveGame();
    // The flag is up as soon as the load is asked for, before another Update.
    EXPECT_TRUE(Manager()->IsLoadingSaveGame());
    veto.Disconnect();
    paused.Disconnect();
    resumed.Disconnect();
}

TEST_F(ContextServicesTest, PrefetchAndTheAutoloadSwitch)
{
    Start();
    tavik::prefetch::NodePrefetchStrategy& strategy =
        tavik::LoaderManager::GetSingletonInstance()->GetPrefetchManager().GetNodeStrategy();
    // Drops requests queued so far, so the count below covers the two prefetch calls alone.
    strategy.ClearRequests();
    ai::ContextPrefetch(6, 1, 30);
    ai::ContextPrefetchNow(6, 1, 31);
    // The one entry is node 30 from ContextPrefetch; ContextPrefetchNow leaves none in this list.
    ASSERT_EQ(1u, strategy.GetRequests().size());
    EXPECT_EQ(tavik::ContextIdentifier(6, 1, 30), strategy.GetRequests()[0]);
    strategy.ClearRequests();

    // Empties the event list, so the check after the move sees only what that move caused.
    TakeEvents();
    ai::SkipAutoLoadAi(true);
    ChangeTo(6, 1, 21);
    EXPECT_TRUE(TakeEvents().empty());
    EXPECT_FALSE(ai::ResPtr::ResourceExist("w6_z01_n021.door"));
    // Once the switch is off, the next change makes logic again. A different node is used, so its
    // bridge can only come from this move.
    ai::SkipAutoLoadAi(false);
    ChangeTo(6, 1, 30);
    EXPECT_TRUE(ai::ResPtr::ResourceExist("w6_z01_n030.bridge"));
}

} // namespace
} // namespace ai_test
