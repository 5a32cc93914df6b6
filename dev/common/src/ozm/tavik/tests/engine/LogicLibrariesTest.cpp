#include "EngineFixture.h"

#include <ozm_tavik/LogicLibraries.h>
#include <test_support/BuildPaths.h>

#include <filesystem>

// What the test plug-ins report: their entry point and their unloading.
extern "C" void LogicTestModuleEvent(const char* event)
{
    tavik_test::Steps().emplace_back(event);
}

namespace tavik_test {
namespace {

using Result = tavik::LogicLibraries::Result;

constexpr const char* kSdk = tavik::LogicLibraries::kSdkEntry;
constexpr const char* kEntry = tavik::LogicLibraries::kLibraryEntry;

const std::string kModules = test_support::BuildPath("LOGIC_TEST_MODULES");

class LogicLibrariesTest : public testing::Test {
protected:
    void SetUp() override { Steps().clear(); }
};

TEST_F(LogicLibrariesTest, LoadsInTheOrderAskedAndUnloadsInReverse)
{
    tavik::LogicLibraries libraries;
    EXPECT_EQ(Result::Loaded, libraries.Load(kModules, "ozm_aisdk", kSdk));
    EXPECT_EQ(Result::Loaded, libraries.Load(kModules, "ozm_ai_global", kEntry));
    EXPECT_EQ(Result::Loaded, libraries.Load(kModules, "ozm_ai_tavik", kEntry));
    EXPECT_EQ((std::vector<std::string>{"ozm_aisdk", "ozm_ai_global", "ozm_ai_tavik"}), libraries.GetLoaded());
    EXPECT_EQ((std::vector<std::string>{"init ozm_aisdk", "init ozm_ai_global", "init ozm_ai_tavik"}), Steps());

    Steps().clear();
    libraries.UnloadAll();
    EXPECT_EQ((std::vector<std::string>{"unload ozm_ai_tavik", "unload ozm_ai_global", "unload ozm_aisdk"}), Steps());
    EXPECT_TRUE(libraries.GetLoaded().empty());
}

TEST_F(LogicLibrariesTest, ASecondLoadKeepsTheLibraryAndDoesNotCallItsEntryAgain)
{
    {
        tavik::LogicLibraries libraries;
        EXPECT_EQ(Result::Loaded, libraries.Load(kModules, "ozm_ai_w2", kEntry));
        EXPECT_EQ(Result::AlreadyLoaded, libraries.Load(kModules, "ozm_ai_w2", kEntry));
        EXPECT_EQ(std::vector<std::string>{"ozm_ai_w2"}, libraries.GetLoaded());
        EXPECT_EQ(std::vector<std::string>{"init ozm_ai_w2"}, Steps());
    }
    // The set unloads what it loaded when it goes, once.
    EXPECT_EQ((std::vector<std::string>{"init ozm_ai_w2", "unload ozm_ai_w2"}), Steps());
}

TEST_F(LogicLibrariesTest, WhatCannotBeUsedIsToldApartAndNotKept)
{
    const oxa::test::TempFolder folder("logic-libraries");
    folder.WriteText("ozm_ai_w3_rd.so", "not a library\n");
    for (const char* name : {"ozm_ai_w1", "ozm_aisdk"})
        std::filesystem::copy_file(kModules + name + "_rd.so", folder.Native(std::string(name) + "_rd.so"));

    tavik::LogicLibraries libraries;
    const struct {
        const char* name;
        const char* entry;
        Result expected;
    } cases[] = {
        {"ozm_ai_w5", kEntry, Result::Missing},
        // A name is a file name, not a pattern, and stays in the folder.
        {"ozm_ai_w?", kEntry, Result::Missing},
        {"../ozm_ai_w1", kEntry, Result::Missing},
        {"ozm_ai_w3", kEntry, Result::NotLoadable},
        {"ozm_ai_w1", kEntry, Result::NoEntryPoint},
        // The SDK's entry is not a logic library's.
        {"ozm_aisdk", kEntry, Result::NoEntryPoint},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, libraries.Load(folder.Native(), c.name, c.entry)) << c.name;
    EXPECT_TRUE(libraries.GetLoaded().empty());
    // A library without the entry point is unloaded again at once, its other
    // functions never called.
    EXPECT_EQ((std::vector<std::string>{"unload ozm_ai_w1", "unload ozm_aisdk"}), Steps());
}

// The engine's start-up over plug-ins in the program's folder: the SDK's
// entry first, then the logic libraries whose keys are "true", in the
// engine's order; what cannot be used is told by name and the start goes on.
class LogicPluginStartTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        for (const char* name : {"ozm_aisdk", "ozm_ai_tavik", "ozm_ai_global", "ozm_ai_w1", "ozm_ai_w2"})
            std::filesystem::copy_file(kModules + name + "_rd.so", m_Program.Native(std::string(name) + "_rd.so"));
        m_Program.WriteText("ozm_ai_w3_rd.so", "not a library\n");
        OnFrame(0, [](uint32_t, uint32_t) { Engine().Exit(); });
    }

    bool Run(const char* commandLine)
    {
        TestApplication application(commandLine);
        application.SetRunning(true);
        return application.NativeOnRun();
    }

    std::vector<std::string> LogicSteps() const
    {
        std::vector<std::string> logic;
        for (const std::string& step : Steps()) {
            if (step.compare(0, 5, "init ") == 0 && step.find("device") == std::string::npos)
                logic.push_back(step);
        }
        return logic;
    }
};

TEST_F(LogicPluginStartTest, LoadsTheSdkThenTheTrueKeysInOrderAndTellsWhatIsLeftOut)
{
    ASSERT_TRUE(Run("-ai_library.ozm_ai_w2 false"));
    EXPECT_EQ((std::vector<std::string>{"init ozm_aisdk", "init ozm_ai_tavik", "init ozm_ai_global"}), LogicSteps());

    const std::string folder = m_Program.Native();
    EXPECT_TRUE(m_Warnings.Contains("The logic library ozm_ai_w1 (" + folder +
                                    "ozm_ai_w1_rd.so) has no entry point ai::InitAi; it is left out"));
    EXPECT_TRUE(m_Warnings.Contains("The logic library ozm_ai_w3 (" + folder + "ozm_ai_w3_rd.so) could not be loaded"));
    EXPECT_TRUE(m_Warnings.Contains(
        "The logic libraries ozm_ai_w4, ozm_ai_w5, ozm_ai_w6, ozm_ai_all are not part of this program"));
    EXPECT_FALSE(m_Warnings.Contains("ozm_ai_w2"));

    // A second start in the same process finds them loaded: each entry ran
    // once, as a library's registrations are made once per process.
    Steps().clear();
    ASSERT_TRUE(Run("-ai_library.ozm_ai_w2 false"));
    EXPECT_TRUE(LogicSteps().empty());
}

} // namespace
} // namespace tavik_test
