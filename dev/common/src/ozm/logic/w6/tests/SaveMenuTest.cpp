/*
 * Drives the save page through its widgets the way a player does, then checks the result in three
 * places: the widgets' states, the page's own list and the bytes in the save folder. Most fixture
 * tests seed saves through the service with Keep, open the page, and press, select or answer
 * popups by widget path. Files and Listing serve as snapshots, so a test can compare the folder's
 * bytes and the service's view before and after an action. The naming functions are static and are
 * tested without a world.
 */
#include "world/MenuBench.h"

#include <ozm_ai_w6/AiLoadMenu.h>
#include <ozm_ai_w6/AiSaveMenu.h>

#include <ozm_ai_testbench/KilledChild.h>

#include <test_support/FileSizeLimit.h>

#include <ozm_tavik/ListBox.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace ai_menu_test {
namespace {

// kSaveUi must stay above the paths built from it: objects at namespace scope in one file are
// initialised in the order of their definitions, so a path placed earlier would read an unbuilt
// string.
const std::string kSaveUi = std::string(kSavePage) + ".save_game_ui.";
const std::string kSaveButton = kSaveUi + "save_button";
const std::string kSaveDeleteButton = kSaveUi + "delete_button";
const std::string kSaveList = kSaveUi + "save_listbox";
const std::string kNameBox = kSaveUi + "save_textbox";
const std::string kOverwrite = "shared.notice_ui.notice01";
const std::string kSaveDeletePopup = "shared.notice_ui.notice05";

std::u16string PlainText(const tavik::WideString& text) { return std::u16string(text.begin(), text.end()); }

class SaveMenuTest : public MenuBench {
protected:
    // Saves made by the service alone: the game stays unsaved.
    void Keep(const char* file, const char16_t* name)
    {
        // ASSERT_EQ returns from this helper only, which is why the helper is void. A test whose
        // seeding fails is marked as failed but runs on.
        ASSERT_EQ(ai::IO_ERROR_NONE, Saves().Save(file, tavik::WideString(name)));
    }
    void OpenSavePage()
    {
        OpenMenusFromGame();
        Open(ai::AiMenuManager::MENU_SAVE);
    }
    ai::AiSaveMenu& Page() { return Logic<ai::AiSaveMenu>(std::string(kSavePage) + ".logic"); }
    static std::u16string NameBox()
    {
        tavik::WideString text;
        ai::WidgetTextGetText(ai::ResPtr(kNameBox.c_str()), text);
        return PlainText(text);
    }
    static void SetName(const std::u16string& name)
    {
        // The signal goes out after the text is set, so that whoever listens to it reads the new
        // text. The cast relies on char16_t and uint16_t having the same size and layout.
        ai::ResPtr box(kNameBox.c_str());
        ai::WidgetTextSetText(box, reinterpret_cast<const uint16_t*>(name.c_str()));
        ai::WidgetTextGetSignalTextChanged(box).Emit(box.GetPtr());
    }
    // Every file of "/save/" with its bytes.
    std::map<std::string, std::string> Files() const
    {
        // The directory iterator promises no order. The map sorts by file name, so two snapshots
        // are equal whenever names and bytes are. Subfolders are skipped, not entered.
        std::map<std::string, std::string> files;
        for (const auto& entry : std::filesystem::directory_iterator(SaveFolder().Native()))
            if (entry.is_regular_file())
                files[entry.path().filename().string()] = oxa::test::ReadNativeFile(entry.path().string());
        return files;
    }
    // The save games as the service lists them: "file name".
    std::vector<std::string> Listing()
    {
        ai::AiSaveGame::SaveGameList list;
        Saves().EnumSaveGames(list);
        // Each UTF-16 unit of the name is narrowed to one char, so the lines are faithful for
        // ASCII names only, such as those used here.
        std::vector<std::string> lines;
        for (const auto& save : list)
            lines.push_back(std::string(save.m_fileName.c_str()) + " " +
                            std::string(save.m_name.begin(), save.m_name.end()));
        return lines;
    }
    // Follows the time the menus hold at the moment of the call. The tests take it with the page
    // open and before the press, since a finished save moves on to another node.
    std::string NewFileName() { return ai::AiSaveMenu::FileNameFor(Menus().LastNodeTime()).c_str(); }
};

TEST(SaveMenuNamesTest, FileNamesFollowTheTimeWithBlanksDashesAndColonsAsUnderscores)
{
    ozm_base::Time time;
    time.m_Year = 2005;
    time.m_Month = 3;
    time.m_Day = 5;
    time.m_Hour = 14;
    time.m_Minute = 7;
    time.m_Second = 2;
    EXPECT_STREQ("2005.03.05___14_07_02.ozms", ai::AiSaveMenu::FileNameFor(time).c_str());
    // The hour is padded with a blank, not a zero, and that blank turns into an underscore as
    // well: 14 stands after three underscores, 9 after four. Both names have the same length.
    time.m_Hour = 9;
    EXPECT_STREQ("2005.03.05____9_07_02.ozms", ai::AiSaveMenu::FileNameFor(time).c_str());
}

TEST(SaveMenuNamesTest, TheProposalIsTheFirstNameNoSaveBears)
{
    // Each save gets the same file name, as the proposal depends on the shown names alone.
    auto saves = [](std::initializer_list<const char16_t*> names) {
        ai::AiIOMenu::SaveList list;
        for (const char16_t* name : names)
            list.push_back({oxa::BasicString("f.ozms"), tavik::WideString(name), {}});
        return list;
    };
    struct Case {
        const char16_t* pattern;
        ai::AiIOMenu::SaveList saves;
        const char16_t* proposal;
    };
    // The third row holds two rules: the first free number wins wherever the taken ones stand in
    // the list, and case counts, so "game 1" leaves "Game 1" free. In the last row the empty name
    // is a candidate like the others; once taken, it is followed by " 2".
    const Case cases[] = {
        {u"Game %d", saves({}), u"Game 1"},
        {u"Game %d", saves({u"Game 1", u"Game 2"}), u"Game 3"},
        {u"Game %d", saves({u"Game 2", u"game 1"}), u"Game 1"},
        // A translation's "%s" is copied, never read as a format.
        {u"%s Partie %d", saves({u"%s Partie 1"}), u"%s Partie 2"},
        {u"100%% %d", saves({}), u"100% 1"},
        // Without a number: the pattern itself, then " 2", " 3".
        {u"Save", saves({}), u"Save"},
        {u"Save", saves({u"Save", u"Save 2"}), u"Save 3"},
        {u"", saves({u""}), u" 2"},
    };
    // A failing row is identified by its pattern, narrowed to char for the message; the patterns
    // are ASCII.
    for (const Case& c : cases)
        EXPECT_EQ(std::u16string(c.proposal), PlainText(ai::AiSaveMenu::ProposeName(c.pattern, c.saves)))
            << std::string(c.pattern, c.pattern + std::char_traits<char16_t>::length(c.pattern));
    // Cut at the length limit every candidate is one name: the search still
    // ends, after one more candidate than there are saves.
    const std::u16string longest(300, u'x');
    // The 300 characters are cut to 256, so a suffix " 2" at places 301 and 302 is lost and the
    // second candidate equals the first. The name returned is then one a save already bears.
    const ai::AiIOMenu::SaveList taken = saves({tavik::WideString(longest.substr(0, 256)).c_str()});
    EXPECT_EQ(256u, ai::AiSaveMenu::ProposeName(longest.c_str(), taken).size());
}

TEST_F(SaveMenuTest, ThePageListsTheSavesAndProposesAFreeName)
{
    Keep("a.ozms", u"Game 1");
    Keep("b.ozms", u"Game 2");
    OpenSavePage();
    EXPECT_EQ(u"Game 3", NameBox());
    EXPECT_EQ(2u, Page().GetSaveList().size());
    // Nothing is selected when the page opens, so there is nothing to delete yet.
    EXPECT_EQ(ai::BUTTON_STATE_DISABLED, State(kSaveDeleteButton));
    EXPECT_EQ(2u, ai::ResPtr(kSaveList.c_str()).Cast<tavik::ListBox>()->GetCount());
    ASSERT_EQ(1u, Page().GetListFader().GetResources().size());
    // The base's fader holds its three widgets once however often it opens.
    EXPECT_EQ(3u, Page().GetFader().GetResources().size());
    // Leaving and coming back opens the page a second time. A fader that added its widgets again
    // at each opening would now hold six.
    Open(ai::AiMenuManager::MENU_MAIN);
    Open(ai::AiMenuManager::MENU_SAVE);
    EXPECT_EQ(3u, Page().GetFader().GetResources().size());
}

TEST_F(SaveMenuTest, TheNameBoxAndTheSelectionSetTheButtons)
{
    Keep("a.ozms", u"Game 1");
    OpenSavePage();
    SetName(u"");
    EXPECT_EQ(ai::BUTTON_STATE_DISABLED, State(kSaveButton));
    SetName(u"x");
    EXPECT_EQ(ai::BUTTON_STATE_NORMAL, State(kSaveButton));
    Choose(kSaveList, 0);
    EXPECT_EQ(u"Game 1", NameBox());
    EXPECT_EQ(ai::BUTTON_STATE_NORMAL, State(kSaveDeleteButton));
    // Index 5 lies past the single entry. The page must take such a selection as none: the name is
    // emptied and deleting is off, with no access beyond the list.
    ai::ResPtr list(kSaveList.c_str());
    ai::WidgetListBoxGetSignalSelChange(list).Emit(list.GetPtr(), 5);
    EXPECT_EQ(u"", NameBox());
    EXPECT_EQ(ai::BUTTON_STATE_DISABLED, State(kSaveDeleteButton));
}

TEST_F(SaveMenuTest, ANewSaveTakesTheTimesNameAndReturnsToTheMainMenu)
{
    Keep("a.ozms", u"Game 1");
    OpenSavePage();
    const std::string file = NewFileName();
    // No name is typed, so the save takes the proposal. With "Game 1" kept, that is "Game 2".
    EXPECT_TRUE(Press(kSaveButton).handled);
    ASSERT_TRUE(RunUntil([&] { return CurrentNode() == kMainMenu; }, 30));
    const std::vector<std::string> listing = Listing();
    EXPECT_EQ(2u, listing.size());
    EXPECT_NE(listing.end(), std::find(listing.begin(), listing.end(), file + " Game 2"));
    // A finished save switches the menu's save entry off; after a failed one it stays on, as
    // AFailedWriteShowsTheErrorAndRunsNothingAfter checks.
    EXPECT_FALSE(Menus().MenuIsEnable(ai::AiMenuManager::MENU_SAVE));
}

// Two saves within a second, or a clock set back, find the time's name
// taken: the new save gets a suffix, and when every suffix is taken the
// page says so and writes nothing.
TEST_F(SaveMenuTest, ATakenFileNameGetsASuffixAndNoOtherGameIsOverwritten)
{
    OpenSavePage();
    const std::string file = NewFileName();
    // Five characters are the length of ".ozms", which leaves the bare name to put suffixes on.
    const std::string stem = file.substr(0, file.size() - 5);
    SaveFolder().WriteText(file, "another game");
    Press(kSaveButton);
    ASSERT_TRUE(RunUntil([&] { return CurrentNode() == kMainMenu; }, 30));
    EXPECT_EQ("another game", SaveFolder().ReadText(file));
    // The planted text has the right file ending but is no save, so the service does not list it.
    // That leaves "Game 1" free as the proposal, and the only line is the new save's.
    EXPECT_EQ(std::vector<std::string>{stem + "_2.ozms Game 1"}, Listing());

    Open(ai::AiMenuManager::MENU_SAVE);
    // The bare name and "_2" are in use from the first half, so 3 to 99 close the range. This
    // holds only while the second visit builds its names on the same stem.
    for (int suffix = 3; suffix <= 99; ++suffix)
        SaveFolder().WriteText(stem + "_" + std::to_string(suffix) + ".ozms", "taken");
    // No save is called "Other", so the press looks for a new file name instead of asking about an
    // overwrite.
    SetName(u"Other");
    const auto before = Files();
    Press(kSaveButton);
    Run(3);
    EXPECT_TRUE(ErrorShown());
    EXPECT_EQ(kSavePage, CurrentNode());
    EXPECT_EQ(before, Files());
}

TEST_F(SaveMenuTest, AnExistingNameAsksFirstAndOverwritesTheLastSaveOfThatName)
{
    Keep("a.ozms", u"Dup");
    Keep("b.ozms", u"Dup");
    Keep("c.ozms", u"Other");
    OpenSavePage();
    const std::vector<std::string> listed = [&] {
        std::vector<std::string> files;
        for (const auto& save : Page().GetSaveList())
            files.push_back(save.m_fileName.c_str());
        return files;
    }();
    const std::string last = listed[1] == "c.ozms" ? listed[0] : (listed[2] == "c.ozms" ? listed[1] : listed[2]);
    const std::string first = last == "a.ozms" ? "b.ozms" : "a.ozms";
    SetName(u"Dup");
    // Not const, because operator[] is used on it below; the const map after the save is read with
    // at().
    auto before = Files();
    Press(kSaveButton);
    // Answer 1 refuses and answer 2 accepts. After a refusal the page must be ready for another
    // press, with every file as it was.
    Answer(kOverwrite, 1);
    EXPECT_EQ(ai::BUTTON_STATE_NORMAL, State(kSaveButton));
    EXPECT_EQ(before, Files());
    EXPECT_EQ(kSavePage, CurrentNode());

    Press(kSaveButton);
    Answer(kOverwrite, 2);
    EXPECT_EQ(kMainMenu, CurrentNode());
    // Three files before and three after: the save goes into an existing file and adds none.
    const auto after = Files();
    EXPECT_EQ(before.size(), after.size());
    EXPECT_NE(before[last], after.at(last));
    EXPECT_EQ(before[first], after.at(first));
}

// One row: the number of the menu manager's action, whether the press leads to an exit, and the
// node the menus then reach or stay on.
struct AfterSaveCase {
    uint32_t action;
    bool exits;
    const char* node;
};

// SaveMenuTest already is a gtest fixture, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class AfterSaveTest : public SaveMenuTest, public ::testing::WithParamInterface<AfterSaveCase> {};

TEST_P(AfterSaveTest, TheMenuManagersActionRunsAfterASuccessfulSave)
{
    const AfterSaveCase& c = GetParam();
    Keep("a.ozms", u"Game 1");
    OpenSavePage();
    // Both settings must be in place before the press, since the action is read once the save has
    // succeeded.
    Menus().SetNextActionOnSave(static_cast<ai::AiMenuManager::eActionOnSave>(c.action));
    Menus().SetNextLoadFile("a.ozms");
    GetJournal().Take();
    Press(kSaveButton);
    EXPECT_EQ(c.exits, Exited());
    EXPECT_TRUE(RunUntil([&] { return CurrentNode() == c.node; }, 200));
    // Reading the action set it back.
    EXPECT_EQ(2u, static_cast<uint32_t>(Menus().GetNextActionOnSave()));
}

INSTANTIATE_TEST_SUITE_P(Actions, AfterSaveTest,
                         ::testing::Values(AfterSaveCase{0, true, kSavePage}, AfterSaveCase{1, false, kNewGameNode},
                                           AfterSaveCase{2, false, kMainMenu},
                                           AfterSaveCase{3, false, kNewGameNode}));

// A save that fails stays on the page: the error is shown, nothing of the
// after-save action runs (not even a quit), the old saves are whole.
TEST_F(SaveMenuTest, AFailedWriteShowsTheErrorAndRunsNothingAfter)
{
    Keep("a.ozms", u"Game 1");
    OpenSavePage();
    // Action 0 is the one that exits in AfterSaveTest, so an action run by mistake would show in
    // Exited().
    Menus().SetNextActionOnSave(static_cast<ai::AiMenuManager::eActionOnSave>(0));
    const auto before = Files();
    const auto listing = Listing();
    // Set up last, after the page is open and the snapshots are taken, so that the failure meets
    // the press.
    SaveDrive().FailWrite(1);
    Press(kSaveButton);
    Run(3);
    EXPECT_TRUE(ErrorShown());
    EXPECT_FALSE(Exited());
    EXPECT_EQ(kSavePage, CurrentNode());
    EXPECT_EQ(before, Files());
    EXPECT_EQ(listing, Listing());
    EXPECT_TRUE(Menus().MenuIsEnable(ai::AiMenuManager::MENU_SAVE));
}

// The save file fails at every byte offset, for a new save and for an
// overwrite; and a child killed while it writes leaves the old file.
TEST_F(SaveMenuTest, AWriteCutAtAnyByteOrKilledLosesNoEarlierSave)
{
    OpenMenusFromGame();
    // Made from the menus, the old save holds a preview.
    Keep("a.ozms", u"Game 1");
    Open(ai::AiMenuManager::MENU_SAVE);
    const auto before = Files();
    const auto listing = Listing();
    const size_t size = before.at("a.ozms").size();
    ASSERT_GT(size, 0u);
    for (const char16_t* name : {u"New", u"Game 1"}) {
        // Set once for the whole pass: each later press relies on the page keeping the name after
        // an error.
        SetName(name);
        // Every byte short of the whole file this save writes.
        const size_t written = Saves().BuildSaveFile(tavik::WideString(name), false).size();
        // The loop stops one short of the full size, because with that many bytes allowed the file
        // would fit, the save would succeed and the page would be left.
        for (size_t k = 0; k < written; ++k) {
            {
                // The limit lives in its own block, so it covers the press and the overwrite
                // answer but not the checks that follow.
                oxa::test::FileSizeLimit limit(k);
                ASSERT_TRUE(limit.IsActive());
                Press(kSaveButton);
                if (std::u16string(name) == u"Game 1")
                    Answer(kOverwrite, 2);
            }
            // These are ASSERTs with the offset in the message: the first bad offset ends the test
            // instead of repeating the failure for each one after it.
            ASSERT_TRUE(ErrorShown()) << k;
            Answer("global.err.io_error", 1);
            ASSERT_FALSE(ErrorShown()) << k;
            ASSERT_EQ(before, Files()) << k;
            ASSERT_EQ(kSavePage, CurrentNode()) << k;
        }
    }
    EXPECT_EQ(listing, Listing());
    for (const char16_t* name : {u"Killed", u"Game 1"}) {
        // The lambda acts in the child process, so the name it sets and the answer it gives leave
        // the page in this process alone.
        const ai_bench::ChildOutcome killed = ai_bench::RunInKilledChild(SaveDrive(), ".tmp", size / 2, [&] {
            SetName(name);
            Press(kSaveButton);
            if (std::u16string(name) == u"Game 1")
                Answer(kOverwrite, 2);
        });
        ASSERT_TRUE(killed.started);
        EXPECT_TRUE(killed.killed);
    }
    // A temporary file of the killed child may be left; no save listing shows it.
    EXPECT_EQ(listing, Listing());
    // Just this file is compared, not the whole map as in the loop above: a leftover temporary
    // file would make the maps differ.
    EXPECT_EQ(before.at("a.ozms"), Files().at("a.ozms"));
    // The old save still shows its preview on the load page and loads.
    Open(ai::AiMenuManager::MENU_LOAD);
    const auto& load = Logic<ai::AiLoadMenu>(std::string(kLoadPage) + ".logic");
    ASSERT_EQ(1u, load.GetSaveList().size());
    EXPECT_NE(nullptr, load.GetShownPreview());
    Press(std::string(kLoadPage) + ".load_menu_ui.load_button");
    Answer("shared.notice_ui.notice06", 2);
    EXPECT_TRUE(RunUntil([&] { return CurrentNode() == kNewGameNode; }, 200));
    EXPECT_FALSE(ErrorShown());
}

TEST_F(SaveMenuTest, DeletingAsksFirstAndAFailedDeletionStillDropsTheEntry)
{
    Keep("a.ozms", u"Game 1");
    Keep("b.ozms", u"Game 2");
    OpenSavePage();
    Choose(kSaveList, 0);
    // The file name is read before the deletion, while the entry is still there. Taking it from
    // the page also avoids assuming which of the two saves is listed first.
    const std::string chosen = Page().GetSaveList().front().m_fileName.c_str();
    EXPECT_TRUE(Press(kSaveDeleteButton).handled);
    // The button stays selected while the question is open; refusing sets it back to normal and
    // keeps both saves.
    EXPECT_EQ(ai::BUTTON_STATE_SELECTED, State(kSaveDeleteButton));
    Answer(kSaveDeletePopup, 1);
    EXPECT_EQ(ai::BUTTON_STATE_NORMAL, State(kSaveDeleteButton));
    EXPECT_EQ(2u, Listing().size());
    Press(kSaveDeleteButton);
    Answer(kSaveDeletePopup, 2);
    EXPECT_EQ(1u, Page().GetSaveList().size());
    EXPECT_EQ(0u, Files().count(chosen));

    // The other file goes behind the page's back: its deletion fails.
    const std::string other = Page().GetSaveList().front().m_fileName.c_str();
    std::filesystem::remove(SaveFolder().Native(other));
    Choose(kSaveList, 0);
    Press(kSaveDeleteButton);
    Answer(kSaveDeletePopup, 2);
    EXPECT_TRUE(ErrorShown());
    // The entry goes although the deletion failed, so the list does not keep offering a file that
    // is no longer there.
    EXPECT_TRUE(Page().GetSaveList().empty());
}

TEST_F(SaveMenuTest, TheReaderAsksForTheKeysInTheirOrder)
{
    ai::AiSaveMenu page;
    // The log must exist before the read, so that it sees the keys as they are asked for.
    ai_bench::KeyLog log;
    ReadInit(page, ai_bench::InitFile(SaveMenuKeys()).Text());
    EXPECT_EQ(std::vector<std::string>{}, log.Compare(SaveMenuKeys()));
}

} // namespace
} // namespace ai_menu_test
