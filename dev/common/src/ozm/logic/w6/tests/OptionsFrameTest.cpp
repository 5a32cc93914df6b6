/*
 * Works the cursor options page as a player would and checks that the options service, the page's
 * buttons and the current node agree. Options set before OpenCursor must appear on the page's
 * first frame; options set afterwards go past the page and serve as a known state for the next
 * press. Changes reach the service through hand and colour buttons, slider signals or the answer
 * to the Default notice. The tabs and OK leave the page instead, so those tests step the world
 * until the next node is current.
 */
#include "world/OptionsBench.h"

#include <ozm_ai_w6/AiCursorMenu.h>

#include <ozm_ai_testbench/InitFile.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace ai_menu_test {
namespace {

const std::string kOk = PageWidget(kCursorPage, "ok");
const std::string kDefault = PageWidget(kCursorPage, "default");
const std::string kCursorTab = PageWidget(kCursorPage, "cursor_tab");
const std::string kGraphicTab = PageWidget(kCursorPage, "graphic_tab");
const std::string kSpeed = PageWidget(kCursorPage, "speed");
const std::string kCamera = PageWidget(kCursorPage, "camera");
const std::string kTransparency = PageWidget(kCursorPage, "transparency");
const std::string kLeft = PageWidget(kCursorPage, "left");
const std::string kRight = PageWidget(kCursorPage, "right");

// Colour(3) names the widget "colour3". The page has nine, 0 to 8, and the number is also the
// service's colour value.
std::string Colour(int i) { return PageWidget(kCursorPage, "colour" + std::to_string(i)); }

class CursorMenuTest : public OptionsBench {
protected:
    // Menu number 3 is the cursor page; the same number is expected later as the last options
    // menu.
    void OpenCursor() { OpenPage(static_cast<ai::AiMenuManager::eMenu>(3)); }
};

TEST_F(CursorMenuTest, OkGoesBackToTheMainMenuAndTheOwnTabDoesNothing)
{
    OpenCursor();
    EXPECT_EQ(ai::BUTTON_STATE_SELECTED, State(kCursorTab));
    const ClickResult own = Press(kCursorTab);
    EXPECT_FALSE(own.handled || own.stop);
    // Gives a wrongly started change of page some frames in which to show itself.
    Run(3);
    EXPECT_EQ(kCursorPage, CurrentNode());

    const ClickResult ok = Press(kOk);
    EXPECT_TRUE(ok.handled && ok.stop);
    EXPECT_EQ(ai::BUTTON_STATE_SELECTED, State(kOk));
    ASSERT_TRUE(RunUntil([&] { return CurrentNode() == kMainMenu; }, 30));
    // Going back to the main menu keeps the number of the page just left, which the options button
    // uses next time.
    EXPECT_EQ(3u, static_cast<uint32_t>(Menus().GetLastOptionsMenu()));
}

TEST_F(CursorMenuTest, EachTabLoadsItsPage)
{
    const struct {
        const char* tab;
        const char* page;
    } tabs[] = {{"graphic_tab", kGraphicPage}, {"game_tab", kGamePage}, {"sound_tab", kAudioPage}};
    for (const auto& tab : tabs) {
        SCOPED_TRACE(tab.tab);
        // The row before has left for another page, so the cursor page is opened afresh for each
        // tab.
        OpenCursor();
        const ClickResult pressed = Press(PageWidget(kCursorPage, tab.tab));
        EXPECT_TRUE(pressed.handled && pressed.stop);
        EXPECT_EQ(ai::BUTTON_STATE_SELECTED, State(PageWidget(kCursorPage, tab.tab)));
        // Choosing another tab releases the page's own one before the node changes.
        EXPECT_EQ(ai::BUTTON_STATE_NORMAL, State(kCursorTab));
        oxa::test::DebuggerCapture quiet;
        ASSERT_TRUE(RunUntil([&] { return CurrentNode() == tab.page; }, 30));
    }
}

TEST_F(CursorMenuTest, DefaultAsksAndEachAnswerPlaysItsSound)
{
    OpenCursor();
    // Both values differ from the defaults, so a reset can be told from a cancel.
    Options().SetCursorSide(ai::AiOptionsManager::CURSOR_SIDE_LEFT);
    Options().SetCursorColor(ai::AiOptionsManager::eCursorColor(5));
    // Cancel: the options stay, Default is released, and asks again.
    for (int round = 0; round < 2; ++round) {
        const ClickResult pressed = Press(kDefault);
        EXPECT_TRUE(pressed.handled && pressed.stop);
        EXPECT_EQ(ai::BUTTON_STATE_SELECTED, State(kDefault));
        AnswerNotice(1);
        // At least one, not exactly one: in the second round the sound of the first may still be
        // counted.
        EXPECT_GE(SoundInstances("global.cancel_sound"), 1u);
        EXPECT_EQ(ai::BUTTON_STATE_NORMAL, State(kDefault));
        EXPECT_EQ(ai::AiOptionsManager::CURSOR_SIDE_LEFT, Options().GetCursorSide());
        EXPECT_EQ(5u, static_cast<uint32_t>(Options().GetCursorColor()));
    }
    // Reset: the defaults are in the service and on the page.
    Press(kDefault);
    AnswerNotice(2);
    EXPECT_EQ(1u, SoundInstances("global.reset_sound"));
    EXPECT_EQ(ai::AiOptionsManager::CURSOR_SIDE_RIGHT, Options().GetCursorSide());
    EXPECT_EQ(ai::BUTTON_STATE_SELECTED, State(kRight));
    EXPECT_EQ(ai::BUTTON_STATE_NORMAL, State(kLeft));
    // The default colour is taken from the service, so this holds whichever colour it is; the
    // check on colour 5 below shows that the old choice was released.
    EXPECT_EQ(ai::BUTTON_STATE_SELECTED, State(Colour(static_cast<int>(Options().GetCursorColor()))));
    EXPECT_EQ(ai::BUTTON_STATE_NORMAL, State(Colour(5)));
    EXPECT_EQ(ai::BUTTON_STATE_NORMAL, State(kDefault));
    // An answer that comes without a Default press finds the popup's
    // connection off.
    PressPopupButton(kNotice, 2);
    // Leaves the popup time to deliver its answer, so that a connection still on would have acted
    // by the checks below.
    Run(40);
    EXPECT_EQ(ai::AiOptionsManager::CURSOR_SIDE_RIGHT, Options().GetCursorSide());
    EXPECT_EQ(ai::BUTTON_STATE_NORMAL, State(kDefault));
}

TEST_F(CursorMenuTest, AnswerSoundsNamedNullAreNoSound)
{
    ai_bench::KeyTable keys = CursorKeys();
    // Only the two sound names change; the other keys stay as the page normally has them.
    for (ai_bench::InitKey& key : keys)
        if (key.key == "m_defaultButtonResetSound" || key.key == "m_defaultButtonCancelSound")
            key.value = "NULL";
    // The description has to be replaced before the page is opened, since the page reads its keys
    // from it.
    DescribeCursorPage(keys);
    OpenCursor();
    Options().SetCursorSide(ai::AiOptionsManager::CURSOR_SIDE_LEFT);
    // Starts after the opening, so the empty text at the end speaks for the two answers alone: a
    // sound named NULL is skipped without a warning.
    const oxa::test::DebuggerCapture output;
    Press(kDefault);
    AnswerNotice(1);
    EXPECT_EQ(ai::AiOptionsManager::CURSOR_SIDE_LEFT, Options().GetCursorSide());
    Press(kDefault);
    AnswerNotice(2);
    EXPECT_EQ(ai::AiOptionsManager::CURSOR_SIDE_RIGHT, Options().GetCursorSide());
    EXPECT_EQ(ai::BUTTON_STATE_NORMAL, State(kDefault));
    EXPECT_EQ("", output.Text());
}

TEST_F(CursorMenuTest, ASecondActivationConnectsNothingTwice)
{
    OpenCursor();
    // Leaving and returning activates the page's logic a second time. A connection kept from the
    // first visit would then answer twice.
    Open(ai::AiMenuManager::MENU_MAIN);
    OpenCursor();
    Options().SetCursorColor(ai::AiOptionsManager::eCursorColor(1));
    Press(kDefault);
    AnswerNotice(1);
    // A doubled connection would play the sound twice and count two instances.
    EXPECT_EQ(1u, SoundInstances("global.cancel_sound"));
    // Opening the pages made requests too; they are dropped so that the count below belongs to OK.
    GetJournal().Take();
    Press(kOk);
    Run(1);
    // One context change asked for, not two.
    const std::vector<std::string> requests = GetJournal().Take("request");
    EXPECT_EQ(1u, requests.size());
}

TEST_F(CursorMenuTest, SpeedsFollowReleasesAndTransparencyFollowsMoves)
{
    OpenCursor();
    const float speed = Options().GetCursorSpeed();
    const float camera = Options().GetCameraSpeed();
    Move(kSpeed, 0.5f);
    Move(kCamera, 0.5f);
    // A move alone must leave both speeds as they were; they are taken over at the release.
    EXPECT_FLOAT_EQ(speed, Options().GetCursorSpeed());
    EXPECT_FLOAT_EQ(camera, Options().GetCameraSpeed());
    Release(kSpeed, 0.5f);
    Release(kCamera, 0.5f);
    // Half way on the cursor speed's range: 0.001 + 0.5 * 0.002 = 0.002.
    EXPECT_FLOAT_EQ(0.002f, Options().GetCursorSpeed());
    EXPECT_FLOAT_EQ(0.55f, Options().GetCameraSpeed()); // half way from the page's 0.1 to 1
    Move(kTransparency, 0.5f);
    // Transparency follows the move without a release. Position 0.5 gives 0.55 and 1.0 gives 1.0,
    // as on a range from 0.1 to 1.
    EXPECT_FLOAT_EQ(0.55f, Options().GetCursorTransparency());
    Move(kTransparency, 1.0f);
    EXPECT_FLOAT_EQ(1.0f, Options().GetCursorTransparency());
}

TEST_F(CursorMenuTest, TheFirstFrameShowsTheServicesHandAndColour)
{
    // Set before the opening, so the page has to take its selection from the service.
    Options().SetCursorSide(ai::AiOptionsManager::CURSOR_SIDE_LEFT);
    Options().SetCursorColor(ai::AiOptionsManager::eCursorColor(8));
    OpenCursor();
    EXPECT_EQ(ai::BUTTON_STATE_SELECTED, State(kLeft));
    EXPECT_EQ(ai::BUTTON_STATE_NORMAL, State(kRight));
    // All nine colours are checked, because exactly one may be selected.
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(i == 8 ? ai::BUTTON_STATE_SELECTED : ai::BUTTON_STATE_NORMAL, State(Colour(i))) << i;
}

TEST_F(CursorMenuTest, HandAndColourButtons)
{
    OpenCursor();
    const ClickResult right = Press(kRight);
    EXPECT_TRUE(right.handled);
    // A hand button handles the click but lets it go on; a colour button reports neither, although
    // it changes the colour as well.
    EXPECT_FALSE(right.stop);
    EXPECT_EQ(ai::AiOptionsManager::CURSOR_SIDE_RIGHT, Options().GetCursorSide());
    Press(kLeft);
    EXPECT_EQ(ai::AiOptionsManager::CURSOR_SIDE_LEFT, Options().GetCursorSide());
    EXPECT_EQ(ai::BUTTON_STATE_SELECTED, State(kLeft));
    EXPECT_EQ(ai::BUTTON_STATE_NORMAL, State(kRight));

    const ClickResult colour = Press(Colour(3));
    EXPECT_FALSE(colour.handled || colour.stop);
    EXPECT_EQ(3u, static_cast<uint32_t>(Options().GetCursorColor()));
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(i == 3 ? ai::BUTTON_STATE_SELECTED : ai::BUTTON_STATE_NORMAL, State(Colour(i))) << i;
    // The chosen colour again sets it again.
    Options().SetCursorColor(ai::AiOptionsManager::eCursorColor(0));
    // Colour 3 was the last one pressed, and only the service has moved to 0 since. The press has
    // to write 3 again even though the choice is not new.
    Press(Colour(3));
    EXPECT_EQ(3u, static_cast<uint32_t>(Options().GetCursorColor()));
}

TEST_F(CursorMenuTest, TheReaderAsksForTheKeysInTheirOrder)
{
    const ai_bench::KeyTable keys = CursorKeys();
    ai::AiCursorMenu menu;
    // Has to be in place before ReadInit, since it records the keys as the reader asks for them.
    ai_bench::KeyLog log;
    ReadInit(menu, ai_bench::InitFile(keys).Text());
    EXPECT_EQ(std::vector<std::string>{}, log.Compare(keys));
    ai::ResPtr ok(menu.GetOkButton());
    EXPECT_STREQ(kOk.c_str(), ok.GetName());
}

} // namespace
} // namespace ai_menu_test

