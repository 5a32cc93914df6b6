/*
 * Drives the main menu by simulated presses, popup answers and hand-emitted fade values, then
 * checks button states, the current node, program exit and the journal's node requests. A test
 * opens the menu directly, with no game in progress, or through OpenMenusFromGame, which leaves
 * progress unsaved; that choice decides whether Quit and New Game act at once or ask first. A
 * press that leaves the page starts a transition, so RunUntil steps the world until the node
 * changes. Tests that count requests for the new game drop earlier journal entries first wherever
 * the way to the menu could have added some.
 */
#include "world/MenuBench.h"

#include <ozm_ai_w6/AiMainMenu.h>

#include <ozm_ai_testbench/InitFile.h>

#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/Interpolator.h>
#include <ozm_aisdk/NevraNode.h>

#include <ozm_base/Any.h>

#include <test_support/DebuggerCapture.h>

#include <algorithm>
#include <string>
#include <vector>

namespace ai_menu_test {
namespace {

// The constants are initialised from top to bottom, so this prefix has to stay above the names
// built from it.
const std::string kMainMenuUi = std::string(kMainMenu) + ".main_menu_ui.";
const std::string kSave = kMainMenuUi + "savegame_button";
const std::string kLoad = kMainMenuUi + "loadgame_button";
const std::string kResume = kMainMenuUi + "resumegame_button";
const std::string kNewGame = kMainMenuUi + "newgame_button";
const std::string kOptions = kMainMenuUi + "options_button";
const std::string kCredits = kMainMenuUi + "credits_button";
const std::string kQuit = kMainMenuUi + "quit_button";
const std::string kQuitPopup = kMainMenuUi + "quit_popup";
// This popup lies in the shared notice scene and not under the menu's own prefix, hence the full
// path.
const std::string kMainMenuSaveFirstPopup = "shared.notice_ui.notice06";

class MainMenuTest : public MenuBench {
protected:
    ai::AiMainMenu& Menu() { return Logic<ai::AiMainMenu>(std::string(kMainMenu) + ".logic"); }
    size_t Requests(const std::string& node)
    {
        // Whole lines are compared, so a node whose name merely begins alike is not counted.
        const std::vector<std::string> lines = GetJournal().Take("request");
        return static_cast<size_t>(std::count(lines.begin(), lines.end(), "request " + node));
    }
    // A save of the game in progress, through the menu manager (nothing is
    // left to save) or the service alone (the progress stays unsaved).
    void SaveOnce() { ASSERT_EQ(ai::IO_ERROR_NONE, Menus().SaveGame("one.ozms", u"one")); }
    // The assertion returns from this helper alone: after a failed save the calling test is marked
    // failed but runs on.
    void SaveBehind() { ASSERT_EQ(ai::IO_ERROR_NONE, Saves().Save("one.ozms", tavik::WideString(u"one"))); }
};

TEST_F(MainMenuTest, AtFirstStartOnlyNewGameOptionsCreditsAndQuitWork)
{
    EXPECT_FALSE(Exited());
    Open(ai::AiMenuManager::MENU_MAIN);
    // There is neither a save on the disk nor a game in progress, so these three have nothing to
    // work on.
    for (const std::string& greyed : {kSave, kLoad, kResume})
        EXPECT_EQ(ai::BUTTON_STATE_DISABLED, State(greyed)) << greyed;
    EXPECT_EQ(ai::BUTTON_STATE_NORMAL, State(kNewGame));
    EXPECT_TRUE(Menus().IsInMenu());
    EXPECT_TRUE(Menus().IsVersionShown());
    // The scene's two farthest layers, the game's panorama, are hidden.
    EXPECT_FALSE(ai::NevraNodeIsLayerIndexEnable(4));
    EXPECT_FALSE(ai::NevraNodeIsLayerIndexEnable(5));
    EXPECT_TRUE(ai::NevraNodeIsLayerIndexEnable(3));
    // The black canvas starts fully transparent; the fade raises its alpha once a new game starts.
    EXPECT_FLOAT_EQ(0.0f, ai::WidgetGetAlpha(ai::ResPtr((kMainMenuUi + "black").c_str())));
    // Save and load have no connection; resume is greyed, which a real
    // button honours by emitting nothing.
    EXPECT_FALSE(Press(kSave).handled);
    EXPECT_FALSE(Press(kLoad).handled);
    // Drops what opening the menu has recorded, so that the request counted at the end belongs to
    // the press below.
    GetJournal().Take();

    const ClickResult pressed = Press(kNewGame);
    // Handled tells that a handler took the click, stop that it kept the click from going on to
    // others.
    EXPECT_TRUE(pressed.handled && pressed.stop);
    // The start disables the seven buttons together.
    for (const std::string& button : {kSave, kLoad, kResume, kNewGame, kOptions, kCredits, kQuit})
        EXPECT_EQ(ai::BUTTON_STATE_DISABLED, State(button)) << button;
    EXPECT_EQ(ai::AiUserControls::GAME_MODE_STATIC, Controls().GetMode());
    // A second press during the fade must not start a second game; the single request counted
    // below confirms it.
    EXPECT_FALSE(Press(kNewGame).handled);
    // The node changes after the fade has run, which takes longer than a plain change of page,
    // hence the wide limit.
    ASSERT_TRUE(RunUntil([&] { return CurrentNode() == kNewGameNode; }, 200));
    EXPECT_EQ(1u, Requests(kNewGameNode));
    EXPECT_FALSE(Exited());
}

TEST_F(MainMenuTest, AtFirstStartQuitEndsTheProgramAtOnce)
{
    Open(ai::AiMenuManager::MENU_MAIN);
    // With no game in progress nothing can be lost, so Quit skips its popup. The connection is
    // gone afterwards, and a second press finds no handler.
    EXPECT_TRUE(Press(kQuit).handled);
    EXPECT_TRUE(Exited());
    EXPECT_FALSE(Press(kQuit).handled);
}

TEST_F(MainMenuTest, TheFadeLoadsTheGameOnceOnItsFirstValueAboveTheThreshold)
{
    Open(ai::AiMenuManager::MENU_MAIN);
    Press(kNewGame);
    ai::ResPtr fade((std::string(kMainMenu) + ".fade").c_str());
    // The threshold itself does not count as above: 0.99 reaches the canvas as its alpha but
    // leaves the buttons visible, while 0.995 hides the interface and the scenery layer and lets
    // the game load.
    ozm_base::Any exactly(0.99f);
    ai::InterpolatorGetSignalValueChanged(fade).Emit(fade.GetPtr(), exactly);
    EXPECT_FLOAT_EQ(0.99f, ai::WidgetGetAlpha(ai::ResPtr((kMainMenuUi + "black").c_str())));
    EXPECT_TRUE(ai::WidgetIsVisible(ai::ResPtr(kQuit.c_str())));
    ozm_base::Any above(0.995f);
    ai::InterpolatorGetSignalValueChanged(fade).Emit(fade.GetPtr(), above);
    EXPECT_FALSE(ai::WidgetIsVisible(ai::ResPtr(kQuit.c_str())));
    ai::ResPtr layer((std::string(kMainMenu) + ".layer_default").c_str());
    EXPECT_FALSE(ai::GeometryIsVisible(layer));
    // Later values, the interpolator's own included, find the handler off.
    ai::InterpolatorGetSignalValueChanged(fade).Emit(fade.GetPtr(), above);
    ASSERT_TRUE(RunUntil([&] { return CurrentNode() == kNewGameNode; }, 200));
    // Two values above the threshold were emitted by hand, yet one request is expected.
    EXPECT_EQ(1u, Requests(kNewGameNode));
}

TEST_F(MainMenuTest, AMenuWithoutItsSceneryStillStartsTheNewGame)
{
    // The page is described again before it is opened, this time without its scenery, so the
    // lookup of layer_default finds nothing when the fade ends.
    DescribeMainMenu("", false);
    Open(ai::AiMenuManager::MENU_MAIN);
    Press(kNewGame);
    ai::ResPtr fade((std::string(kMainMenu) + ".fade").c_str());
    ozm_base::Any done(1.0f);
    // Created just before the emission, so the text it holds comes from the fade's end and not
    // from opening the page.
    oxa::test::DebuggerCapture warnings;
    // The value 1.0 is above the threshold, so one emission is enough. The missing layer gives a
    // warning, but the buttons are still hidden and the new game is still asked for.
    ai::InterpolatorGetSignalValueChanged(fade).Emit(fade.GetPtr(), done);
    EXPECT_TRUE(warnings.Contains("layer_default")) << warnings.Text();
    EXPECT_FALSE(ai::WidgetIsVisible(ai::ResPtr(kQuit.c_str())));
    ASSERT_TRUE(RunUntil([&] { return CurrentNode() == kNewGameNode; }, 200));
    EXPECT_EQ(1u, Requests(kNewGameNode));
}

// The popups' answers with a game in progress that is not saved.
struct PopupCase {
    // The popup button pressed: 1 stays, 2 goes ahead without saving, 3 goes to the save page
    // first.
    uint32_t answer;
    bool exits;
    const char* page; // where the player goes, "" for nowhere
    // Compared only in rows that name a page; the 2 in the other rows is not looked at.
    uint32_t nextAction;
};

class QuitPopupTest : public MainMenuTest, public ::testing::WithParamInterface<PopupCase> {};

// Runs once for each row with a fresh fixture. With {3, false, kSavePage, 0} Quit opens the popup
// without ending the program, answer 3 leads to the save page with next action 0, and the last
// check is skipped because the player has left the menu.
TEST_P(QuitPopupTest, AnswersQuitSaveFirstOrStay)
{
    const PopupCase& c = GetParam();
    OpenMenusFromGame();
    // An enabled save page shows that progress is unsaved. Without that Quit would end the program
    // at once and there would be no popup to answer.
    ASSERT_TRUE(Menus().MenuIsEnable(ai::AiMenuManager::MENU_SAVE));
    EXPECT_EQ(ai::BUTTON_STATE_NORMAL, State(kSave));
    EXPECT_EQ(ai::BUTTON_STATE_NORMAL, State(kResume));
    EXPECT_TRUE(Press(kQuit).handled);
    EXPECT_FALSE(Exited());
    Answer(kQuitPopup, c.answer);
    EXPECT_EQ(c.exits, Exited());
    // An empty page name covers both staying and quitting: in either case the main menu is still
    // the current node.
    if (*c.page) {
        EXPECT_EQ(c.page, CurrentNode());
        EXPECT_EQ(c.nextAction, static_cast<uint32_t>(Menus().GetNextActionOnSave()));
    } else {
        EXPECT_EQ(kMainMenu, CurrentNode());
    }
    // The quit button works on only while the player stays.
    if (!*c.page) {
        // After staying (exits false) the press must be handled again; after quitting (exits true)
        // it must find nothing.
        EXPECT_EQ(!c.exits, Press(kQuit).handled);
    }
}

INSTANTIATE_TEST_SUITE_P(Answers, QuitPopupTest,
                         ::testing::Values(PopupCase{1, false, "", 2}, PopupCase{2, true, "", 2},
                                           PopupCase{3, false, kSavePage, 0}));

class SaveFirstPopupTest : public MainMenuTest, public ::testing::WithParamInterface<PopupCase> {};

TEST_P(SaveFirstPopupTest, AnswersNewGameSaveFirstOrStay)
{
    const PopupCase& c = GetParam();
    OpenMenusFromGame();
    // The way through the game may already have asked for kNewGameNode; dropping that keeps the
    // count below to the popup's answer.
    GetJournal().Take();
    EXPECT_TRUE(Press(kNewGame).handled);
    // The button stays selected while the popup waits, and answer 1 sets it back to normal.
    EXPECT_EQ(ai::BUTTON_STATE_SELECTED, State(kNewGame));
    Answer(kMainMenuSaveFirstPopup, c.answer);
    // Answer 2 is told by its number, because its row has an empty page just like the row for
    // staying.
    if (c.answer == 2) {
        ASSERT_TRUE(RunUntil([&] { return CurrentNode() == kNewGameNode; }, 200));
        EXPECT_EQ(1u, Requests(kNewGameNode));
    } else if (*c.page) {
        EXPECT_EQ(c.page, CurrentNode());
        EXPECT_EQ(c.nextAction, static_cast<uint32_t>(Menus().GetNextActionOnSave()));
    } else {
        EXPECT_EQ(kMainMenu, CurrentNode());
        EXPECT_EQ(ai::BUTTON_STATE_NORMAL, State(kNewGame));
    }
    EXPECT_FALSE(Exited());
}

// Answer 2 has exits false here, unlike in the quit popup, since it starts a game instead of
// ending the program. The next action is 3 against the quit popup's 0, which keeps the two ways
// through the save page apart.
INSTANTIATE_TEST_SUITE_P(Answers, SaveFirstPopupTest,
                         ::testing::Values(PopupCase{1, false, "", 2}, PopupCase{2, false, "", 2},
                                           PopupCase{3, false, kSavePage, 3}));

TEST_F(MainMenuTest, AfterASaveQuitAndNewGameAskNothing)
{
    OpenMenusFromGame();
    SaveOnce();
    // The menu is opened again so that the buttons show the state after the save.
    Open(ai::AiMenuManager::MENU_MAIN);
    EXPECT_EQ(ai::BUTTON_STATE_DISABLED, State(kSave));
    EXPECT_EQ(ai::BUTTON_STATE_NORMAL, State(kLoad));
    EXPECT_FALSE(Press(kSave).handled);
    Press(kNewGame);
    ASSERT_TRUE(RunUntil([&] { return CurrentNode() == kNewGameNode; }, 200));
    // The new game has unsaved progress of its own, so a second save is needed before Quit can act
    // without asking.
    OpenMenusFromGame();
    SaveOnce();
    Open(ai::AiMenuManager::MENU_MAIN);
    Press(kQuit);
    EXPECT_TRUE(Exited());
}

// Each button once per activation; the next activation makes it work again.
TEST_F(MainMenuTest, EachPressWorksOncePerActivation)
{
    // Save and Load must both be enabled at once. Saving through the service puts a file on the
    // disk for Load but leaves the progress unsaved for Save; SaveOnce would grey the save button.
    SaveBehind();
    OpenMenusFromGame();
    // The state is the one expected right after the press: Credits stays normal where the others
    // become selected. Resume comes last because it leaves the menus for the game.
    const struct {
        std::string button;
        std::string page;
        int32_t state;
    } presses[] = {{kSave, kSavePage, ai::BUTTON_STATE_SELECTED},
                   {kLoad, kLoadPage, ai::BUTTON_STATE_SELECTED},
                   {kOptions, ai_bench::kMenuPages[3], ai::BUTTON_STATE_SELECTED},
                   {kCredits, kCreditsPage, ai::BUTTON_STATE_NORMAL},
                   {kResume, kNewGameNode, ai::BUTTON_STATE_SELECTED}};
    for (const auto& press : presses) {
        SCOPED_TRACE(press.button);
        EXPECT_TRUE(Press(press.button).handled);
        EXPECT_EQ(press.state, State(press.button));
        EXPECT_EQ(ai::AiUserControls::GAME_MODE_STATIC, Controls().GetMode());
        // No frame has run since the first press, so the page is still there and only the dropped
        // connection can refuse this one.
        EXPECT_FALSE(Press(press.button).handled);
        ASSERT_TRUE(RunUntil([&] { return CurrentNode() == press.page; }, 200));
        if (press.page != kNewGameNode)
            Open(ai::AiMenuManager::MENU_MAIN);
    }
}

TEST_F(MainMenuTest, TheReaderAsksForTheKeysInTheirOrder)
{
    // The values all differ, so a key read into the wrong member shows up: Credits has to name "g"
    // and Quit "f", although the quit key is read before the credits key.
    const ai_bench::KeyTable keys = {
        {"m_saveGameButton", "string", "a"},       {"m_loadGameButton", "string", "b"},
        {"m_resumeGameButton", "string", "c"},     {"m_newGameButton", "string", "d"},
        {"m_optionsButton", "string", "e"},        {"m_quitButton", "string", "f"},
        {"m_creditsButton", "string", "g"},        {"m_quitPopup", "string", "h"},
        {"m_background", "string", "i"},           {"m_background_state", "string", "j"},
        {"m_saveGameNode.m_world", "u32", "1"},    {"m_saveGameNode.m_zone", "u32", "2"},
        {"m_saveGameNode.m_node", "u32", "3"},     {"m_loadGameNode.m_world", "u32", "4"},
        {"m_loadGameNode.m_zone", "u32", "5"},     {"m_loadGameNode.m_node", "u32", "6"},
        {"m_fade_interpolator", "string", "k"},    {"m_black_canvas", "string", "l"},
        {"m_saveFirstPopup", "string", "m"},       {"m_widgetTransitionFade.m_interpolator", "string", "n"},
        {"m_widgetTransitionFade.m_topWidget", "string", "o"}};
    ai::AiMainMenu menu;
    // The log has to exist before the read, as it records the keys while they are asked for. An
    // empty result from Compare means that names and order agree.
    ai_bench::KeyLog log;
    ReadInit(menu, ai_bench::InitFile(keys).Text());
    EXPECT_EQ(std::vector<std::string>{}, log.Compare(keys));
    ai::ResPtr credits(menu.GetButton(ai::AiMainMenu::CREDITS));
    ai::ResPtr quit(menu.GetButton(ai::AiMainMenu::QUIT));
    EXPECT_STREQ("g", credits.GetName());
    EXPECT_STREQ("f", quit.GetName());
}

} // namespace
} // namespace ai_menu_test
