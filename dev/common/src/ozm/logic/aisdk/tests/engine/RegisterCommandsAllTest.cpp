/*
 * Tests RegisterCommandsAll itself: it must bring in commands of several families with the right
 * counts, and must leave alone a name that is already taken. Each test starts without a manager
 * and does its own registering.
 */
#include <ozm_aisdk/CommandManager.h>
#include <ozm_aisdk/CommandTemplate.h>
#include <ozm_aisdk/Init.h>

#include <gtest/gtest.h>

namespace {

// Never called; its two parameters are what marks it, as they give the command a count of 2.
void Replacement(const char*, const char*) {}

class RegisterCommandsAllTest : public testing::Test {
protected:
    // Registers nothing, because the second test has to add its command first.
    void SetUp() override { ai::CommandManager::DestroySingletonInstance(); }
    void TearDown() override { ai::CommandManager::DestroySingletonInstance(); }
};

TEST_F(RegisterCommandsAllTest, RegistersEachBuiltFamilyWithItsArgumentCounts)
{
    ai::RegisterCommandsAll();
    struct Case {
        const char* name;
        uint32_t arguments;
    };
    const Case cases[] = {
        {"ContextChange", 3},      {"ContextChangeNoLastNodeUpdate", 3}, {"SkipAutoLoadAi", 1},
        {"ContextPrefetch", 3},    {"CommandBlockStart", 1},             {"CommandBlockCreate", 2},
        {"CommandBlockIfElse", 3}, {"CommandBlockRandom5", 5},           {"CommandBlockDebuggerBreak", 0},
        {"JumpIfElseLastNode", 5}, {"JumpIfElseF32F32", 5},              {"JumpRandom4", 4},
        {"Sleep", 1},              {"SleepRandom", 2},                   {"VariableVector3Set", 4},
        {"VariableBoolGet", 1},    {"ConsolePageDown", 0},               {"ConsoleVisible", 1},
        {"ConsoleSetActive", 1},
        {"ConsoleGetActivePage", 0},
    };
    for (const Case& c : cases) {
        const ai::Command* command = ai::CommandManager::Find(c.name);
        ASSERT_NE(nullptr, command) << c.name;
        EXPECT_EQ(c.arguments, command->m_ArgumentCount) << c.name;
    }
    // ConsolePrint is for C++ callers only, unlike the other console functions above.
    EXPECT_EQ(nullptr, ai::CommandManager::Find("ConsolePrint"));
}

TEST_F(RegisterCommandsAllTest, AnEarlierRegistrationOfANameStays)
{
    // Must come before RegisterCommandsAll, since the first registration of a name wins.
    ai::CommandManager::AddCommand(ai::MakeCommand("Jump", &Replacement));
    ai::RegisterCommandsAll();
    ai::RegisterCommandsAll(); // again: every command is a duplicate
    EXPECT_EQ(2u, ai::CommandManager::Find("Jump")->m_ArgumentCount);
}

} // namespace
