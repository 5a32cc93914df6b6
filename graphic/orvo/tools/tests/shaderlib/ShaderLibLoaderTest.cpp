/*
 * Loads small test libraries from a temporary application folder and checks which ones the loader
 * accepts, in what order they start and stop, and under which factory group. The libraries call
 * back into this program from their entry points, and the callback appends to two global lists
 * that the tests compare. The fixture points OxaAppPath at the folder, and each test places its
 * files there before it calls Init. The loader's start count is shared by every loader object, so
 * it has to be back at zero between tests.
 */
#include "ToolsFixture.h"

#include <orvo_tools/ShaderLibLoader.h>

#include <orvo/ResourceParameterizedFactory.h>

#include <test_support/BuildPaths.h>
#include <test_support/DebuggerCapture.h>
#include <test_support/TempFolder.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// What the test shader libraries report: "<library> <entry>" per call, and
// the factory group each library's start ran under.
std::vector<std::string> g_calls;
// Filled only by init calls, so it can be shorter than g_calls.
std::vector<std::string> g_groups;

// Register wants a function that makes objects. The probe class is only listed and never created
// here, so null is enough.
orvo::ResourceParameterized* CreateNothing()
{
    return nullptr;
}

} // namespace

// Called by the test shader libraries' entry points.
extern "C" void OrvoToolsTestShaderLibCall(const char* library, const char* entry)
{
    g_calls.push_back(std::string(library) + " " + entry);
    if (std::strcmp(entry, "init") != 0)
        return;
    // A class registered now is listed under the group in force.
    constexpr uint32_t kProbeClass = 0x7E570777u;
    // The probe lives only for this call. Its entry in the listing tells which group the loader
    // had set while the library's init was running.
    orvo::ResourceParameterizedFactory::Register(kProbeClass, library, &CreateNothing, true, 0);
    orvo::ResourceParameterizedFactory::InfoVector* listing =
        orvo::ResourceParameterizedFactory::CreateVectorOfResourceInfo(0);
    for (const auto& info : *listing) {
        if (info.m_classID == kProbeClass)
            g_groups.push_back(info.m_groupName ? info.m_groupName : "(none)");
    }
    // The group names were copied into strings above, so they outlive the listing. The factory
    // made it and the factory destroys it.
    orvo::ResourceParameterizedFactory::DestroyVectorOfResourceInfo(listing);
    // Frees the identifier again, because the next library's init registers the same one.
    orvo::ResourceParameterizedFactory::Unregister(kProbeClass);
}

namespace orvo_tools_test {
namespace {

using orvo_tools::ShaderLibLoader;

class ShaderLibLoaderTest : public ToolsFixture {
protected:
    void SetUp() override
    {
        ToolsFixture::SetUp();
        // The lists are globals and would otherwise carry the calls of an earlier test in the same
        // process.
        g_calls.clear();
        g_groups.clear();
        // With a count left over, Init in the test would not be the outermost one and would load
        // nothing.
        ASSERT_EQ(ShaderLibLoader::GetInitCount(), 0);
        std::filesystem::create_directories(m_folder.Native("orvo/shaders"));
        const std::string application = m_folder.Native();
        // Cuts the last character off the folder's path, which is taken to be its closing
        // separator: "/x/y/" becomes "/x/y". The final 1 makes setenv replace a value that is
        // already there.
        setenv("OxaAppPath", application.substr(0, application.size() - 1).c_str(), 1);
    }
    // Runs also after a failed assertion, when a test may have left before its own Shutdown calls.
    // The folder is a member and is destroyed only after this.
    void TearDown() override
    {
        // The count is shared by every loader: an empty one takes it back.
        while (ShaderLibLoader::GetInitCount() > 0)
            ShaderLibLoader().Shutdown();
        unsetenv("OxaAppPath");
        ToolsFixture::TearDown();
    }

    // A test library (built as "<module>_rd.so") placed as `file`.
    void Place(const std::string& module, const std::string& file)
    {
        const std::string modules = test_support::BuildPath("ORVO_TOOLS_SHADER_MODULES");
        // copy_file throws if the target exists, so a file name can be placed only once in a test.
        std::filesystem::copy_file(modules + module + "_rd.so", m_folder.Native("orvo/shaders/" + file));
    }

