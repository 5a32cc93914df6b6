/*
 * Tests AiZip, which builds a table of worlds and their nodes from folder names, records visits,
 * enables or disables nodes and saves all this in a block. SetUp lays out the folders, pictures
 * and state variables, and Start then enters a node and connects the listeners. Start must be
 * called before Visited, which goes through m_Zip. The tests then call the service, emit context
 * signals, run console commands or feed it blocks, and compare the table, the visit order and the
 * recorded announcements.
 */
#include "world/Listener.h"
#include "world/LogicWorld.h"
#include "world/SaveBlockBytes.h"

#include <ozm_ai_tavik/AiZip.h>

#include <ozm_aisdk/ContextServices.h>
#include <ozm_aisdk/Variable.h>

#include <ozm_tavik/ContainerResource.h>
#include <ozm_tavik/VariableResource.h>

#include <test_support/DebuggerCapture.h>
#include <test_support/TempFolder.h>

#include <orvo/Texture.h>

#include <base/Exception.h>
#include <base/FileManager.h>

#include <string>
#include <utility>
#include <vector>

namespace ai_logic_test {
namespace {

using ai::AiZip;
using ai::ResPtr;
using ZipNode = std::pair<uint32_t, uint32_t>;

// A real picture is needed because thumbnails are loaded as textures. SetUp stops with a failure
// if this file cannot be read.
const char kPicture[] = "/usr/libexec/installed-tests/SDL2_image/sample.png";

// The zip folders of worlds 6 and 7, with folders and files around them that
// are no zip nodes, and the "normal" thumbnails of w6 z01 n021 and of the
// node spelled "n7".
class ZipTest : public LogicWorld {
protected:
    void SetUp() override
    {
        LogicWorld::SetUp();
        // Has to precede Start(), whose description asks for an object of type "AiZip" by name.
        ai::Ai::RegisterCreator("AiZip", &AiZip::Create);
        // Five of these count as nodes: n021, n030, n7 and n005 in world 6 and n002 in world 7.
        // The rest each break the pattern of w, z and n followed by a number at some level.
        // Writing a file into each folder is what creates it.
        for (const char* folder : {"w6/z01/n021", "w6/z01/n030", "w6/z01/n7", "w6/z02/n005", "w6/z01/notes",
                                   "w6/zone_a/n001", "w6/readme", "w7/z03/n002", "wx/z01/n001", "shared/z01/n001"})
            m_Data.WriteText(std::string("common/zip/") + folder + "/readme.txt", "");
        // Named like a node but a file, so it must not enter the table.
        m_Data.WriteText("common/zip/w6/z01/n022.txt", "");
        const std::string picture = oxa::test::ReadNativeFile(kPicture);
        ASSERT_FALSE(picture.empty());
        m_Data.WriteText("common/zip/w6/z01/n021/normal.png", picture);
        m_Data.WriteText("common/zip/w6/z01/n7/normal.png", picture);

        auto* state = ResPtr("global.state").Cast<tavik::ContainerResource>();
        auto* zip = tavik::ContainerResource::Create();
        zip->SetName("zip");
        for (const char* name : {"has_use_zip", "from_zip", "door_seen", "bell_heard"}) {
            auto* variable = new tavik::VariableResource();
            variable->SetName(name);
            // Each variable starts at the opposite of what the tests expect later: from_zip is
            // false and has to become true, the other three are true and have to become false. A
            // variable nobody writes therefore shows up.
            variable->InitValue(ozm_base::Any(name[0] == 'd' || name[0] == 'b' || name[0] == 'h'));
            zip->AddChild(variable);
        }
        state->AddChild(zip);
    }
    void TearDown() override
    {
        // Checked before the base class tears the world down, so the text compared is what the
        // test itself caused to be reported.
        EXPECT_EQ("", m_Reports.Text());
        LogicWorld::TearDown();
    }

