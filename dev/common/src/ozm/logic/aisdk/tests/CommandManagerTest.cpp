/*
 * Runs small free functions as text commands and checks how command text is parsed, compiled,
 * executed, nested, read from files and completed. The functions with visible effects write to one
 * shared log, g_calls, so a test sees which commands ran, with what arguments and in what order.
 * The fixture rebuilds the singleton manager and empties the log before each of its tests, and
 * several tests also empty the log between steps. Expected failures are mostly compared as text,
 * through helpers that build the same layout the manager reports. The last two tests need no
 * manager: they call the argument conversions and a compiled command directly.
 */
#include <ozm_aisdk/CommandManager.h>
#include <ozm_aisdk/CommandTemplate.h>

#include <test_support/TempFolder.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// What the test commands were called with, in call order.
std::vector<std::string> g_calls;

void Two(const char* a, const char* b)
{
    g_calls.push_back(std::string("Two ") + a + "|" + b);
}
void One(const char* a)
{
    g_calls.push_back(std::string("One ") + a);
}
void None()
{
    g_calls.push_back("None");
}
// Returns the pointer it was given, so the result is valid only as long as the argument text.
// Since input and output are equal, chains of Echo show call order without changing the value.
const char* Echo(const char* a)
{
    g_calls.push_back(std::string("Echo ") + a);
    return a;
}
// Writes nothing to the log; its tests look at the result text instead.
float Half(float value)
{
    return value / 2.0f;
}
bool IsPositive(int32_t value)
{
    return value > 0;
}
// The three parameter types differ, so a conversion error can be tied to one parameter by the type
// name in its message.
void Sum(uint32_t a, uint8_t b, float c)
{
    g_calls.push_back("Sum " + std::to_string(a) + " " + std::to_string(b) + " " + std::to_string(c));
}

class CommandManagerTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The first registration of a name wins, so commands left in an older instance would keep
        // their names against the ones added below.
        ai::CommandManager::DestroySingletonInstance();
        g_calls.clear();
        ai::CommandManager::AddCommand(ai::MakeCommand("Two", &Two));
        ai::CommandManager::AddCommand(ai::MakeCommand("One", &One));
        ai::CommandManager::AddCommand(ai::MakeCommand("None", &None));
        ai::CommandManager::AddCommand(ai::MakeCommand("Echo", &Echo));
        ai::CommandManager::AddCommand(ai::MakeCommand("Half", &Half));
        ai::CommandManager::AddCommand(ai::MakeCommand("IsPositive", &IsPositive));
        ai::CommandManager::AddCommand(ai::MakeCommand("Sum", &Sum));
        // Shares its function with One, so running it would log "One ...". The tests need only the
        // mixed-case name, for lookup and completion.
        ai::CommandManager::AddCommand(ai::MakeCommand("VideoPlay", &One));
    }

    void TearDown() override { ai::CommandManager::DestroySingletonInstance(); }

    // The exception text of running `text`, or "" when it ran.
    static std::string ErrorOf(const char* text, bool nested = true)
    {
        // Only CommandException is turned into text; another exception type leaves the helper and
        // fails the test. With nested false the text is compiled but not run, and the compiled
        // command belongs to the caller, hence the delete.
        try {
            if (nested) {
                ai::CommandManager::Execute(text);
            } else {
                delete ai::CommandManager::Compile(text);
            }
        } catch (const ai::CommandException& failure) {
            return failure.GetReason();
        }
        return "";
    }

    // The layout used once the command name has been recognised. The reason may itself be a whole
    // exception text, as when an argument conversion fails.
    static std::string WithCommand(const std::string& reason, const std::string& command, const std::string& source)
    {
        return "CommandException:\nReason: " + reason + "\nFor command " + command + ".\nWhile compiling string \"" +
               source + "\".";
    }
    // The layout without a command line, for text whose name is absent or unknown.
    static std::string WithSource(const std::string& reason, const std::string& source)
    {
        return "CommandException:\nReason: " + reason + "\nWhile compiling string \"" + source + "\".";
    }
};

