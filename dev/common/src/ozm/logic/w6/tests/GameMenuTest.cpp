/*
 * Checks the game options page, where a row and its box act on one shared option, and the order in
 * which the game and audio menus read their init keys. The page test sets the options first, opens
 * the page, then clicks and compares the service's value with the box.
 */
#include "world/OptionsBench.h"

#include <ozm_ai_w6/AiAudioMenu.h>
#include <ozm_ai_w6/AiGameMenu.h>

#include <ozm_aisdk/Geometry.h>

#include <string>
#include <vector>

namespace ai_menu_test {
namespace {

class GameMenuTest : public OptionsBench {
protected:
    void OpenGame() { OpenPage(static_cast<ai::AiMenuManager::eMenu>(4)); }
};

TEST_F(GameMenuTest, RowsAndBoxesToggleTheirOptionsTogether)
{
    Options().SetZipModeEnable(false);
    ASSERT_TRUE(Options().IsSubtitlesAvailable());
    Options().SetSubtitlesEnable(true);
    // The boxes show the options from the second frame: still ticked after
    // the first.
    Menus().LoadMenuA(static_cast<ai::AiMenuManager::eMenu>(4));
    {
        oxa::test::DebuggerCapture quiet;
        ASSERT_TRUE(RunUntil([&] { return CurrentNode() == kGamePage; }, 30));
    }
    ai::ResPtr zipBox((std::string(kGamePage) + ".zip_box").c_str());
    // The blend alpha carries the tick: 1 is ticked, 0 is not. Zip mode is off, so the box has to
    // fall to 0 once the page has run on.
    EXPECT_EQ(1.0f, ai::GeometryGetBlendAlpha(zipBox));
    Run(3);
    EXPECT_EQ(0.0f, ai::GeometryGetBlendAlpha(zipBox));
    EXPECT_EQ(ai::BUTTON_STATE_SELECTED, State(PageWidget(kGamePage, "game_tab")));

    const ClickResult row = ClickRow(PageWidget(kGamePage, "zip_row"));
    EXPECT_TRUE(row.handled && row.stop);
    EXPECT_TRUE(Options().GetZipModeEnable());
    EXPECT_EQ(1.0f, ai::GeometryGetBlendAlpha(zipBox));
    // The row has just turned the option on, so a click on the box must turn it off: neither keeps
    // a state of its own.
    ClickDirect(std::string(kGamePage) + ".zip_box");
    EXPECT_FALSE(Options().GetZipModeEnable());

    ClickRow(PageWidget(kGamePage, "subtitles_row"));
    EXPECT_FALSE(Options().GetSubtitlesEnable());
    ClickDirect(std::string(kGamePage) + ".subtitles_box");
    EXPECT_TRUE(Options().GetSubtitlesEnable());

    Open(ai::AiMenuManager::MENU_MAIN);
    // Going to the main menu keeps the number of the options page that was open, here 4.
    EXPECT_EQ(4u, static_cast<uint32_t>(Menus().GetLastOptionsMenu()));
}

TEST_F(GameMenuTest, TheReaderAsksForTheKeysInTheirOrder)
{
    const ai_bench::KeyTable keys = GameKeys();
    ai::AiGameMenu menu;
    // The log is not passed to the reader, so it has to exist before ReadInit runs. An empty
    // result of Compare means the same keys in the same order.
    ai_bench::KeyLog log;
    ReadInit(menu, ai_bench::InitFile(keys).Text());
    EXPECT_EQ(std::vector<std::string>{}, log.Compare(keys));
}

TEST_F(GameMenuTest, AudioReaderAsksForTheKeysInTheirOrder)
{
    const ai_bench::KeyTable keys = AudioKeys();
    ai::AiAudioMenu menu;
    ai_bench::KeyLog log;
    ReadInit(menu, ai_bench::InitFile(keys).Text());
    EXPECT_EQ(std::vector<std::string>{}, log.Compare(keys));
}

} // namespace
} // namespace ai_menu_test