    oxa::test::TempFolder m_folder{"orvo-shaderlibs"};
};

TEST_F(ShaderLibLoaderTest, AcceptedLibrariesStartInNameOrderUnderTheirGroup)
{
    // Beta is placed first, so that a start order of Alpha, Beta cannot come from the order of
    // creation.
    Place("beta", "beta_rd.so");
    Place("alpha", "alpha_rd.so");
    ShaderLibLoader loader;
    EXPECT_EQ(loader.Init(1), 2u);
    ASSERT_EQ(loader.GetNbOfLibLoaded(), 2u);
    EXPECT_STREQ(loader.GetLibName(0), "Alpha");
    EXPECT_STREQ(loader.GetLibName(1), "Beta");
    EXPECT_EQ(g_calls, (std::vector<std::string>{"Alpha init", "Beta init"}));
    EXPECT_EQ(g_groups, (std::vector<std::string>{"Alpha", "Beta"}));

    // A copy lists the same libraries.
    const ShaderLibLoader copy(loader);
    EXPECT_EQ(copy.GetNbOfLibLoaded(), 2u);

    loader.Shutdown();
    // Libraries stop in the order they started, not in reverse.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"Alpha init", "Beta init", "Alpha shutdown", "Beta shutdown"}));
    // The entries stay.
    EXPECT_EQ(loader.GetNbOfLibLoaded(), 2u);
}

TEST_F(ShaderLibLoaderTest, OtherVersionsMissingEntryPointsAndOtherFilesAreRefused)
{
    Place("alpha", "alpha_rd.so");
    Place("newer", "newer_rd.so");
    Place("partial", "partial_rd.so");
    Place("beta", "beta.so");        // not a name of the pattern
    Place("beta", "beta_rd.so.old"); // nor this
    // These 13 characters are shorter than the header of an ELF file, which is why the system's
    // reason is that the file is too short.
    m_folder.WriteText("orvo/shaders/broken_rd.so", "not a library");
    // Has to exist before Init, or the report would not be captured.
    const oxa::test::DebuggerCapture reports;
    ShaderLibLoader loader;
    EXPECT_EQ(loader.Init(1), 1u);
    ASSERT_EQ(loader.GetNbOfLibLoaded(), 1u);
    EXPECT_STREQ(loader.GetLibName(0), "Alpha");
    EXPECT_EQ(g_calls, (std::vector<std::string>{"Alpha init"}));

    // The file that does not load is named once, with the system's reason;
    // the libraries that are not accepted are left out without a word.
    const std::string report = "The shader library broken (" + m_folder.Native("orvo/shaders/broken_rd.so") +
                               ") could not be loaded: file too short; it is left out";
    EXPECT_TRUE(reports.Contains(report)) << reports.Text();
    // First and last occurrence at the same place means that the report appears exactly once.
    EXPECT_EQ(reports.Text().find(report), reports.Text().rfind(report)) << reports.Text();
    for (const char* quiet : {"alpha", "newer", "partial", "beta"})
        EXPECT_EQ(reports.Text().find(quiet), std::string::npos) << reports.Text();
}

TEST_F(ShaderLibLoaderTest, TheVersionAskedForDecides)
{
    Place("alpha", "alpha_rd.so");
    Place("newer", "newer_rd.so");
    ShaderLibLoader loader;
    // The same two files gave only Alpha for version 1. The version must match exactly: a higher
    // number asked for does not let older libraries in.
    EXPECT_EQ(loader.Init(2), 1u);
    EXPECT_STREQ(loader.GetLibName(0), "Newer");
}

TEST_F(ShaderLibLoaderTest, OnlyTheOutermostInitAndShutdownAct)
{
    Place("alpha", "alpha_rd.so");
    ShaderLibLoader first, second;
    EXPECT_EQ(first.Init(1), 1u);
    // Nested calls only raise the shared count and return zero, even on the loader that holds the
    // library.
    EXPECT_EQ(first.Init(1), 0u);
    EXPECT_EQ(second.Init(1), 0u);
    EXPECT_EQ(first.GetNbOfLibLoaded(), 1u);
    EXPECT_EQ(second.GetNbOfLibLoaded(), 0u);
    EXPECT_EQ(ShaderLibLoader::GetInitCount(), 3);
    // These two take the count from 3 to 1 and stop nothing. The call that reaches zero is made on
    // first, the loader that has the entry.
    second.Shutdown();
    first.Shutdown();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"Alpha init"}));
    first.Shutdown();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"Alpha init", "Alpha shutdown"}));
    EXPECT_EQ(ShaderLibLoader::GetInitCount(), 0);
}

TEST_F(ShaderLibLoaderTest, NoFolderVariableOrNoMatchingFileGivesNoLibrary)
{
    ShaderLibLoader empty;
    EXPECT_EQ(empty.Init(1), 0u);
    EXPECT_EQ(empty.GetNbOfLibLoaded(), 0u);
    // Brings the count back down, so that the zero from the second loader is the answer of an
    // outermost Init and not of a nested one.
    empty.Shutdown();

    Place("alpha", "alpha_rd.so");
    // The library is now in place, so only the missing variable can explain that nothing is
    // loaded.
    unsetenv("OxaAppPath");
    ShaderLibLoader loader;
    EXPECT_EQ(loader.Init(1), 0u);
    EXPECT_EQ(loader.GetNbOfLibLoaded(), 0u);
    loader.Shutdown();
    EXPECT_TRUE(g_calls.empty());
}

} // namespace
} // namespace orvo_tools_test
