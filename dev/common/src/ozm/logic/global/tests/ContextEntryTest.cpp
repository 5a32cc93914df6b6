/*
 * Checks the logic that starts a command block when a context is entered, either depending on the
 * node the player came from or at every activation. The block is a script that logs one line, so
 * the lines returned by TakeLog count its starts. Tests set the last node and add the entries
 * before Enter, because the decision falls at activation; Leave followed by Enter makes a second
 * activation.
 */
#include "world/LogicWorld.h"

#include <ozm_ai_global/AiExecCommandBlockOnContextChange.h>
#include <ozm_ai_global/Init.h>

#include <ozm_aisdk/ContextServices.h>

namespace ai_logic_test {
namespace {

using ai::AiExecCommandBlockOnContextChange;

class ContextEntryTest : public LogicWorld {
protected:
    void SetUp() override
    {
        LogicWorld::SetUp();
        ai::InitAi_global();
        Script("welcome", "Log(welcome)\n");
    }
    static void CameFrom(const char* node)
    {
        ai::VariableSetValue(ai::ResPtr("global.state.game.last_node"), oxa::BasicString(node));
    }
    // An entry of the class with the node list given as its init lines.
    void OnChangeFrom(const std::string& name, const std::string& nodes)
    {
        // The node list goes last in the text, after the two fixed keys, so each test can vary its
        // count and entries freely.
        AddLogic("AiExecCommandBlockOnContextChange", name,
                 "m_command_block_to_execute(string, global.welcome)\n"
                 "m_last_node_variable(string, global.state.game.last_node)\n" + nodes);
    }
};

TEST_F(ContextEntryTest, ListedNodesMatchWithZoneAndNodeZeroAsWildCards)
{
    struct Case {
        const char* listed;
        const char* last;
        bool matches;
    };
    // Zone 0 and node 0 match anything, but the world has to be equal: w1_z00_n000 takes
    // w1_z01_n040, while w5_z02_n130 refuses w1_z02_n130. A bare "w1" acts like w1_z00_n000, and
    // "global" matches just itself.
    const Case cases[] = {
        {"w1_z02_n000", "w1_z02_n130", true},  {"w1_z02_n000", "w1_z01_n040", false},
        {"w1_z00_n000", "w1_z02_n130", true},  {"w1_z00_n000", "w1_z01_n040", true},
        {"w5_z02_n130", "w1_z02_n130", false}, {"w1_z02_n130", "w1_z02_n130", true},
        {"w1_z02_n130", "w1_z02_n131", false}, {"NULL", "w1_z02_n130", false},
        {"global", "global", true},            {"global", "w1_z02_n130", false},
        {"w1", "w1_z07_n070", true},           {"w0_z01_n010", "global", false},
    };
    for (const Case& c : cases) {
        uint32_t world = 0;
        uint32_t zone = 0;
        uint32_t node = 0;
        // The last node is split into numbers here, as Matches takes the listed name as text but
        // the last node as world, zone and node.
        ai::ContextGetWorldZoneNode(oxa::BasicString(c.last), world, zone, node);
        EXPECT_EQ(c.matches, AiExecCommandBlockOnContextChange::Matches(oxa::BasicString(c.listed), world, zone, node))
            << c.listed << " for " << c.last;
    }
}

TEST_F(ContextEntryTest, TheBlockStartsOncePerActivationWhenAnEntryMatches)
{
    OnChangeFrom("from_zone", "num_node(u32, 3)\n"
                              "node[0](string, w5_z02_n130)\n"
                              "node[1](string, w1_z02_n000)\n"
                              "node[2](string, w1_z00_n000)\n");
    CameFrom("w1_z02_n130");
    Enter();
    EXPECT_EQ(Lines{"welcome"}, TakeLog()) << "two entries match, one start";
    Leave();
    // World 2 is in none of the three entries, so the same logic activated again stays silent.
    CameFrom("w2_z02_n130");
    Enter();
    EXPECT_TRUE(TakeLog().empty());
}

TEST_F(ContextEntryTest, EmptyDefaultAndOverlongListsNeverStartTheBlock)
{
    OnChangeFrom("none", "num_node(u32, 0)\n");
    // Two entries are announced, but the first line is node[1] and the second no node at all, so
    // the name that would match is not taken up.
    OnChangeFrom("defaults", "num_node(u32, 2)\nnode[1](string, w1_z02_n130)\nother(u32, 1)\n");
    CameFrom("w1_z02_n130");
    Enter();
    EXPECT_TRUE(TakeLog().empty()) << "an entry read out of order is \"NULL\"";

    // A count beyond the file is cut to the entries left, with a warning.
    Leave();
    // Drops the two earlier entries, so that the next Enter loads the overlong one alone and the
    // single log line must be its own.
    m_Logic.clear();
    OnChangeFrom("overlong", "num_node(u32, 4000000000)\nnode[0](string, w1_z02_n130)\n");
    Enter();
    EXPECT_TRUE(m_Capture.Contains("count of 4000000000 where only 1 entries are left"));
    EXPECT_EQ(Lines{"welcome"}, TakeLog());
}

TEST_F(ContextEntryTest, AGenericEntryStartsItsBlockAtEveryActivation)
{
    AddLogic("AiGenericContextEnter", "greeting", "m_cmd_enter(string, global.welcome)\n");
    AddLogic("AiGenericContextEnter", "silent", "m_cmd_enter(string, NULL)\n");
    // A single log line for three entries shows that neither "NULL" nor a name without a resource
    // starts anything.
    AddLogic("AiGenericContextEnter", "lost", "m_cmd_enter(string, global.nothing_here)\n");
    Enter();
    EXPECT_EQ(Lines{"welcome"}, TakeLog());
    Leave();
    Enter();
    EXPECT_EQ(Lines{"welcome"}, TakeLog());
}

} // namespace
} // namespace ai_logic_test