    // The service in the node's logic; the node w6 z01 n021 entered.
    AiZip& Start()
    {
        // The directory ends in a slash and AiZip adds another, hence the "zip//w6" in the
        // expected thumbnail path. Item 1 is NULL on purpose: the entry after it must still be
        // cleared.
        AddLogic("AiZip", "zip",
                 "m_zipDirectory(string, /gamedata/common/zip/)\n"
                 "m_fromZipVar(string, global.state.zip.from_zip)\n"
                 "vars_to_set_false_on_zip.size(u32, 3)\n"
                 "vars_to_set_false_on_zip.item[0].m_var(string, global.state.zip.door_seen)\n"
                 "vars_to_set_false_on_zip.item[1].m_var(string, NULL)\n"
                 "vars_to_set_false_on_zip.item[2].m_var(string, global.state.zip.bell_heard)\n");
        Enter();
        m_Zip = &AiZip::GetInstance();
        // Connected after Enter(), so the visit to n021 that entering causes is not recorded:
        // m_NewNodes starts empty and m_WorldChanges at 0, although world 6 already has one visit.
        m_Zip->m_signalNewZipNode.Connect(m_NewNode);
        m_Zip->m_signalZipNodeStateChange.Connect(m_StateChange);
        m_Zip->m_signalWorldChange.Connect(m_WorldChange);
        return *m_Zip;
    }

    // Gives the nodes in table order, whatever has been visited; Visited() gives them in the order
    // of the visits.
    static std::vector<ZipNode> Nodes(const AiZip::WorldZipInfo& world)
    {
        std::vector<ZipNode> nodes;
        for (const AiZip::ZipNodeInfo& node : world.m_nodes)
            nodes.emplace_back(node.m_zone, node.m_node);
        return nodes;
    }
    std::vector<ZipNode> Visited(uint32_t world) const
    {
        std::vector<ZipNode> nodes;
        // Visit indices run without gaps from 0 to the count less one; asking for one beyond that
        // throws.
        for (uint32_t i = 0; i < m_Zip->GetNumberOfVisitedNodes(world); ++i) {
            ZipNode node;
            m_Zip->GetVisitedNode(world, i, node.first, node.second);
            nodes.push_back(node);
        }
        return nodes;
    }
    static bool Flag(const char* name)
    {
        ResPtr variable((std::string("global.state.zip.") + name).c_str());
        return ai::VariableBoolGet(variable);
    }

