#include <ozm_ai_testbench/Bench.h>
#include <ozm_ai_testbench/StandardGlobal.h>

#include <ozm_ai_tavik/AiMenuManager.h>
#include <ozm_ai_tavik/AiSaveGame.h>
#include <ozm_ai_tavik/AiUserControls.h>

#include <ozm_aisdk/Cursor.h>
#include <ozm_aisdk/Anim.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/Hotspot.h>

#include "world/HandWorld.h"

#include <ozm_tavik_test/FunctionSlot.h>

#include <ozm_tavik/VariableResource.h>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ai_bench {
namespace {

using Lines = std::vector<std::string>;

class StandardGlobalTest : public Bench {
protected:
    void SetUp() override
    {
        Bench::SetUp();
        MakeStandardGlobal(*this, "w6_z01_n030");
        GetJournal().Take();
        ai::GetSignalAnimClipApply(ai::ResPtr("global.cursor.hand_a")).Connect(m_Hand.slot);
    }
    void TearDown() override
    {
        m_Hand.slot.Disconnect();
        Bench::TearDown();
    }

    ai_logic_test::ClipLog m_Hand;
};

TEST_F(StandardGlobalTest, EveryMenuPageLeadsToItsBenchNode)
{
    for (uint32_t page = 0; page < ai::AiMenuManager::MENU_COUNT; ++page) {
        ai::AiMenuManager::GetInstance().LoadMenuA(static_cast<ai::AiMenuManager::eMenu>(page));
        EXPECT_TRUE(RunUntil([&] { return CurrentNode() == kMenuPages[page]; }, 20)) << page;
        EXPECT_TRUE(ai::AiMenuManager::GetInstance().IsInMenu()) << page;
        const Lines nodes = GetJournal().Take("node");
        ASSERT_FALSE(nodes.empty()) << page;
        EXPECT_EQ("node " + std::string(kMenuPages[page]) + " activate", nodes.back()) << page;
    }
}

TEST_F(StandardGlobalTest, TheServicesAreTheGlobalContextsObjects)
{
    EXPECT_TRUE(Exists("global.cursor.hand_a"));
    EXPECT_TRUE(Exists("global.cursor.hand.press"));
    EXPECT_TRUE(Exists("global.user_controls"));
    EXPECT_EQ(&ai::AiSaveGame::GetInstance(), &Logic<ai::AiSaveGame>("global.save_game"));
    EXPECT_EQ(&ai::AiMenuManager::GetInstance(), &Logic<ai::AiMenuManager>("global.menu_manager"));
    ai::AiMenuManager::GetInstance().GoToMainMenu();
    Run(3);
    EXPECT_EQ("w6_z06_n011", CurrentNode());
}

// A press and release of the first button, scripted, reach the square under
// the cursor through the user controls and the collision manager; in a mode
// that ignores clicks nothing does. A click nobody takes plays the hand's
// miss.
TEST_F(StandardGlobalTest, AScriptedClickTakesTheWholeRoadToTheSquareUnderTheCursor)
{
    Describe(ContextTable("global").Add("door", "geometry"));
    int clicks = 0;
    tavik_test::FunctionSlot<tavik::Resource*, bool&, bool&> taker([&](tavik::Resource*, bool& handled, bool& stop) {
        ++clicks;
        handled = stop = true;
    });
    ai::GeometryGetSignalCursorClick(ai::ResPtr("global.door")).Connect(taker);
    ai::AiUserControls& controls = ai::AiUserControls::GetInstance();
    controls.SetMode(ai::AiUserControls::GAME_MODE_SCREEN);
    ai::CursorSetPositionCenter();
    FreeInput();
    Step();
    m_Hand.clips.clear();
    ClickRoad();
    EXPECT_EQ(1, clicks);
    EXPECT_EQ(std::vector<std::string>{}, m_Hand.clips) << "a taken click plays no miss";
    controls.SetMode(ai::AiUserControls::GAME_MODE_STATIC);
    ClickRoad();
    EXPECT_EQ(1, clicks);
    controls.SetMode(ai::AiUserControls::GAME_MODE_SCREEN);
    ai::ResPtr door("global.door");
    ai::HotspotEnable(door, false);
    Step();
    ClickRoad();
    EXPECT_EQ(1, clicks);
    EXPECT_EQ(std::vector<std::string>{"miss"}, m_Hand.clips);
}

// A table row naming one of the standard context's variables gives it the
// row's value; a second resource of a held name is refused as a test failure
// instead of being left to no one.
TEST_F(StandardGlobalTest, ARowNamingAHeldVariableGivesItItsValue)
{
    Describe(ContextTable("global").Add("state.game.last_node", "variable",
                                        {{"type", "string"}, {"value", "w1_z01_n030"}}));
    EXPECT_STREQ("w1_z01_n030", Variable<oxa::BasicString>("global.state.game.last_node").c_str());
    EXPECT_NONFATAL_FAILURE(Place(*Manager()->GetGlobalContext(), "state.game.last_node",
                                  new tavik::VariableResource()),
                            "already holds");
}

} // namespace
} // namespace ai_bench
