/*
 * Tests AiAmuletManager inside a small logic world: which visits signal as first ones, when a node
 * is recorded, how the amulet effect is switched off, and how the visited nodes are saved and read
 * back. A test calls Start first, which adds the manager to a node, enters that node and connects
 * the listeners. These append to m_Told, so a test can compare the order of signals and not just
 * their number. Saved state is compared as bytes, which also shows that a refused block changed
 * nothing.
 */
#include "world/Listener.h"
#include "world/LogicWorld.h"
#include "world/SaveBlockBytes.h"

#include <ozm_ai_tavik/AiAmuletManager.h>

#include <ozm_aisdk/ContextServices.h>
#include <ozm_aisdk/ScreenEffect.h>
#include <ozm_aisdk/Variable.h>

#include <ozm_tavik/AmuletEffect.h>
#include <ozm_tavik/ContainerResource.h>
#include <ozm_tavik/OrvoModuleBase.h>
#include <ozm_tavik/VariableResource.h>

#include <test_support/DebuggerCapture.h>

#include <base/Exception.h>

#include <string>
#include <vector>

namespace ai_logic_test {
namespace {

using ai::AiAmuletManager;
using ai::ResPtr;
using Node = AiAmuletManager::Node;

// The manager among the logic of node w6 z01 n021, over the found variable
// "global.state.amulet.is_found" (false), with a listener on each signal.
class AmuletManagerTest : public LogicWorld {
protected:
    void SetUp() override
    {
        LogicWorld::SetUp();
        // The creator is registered under the class name that Start passes to AddLogic.
        ai::Ai::RegisterCreator("AiAmuletManager", &AiAmuletManager::Create);
        auto* amulet = tavik::ContainerResource::Create();
        amulet->SetName("amulet");
        auto* found = new tavik::VariableResource();
        found->SetName("is_found");
        found->InitValue(ozm_base::Any(false));
        amulet->AddChild(found);
        // Hanging the container under global.state completes the path
        // global.state.amulet.is_found, which Start gives the manager as m_resIsFound.
        ResPtr("global.state").Cast<tavik::ContainerResource>()->AddChild(amulet);
    }
    void TearDown() override
    {
        // A report captured during the test fails it even when its own expectations hold. It is
        // read before the base class takes the world down.
        EXPECT_EQ("", m_Reports.Text());
        LogicWorld::TearDown();
    }

    AiAmuletManager& Start()
    {
        AddLogic("AiAmuletManager", "amulet", "m_resIsFound(string, global.state.amulet.is_found)\n");
        Enter();
        AiAmuletManager& amulet = Object<AiAmuletManager>("amulet");
        // Connected after Enter, because the object is fetched from the entered node; signals
        // raised while entering are not in m_Told.
        amulet.m_signalFound.Connect(m_Found);
        amulet.m_signalVisitNode.Connect(m_Visit);
        amulet.m_signalFlashback.Connect(m_Flashback);
        amulet.m_signalEndFlashback.Connect(m_EndFlashback);
        amulet.m_signalExitNode.Connect(m_Exit);
        return amulet;
    }
    // Copied into a vector in the container's own order, so the comparisons check the sorting as
    // well as the content.
    static std::vector<Node> Nodes(const AiAmuletManager& amulet)
    {
        return std::vector<Node>(amulet.GetVisitedNodes().begin(), amulet.GetVisitedNodes().end());
    }
    static bool AmuletEffectOn() { return tavik::OrvoModuleBase::GetSingletonInstance()->GetAmuletEffect().IsEnabled(); }

