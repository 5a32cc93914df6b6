#include "EngineFixture.h"

#include <ozm_tavik/LogicLibraries.h>
#include <ozm_tavik/ResourceLoader.h>
#include <test_support/BuildPaths.h>

#include <algorithm>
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
    EXPECT_EQ(Result::Loaded, libraries.Load(kModules, "ozm_aisdk", kSdk).result);
    EXPECT_EQ(Result::Loaded, libraries.Load(kModules, "ozm_ai_global", kEntry).result);
    EXPECT_EQ(Result::Loaded, libraries.Load(kModules, "ozm_ai_tavik", kEntry).result);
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
        EXPECT_EQ(Result::Loaded, libraries.Load(kModules, "ozm_ai_w2", kEntry).result);
        EXPECT_EQ(Result::AlreadyLoaded, libraries.Load(kModules, "ozm_ai_w2", kEntry).result);
        EXPECT_EQ(std::vector<std::string>{"ozm_ai_w2"}, libraries.GetLoaded());
        EXPECT_EQ(std::vector<std::string>{"init ozm_ai_w2"}, Steps());
    }
    // The set unloads what it loaded when it goes, once.
    EXPECT_EQ((std::vector<std::string>{"init ozm_ai_w2", "unload ozm_ai_w2"}), Steps());
}

// One library reached under another name (a link to its file) is the
// library loaded already: its entry is not called again, and the set keeps
// it once.
TEST_F(LogicLibrariesTest, ALibraryReachedUnderAnotherNameIsNotInitialisedAgain)
{
    const oxa::test::TempFolder folder("logic-libraries-alias");
    std::filesystem::copy_file(kModules + "ozm_ai_w2_rd.so", folder.Native("ozm_ai_w2_rd.so"));
    std::filesystem::create_symlink("ozm_ai_w2_rd.so", folder.Native("ozm_ai_w2b_rd.so"));
    {
        tavik::LogicLibraries libraries;
        EXPECT_EQ(Result::Loaded, libraries.Load(folder.Native(), "ozm_ai_w2", kEntry).result);
        EXPECT_EQ(Result::AlreadyLoaded, libraries.Load(folder.Native(), "ozm_ai_w2b", kEntry).result);
        EXPECT_EQ(std::vector<std::string>{"ozm_ai_w2"}, libraries.GetLoaded());
        EXPECT_EQ(std::vector<std::string>{"init ozm_ai_w2"}, Steps());
    }
    // The second name's reference went at once: the library goes with the set.
    EXPECT_EQ((std::vector<std::string>{"init ozm_ai_w2", "unload ozm_ai_w2"}), Steps());
}

// An entry that raises, whatever it raises, is caught and told; the library
// stays loaded (what the entry registered lives in it) and is not called
// again.
TEST_F(LogicLibrariesTest, AnEntryThatRaisesIsCaughtAndToldWhatItRaised)
{
    tavik::LogicLibraries libraries;
    const struct {
        const char* name;
        const char* raised;
    } cases[] = {
        {"ozm_ai_w4", "std::runtime_error: the creators' table is full"},
        {"ozm_ai_w5", "an exception of type int"},
    };
    for (const auto& c : cases) {
        const tavik::LogicLibraries::Outcome outcome = libraries.Load(kModules, c.name, kEntry);
        EXPECT_EQ(Result::EntryFailed, outcome.result) << c.name;
        EXPECT_EQ(c.raised, outcome.reason) << c.name;
        EXPECT_EQ(Result::AlreadyLoaded, libraries.Load(kModules, c.name, kEntry).result) << c.name;
    }
    EXPECT_EQ((std::vector<std::string>{"ozm_ai_w4", "ozm_ai_w5"}), libraries.GetLoaded());
    EXPECT_EQ((std::vector<std::string>{"init ozm_ai_w4", "init ozm_ai_w5"}), Steps());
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
        EXPECT_EQ(c.expected, libraries.Load(folder.Native(), c.name, c.entry).result) << c.name;
    EXPECT_TRUE(libraries.GetLoaded().empty());
    // A library without the entry point is unloaded again at once, its other
    // functions never called.
    EXPECT_EQ((std::vector<std::string>{"unload ozm_ai_w1", "unload ozm_aisdk"}), Steps());
}