TEST_F(CommandManagerTest, TheGrammarTakesSpacesQuotesAndTrailingText)
{
    struct Case {
        const char* text;
        const char* call;
    };
    // Blanks around names and arguments are dropped, text after the closing bracket is ignored,
    // and a comma with only a blank after it adds no argument. Quotes protect commas and closing
    // brackets and allow an empty argument. Bytes above 0x7F are accepted without quotes.
    const Case cases[] = {
        {"None()", "None"},
        {"   Two ( a , b ) stray words", "Two a|b"},
        {"One(a, )", "One a"},
        {"One(\"a,b\")", "One a,b"},
        {"One(\")\")", "One )"},
        {"One(\"\")", "One "},
        {"One(-1)", "One -1"},
        {"One(1.5e3)", "One 1.5e3"},
        {"One(\xE9t\xE9)", "One \xE9t\xE9"},
    };
    for (const Case& test : cases) {
        g_calls.clear();
        ASSERT_EQ(ErrorOf(test.text), "") << test.text;
        ASSERT_EQ(g_calls, std::vector<std::string>{test.call}) << test.text;
    }
}

TEST_F(CommandManagerTest, EveryCompileErrorHasItsTextAndFormat)
{
    struct Case {
        const char* text;
        std::string error;
    };
    // Messages are compared whole, so their spelling has to match the manager's text letter for
    // letter. Names are case sensitive here, unlike in completion. A quoted opening bracket still
    // counts when brackets are matched, although a quoted closing one is accepted as an argument.
    // In the Sum case the conversion's own exception text becomes the reason of the outer one.
    const Case cases[] = {
        {"", WithSource("Invalid command.", "")},
        {"(x)", WithSource("Invalid command.", "(x)")},
        {"videoplay(x)", WithSource("Cannot find command: \"videoplay\".", "videoplay(x)")},
        {"None", WithCommand("Argument error, bracet don't match.", "None", "None")},
        {"One(\"(\")", WithCommand("Argument error, bracet don't match.", "One", "One(\"(\")")},
        {"One(,)", WithCommand("Invalid Argument:  ,).", "One", "One(,)")},
        {"One(+1)", WithCommand("Invalid Argument:  +1).", "One", "One(+1)")},
        {"One(\"x\"y)", WithCommand("Invalid Argument, ',' requiert after argument 1.", "One", "One(\"x\"y)")},
        {"Two(a)", WithCommand("Requiert 2 argment(s), not 1.", "Two", "Two(a)")},
        {"One(1,2,3,4,5,6,7,8,9,10)", WithCommand("Requiert 1 argment(s), not 10.", "One", "One(1,2,3,4,5,6,7,8,9,10)")},
        {"Sum(x, 1, 2)",
         WithCommand("CommandException:\nReason: Argument error, cannot assign 'x' to type oxaU32.", "Sum",
                     "Sum(x, 1, 2)")},
    };
    for (const Case& test : cases)
        EXPECT_EQ(ErrorOf(test.text), test.error) << test.text;
    EXPECT_TRUE(g_calls.empty()) << "nothing ran";
}

TEST_F(CommandManagerTest, NestedCallsRunFirstWhenExecutedAndAreRefusedWhenCompiled)
{
    ASSERT_EQ(ErrorOf("One(Echo(Echo(x)))"), "");
    // The innermost call runs first and its result becomes the argument of the next, so x passes
    // through both Echo calls before One gets it.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"Echo x", "Echo x", "One x"}));

    // A nested command without a value leaves its call text as the argument.
    g_calls.clear();
    ASSERT_EQ(ErrorOf("One(None ())"), "");
    // The argument reads None() without the blank that was typed before the brackets.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"None", "One None()"}));

    // Compiling alone has no point at which an inner call could run, so the same kind of text that
    // Execute accepts is refused.
    const std::string refused = ErrorOf("One(Echo(x))", false);
    EXPECT_NE(refused.find("PreCompiled command cannot have argument command stack:\n Echo(x)"), std::string::npos);
    EXPECT_NE(refused.find("\nCommand as stack argument error."), std::string::npos);
    EXPECT_NE(refused.find("For command One."), std::string::npos);

    // A blank coming back from a nested call is refused as an argument, while a quoted empty
    // argument written directly, as in One(""), is accepted.
    EXPECT_EQ(ErrorOf("One(Echo(\" \"))"),
              WithCommand("Invalid return value when calling function in argument 1 : value = ", "One",
                          "One(Echo(\" \"))"));
    EXPECT_EQ(ErrorOf("One(Echo(x)"), WithCommand("Argument error, bracet don't match.", "One", "One(Echo(x)"));
}