namespace ai_menu_test {
namespace {

TEST_F(CursorMenuTest, FromTheMainMenuThroughEveryTabAndBack)
{
    Open(ai::AiMenuManager::MENU_MAIN);
    oxa::test::DebuggerCapture quiet;
    Press(std::string(kMainMenu) + ".main_menu_ui.options_button");
    ASSERT_TRUE(RunUntil([&] { return CurrentNode() == kCursorPage; }, 30));
    Run(2);
    // Each row starts on the page where the one before ended, and the last returns to the cursor
    // page, so the order of the rows matters.
    const struct {
        const char* from;
        const char* tab;
        const char* to;
    } steps[] = {{kCursorPage, "graphic_tab", kGraphicPage},
                 {kGraphicPage, "game_tab", kGamePage},
                 {kGamePage, "sound_tab", kAudioPage},
                 {kAudioPage, "cursor_tab", kCursorPage}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.to);
        EXPECT_TRUE(Press(PageWidget(step.from, step.tab)).handled);
        ASSERT_TRUE(RunUntil([&] { return CurrentNode() == step.to; }, 30));
        // Gives the new page two frames before its own tab is pressed.
        Run(2);
    }
    Press(PageWidget(kCursorPage, "ok"));
    ASSERT_TRUE(RunUntil([&] { return CurrentNode() == kMainMenu; }, 30));
    // The options button opens the page left last.
    Open(static_cast<ai::AiMenuManager::eMenu>(5));
    // Opening page 5, the audio page, made it the last options page. The same button that led to
    // the cursor page at the start must now lead there.
    Open(ai::AiMenuManager::MENU_MAIN);
    Press(std::string(kMainMenu) + ".main_menu_ui.options_button");
    ASSERT_TRUE(RunUntil([&] { return CurrentNode() == kAudioPage; }, 30));
}

} // namespace
} // namespace ai_menu_test
