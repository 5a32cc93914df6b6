/*
 * Checks the load page: its list of saves, the preview of the chosen one, loading, deleting, and
 * the offer to save first when progress is unsaved. Tests put real files in the save folder, open
 * the page, drive it through widget signals and compare three things that can drift apart: the
 * page's own save list, the rows of the list box and the files on disk. Whether a save holds a
 * preview depends on when it was made, so the order of Keep and OpenMenusFromGame matters in each
 * test.
 */
#include "world/MenuBench.h"

#include <ozm_ai_w6/AiLoadMenu.h>

#include <ozm_aisdk/Variable.h>

#include <ozm_tavik/Canvas.h>
#include <ozm_tavik/ComboBox.h>

#include <filesystem>
#include <string>
#include <vector>

namespace ai_menu_test {
namespace {

const std::string kUi = std::string(kLoadPage) + ".load_menu_ui.";
const std::string kLoadButton = kUi + "load_button";
const std::string kDeleteButton = kUi + "delete_button";
const std::string kPreview = kUi + "preview";
const std::string kList = kUi + "save_game_list";
const std::string kDeletePopup = "shared.notice_ui.notice05";
const std::string kSaveFirstPopup = "shared.notice_ui.notice06";

// Copies the text into a standard string, which the test macros can compare with a literal.
std::u16string Plain(const tavik::WideString& text) { return std::u16string(text.begin(), text.end()); }

class LoadMenuTest : public MenuBench {
protected:
    // A save through the service; made after the menus were opened from the
    // game it holds the node's preview, before it none.
    void Keep(const char* file, const char16_t* name)
    {
        // A failed assertion in a helper returns from the helper only: the test is marked as
        // failed but goes on.
        ASSERT_EQ(ai::IO_ERROR_NONE, Saves().Save(file, tavik::WideString(name)));
    }
    // Three saves with previews, the game left unsaved or saved.
    void ThreeSaves(bool unsaved)
    {
        OpenMenusFromGame();
        // Each save is named after the first letter of its file, so "a.ozms" is called "a".
        for (const char* file : {"a.ozms", "b.ozms", "c.ozms"})
            Keep(file, std::u16string(file, file + 1).c_str());
        // Saves made through the service leave the progress unsaved; the menu manager's own save
        // is what settles it. It also writes a fourth file, so tests that pass false find four
        // saves.
        if (!unsaved) {
            ASSERT_EQ(ai::IO_ERROR_NONE, Menus().SaveGame("d.ozms", u"d"));
        }
    }
    ai::AiLoadMenu& Page() { return Logic<ai::AiLoadMenu>(std::string(kLoadPage) + ".logic"); }
    std::string Chosen()
    {
        // Compare with kNone before advancing: it is no position in the list, and stepping that
        // far would run past the end.
        const size_t chosen = Page().GetChosen();
        if (chosen == ai::AiIOMenu::kNone)
            return "none";
        auto it = Page().GetSaveList().begin();
        std::advance(it, static_cast<std::ptrdiff_t>(chosen));
        return it->m_fileName.c_str();
    }
    static bool PreviewShown() { return ai::ResPtr(kPreview.c_str()).Cast<tavik::Canvas>()->IsVisible(); }
    static uint32_t Rows() { return ai::WidgetComboBoxGetSize(ai::ResPtr(kList.c_str())); }
    static void Select(uint32_t index)
    {
        ai::ResPtr list(kList.c_str());
        // Only tells the page that the selection changed; the list box's own row does not move.
        // This also allows an index past the last row.
        ai::WidgetComboBoxGetSignalSelChange(list).Emit(list.GetPtr(), index);
    }
    static ClickResult ClickPreview()
    {
        ClickResult result;
        ai::ResPtr preview(kPreview.c_str());
        // The handlers answer through the two flags, which the caller then checks.
        ai::WidgetGetSignalClick(preview).Emit(preview.GetPtr(), result.handled, result.stop);
        return result;
    }
};

TEST(IOMenuTextTest, AnItemIsTheFullDateThenAtOnceTheName)
{
    ai::AiSaveGame::SaveGameInfo save;
    save.m_time.m_Year = 2005;
    save.m_time.m_Month = 3;
    save.m_time.m_Day = 5;
    save.m_time.m_Hour = 14;
    save.m_name = u"Lac gelé";
    // Month and day are filled up to two digits, the hour is left out, and the name follows the
    // colon without a space.
    EXPECT_EQ(u"2005.03.05:Lac gelé", Plain(ai::AiIOMenu::ItemText(save)));
    // Any stored date: numbers of any size, never a cut name.
    save.m_time.m_Year = 4000000000u;
    save.m_time.m_Month = 123;
    EXPECT_EQ(u"4000000000.123.05:Lac gelé", Plain(ai::AiIOMenu::ItemText(save)));
}

TEST_F(LoadMenuTest, WithoutSavesNothingCanBeChosenOrLoaded)
{
    OpenMenusFromGame();
    Open(ai::AiMenuManager::MENU_LOAD);
    EXPECT_FALSE(PreviewShown());
    EXPECT_EQ(ai::BUTTON_STATE_DISABLED, State(kDeleteButton));
    EXPECT_EQ(ai::BUTTON_STATE_DISABLED, State(kLoadButton));
    EXPECT_EQ(0u, Rows());
    EXPECT_EQ("none", Chosen());
    // A disabled load button and the hidden preview must both leave the click unhandled, and
    // neither may raise the error box.
    EXPECT_FALSE(Press(kLoadButton).handled);
    EXPECT_FALSE(ClickPreview().handled);
    Run(3);
    EXPECT_EQ(kLoadPage, CurrentNode());
    EXPECT_FALSE(ErrorShown());
}

TEST_F(LoadMenuTest, ThePageListsTheSavesAndShowsThePreviewOfTheChosenOne)
{
    ThreeSaves(false);
    Open(ai::AiMenuManager::MENU_LOAD);
    // Three saves from the service and the one that settled the progress.
    ASSERT_EQ(4u, Page().GetSaveList().size());
    EXPECT_EQ(4u, Rows());
    EXPECT_TRUE(PreviewShown());
    ASSERT_NE(nullptr, Page().GetShownPreview());
    EXPECT_EQ(ai::BUTTON_STATE_NORMAL, State(kLoadButton));
    // Kept only to compare addresses after the selection changes; the texture is not used through
    // it.
    const orvo::Texture* first = Page().GetShownPreview();
    const std::string chosen = Chosen();
    EXPECT_NE("none", chosen);
    // Past the end: buttons greyed, preview hidden, the choice kept.
    Select(7);
    EXPECT_EQ(ai::BUTTON_STATE_DISABLED, State(kLoadButton));
    EXPECT_EQ(ai::BUTTON_STATE_DISABLED, State(kDeleteButton));
    EXPECT_FALSE(PreviewShown());
    EXPECT_EQ(chosen, Chosen());
    Select(2);
    EXPECT_TRUE(PreviewShown());
    EXPECT_NE(first, Page().GetShownPreview());
    // Leaving takes the preview off the canvas and lets it go.
    Page().OnDesactivate();
    EXPECT_EQ(nullptr, Page().GetShownPreview());
}

TEST_F(LoadMenuTest, SavesWithoutAReadablePreviewLeaveTheListButNotTheDisk)
{
    // Both are made before the menus are opened from the game, so they hold no preview, unlike the
    // four that follow.
    Keep("old1.ozms", u"old1");
    Keep("old2.ozms", u"old2");
    ThreeSaves(false);
    Open(ai::AiMenuManager::MENU_LOAD);
    // The first preview that fails to read drops every save without one.
    for (uint32_t i = 0; i < Page().GetSaveList().size(); ++i)
        Select(i);
    // Selecting a save without a preview shortens the list while the loop runs, which is why its
    // size is read again at each step. The four saves with a preview remain.
    EXPECT_TRUE(ErrorShown());
    for (const auto& save : Page().GetSaveList())
        EXPECT_EQ(std::string::npos, std::string(save.m_fileName.c_str()).find("old"));
    EXPECT_EQ(4u, Rows());
    EXPECT_TRUE(std::filesystem::exists(SaveFolder().Native("old1.ozms")));
    EXPECT_TRUE(std::filesystem::exists(SaveFolder().Native("old2.ozms")));
}

// A save whose preview does not read, chosen as the page opens: the page is
// made and drawn first, without the save, and only then does the box say why.
TEST_F(LoadMenuTest, APreviewThatFailsAsThePageOpensIsToldOnceThePageIsDrawn)
{
    Keep("old.ozms", u"old"); // before the menus: no preview
    OpenMenusFromGame();
    // Runs just until the node is current, so that the state before the error box can be seen. The
    // two runs further down bring the box up.
    Menus().LoadMenuA(ai::AiMenuManager::MENU_LOAD);
    ASSERT_TRUE(RunUntil([&] { return CurrentNode() == kLoadPage; }, 30));
    EXPECT_FALSE(ErrorShown()) << "the box waits for the page";
    EXPECT_EQ(0u, Rows());
    EXPECT_EQ("none", Chosen());
    Run(2);
    EXPECT_TRUE(ErrorShown());
    EXPECT_TRUE(std::filesystem::exists(SaveFolder().Native("old.ozms")));
}

// A load that fails shows the error, drops the save for this visit, keeps
// its file and chooses the first save left.
TEST_F(LoadMenuTest, AFailedLoadLeavesTheFileAndTheListWithoutIt)
{
    ThreeSaves(false);
    Open(ai::AiMenuManager::MENU_LOAD);
    const std::string damaged = Chosen();
    // Keeps the first 40 characters and replaces the rest, so the file is still there but can no
    // longer be loaded.
    SaveFolder().WriteText(damaged, SaveFolder().ReadText(damaged).substr(0, 40) + "damaged");
    EXPECT_TRUE(Press(kLoadButton).handled);
    EXPECT_TRUE(ErrorShown());
    EXPECT_EQ(3u, Page().GetSaveList().size());
    EXPECT_EQ(3u, Rows());
    EXPECT_TRUE(std::filesystem::exists(SaveFolder().Native(damaged)));
    EXPECT_NE(damaged, Chosen());
    // Four saves became three and the choice falls back to index 0, so another load can be tried
    // at once.
    EXPECT_EQ(0u, Page().GetChosen());

    const std::string missing = Chosen();
    // A second kind of failure, started from the preview instead of the button: the file is gone
    // altogether. The list shrinks from three to two and the page stays.
    std::filesystem::remove(SaveFolder().Native(missing));
    ClickPreview();
    EXPECT_EQ(2u, Page().GetSaveList().size());
    EXPECT_EQ(kLoadPage, CurrentNode());
}

TEST_F(LoadMenuTest, TheChoiceFollowsRemovalsAndIsNoneWhenItsSaveGoes)
{
    ThreeSaves(false);
    Open(ai::AiMenuManager::MENU_LOAD);
    Select(2);
    const std::string chosen = Chosen();
    ai::ResPtr list(kList.c_str());
    // The list box reports an earlier item gone: the choice stays on its save.
    ai::WidgetComboBoxGetSignalItemDeleted(list).Emit(list.GetPtr(), 0);
    // The choice was index 2; with row 0 gone the same save sits at index 1.
    EXPECT_EQ(1u, Page().GetChosen());
    EXPECT_EQ(chosen, Chosen());
    // Row 1 is now the chosen save itself. Here no other save takes its place, unlike after a
    // failed load, so the button and the preview have nothing to load.
    ai::WidgetComboBoxGetSignalItemDeleted(list).Emit(list.GetPtr(), 1);
    EXPECT_EQ("none", Chosen());
    EXPECT_FALSE(Press(kLoadButton).handled);
    EXPECT_FALSE(ClickPreview().handled);
    Run(3);
    EXPECT_EQ(kLoadPage, CurrentNode());
}

TEST_F(LoadMenuTest, DeletingAsksFirstAndDeletesTheChosenFile)
{
    ThreeSaves(false);
    Open(ai::AiMenuManager::MENU_LOAD);
    // Select alone would tell the page but leave the list box on its old row, so both are set to
    // row 1 before the delete.
    SelectListRow(kList, 1);
    Select(1);
    const std::string chosen = Chosen();
    EXPECT_TRUE(Press(kDeleteButton).handled);
    // Answer 1 keeps the file and returns the button to normal; answer 2, given below, deletes it
    // and takes it off both lists.
    Answer(kDeletePopup, 1);
    EXPECT_EQ(ai::BUTTON_STATE_NORMAL, State(kDeleteButton));
    EXPECT_TRUE(std::filesystem::exists(SaveFolder().Native(chosen)));
    Press(kDeleteButton);
    Answer(kDeletePopup, 2);
    EXPECT_FALSE(std::filesystem::exists(SaveFolder().Native(chosen)));
    EXPECT_EQ(3u, Page().GetSaveList().size());
    EXPECT_EQ(3u, Rows());
    EXPECT_FALSE(ErrorShown());
}

// One answer to the offer to save first, and the node it has to lead to.
struct SaveFirstCase {
    uint32_t answer;
    const char* node;
};

class LoadSaveFirstTest : public LoadMenuTest, public ::testing::WithParamInterface<SaveFirstCase> {};

TEST_P(LoadSaveFirstTest, UnsavedProgressIsOfferedASaveFirst)
{
    const SaveFirstCase& c = GetParam();
    // Passing true skips the manager's save, so the progress counts as unsaved and the offer comes
    // up.
    ThreeSaves(true);
    Open(ai::AiMenuManager::MENU_LOAD);
    const std::string chosen = Chosen();
    EXPECT_TRUE(ClickPreview().handled);
    // A click on the preview starts the same load as the button, which therefore takes the pressed
    // look.
    EXPECT_EQ(ai::BUTTON_STATE_SELECTED, State(kLoadButton));
    Answer(kSaveFirstPopup, c.answer);
    ASSERT_TRUE(RunUntil([&] { return CurrentNode() == c.node; }, 200));
    if (c.answer == 1) {
        EXPECT_EQ(ai::BUTTON_STATE_NORMAL, State(kLoadButton));
    } else if (c.answer == 3) {
        // The save page comes first, so the menu manager has to hold on to the file that was
        // chosen for loading.
        EXPECT_EQ(chosen, Menus().GetNextLoadFile().c_str());
        EXPECT_EQ(1u, static_cast<uint32_t>(Menus().GetNextActionOnSave()));
    }
}

// Answer 1 stays on the load page, 2 loads without saving and 3 goes to the save page.
INSTANTIATE_TEST_SUITE_P(Answers, LoadSaveFirstTest,
                         ::testing::Values(SaveFirstCase{1, kLoadPage}, SaveFirstCase{2, kNewGameNode},
                                           SaveFirstCase{3, kSavePage}));

// Making the buttons usable lifts only the greyed state: a pressed look
// stays.
TEST_F(LoadMenuTest, EnablingTheButtonsLeavesAPressedLook)
{
    ThreeSaves(false);
    Open(ai::AiMenuManager::MENU_LOAD);
    ai::WidgetButtonSetStatei(ai::ResPtr(kDeleteButton.c_str()), ai::BUTTON_STATE_SELECTED);
    ai::WidgetButtonSetStatei(ai::ResPtr(kLoadButton.c_str()), ai::BUTTON_STATE_DISABLED);
    // Acts on both buttons despite its name. Passing true turns the disabled load button to normal
    // and leaves the selected delete button as it is, while false greys both, whatever their look.
    Page().EnableDeleteButton(true);
    EXPECT_EQ(ai::BUTTON_STATE_SELECTED, State(kDeleteButton));
    EXPECT_EQ(ai::BUTTON_STATE_NORMAL, State(kLoadButton));
    Page().EnableDeleteButton(false);
    EXPECT_EQ(ai::BUTTON_STATE_DISABLED, State(kDeleteButton));
    EXPECT_EQ(ai::BUTTON_STATE_DISABLED, State(kLoadButton));
}

TEST_F(LoadMenuTest, TheReaderAsksForTheKeysInTheirOrder)
{
    ai::AiLoadMenu page;
    // Must exist before ReadInit, since it records the keys as they are asked for; an empty
    // comparison is a match.
    ai_bench::KeyLog log;
    ReadInit(page, ai_bench::InitFile(LoadMenuKeys()).Text());
    EXPECT_EQ(std::vector<std::string>{}, log.Compare(LoadMenuKeys()));
}

} // namespace
} // namespace ai_menu_test
