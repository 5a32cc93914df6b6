#include "world/MenuBench.h"

#include <ozm_ai_w6/AiLoadMenu.h>
#include <ozm_ai_w6/AiSaveMenu.h>

#include <ozm_aisdk/Variable.h>

#include <string>

namespace ai_menu_test {
namespace {

const std::string kMain = std::string(kMainMenu) + ".main_menu_ui.";

class MenuRunTest : public MenuBench {
protected:
    static void SetLevel(uint32_t level)
    {
        ai::VariableSetValue(ai::ResPtr("global.state.test.level"), level);
    }
};

// A whole visit of the menus: a new game from the main menu, then from
// the game a save, and the load page bringing the saved state back.
TEST_F(MenuRunTest, ANewGameIsSavedAndLoadedBackIntoTheSavedState)
{
    Describe(ContextTable("global").Add("state.test.level", "variable", {{"type", "u32"}, {"value", "0"}}));
    Open(ai::AiMenuManager::MENU_MAIN);
    Press(kMain + "newgame_button");
    ASSERT_TRUE(RunUntil([&] { return CurrentNode() == kNewGameNode; }, 200));

    SetLevel(7);
    Saves().UpdateSavePoint();
    OpenMenusFromGame();
    EXPECT_TRUE(Press(kMain + "savegame_button").handled);
    ASSERT_TRUE(RunUntil([&] { return CurrentNode() == kSavePage; }, 30));
    Run(2);
    EXPECT_TRUE(Press(std::string(kSavePage) + ".save_game_ui.save_button").handled);
    ASSERT_TRUE(RunUntil([&] { return CurrentNode() == kMainMenu; }, 30));
    Run(2);

    SetLevel(1);
    EXPECT_TRUE(Press(kMain + "loadgame_button").handled);
    ASSERT_TRUE(RunUntil([&] { return CurrentNode() == kLoadPage; }, 30));
    Run(2);
    const auto& page = Logic<ai::AiLoadMenu>(std::string(kLoadPage) + ".logic");
    ASSERT_EQ(1u, page.GetSaveList().size());
    EXPECT_EQ(tavik::WideString(u"Game 1"), page.GetSaveList().front().m_name);
    EXPECT_NE(nullptr, page.GetShownPreview());
    EXPECT_TRUE(Press(std::string(kLoadPage) + ".load_menu_ui.load_button").handled);
    ASSERT_TRUE(RunUntil([&] { return CurrentNode() == kNewGameNode; }, 200));
    EXPECT_EQ(7u, Variable<uint32_t>("global.state.test.level"));
    EXPECT_FALSE(ErrorShown());
}

} // namespace
} // namespace ai_menu_test