TEST_F(CommandManagerTest, ResultsAreWrittenAsTextUnlessNobodyWantsThem)
{
    oxa::BasicString result = "kept";
    ai::CommandManager::Execute("None()", result);
    EXPECT_EQ(result, "kept") << "a command without a value leaves the result";
    ai::CommandManager::Execute("Half(0.2)", result);
    // Half of 0.2 as a float is about 0.10000000149, and the text keeps ten decimals of it; 1.5
    // further down shows that trailing zeros are not written.
    EXPECT_EQ(result, "0.1000000015");
    // Signed parameters read hexadecimal, so this is 16 and positive. Read by the unsigned rule it
    // would be 0 and the result "false".
    ai::CommandManager::Execute("IsPositive(0x10)", result);
    EXPECT_EQ(result, "true");

    ai::CompiledCommand* const compiled = ai::CommandManager::Compile("Half(3)");
    ASSERT_NE(compiled, nullptr);
    EXPECT_EQ(compiled->m_SourceText, "Half(3)");
    compiled->Execute(ai::CompiledCommand::NO_RETURN);
    // NO_RETURN is one shared string that tells the command to drop its result, so it has to stay
    // empty after a run.
    EXPECT_TRUE(ai::CompiledCommand::NO_RETURN.empty());
    compiled->Execute(result);
    EXPECT_EQ(result, "1.5");
    delete compiled;
}

TEST_F(CommandManagerTest, TheFirstRegistrationOfANameStays)
{
    // Had this replaced the earlier entry, One(a) would fail, because None takes no argument.
    ai::CommandManager::AddCommand(ai::MakeCommand("One", &None));
    ai::CommandManager::Execute("One(a)");
    EXPECT_EQ(g_calls, std::vector<std::string>{"One a"});
    // The fixture does not add ExecuteFile; the manager brings it along itself.
    ASSERT_NE(ai::CommandManager::Find("ExecuteFile"), nullptr);
    EXPECT_EQ(ai::CommandManager::Find("ExecuteFile")->m_ArgumentCount, 1u);
}

TEST_F(CommandManagerTest, FilesRunLineByLineUntilAFailure)
{
    oxa::test::TempFolder folder("ai-commands");
    // Covers a carriage return with line feed, a lone line feed, and a last line ended by the
    // file.
    folder.WriteText("good.txt", "One(a)\r\nTwo(b, c)\nOne(last)");
    ai::CommandManager::ExecuteFile(folder.Virtual("good.txt").c_str());
    EXPECT_EQ(g_calls, (std::vector<std::string>{"One a", "Two b|c", "One last"}));

    g_calls.clear();
    // An empty line is handed on as a command and fails like the empty text does, so One(b) is not
    // reached. What ran before the failure is not undone.
    folder.WriteText("blank.txt", "One(a)\n\nOne(b)\n");
    EXPECT_NE(ErrorOf(("ExecuteFile(\"" + folder.Virtual("blank.txt") + "\")").c_str()).find("Invalid command."),
              std::string::npos);
    EXPECT_EQ(g_calls, std::vector<std::string>{"One a"});

    g_calls.clear();
    // The long line is found only when reading gets to it, so One(a) has already run by then.
    folder.WriteText("long.txt", "One(a)\nOne(" + std::string(1100, 'x') + ")\nOne(b)\n");
    try {
        ai::CommandManager::ExecuteFile(folder.Virtual("long.txt").c_str());
        ADD_FAILURE() << "a line over the buffer ran";
    } catch (const ai::CommandException& failure) {
        EXPECT_NE(std::string(failure.GetReason()).find("cannot be run"), std::string::npos);
    }
    EXPECT_EQ(g_calls, std::vector<std::string>{"One a"});

    EXPECT_THROW(ai::CommandManager::ExecuteFile(folder.Virtual("missing.txt").c_str()), ai::CommandException);
}

