/*
 * Drives the script console from end to end: a line goes in through the validate signal, the
 * command manager runs it, and the result or error is read back from the active page. The fixture
 * needs a started test world, and it adds four small commands of its own before the built-in ones.
 * The tests share one page, so they clear it between checks to compare whole texts. Completion,
 * page handling, visibility and the length limit of printing are covered as well.
 */
#include "world/TestWorld.h"

#include <ozm_aisdk/CommandManager.h>
#include <ozm_aisdk/CommandTemplate.h>
#include <ozm_aisdk/Console.h>
#include <ozm_aisdk/Init.h>

#include <stdexcept>
#include <string>

namespace ai_test {
namespace {

// The fixed result lets the tests expect the exact text "Returned: 405".
uint32_t Version() { return 405; }
void Quiet() {}
// Broken throws the library's own exception type and OutOfRange a standard one, so both error
// paths of the console are exercised.
void Broken() { throw oxa::Exception("it broke"); }
void OutOfRange() { throw std::out_of_range("no such entry"); }

class ConsoleTest : public TestWorld {
protected:
    // The order matters: the old manager goes first, then the four commands are added, and only
    // then the built-in families. A name that is already registered keeps its first command, so
    // EngineVersion stays bound to Version above.
    void SetUp() override
    {
        TestWorld::SetUp();
        Start();
        ai::CommandManager::DestroySingletonInstance();
        ai::CommandManager::AddCommand(ai::MakeCommand("EngineVersion", &Version));
        ai::CommandManager::AddCommand(ai::MakeCommand("Quiet", &Quiet));
        ai::CommandManager::AddCommand(ai::MakeCommand("Broken", &Broken));
        ai::CommandManager::AddCommand(ai::MakeCommand("OutOfRange", &OutOfRange));
        ai::RegisterCommandsAll();
        // Output goes to the active page, so the tests get a page of their own and start with it
        // empty.
        ai::ConsoleActivatePage("test");
        ai::ConsoleClear();
    }
    // Undoes SetUp in reverse: the commands go while the world still stands.
    void TearDown() override
    {
        ai::CommandManager::DestroySingletonInstance();
        TestWorld::TearDown();
    }
    // The active page's text, its lines joined by line feeds (a closed line
    // is padded with spaces to the page's width: they are dropped).
    static std::string PageText()
    {
        const tavik::ConsolePage* page = tavik::Console::GetSingletonInstance()->GetPage(ai::ConsoleGetActivePage());
        std::string text;
        // A page that cannot be found reads as empty text, the same as a cleared one.
        if (page == nullptr)
            return text;
        for (auto line = page->GetText().Begin(); line != page->GetText().End(); ++line) {
            std::string shown(line->c_str());
            // For "ab   " the last other character is at 1, so erasing starts at 2. A line of
            // spaces only gives npos, and npos + 1 wraps to 0, which empties the string.
            shown.erase(shown.find_last_not_of(' ') + 1);
            text += shown + "\n";
        }
        return text;
    }
    // Emits the signal directly, as if the line had been entered, so the hook bound by
    // RegisterCommandsAll is tested too.
    static void Validate(const char* line) { ai::GetSignalConsoleValidate().Emit(line); }
};

TEST_F(ConsoleTest, ValidatedLinesPrintTheirResultOrTheirError)
{
    Validate("EngineVersion()");
    EXPECT_EQ("Returned: 405\n", PageText());

    ai::ConsoleClear();
    Validate("Quiet()");
    // A command without a result prints nothing at all, not even an empty "Returned:" line.
    EXPECT_EQ("", PageText());

    // A command error prints its own text; any other error names the line.
    Validate("NoSuchCommand()");
    const std::string unknown = PageText();
    EXPECT_NE(std::string::npos, unknown.find("CommandException")) << unknown;
    ai::ConsoleClear();
    Validate("Broken()");
    // The whole layout is fixed here: a heading, the line indented by one space, then the reason
    // indented by four.
    EXPECT_EQ("Error while executing command:\n Broken()\n    it broke\n", PageText());
    // Whatever else a command throws stays at the console: the frame, and
    // the game, go on.
    ai::ConsoleClear();
    Validate("OutOfRange()");
    EXPECT_EQ("Error while executing command:\n OutOfRange()\n    no such entry\n", PageText());

    // Blocks' commands need a running block: from the console they fail.
    ai::ConsoleClear();
    Validate("Sleep(10)");
    EXPECT_NE(std::string::npos, PageText().find("Cannot use CommandBlockSleep outside the scope"));

    // Registering again binds no second hook: one line prints once.
    ai::RegisterCommandsAll();
    ai::ConsoleClear();
    Validate("EngineVersion()");
    EXPECT_EQ("Returned: 405\n", PageText());
}

TEST_F(ConsoleTest, CompletionAsksTheCommandManager)
{
    tavik::Console::Candidates candidates;
    ai::GetSignalConsoleAutoComplete().Emit("ConsoleP", candidates);
    std::vector<std::string> names;
    for (const oxa::BasicString& candidate : candidates)
        names.emplace_back(candidate.c_str());
    // Comparing whole vectors fixes the order and the trailing " () " of each candidate.
    // ConsolePrint also starts with the prefix but is no command, so it must not appear.
    EXPECT_EQ((std::vector<std::string>{"ConsolePageDown () ", "ConsolePageUp () ", "ConsolePrevPage () "}), names);
}

TEST_F(ConsoleTest, PagesAndWritesThroughFunctionsAndCommands)
{
    ai::CommandManager::Execute("ConsoleAddPage(second)");
    ai::CommandManager::Execute("ConsoleActivatePage(second)");
    oxa::BasicString result;
    ai::CommandManager::Execute("ConsoleGetActivePage()", result);
    EXPECT_STREQ("second", result.c_str());
    ai::CommandManager::Execute("ConsoleWriteLine(hello)");
    ai::CommandManager::Execute("ConsoleWrite(world)");
    // PageText adds a line feed after each line, so the one after "world" does not show whether
    // ConsoleWrite closed its line.
    EXPECT_EQ("hello\nworld\n", PageText());
    ai::CommandManager::Execute("ConsoleClear()");
    EXPECT_EQ("", PageText());
    ai::CommandManager::Execute("ConsoleRemovePage(second)");
    // Removing the active page must make another one current; which one is left open.
    EXPECT_STRNE("second", ai::ConsoleGetActivePage());

    ai::CommandManager::Execute("ConsoleVisible(true)");
    EXPECT_TRUE(tavik::Console::GetSingletonInstance()->IsVisible());
    ai::ConsoleVisible(false);
    EXPECT_FALSE(tavik::Console::GetSingletonInstance()->IsVisible());

    // Only the logic lets the grave key open the console.
    EXPECT_FALSE(tavik::Console::GetSingletonInstance()->IsActive());
    ai::CommandManager::Execute("ConsoleSetActive(true)");
    EXPECT_TRUE(tavik::Console::GetSingletonInstance()->IsActive());
    ai::ConsoleSetActive(false);
    EXPECT_FALSE(tavik::Console::GetSingletonInstance()->IsActive());
}

TEST_F(ConsoleTest, PrintCutsItsTextAt1023Characters)
{
    const std::string text(2000, 'x');
    ai::ConsolePrint("%s", text.c_str());
    std::string printed = PageText();
    // Long text may be spread over several page lines, and PageText ends each with a line feed.
    // Dropping these leaves only the printed characters to count: 2000 go in, kConsolePrintLength
    // come out.
    std::erase(printed, '\n');
    EXPECT_EQ(ai::kConsolePrintLength, printed.size());

    ai::ConsoleClear();
    ai::ConsolePrint("%d and\n%s", 1, "two");
    EXPECT_EQ("1 and\ntwo\n", PageText());
}

} // namespace
} // namespace ai_test