    oxa::test::DebuggerCapture m_Reports;
    AiZip* m_Zip = nullptr;
    std::vector<std::pair<uint32_t, orvo::Texture*>> m_NewNodes;
    std::vector<std::pair<bool, uint32_t>> m_StateChanges;
    int m_WorldChanges = 0;
    // The listeners write into the members declared above them. Members are destroyed in reverse
    // order, so the listeners go first.
    ai_test::FunctionListener<uint32_t, orvo::Texture*> m_NewNode{
        [this](uint32_t index, orvo::Texture* texture) { m_NewNodes.emplace_back(index, texture); }};
    ai_test::FunctionListener<bool, uint32_t, orvo::Texture*> m_StateChange{
        [this](bool enabled, uint32_t index, orvo::Texture*) { m_StateChanges.emplace_back(enabled, index); }};
    ai_test::FunctionListener<> m_WorldChange{[this] { ++m_WorldChanges; }};
};

TEST_F(ZipTest, TheTableHoldsTheNodeFoldersOfEachWorld)
{
    AiZip& zip = Start();
    // Folder names are ordered as text, which puts "n7" after "n030". The tests index m_nodes by
    // this order: 0 is n021, 1 is n030, 2 is n7 and 3 is n005.
    const AiZip::WorldZipInfo* six = zip.GetWorldEntry(6);
    ASSERT_NE(nullptr, six);
    // In listing order; "n7" is node 7.
    EXPECT_EQ((std::vector<ZipNode>{{1, 21}, {1, 30}, {1, 7}, {2, 5}}), Nodes(*six));
    ASSERT_NE(nullptr, zip.GetWorldEntry(7));
    EXPECT_EQ((std::vector<ZipNode>{{3, 2}}), Nodes(*zip.GetWorldEntry(7)));
    EXPECT_EQ(nullptr, zip.GetWorldEntry(8));

    // Node 7's pictures are sought under "n007", not in its folder "n7".
    EXPECT_EQ("/gamedata/common/zip//w6/z01/n007", six->m_nodes[2].m_thumbnail->GetDirectory());
    EXPECT_EQ(nullptr, six->m_nodes[2].GetThumbnail());
    orvo::Texture* const normal = six->m_nodes[0].GetThumbnail();
    ASSERT_NE(nullptr, normal);
    // Read once and kept.
    EXPECT_EQ(normal, six->m_nodes[0].GetThumbnail());
    // No greyed picture: a disabled node has none.
    zip.EnableNode(6, 1, 21, false);
    EXPECT_EQ(nullptr, six->m_nodes[0].GetThumbnail());
    // This node is still enabled; it has no thumbnail because its folder holds no normal.png.
    EXPECT_EQ(nullptr, six->m_nodes[1].GetThumbnail());
}

TEST_F(ZipTest, VisitsAreRecordedOncePerNodeInVisitOrderAndAnnounced)
{
    AiZip& zip = Start();
    // Entering n021 made world 6 current with its first visit.
    EXPECT_EQ(6u, zip.GetCurrentWorld());
    EXPECT_EQ((std::vector<ZipNode>{{1, 21}}), Visited(6));
    EXPECT_FALSE(Flag("has_use_zip"));

    // Of these three calls one counts: n005 is new, n021 was visited on entering, and zone 9 is
    // not in the table.
    zip.ProcessNode(6, 2, 5);
    zip.ProcessNode(6, 1, 21);
    zip.ProcessNode(6, 9, 9);
    EXPECT_EQ((std::vector<ZipNode>{{1, 21}, {2, 5}}), Visited(6));
    ASSERT_EQ(1u, m_NewNodes.size());
    // The index announced is the place in the visit order: n021 has 0, so n005 gets 1.
    EXPECT_EQ(1u, m_NewNodes[0].first);
    EXPECT_EQ(0, m_WorldChanges);
    // The table keeps the same number in m_visitIndex, with -1 for a node not yet visited.
    EXPECT_EQ(1, zip.GetWorldEntry(6)->m_nodes[3].m_visitIndex);
    EXPECT_EQ(-1, zip.GetWorldEntry(6)->m_nodes[1].m_visitIndex);

    // Another world becomes current with a change of world, not a new node.
    zip.ProcessNode(7, 3, 2);
    EXPECT_EQ(7u, zip.GetCurrentWorld());
    EXPECT_EQ(1u, m_NewNodes.size());
    EXPECT_EQ(1, m_WorldChanges);
    EXPECT_EQ(1u, zip.GetNumberOfVisitedNodes(7));
    // A world without zip folders leaves none current.
    zip.ProcessNode(2, 1, 1);
    // World number 0 stands for no current world.
    EXPECT_EQ(0u, zip.GetCurrentWorld());
    EXPECT_EQ(2, m_WorldChanges);
    EXPECT_EQ(0u, zip.GetNumberOfVisitedNodes(2));
    uint32_t zone = 0, node = 0;
    EXPECT_THROW(zip.GetVisitedNode(2, 0, zone, node), oxa::Exception);
    // World 6 has two visits, so index 2 is the first one out of range.
    EXPECT_THROW(zip.GetVisitedNodeTexture(6, 2), oxa::Exception);

    // Nodes shown over a paused game are no visits.
    ai::ContextGetSignalPause().Emit(6, 1, 21);
    // Between the pause signal and the end of the resume request, activations are ignored; the
    // same signal sent again afterwards is recorded.
    ai::ContextGetSignalActivate().Emit(6, 1, 30);
    EXPECT_EQ(0u, zip.GetCurrentWorld());
    ai::ContextGetSignalRequestResumeEnd().Emit(6, 1, 21);
    ai::ContextGetSignalActivate().Emit(6, 1, 30);
    EXPECT_EQ((std::vector<ZipNode>{{1, 21}, {2, 5}, {1, 30}}), Visited(6));

    // Each change of current world is announced, also when it adds no visit: to 7, to none, back
    // to 6 after the pause, to 7 and to 6 again make the five counted below. In world 6 only n7
    // was left to visit, so it comes last.
    zip.ProcessAllNodes(7);
    zip.ProcessAllNodes(6);
    EXPECT_EQ((std::vector<ZipNode>{{1, 21}, {2, 5}, {1, 30}, {1, 7}}), Visited(6));
    EXPECT_EQ(5, m_WorldChanges);
}

TEST_F(ZipTest, EnablingTouchesVisitedNodesAndPushPopRestoresTheFlags)
{
    AiZip& zip = Start();
    zip.ProcessNode(6, 1, 30);
    m_NewNodes.clear();
    zip.EnableNode(6, 1, 30, false);
    EXPECT_FALSE(zip.IsNodeEnabled(6, 1, 30));
    EXPECT_EQ((std::vector<std::pair<bool, uint32_t>>{{false, 1}}), m_StateChanges);
    // Not visited: the flag changes, nothing is announced.
    zip.EnableNode(6, 2, 5, false);
    EXPECT_FALSE(zip.IsNodeEnabled(6, 2, 5));
    EXPECT_EQ(1u, m_StateChanges.size());
    // A node or world that is not in the table is passed over without an error and reads as
    // disabled.
    zip.EnableNode(6, 4, 4, false);
    EXPECT_FALSE(zip.IsNodeEnabled(6, 4, 4));
    EXPECT_FALSE(zip.IsNodeEnabled(9, 1, 21));

    zip.PushCurrentWorld();
    EXPECT_EQ(1u, zip.GetPushedWorldCount());
    // Every visited node is announced, even n021, which was enabled already.
    zip.EnableAllNodes(6, true);
    EXPECT_EQ((std::vector<std::pair<bool, uint32_t>>{{false, 1}, {true, 0}, {true, 1}}), m_StateChanges);
    // Only the visited ones.
    EXPECT_FALSE(zip.IsNodeEnabled(6, 2, 5));
    // This visit is made after the push, so the pop takes it away again along with the enabled
    // flag of n030: the copy holds visits as well as flags.
    zip.ProcessNode(6, 2, 5);
    zip.PopCurrentWorld();
    EXPECT_EQ(0u, zip.GetPushedWorldCount());
    EXPECT_TRUE(zip.IsNodeEnabled(6, 1, 21));
    EXPECT_FALSE(zip.IsNodeEnabled(6, 1, 30));
    EXPECT_EQ((std::vector<ZipNode>{{1, 21}, {1, 30}}), Visited(6));
    // Announced although the world is still 6, since its contents were replaced.
    EXPECT_EQ(1, m_WorldChanges);
    // An empty stack only announces the change.
    zip.PopCurrentWorld();
    EXPECT_EQ(2, m_WorldChanges);
    EXPECT_EQ(2u, zip.GetNumberOfVisitedNodes(6));
}

TEST_F(ZipTest, ATravelSetsTheFromZipVariableAndClearsTheListedOnes)
{
    AiZip& zip = Start();
    // The NULL entry between door_seen and bell_heard must not end the walk through the list.
    zip.SetZipping();
    EXPECT_TRUE(Flag("from_zip"));
    EXPECT_FALSE(Flag("door_seen"));
    EXPECT_FALSE(Flag("bell_heard"));
}

TEST_F(ZipTest, TheCommandsDriveTheCurrentContextsWorld)
{
    ai::RegisterAiZipCommands();
    AiZip& zip = Start();
    RunCommand("ZipProcessNode(6, 1, 30)");
    RunCommand("ZipEnableNode(6, 1, 30, false)");
    EXPECT_FALSE(zip.IsNodeEnabled(6, 1, 30));
    // Pushes first and disables afterwards. The copy therefore has n021 enabled and n030 disabled,
    // which is what ZipPopCurrentWorld brings back below, undoing ZipEnableAllNodesWorld too.
    RunCommand("ZipPushEnableCurrentWorld(false)");
    EXPECT_FALSE(zip.IsNodeEnabled(6, 1, 21));
    RunCommand("ZipEnableAllNodesWorld(true)");
    EXPECT_TRUE(zip.IsNodeEnabled(6, 1, 30));
    RunCommand("ZipPopCurrentWorld()");
    EXPECT_TRUE(zip.IsNodeEnabled(6, 1, 21));
    EXPECT_FALSE(zip.IsNodeEnabled(6, 1, 30));
    RunCommand("ZipPushCurrentWorld()");
    EXPECT_EQ(1u, zip.GetPushedWorldCount());
    RunCommand("ZipEnableAllNodes(6, false)");
    EXPECT_FALSE(zip.IsNodeEnabled(6, 1, 21));
    RunCommand("ZipProcessAllNodes(7)");
    EXPECT_EQ(1u, zip.GetNumberOfVisitedNodes(7));
    // The service's current world is 7 after the previous command, yet world 6 is filled: the
    // commands without a world number take it from the context, whose node is still in world 6.
    RunCommand("ZipProcessAllNodesWorld()");
    EXPECT_EQ(4u, zip.GetNumberOfVisitedNodes(6));
}

TEST_F(ZipTest, TheBlockIsLaidOutWorldByWorldThenTheCurrentWorldAndTheStack)
{
    AiZip& zip = Start();
    zip.ProcessNode(6, 2, 5);
    zip.EnableNode(6, 1, 30, false);
    zip.PushCurrentWorld();
    BlockBytes expected;
    // The number of worlds comes first, then for each its number and its node count. A node is
    // zone, node, visit index and a one-byte enabled flag.
    expected << uint32_t(2) << uint32_t(6) << uint32_t(4);
    const std::pair<ZipNode, std::pair<int32_t, uint8_t>> six[] = {
        {{1, 21}, {0, 1}}, {{1, 30}, {-1, 0}}, {{1, 7}, {-1, 1}}, {{2, 5}, {1, 1}}};
    for (const auto& [node, flags] : six)
        expected << node.first << node.second << flags.first << flags.second;
    expected << uint32_t(7) << uint32_t(1) << uint32_t(3) << uint32_t(2) << int32_t(-1) << uint8_t(1);
    // The current world is signed, followed by the number of pushed copies. A copy starts directly
    // with its node count and carries no world number. Nothing changed since the push, so it
    // repeats the nodes of world 6.
    expected << int32_t(6) << uint32_t(1) << uint32_t(4);
    for (const auto& [node, flags] : six)
        expected << node.first << node.second << flags.first << flags.second;
    EXPECT_EQ(expected.Get(), WriteBlock(zip));
}

TEST_F(ZipTest, ABlockReadBackRestoresVisitsFlagsTheCurrentWorldAndTheStack)
{
    AiZip& zip = Start();
    zip.ProcessNode(6, 2, 5);
    zip.ProcessNode(6, 1, 30);
    zip.EnableNode(6, 2, 5, false);
    zip.PushCurrentWorld();
    zip.ProcessNode(7, 3, 2);
    // Brings world 6 back as the current one without adding a visit, so the block holds visits in
    // both worlds and 6 as current.
    zip.ProcessNode(6, 1, 21);
    const std::string saved = WriteBlock(zip);

    // Moves the live state away from the saved one: the visits are gone and world 7 is current, so
    // what is found after reading comes from the block.
    zip.ClearVisits();
    zip.EnableAllNodes(6, true);
    zip.ProcessNode(7, 3, 2);
    // Reset so that the count below covers the reading alone, which announces one change however
    // much it restores.
    m_WorldChanges = 0;
    ReadInto(zip, saved);
    EXPECT_EQ(1, m_WorldChanges);
    EXPECT_EQ(6u, zip.GetCurrentWorld());
    EXPECT_EQ((std::vector<ZipNode>{{1, 21}, {2, 5}, {1, 30}}), Visited(6));
    EXPECT_EQ(1u, zip.GetNumberOfVisitedNodes(7));
    EXPECT_FALSE(zip.IsNodeEnabled(6, 2, 5));
    EXPECT_EQ(1u, zip.GetPushedWorldCount());
    EXPECT_EQ(saved, WriteBlock(zip));
}

TEST_F(ZipTest, StoredNodesThatAreGoneAreSkippedAndTheVisitsCloseUp)
{
    AiZip& zip = Start();
    // World 6: n021 visited third, a node gone from the disk second, n030
    // first and twice; world 9 is gone altogether; no current world.
    BlockBytes block;
    block << uint32_t(2) << uint32_t(6) << uint32_t(4);
    block << uint32_t(1) << uint32_t(21) << int32_t(2) << uint8_t(0);
    block << uint32_t(1) << uint32_t(99) << int32_t(1) << uint8_t(1);
    block << uint32_t(1) << uint32_t(30) << int32_t(0) << uint8_t(1);
    block << uint32_t(1) << uint32_t(30) << int32_t(0) << uint8_t(1);
    block << uint32_t(9) << uint32_t(1) << uint32_t(1) << uint32_t(1) << int32_t(0) << uint8_t(1);
    // The -1 stands for no current world and is read back as 0. One pushed copy with a single node
    // follows.
    block << int32_t(-1) << uint32_t(1) << uint32_t(1) << uint32_t(1) << uint32_t(21) << int32_t(0) << uint8_t(1);
    ReadInto(zip, block.Get());
    // The stored indices are 0 for n030 and 2 for n021. With n099 gone, index 1 falls free and
    // n021 moves up to it; the repeated n030 counts once.
    EXPECT_EQ((std::vector<ZipNode>{{1, 30}, {1, 21}}), Visited(6));
    EXPECT_EQ(0, zip.GetWorldEntry(6)->m_nodes[1].m_visitIndex);
    EXPECT_EQ(1, zip.GetWorldEntry(6)->m_nodes[0].m_visitIndex);
    EXPECT_FALSE(zip.IsNodeEnabled(6, 1, 21));
    EXPECT_EQ(0u, zip.GetCurrentWorld());
    // No current world to take the pushed copy.
    EXPECT_EQ(0u, zip.GetPushedWorldCount());
}

TEST_F(ZipTest, ADamagedBlockIsRefusedAndChangesNothing)
{
    AiZip& zip = Start();
    zip.ProcessNode(6, 1, 30);
    const std::string saved = WriteBlock(zip);
    // The first three announce far more entries than there are bytes behind them. A size check in
    // 32 bits could wrap: 0x20000000 worlds of at least eight bytes each come to exactly 2^32.
    // badFlag is complete, but its enabled flag is 2 where 0 or 1 is accepted.
    BlockBytes hugeWorlds, hugeNodes, hugeCopies, badFlag;
    hugeWorlds << uint32_t(0x20000000);
    hugeNodes << uint32_t(1) << uint32_t(6) << uint32_t(0xFFFFFFFF);
    hugeCopies << uint32_t(0) << int32_t(6) << uint32_t(0x40000000);
    badFlag << uint32_t(1) << uint32_t(6) << uint32_t(1) << uint32_t(1) << uint32_t(21) << int32_t(0) << uint8_t(2)
            << int32_t(6) << uint32_t(0);
    const std::string cases[] = {hugeWorlds.Get(), hugeNodes.Get(), hugeCopies.Get(), badFlag.Get(),
                                 saved.substr(0, saved.size() - 1), ""};
    for (const std::string& bytes : cases) {
        // Parsing alone must throw, and so must reading into the service. The unchanged bytes
        // afterwards show that no part of a refused block was applied.
        AiZip::SaveBlock block;
        EXPECT_THROW(ReadBlock<AiZip>(bytes, block), oxa::Exception) << bytes.size();
        EXPECT_THROW(ReadInto(zip, bytes), oxa::Exception) << bytes.size();
        EXPECT_EQ(saved, WriteBlock(zip));
    }
    EXPECT_EQ(0, m_WorldChanges);
}

} // namespace
} // namespace ai_logic_test