// A file that does not load is told with the system's reason, without the
// path the report names already: what the file is, or which library it
// needs cannot be found.
TEST_F(LogicLibrariesTest, AFileThatDoesNotLoadIsToldWithTheSystemsReason)
{
    const oxa::test::TempFolder folder("logic-libraries-reason");
    folder.WriteText("ozm_ai_w3_rd.so", "not a library\n");
    // Without the library it needs beside it.
    std::filesystem::copy_file(kModules + "ozm_ai_w6_rd.so", folder.Native("ozm_ai_w6_rd.so"));

    tavik::LogicLibraries libraries;
    const tavik::LogicLibraries::Outcome text = libraries.Load(folder.Native(), "ozm_ai_w3", kEntry);
    EXPECT_EQ(Result::NotLoadable, text.result);
    EXPECT_EQ("file too short", text.reason);
    const tavik::LogicLibraries::Outcome needs = libraries.Load(folder.Native(), "ozm_ai_w6", kEntry);
    EXPECT_EQ(Result::NotLoadable, needs.result);
    EXPECT_EQ("libozm_tavik_logic_test_dependency.so: cannot open shared object file: No such file or directory",
              needs.reason);
    EXPECT_TRUE(Steps().empty());

    // Beside it, the plug-in loads and reaches it.
    std::filesystem::copy_file(kModules + "libozm_tavik_logic_test_dependency.so",
                               folder.Native("libozm_tavik_logic_test_dependency.so"));
    EXPECT_EQ(Result::Loaded, libraries.Load(folder.Native(), "ozm_ai_w6", kEntry).result);
    EXPECT_EQ((std::vector<std::string>{"init ozm_ai_w6", "dependency called"}), Steps());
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

    // The warnings that tell of logic libraries, without the place they
    // come from.
    std::vector<std::string> LogicReports() const
    {
        std::vector<std::string> reports;
        for (const std::string& text : m_Warnings.Texts()) {
            if (text.find("The logic ") != std::string::npos)
                reports.push_back(text.substr(0, text.find('\n')));
        }
        return reports;
    }

    size_t Inits(const std::string& library) const
    {
        return static_cast<size_t>(std::count(Steps().begin(), Steps().end(), "init " + library));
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
    EXPECT_TRUE(m_Warnings.Contains("The logic library ozm_ai_w3 (" + folder +
                                    "ozm_ai_w3_rd.so) could not be loaded: file too short; it is left out"));
    EXPECT_TRUE(m_Warnings.Contains("The logic libraries ozm_ai_w4, ozm_ai_w5, ozm_ai_w6, ozm_ai_all are not part of "
                                    "this program: no ozm_ai_w4_rd.so, ozm_ai_w5_rd.so, ozm_ai_w6_rd.so, "
                                    "ozm_ai_all_rd.so in " + folder));
    EXPECT_FALSE(m_Warnings.Contains("ozm_ai_w2"));
    EXPECT_EQ(3u, LogicReports().size()) << testing::PrintToString(LogicReports());

    // A second start in the same process finds them loaded: each entry ran
    // once, as a library's registrations are made once per process.
    Steps().clear();
    ASSERT_TRUE(Run("-ai_library.ozm_ai_w2 false"));
    EXPECT_TRUE(LogicSteps().empty());
}

// Without the SDK no logic library can be used: the SDK is named as the
// cause, in one line with the libraries it keeps out, which are not tried;
// the start goes on without logic.
TEST_F(LogicPluginStartTest, AMissingSdkIsNamedAsTheCauseOfTheLibrariesLeftOut)
{
    std::filesystem::remove(m_Program.Native("ozm_aisdk_rd.so"));
    ASSERT_TRUE(Run("-ai_library.ozm_ai_w2 false"));
    EXPECT_TRUE(LogicSteps().empty()) << testing::PrintToString(LogicSteps());
    const std::string folder = m_Program.Native();
    EXPECT_EQ((std::vector<std::string>{
                  "The logic SDK ozm_aisdk (" + folder +
                      "ozm_aisdk_rd.so) is missing; the logic libraries ozm_ai_tavik, ozm_ai_global, ozm_ai_w1, "
                      "ozm_ai_w3 need it and are left out, with the contexts' logic",
                  "The logic libraries ozm_ai_w4, ozm_ai_w5, ozm_ai_w6, ozm_ai_all are not part of this program: no "
                  "ozm_ai_w4_rd.so, ozm_ai_w5_rd.so, ozm_ai_w6_rd.so, ozm_ai_all_rd.so in " + folder}),
              LogicReports());
    // The contexts' logic entries are left out without a word of their own.
    const Description text("door(ai, TestLogic, \"door.ai\")\nenter(command_block, \"enter.txt\")\n");
    const size_t before = m_Warnings.Count();
    EXPECT_EQ(nullptr, tavik::ResourceLoader::Create(text.Entry(0)));
    EXPECT_EQ(nullptr, tavik::ResourceLoader::Create(text.Entry(1)));
    EXPECT_EQ(before, m_Warnings.Count()) << m_Warnings.Texts().back();
}

// A plug-in's entry that raises anything is told with the library's name,
// its file and what it raised; the start goes on without that library.
TEST_F(LogicPluginStartTest, AnEntryThatRaisesIsToldByNameAndTheStartGoesOnWithoutIt)
{
    for (const char* name : {"ozm_ai_w4", "ozm_ai_w5"})
        std::filesystem::copy_file(kModules + name + "_rd.so", m_Program.Native(std::string(name) + "_rd.so"));
    ASSERT_TRUE(Run("-ai_library.ozm_ai_w2 false -ai_library.ozm_ai_all false"));
    EXPECT_EQ(1u, Inits("ozm_ai_w4"));
    EXPECT_EQ(1u, Inits("ozm_ai_w5"));
    const std::string folder = m_Program.Native();
    EXPECT_TRUE(m_Warnings.Contains("The logic library ozm_ai_w4 (" + folder +
                                    "ozm_ai_w4_rd.so) failed in its entry point ai::InitAi (std::runtime_error: the "
                                    "creators' table is full); it is left out"));
    EXPECT_TRUE(m_Warnings.Contains("The logic library ozm_ai_w5 (" + folder +
                                    "ozm_ai_w5_rd.so) failed in its entry point ai::InitAi (an exception of type "
                                    "int); it is left out"));
}

// A library reached under a second name (a link to its file) is the one
// loaded already: its entry runs once.
TEST_F(LogicPluginStartTest, ALibraryReachedUnderTwoNamesIsInitialisedOnce)
{
    // Names of this test's own, loaded after the fixed order in byte order:
    // the link first.
    std::filesystem::rename(m_Program.Native("ozm_ai_w2_rd.so"), m_Program.Native("zz_logic_target_rd.so"));
    std::filesystem::create_symlink("zz_logic_target_rd.so", m_Program.Native("zz_logic_link_rd.so"));
    ASSERT_TRUE(Run("-ai_library.ozm_ai_w2 false -ai_library.zz_logic_target true -ai_library.zz_logic_link true"));
    EXPECT_EQ(1u, Inits("ozm_ai_w2"));
    EXPECT_FALSE(m_Warnings.Contains("zz_logic"));
}

} // namespace
} // namespace tavik_test
