/*
 * Checks the engine functions both as direct calls and as script commands, against the engine of a
 * test world. Only the engine family is registered, so other families cannot hide a missing
 * command. Lines run through the command manager, their results come back as text, and the
 * engine's state is then read to confirm the effect.
 */
#include "world/TestWorld.h"

#include <ozm_aisdk/CommandManager.h>
#include <ozm_aisdk/Engine.h>

#include <string>

namespace ai_test {
namespace {

class EngineCommandsTest : public TestWorld {
protected:
    void SetUp() override
    {
        TestWorld::SetUp();
        ai::CommandManager::DestroySingletonInstance();
        ai::RegisterCommandsEngine();
    }
    void TearDown() override
    {
        ai::CommandManager::DestroySingletonInstance();
        TestWorld::TearDown();
    }

    // A command without a result leaves the text empty. The return copies it into a std::string
    // before the local result is destroyed.
    static std::string Run(const char* line)
    {
        oxa::BasicString result;
        ai::CommandManager::Execute(line, result);
        return result.c_str();
    }
    // Empty text means that no error was thrown. Only oxa::Exception is caught; any other type
    // would fail the test.
    static std::string ErrorOf(const char* line)
    {
        try {
            Run(line);
        } catch (const oxa::Exception& error) {
            return error.GetReason();
        }
        return "";
    }
};

TEST_F(EngineCommandsTest, DisplayModeAndResolutionReachTheEngine)
{
    tavik::Engine* engine = tavik::Engine::GetSingletonInstance();
    ai::EngineSetResolution(1024, 768);
    EXPECT_EQ(engine->GetWidth(), 1024u);
    EXPECT_EQ(engine->GetHeight(), 768u);

    ai::EngineSetFullScreen(true);
    EXPECT_TRUE(ai::EngineGetFullScreen());
    ai::EngineSetFullScreen(false);
    EXPECT_FALSE(engine->GetFullScreen());
}

TEST_F(EngineCommandsTest, CommandsHaveTheirArgumentsAndTextResults)
{
    struct Case {
        const char* name;
        uint32_t arguments;
    };
    for (const Case& c : {Case{"EngineExit", 0}, Case{"EngineVersion", 0}, Case{"EngineGetFullScreen", 0},
                          Case{"EngineSetFullScreen", 1}, Case{"EngineGetQualityLevel", 0},
                          Case{"EngineSetQualityLevel", 1}}) {
        const ai::Command* command = ai::CommandManager::Find(c.name);
        ASSERT_NE(command, nullptr) << c.name;
        EXPECT_EQ(command->m_ArgumentCount, c.arguments) << c.name;
    }
    // Localisation, text, subtitle and the display functions are no commands.
    for (const char* name : {"EngineSetGamma", "EngineSetResolution", "EngineGetCurrentDelta",
                             "LocalizationGetLanguage", "TextGetText", "SubtitleGetSignalPlay"})
        EXPECT_EQ(ai::CommandManager::Find(name), nullptr) << name;

    EXPECT_EQ(Run("EngineVersion()"), "405");
    EXPECT_EQ(Run("EngineSetQualityLevel(7)"), "");
    EXPECT_EQ(Run("EngineGetQualityLevel()"), "7");
    EXPECT_EQ(Run("EngineSetFullScreen(true)"), "");
    EXPECT_EQ(Run("EngineGetFullScreen()"), "true");
    // The inner call runs first and its result, 405, becomes the argument, which the next line
    // reads back as the quality level.
    EXPECT_EQ(Run("EngineSetQualityLevel(EngineVersion())"), "");
    EXPECT_EQ(Run("EngineGetQualityLevel()"), "405");
    // "yes" is not accepted as a bool. The check after it shows that the failed call left the
    // earlier value, true, in place.
    EXPECT_NE(ErrorOf("EngineSetFullScreen(yes)"), "");
    EXPECT_TRUE(ai::EngineGetFullScreen());
    // Exit only marks the engine as exited, so the test can still query it afterwards.
    EXPECT_EQ(Run("EngineExit()"), "");
    EXPECT_TRUE(tavik::Engine::GetSingletonInstance()->IsExited());
}

} // namespace
} // namespace ai_test
