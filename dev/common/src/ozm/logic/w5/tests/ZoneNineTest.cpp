/*
 * Puts the node logic of world 5, zone 9 through its paces on a bench. The fixture registers the
 * zone's creators and describes a context table per node, and the tests then enter nodes, click
 * their hotspots and look at videos, journal entries and the current node. The key tables serve
 * twice: as the init text of a click node's logic row and as the list that the logged reads are
 * compared with, so a key added to a node has to be added here too.
 */
#include <ozm_ai_testbench/Bench.h>
#include <ozm_ai_testbench/InitFile.h>
#include <ozm_ai_testbench/StandardGlobal.h>

#include <ozm_ai_w5/Init.h>
#include <ozm_ai_w5/w5_z09.h>

#include <ozm_ai_tavik/AiUserControls.h>

#include <ozm_aisdk/Video.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ai_bench {
namespace {

using ai::ResPtr;

KeyTable ButtonKeys()
{
    return {{"m_fplacebutton_panel", "string", "w5_z09_n030.p_fplace_bouton"},
            {"m_fplacebutton_panel_video", "string", "w5_z09_n030.p_fplace_bouton.states.on"}};
}

KeyTable LampKeys()
{
    return {{"m_lampclick_panel", "string", "w5_z09_n040.p_lampe_bureau"},
            {"m_lampclick_cmdblk", "string", "w5_z09_n040.on_click"}};
}

class ZoneNineTest : public Bench {
protected:
    void SetUp() override
    {
        Bench::SetUp();
        MakeStandardGlobal(*this, "w5_z09_n010");
        // The registry is shared by the whole process, so it is emptied before the zone's creators
        // and the bench's own are put in.
        ai::CreatorRegistry::Instance().Clear();
        ai::RegisterZone_w5_z09();
        ai::Ai::RegisterCreator("BenchNode", &BenchNode::Create);
        Describe(ContextTable("w5_z09_n030")
                     .Add("p_fplace_bouton", "panel", {{"states", "on:6"}})
                     .Add("logic", "ai", {{"class", "w5_z09_n030"}, {"init", InitFile(ButtonKeys()).Text()}}));
        Describe(ContextTable("w5_z09_n040")
                     .Add("p_lampe_bureau", "geometry")
                     .Add("on_click", "block")
                     .Add("logic", "ai", {{"class", "w5_z09_n040"}, {"init", InitFile(LampKeys()).Text()}}));
        // These nodes get a logic row without init text, and the class carries the node's own
        // name.
        for (const char* node : {"w5_z09_n010", "w5_z09_n020", "w5_z09_n050", "w5_z09_n060", "w5_z09_n070"})
            Describe(ContextTable(node).Add("logic", "ai", {{"class", node}}));
    }
    static ai::AiUserControls& Controls() { return ai::AiUserControls::GetInstance(); }
};

TEST_F(ZoneNineTest, BothClickNodesReadTheirKeysInOrder)
{
    for (const auto& [node, keys] : {std::pair{"w5_z09_n030", ButtonKeys()}, std::pair{"w5_z09_n040", LampKeys()}}) {
        // The log has to exist before the node is entered, because the keys are read on the way
        // in.
        KeyLog log;
        Enter(node);
        EXPECT_EQ(std::vector<std::string>{}, log.Compare(keys)) << node;
    }
}

TEST_F(ZoneNineTest, EachClickOnTheFireplaceButtonReplaysItsPress)
{
    Enter("w5_z09_n030");
    const ResPtr press("w5_z09_n030.p_fplace_bouton.states.on");
    EXPECT_FALSE(ai::VideoIsPlaying(press));
    for (int click = 0; click < 2; ++click) {
        const ClickResult result = ClickDirect("w5_z09_n030.p_fplace_bouton");
        EXPECT_TRUE(result.handled && result.stop) << click;
        EXPECT_TRUE(ai::VideoIsPlaying(press)) << click;
        // An assertion rather than an expectation: if the first press were still playing, the
        // check after the second click would pass without a replay.
        ASSERT_TRUE(RunUntil([&] { return !ai::VideoIsPlaying(press); }, 100));
    }
}

TEST_F(ZoneNineTest, EachClickOnTheDeskLampRunsItsBlock)
{
    Enter("w5_z09_n040");
    GetJournal().Start();
    for (int click = 0; click < 2; ++click) {
        EXPECT_TRUE(ClickDirect("w5_z09_n040.p_lampe_bureau").handled) << click;
        // The second pass again expects a single entry, so a click that ran the block twice, or
        // not at all, fails here.
        EXPECT_EQ(std::vector<std::string>{"block on_click"}, GetJournal().Take("block")) << click;
    }
    GetJournal().Stop();
}

TEST_F(ZoneNineTest, ThePlaceholdersComeAndGoWithTheirNodes)
{
    for (const char* node : {"w5_z09_n010", "w5_z09_n020", "w5_z09_n050", "w5_z09_n060", "w5_z09_n070"}) {
        Enter(node);
        EXPECT_EQ(node, CurrentNode());
        EXPECT_NO_THROW(Logic<ai::Ai>(std::string(node) + ".logic")) << node;
    }
    // Going on to a click node shows that the last placeholder can be left as well as entered.
    Enter("w5_z09_n030");
    EXPECT_EQ("w5_z09_n030", CurrentNode());
}

} // namespace
} // namespace ai_bench