// Nesting is bounded, so that a long text of nested calls or a file that
// runs itself ends in an error instead of running out of stack.
TEST_F(CommandManagerTest, NestingTooDeepIsRefusedBeforeAnythingRuns)
{
    // The depth counts the Echo calls inside One: depth 2 gives One(Echo(Echo(x))).
    auto nested = [](int depth) {
        std::string line = "One(";
        for (int i = 0; i < depth; ++i)
            line += "Echo(";
        line += "x";
        for (int i = 0; i < depth; ++i)
            line += ")";
        return line + ")";
    };
    // 512 is the deepest nesting accepted and 513 below is the first refused; 20000 shows that the
    // refusal does not depend on being near the limit.
    ai::CommandManager::Execute(nested(512).c_str());
    EXPECT_EQ(g_calls.back(), "One x");

    for (const int depth : {513, 20000}) {
        g_calls.clear();
        // Each level quotes the error of the level inside it, cut to the
        // reason's buffer, so that the outermost names its own command.
        const std::string error = ErrorOf(nested(depth).c_str());
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test.
        EXPECT_EQ(error.rfind("CommandException:\nReason: CommandException:\nReason: ", 0), 0u) << error;
        EXPECT_NE(error.find("\nFor command One.\nWhile compiling string \"One(Echo("), std::string::npos);
        // Inner calls run before outer ones, so a refusal on the way down comes before the first
        // Echo could run.
        EXPECT_TRUE(g_calls.empty()) << depth;
    }
    // The outermost levels ran nothing: the count is back at 0.
    ai::CommandManager::Execute(nested(512).c_str());

    oxa::test::TempFolder folder("ai-commands");
    const std::string self = folder.Virtual("self.txt");
    folder.WriteText("self.txt", "One(a)\nExecuteFile(\"" + self + "\")\n");
    g_calls.clear();
    EXPECT_NE(ErrorOf(("ExecuteFile(\"" + self + "\")").c_str()).find("Too many nested calls."), std::string::npos);
    // Each pass through the file runs One(a) before it calls the file again, so unlike nested
    // text, 512 calls are done by the time the limit is hit.
    EXPECT_EQ(g_calls.size(), 512u);
}

TEST_F(CommandManagerTest, CompletionOffersNamesWhileTheNameIsTyped)
{
    auto complete = [](const char* text) {
        oxa::Vector<oxa::BasicString> completions;
        ai::CommandManager::AutoComplete(text, completions);
        std::vector<std::string> out(completions.begin(), completions.end());
        return out;
    };
    // Completion ignores case and matches from the start of the name: "e" below offers Echo and
    // ExecuteFile but not None or One. A command without parameters is offered with its bracket
    // already closed, and nothing is offered once an argument has been started.
    EXPECT_EQ(complete("videop"), std::vector<std::string>{"VideoPlay ( "});
    EXPECT_EQ(complete("  NO ("), std::vector<std::string>{"None () "});
    EXPECT_EQ(complete("e"), (std::vector<std::string>{"Echo ( ", "ExecuteFile ( "}));
    EXPECT_TRUE(complete("One(a").empty());
    EXPECT_TRUE(complete("").empty());
    EXPECT_TRUE(complete(std::string(1100, 'o').c_str()).empty());

    oxa::Vector<oxa::BasicString> appended(1, "before");
    ai::CommandManager::AutoComplete("Ha", appended);
    EXPECT_EQ(appended.size(), 2u) << "completions are appended";
}

