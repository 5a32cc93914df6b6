#include "world/Listener.h"
#include "world/LogicWorld.h"

#include <ozm_ai_global/AiSubnode.h>
#include <ozm_ai_global/Init.h>

#include <ozm_ai_tavik/AiUserControls.h>

#include <ozm_aisdk/AiResource.h>

#include <array>

namespace ai_logic_test {
namespace {

std::string SubnodeInit(const std::string& world, const std::string& zone, const std::string& node)
{
    return "m_worldFrom(u32, " + world + ")\nm_zoneFrom(u32, " + zone + ")\nm_nodeFrom(u32, " + node + ")\n";
}

class SubnodeTest : public LogicWorld {
protected:
    void SetUp() override
    {
        LogicWorld::SetUp();
        ai::InitAi_global();
        m_Controls = static_cast<ai::AiUserControls*>(ai::AiUserControls::Create());
        Add(new ai::AiResource(m_Controls), "user_controls");
    }
    // The exit as the user controls ask for it: the last node's numbers and
    // a count of 0; what the listeners left.
    std::array<uint32_t, 4> Exit(uint32_t world, uint32_t zone, uint32_t node)
    {
        std::array<uint32_t, 4> exit{world, zone, node, 0};
        m_Controls->m_signalExitSubnode.Emit(exit[0], exit[1], exit[2], exit[3]);
        return exit;
    }

    ai::AiUserControls* m_Controls = nullptr;
};

TEST_F(SubnodeTest, TheExitGoesToTheConfiguredNodeWhateverTheLastNodeWas)
{
    using Exit4 = std::array<uint32_t, 4>;
    EXPECT_EQ((Exit4{6, 1, 20, 0}), Exit(6, 1, 20)) << "without a sub-node object the exit is left alone";

    // Node numbers reach 999: a node past 255 is kept whole.
    AddLogic("AiSubnode", "way_back", SubnodeInit("2", "3", "480"));
    Enter();
    EXPECT_EQ((Exit4{2, 3, 480, 0}), Exit(6, 1, 20));
    EXPECT_EQ((Exit4{2, 3, 480, 0}), Exit(0, 0, 0));

    // Entering again keeps one connection.
    Object<ai::AiSubnode>("way_back").OnActivate();
    int calls = 0;
    ai_test::FunctionListener<uint32_t&, uint32_t&, uint32_t&, uint32_t&> count(
        [&](uint32_t&, uint32_t&, uint32_t&, uint32_t&) { ++calls; });
    m_Controls->m_signalExitSubnode.Connect(count);
    Exit(6, 1, 20);
    EXPECT_EQ(1, calls);
}

TEST_F(SubnodeTest, ARefusalStandsAndSeveralObjectsOverwriteInTurn)
{
    AddLogic("AiSubnode", "first", SubnodeInit("2", "3", "40"));
    AddLogic("AiSubnode", "second", SubnodeInit("4", "5", "60"));
    Enter();
    // Each connects in front of those activated before it, so the one
    // activated first is called last and decides.
    EXPECT_EQ((std::array<uint32_t, 4>{2, 3, 40, 0}), Exit(6, 1, 20));

    ai_test::FunctionListener<uint32_t&, uint32_t&, uint32_t&, uint32_t&> refuse(
        [](uint32_t&, uint32_t&, uint32_t&, uint32_t& refusals) { ++refusals; });
    m_Controls->m_signalExitSubnode.Connect(refuse);
    EXPECT_EQ((std::array<uint32_t, 4>{2, 3, 40, 1}), Exit(6, 1, 20)) << "the count is never touched";
}

TEST_F(SubnodeTest, NumbersReadAsBeforeAndMissingOrUnreadableEntriesGiveZero)
{
    AddLogic("AiSubnode", "small", "m_worldFrom(u8, 5)\nm_zoneFrom(u8, 2)\nm_nodeFrom(u8, 255)\n");
    AddLogic("AiSubnode", "unset", "");
    Enter();
    // "small" is activated first, so called last.
    EXPECT_EQ((std::array<uint32_t, 4>{5, 2, 255, 0}), Exit(6, 1, 20));
    std::array<uint32_t, 4> exit{6, 1, 20, 0};
    Object<ai::AiSubnode>("unset").OnExitSubnode(exit[0], exit[1], exit[2], exit[3]);
    EXPECT_EQ((std::array<uint32_t, 4>{0, 0, 0, 0}), exit);
}

} // namespace
} // namespace ai_logic_test