    oxa::test::DebuggerCapture m_Reports;
    // What the signals told, in order: "found", "visit 1", "visit 0",
    // "flashback", "end", "exit".
    std::vector<std::string> m_Told;
    ai_test::FunctionListener<> m_Found{[this] { m_Told.push_back("found"); }};
    ai_test::FunctionListener<bool> m_Visit{[this](bool first) { m_Told.push_back(first ? "visit 1" : "visit 0"); }};
    ai_test::FunctionListener<> m_Flashback{[this] { m_Told.push_back("flashback"); }};
    ai_test::FunctionListener<> m_EndFlashback{[this] { m_Told.push_back("end"); }};
    ai_test::FunctionListener<> m_Exit{[this] { m_Told.push_back("exit"); }};
};

TEST_F(AmuletManagerTest, VisitsAskUntilTheFlashbackHasBeenSeen)
{
    AiAmuletManager& amulet = Start();
    amulet.VisitNode(6, 1, 21);
    amulet.VisitNode(6, 1, 21);
    // Two visits have each told "visit 1", yet nothing is recorded: a node counts as visited only
    // once its flashback has run.
    EXPECT_TRUE(Nodes(amulet).empty());
    // Takes no node: it records the one visited last, here 6, 1, 21, so the next visit there tells
    // "visit 0".
    amulet.ExecuteFlashback();
    EXPECT_TRUE(amulet.IsNodeVisited(6, 1, 21));
    amulet.VisitNode(6, 1, 21);
    // Records directly, without a signal, and the second call adds nothing; the later visit to 2,
    // 3, 4 therefore tells "visit 0".
    amulet.AddVisitedNode(2, 3, 4);
    amulet.AddVisitedNode(2, 3, 4);
    amulet.VisitNode(2, 3, 4);
    amulet.VisitNode(2, 3, 5);
    amulet.EndFlashback();
    amulet.ExitNode();
    EXPECT_EQ((std::vector<std::string>{"visit 1", "visit 1", "flashback", "visit 0", "visit 0", "visit 1", "end",
                                        "exit"}),
              m_Told);
    // 2, 3, 5 is absent: it was visited, but no ExecuteFlashback followed. The nodes come out
    // sorted, not in the order they were added.
    EXPECT_EQ((std::vector<Node>{{2, 3, 4}, {6, 1, 21}}), Nodes(amulet));

    m_Told.clear();
    EXPECT_FALSE(amulet.HasBeenFound());
    // Setting the value it already has tells nothing; only the change to true gives the single
    // "found" expected below.
    amulet.HasBeenFound(false);
    amulet.HasBeenFound(true);
    EXPECT_TRUE(amulet.HasBeenFound());
    EXPECT_EQ((std::vector<std::string>{"found"}), m_Told);
    amulet.SetIsInAmulet(true);
    EXPECT_TRUE(amulet.IsInAmulet());
}

TEST_F(AmuletManagerTest, TheCommandRecordsAVisitOnlyOnceTheAmuletIsFound)
{
    ai::RegisterCommandsAmuletManager();
    AiAmuletManager& amulet = Start();
    RunCommand("AiAmuletManagerVisitNode(w6_z01_n021.amulet, 6, 2, 9)");
    EXPECT_TRUE(Nodes(amulet).empty());
    // With the amulet found, the same command records the node at once, without a flashback.
    amulet.HasBeenFound(true);
    RunCommand("AiAmuletManagerVisitNode(w6_z01_n021.amulet, 6, 2, 9)");
    EXPECT_EQ((std::vector<Node>{{6, 2, 9}}), Nodes(amulet));
    // Neither a variable nor a logic object of another class is a manager.
    EXPECT_NE("", CommandError("AiAmuletManagerVisitNode(global.state.amulet.is_found, 6, 2, 10)"));
    EXPECT_NE(std::string::npos, CommandError("AiAmuletManagerVisitNode(global.global_logic, 6, 2, 10)")
                                     .find("The logic object 'global.global_logic' is not of the class AiAmuletManager"));
    // Still only 6, 2, 9: the two refused commands did not add 6, 2, 10.
    EXPECT_EQ(1u, amulet.GetVisitedNodes().size());
}

TEST_F(AmuletManagerTest, TheAmuletEffectGoesOffAtTheNextActivationOnce)
{
    AiAmuletManager& amulet = Start();
    ai::AfxAmuletEnable();
    // Nothing armed: an activation leaves the effect alone.
    ai::ContextGetSignalActivate().Emit(6, 1, 30);
    EXPECT_TRUE(AmuletEffectOn());
    amulet.DisableDOFOnActivate(true);
    // Passing false does not disarm what the call before armed: the next activation still switches
    // the effect off.
    amulet.DisableDOFOnActivate(false);
    EXPECT_TRUE(AmuletEffectOn());
    ai::ContextGetSignalActivate().Emit(6, 1, 30);
    EXPECT_FALSE(AmuletEffectOn());
    ai::AfxAmuletEnable();
    // The arming was used up by the previous activation, so the effect enabled again survives this
    // one.
    ai::ContextGetSignalActivate().Emit(6, 1, 21);
    EXPECT_TRUE(AmuletEffectOn());
}

TEST_F(AmuletManagerTest, TheBlockListsTheNodesInOrderAndReadsBackWithDuplicatesCollapsed)
{
    AiAmuletManager& amulet = Start();
    // Added out of order on purpose. The block holds the count 3, then three u32 values a node,
    // sorted by the first, then the second, then the third: 2 9 1, 6 1 21, 6 1 30.
    amulet.AddVisitedNode(6, 1, 30);
    amulet.AddVisitedNode(2, 9, 1);
    amulet.AddVisitedNode(6, 1, 21);
    BlockBytes expected;
    expected << uint32_t(3) << uint32_t(2) << uint32_t(9) << uint32_t(1) << uint32_t(6) << uint32_t(1) << uint32_t(21)
             << uint32_t(6) << uint32_t(1) << uint32_t(30);
    const std::string saved = WriteBlock(amulet);
    EXPECT_EQ(expected.Get(), saved);

    BlockBytes twice;
    twice << uint32_t(3) << uint32_t(4) << uint32_t(4) << uint32_t(4) << uint32_t(1) << uint32_t(1) << uint32_t(1)
          << uint32_t(4) << uint32_t(4) << uint32_t(4);
    ReadInto(amulet, twice.Get());
    // Three entries were read but 4, 4, 4 came twice, so two nodes remain. The three nodes added
    // earlier are gone: reading replaces the list and does not merge into it.
    EXPECT_EQ((std::vector<Node>{{1, 1, 1}, {4, 4, 4}}), Nodes(amulet));
    ReadInto(amulet, saved);
    EXPECT_EQ(saved, WriteBlock(amulet));

    // A count beyond the data, a cut block: refused, nothing changed.
    BlockBytes huge;
    // Claims two nodes, which need 24 bytes, but only the 12 bytes of one follow the count.
    huge << uint32_t(2) << uint32_t(1) << uint32_t(1) << uint32_t(1);
    // Cutting two bytes off the saved block splits its last value, and the empty string lacks even
    // the count.
    for (const std::string& bytes : {huge.Get(), saved.substr(0, saved.size() - 2), std::string()}) {
        EXPECT_THROW(ReadInto(amulet, bytes), oxa::Exception) << bytes.size();
        EXPECT_EQ(saved, WriteBlock(amulet));
    }
}

} // namespace
} // namespace ai_logic_test