TEST(ArgDescriptorTest, ConversionsFollowTheFormattedInputRules)
{
    using ai::detail::ArgumentToF32;
    using ai::detail::ArgumentToS32;
    using ai::detail::ArgumentToS8;
    using ai::detail::ArgumentToU16;
    using ai::detail::ArgumentToU32;
    using ai::detail::ArgumentToU8;
    // Unsigned values are read as decimal and stop at the first character that does not fit, so
    // "0x10" gives the 0 before the x. A minus sign wraps around: -1 becomes 2^32 - 1.
    EXPECT_EQ(ArgumentToU32("12abc"), 12u);
    EXPECT_EQ(ArgumentToU32("0x10"), 0u);
    EXPECT_EQ(ArgumentToU32("-1"), 0xFFFFFFFFu);
    // Signed values take their base from the prefix: 0x means hexadecimal and a leading 0 means
    // octal, so "010" is 8.
    EXPECT_EQ(ArgumentToS32("0x10"), 16);
    EXPECT_EQ(ArgumentToS32("010"), 8);
    // Narrow types keep the low bits instead of refusing the value: 300 - 256 = 44, and for the
    // signed byte 200 - 256 = -56.
    EXPECT_EQ(ArgumentToU8("300"), 44);
    EXPECT_EQ(ArgumentToU8("-1"), 255);
    EXPECT_EQ(ArgumentToS8("200"), -56);
    EXPECT_EQ(ArgumentToU16("  7"), 7);
    EXPECT_EQ(ArgumentToF32("1e3"), 1000.0f);
    EXPECT_EQ(ArgumentToF32("-0.5"), -0.5f);
    // Blank text converts to zero without an error, whereas text with no leading number, such as
    // "abc" below, throws.
    for (const char* blank : {"", "   "}) {
        EXPECT_EQ(ArgumentToU32(blank), 0u);
        EXPECT_EQ(ArgumentToS32(blank), 0);
        EXPECT_EQ(ArgumentToF32(blank), 0.0f);
    }
    EXPECT_TRUE(ai::detail::ArgumentToBool("true"));
    EXPECT_FALSE(ai::detail::ArgumentToBool("false"));
    for (const char* refused : {"True", "1", "yes"}) {
        try {
            ai::detail::ArgumentToBool(refused);
            ADD_FAILURE() << refused;
        } catch (const ai::CommandException& failure) {
            EXPECT_STREQ(failure.GetReason(), "CommandException:\nReason: oxaBool string convertion error, should be "
                                              "'true' or 'false'.");
        }
    }
    try {
        ArgumentToU32("abc");
        ADD_FAILURE();
    } catch (const ai::CommandException& failure) {
        EXPECT_STREQ(failure.GetReason(), "CommandException:\nReason: Argument error, cannot assign 'abc' to type oxaU32.");
    }
}

TEST(ArgDescriptorTest, HandlesAreNamedAtCompilationAndCopiedForEachRun)
{
    // The handler below has to be a plain function pointer and so cannot capture; a static vector
    // is what it can still reach. It outlives the test, so it is cleared first in case the test is
    // repeated in one process.
    static std::vector<const ai::ResPtr*> received;
    received.clear();
    // The unary plus turns the lambda into a function pointer, from which MakeCommand can deduce
    // the parameter types.
    auto* const command = ai::MakeCommand("Play", +[](ai::ResPtr& handle) { received.push_back(&handle); });
    const oxa::BasicString arguments[ai::Command::kMaxArguments] = {"video_a"};
    ai::CompiledCommand* const compiled = command->Compile(arguments);
    compiled->Execute(ai::CompiledCommand::NO_RETURN);
    compiled->Execute(ai::CompiledCommand::NO_RETURN);
    // Only the number of calls is checked; the stored pointers are not read through, as the
    // handles need not outlive the calls.
    ASSERT_EQ(received.size(), 2u);
    // Neither object was given to the manager, so the test owns and deletes both.
    delete compiled;
    delete command;
}

} // namespace
