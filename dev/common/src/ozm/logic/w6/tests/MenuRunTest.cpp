#include "world/MenuBench.h"
#include "world/SealedFile.h"
#include "world/StartNode.h"

#include <ozm_ai_w6/AiLoadMenu.h>
#include <ozm_ai_w6/AiSaveMenu.h>

#include <ozm_aisdk/NevraNode.h>
#include <ozm_aisdk/Variable.h>

#include <cstring>
#include <filesystem>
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
    // The game's panorama, which the main menu hides, is drawn again.
    static bool GameLayersShown()
    {
        return ai::NevraNodeIsLayerIndexEnable(4) && ai::NevraNodeIsLayerIndexEnable(5);
    }
    // In the game at level 7: the menus, the save page's save of the
    // proposed name, back on the main menu.
    void SaveAtLevel7()
    {
        SetLevel(7);
        Saves().UpdateSavePoint();
        OpenMenusFromGame();
        EXPECT_TRUE(Press(kMain + "savegame_button").handled);
        ASSERT_TRUE(RunUntil([&] { return CurrentNode() == kSavePage; }, 30));
        Run(2);
        EXPECT_TRUE(Press(std::string(kSavePage) + ".save_game_ui.save_button").handled);
        ASSERT_TRUE(RunUntil([&] { return CurrentNode() == kMainMenu; }, 30));
        Run(2);
    }
    // The level changed since the save; the load page from the main menu.
    void OpenLoadPageAtLevel1()
    {
        SetLevel(1);
        EXPECT_TRUE(Press(kMain + "loadgame_button").handled);
        ASSERT_TRUE(RunUntil([&] { return CurrentNode() == kLoadPage; }, 30));
        Run(2);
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
    EXPECT_TRUE(GameLayersShown());

    ASSERT_NO_FATAL_FAILURE(SaveAtLevel7());
    EXPECT_FALSE(GameLayersShown());

    ASSERT_NO_FATAL_FAILURE(OpenLoadPageAtLevel1());
    const auto& page = Logic<ai::AiLoadMenu>(std::string(kLoadPage) + ".logic");
    ASSERT_EQ(1u, page.GetSaveList().size());
    EXPECT_EQ(tavik::WideString(u"Game 1"), page.GetSaveList().front().m_name);
    EXPECT_NE(nullptr, page.GetShownPreview());
    EXPECT_TRUE(Press(std::string(kLoadPage) + ".load_menu_ui.load_button").handled);
    ASSERT_TRUE(RunUntil([&] { return CurrentNode() == kNewGameNode; }, 200));
    EXPECT_EQ(7u, Variable<uint32_t>("global.state.test.level"));
    EXPECT_FALSE(ErrorShown());
    EXPECT_TRUE(GameLayersShown());
}

// The whole road of a run: the introduction, the main menu, a new game and
// its first node; from there a save, and the load page beside a copy of a
// later version. That copy is left out of the page unread and stays on the
// disk; the save itself then loads back into its state.
TEST_F(MenuRunTest, FromTheIntroductionANewGameIsSavedAndALaterVersionIsLeftOut)
{
    Describe(ContextTable("global").Add("state.test.level", "variable", {{"type", "u32"}, {"value", "0"}}));
    DescribeStartNode(*this);
    Enter("w6_z01_n021");
    ASSERT_TRUE(RunUntil([&] { return CurrentNode() == kMainMenu; }, 200, 40));
    Run(2);
    EXPECT_TRUE(Press(kMain + "newgame_button").handled);
    ASSERT_TRUE(RunUntil([&] { return CurrentNode() == kNewGameNode; }, 200));

    ASSERT_NO_FATAL_FAILURE(SaveAtLevel7());
    ai::AiSaveGame::SaveGameList saves;
    ASSERT_EQ(ai::IO_ERROR_NONE, Saves().EnumSaveGames(saves));
    ASSERT_EQ(1u, saves.size());
    std::string later = SaveFolder().ReadText(saves.front().m_fileName.c_str());
    const uint32_t version = ai::AiSaveGame::ms_currentVersion + 1;
    std::memcpy(later.data() + 8, &version, sizeof version);
    ai_logic_test::Reseal(later);
    SaveFolder().WriteText("later.ozms", later);

    ASSERT_NO_FATAL_FAILURE(OpenLoadPageAtLevel1());
    const auto& page = Logic<ai::AiLoadMenu>(std::string(kLoadPage) + ".logic");
    ASSERT_EQ(1u, page.GetSaveList().size());
    EXPECT_STRNE("later.ozms", page.GetSaveList().front().m_fileName.c_str());
    EXPECT_TRUE(std::filesystem::exists(SaveFolder().Native("later.ozms")));
    EXPECT_EQ(1u, Variable<uint32_t>("global.state.test.level"));

    const std::string list = std::string(kLoadPage) + ".load_menu_ui.save_game_list";
    ai::ResPtr handle(list.c_str());
    ai::WidgetComboBoxGetSignalSelChange(handle).Emit(handle.GetPtr(), 0);
    const std::string load = std::string(kLoadPage) + ".load_menu_ui.load_button";
    EXPECT_TRUE(Press(load).handled);
    ASSERT_TRUE(RunUntil([&] { return CurrentNode() == kNewGameNode; }, 200));
    EXPECT_EQ(7u, Variable<uint32_t>("global.state.test.level"));
}

} // namespace
} // namespace ai_menu_test
