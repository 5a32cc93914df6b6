/*
 * Prebuilt test modules are copied into a temporary folder under chosen names, selk::LoadLibraries
 * scans that folder for a version number, and the tests check which modules are admitted, in what
 * order and with what names. The modules report their calls through SelkTestModuleEvent, which
 * appends to the global g_moduleEvents, while GetLibraryName returns a text holding a module's
 * init and shutdown counts. ManagerFixture starts the engine beforehand, since its last shutdown
 * is also what shuts the modules down.
 */
#include "ManagerFixture.h"

#include <selk/Libraries.h>

#include <test_support/BuildPaths.h>
#include <test_support/DebuggerCapture.h>
#include <test_support/TempFolder.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// What the test modules' entry points report: "<module> <entry>" per call.
std::vector<std::string> g_moduleEvents;

} // namespace

// Called by the test modules' entry points.
extern "C" void SelkTestModuleEvent(const char* module, const char* entry)
{
    g_moduleEvents.push_back(std::string(module) + " " + entry);
}

namespace selk_test {
namespace {

using Events = std::vector<std::string>;

class LibrariesTest : public ManagerFixture {
protected:
    void SetUp() override
    {
        ManagerFixture::SetUp();
        // The event list is global to the process, so entries of an earlier test would otherwise
        // show up in this one.
        g_moduleEvents.clear();
    }

    // A test module (built as "selk_<module>_rd.so") placed as `file`.
    void Place(const std::string& module, const std::string& file)
    {
        // The file name is appended without a separator, so the build path has to end in one.
        // copy_file throws if the target exists, so a name can be placed once per folder.
        const std::string modules = test_support::BuildPath("SELK_TEST_MODULES");
        std::filesystem::copy_file(modules + "selk_" + module + "_rd.so", m_folder.Native(file));
    }
    void PlaceAll()
    {
        Place("beta", "selk_beta_rd.so");
        Place("alpha", "selk_alpha_rd.so");
        Place("old", "selk_old_rd.so");
        Place("partial", "selk_partial_rd.so");
        Place("alpha", "alpha_elsewhere.so"); // not the pattern
    }
    static std::string Name(uint32_t index)
    {
        // An index past the list leaves the buffer as it is, so the marker text coming back means
        // "no such library".
        char buffer[64] = "untouched";
        selk::GetLibraryName(index, buffer, sizeof(buffer));
        return buffer;
    }

    oxa::test::TempFolder m_folder{"selk-libraries"};
};

TEST_F(LibrariesTest, ModulesOfTheContractAreAdmittedInNameOrder)
{
    PlaceAll();
    selk::LoadLibraries(2, m_folder.Native().c_str());
    ASSERT_EQ(selk::GetNumberOfLibraries(), 2u);
    EXPECT_EQ(Name(0), "Alpha init=1 shutdown=0");
    EXPECT_EQ(Name(1), "Beta init=1 shutdown=0");
    EXPECT_EQ(Name(5), "untouched");
    EXPECT_EQ(g_moduleEvents, (Events{"Alpha init", "Beta init"}));

    // Six bytes hold five characters and the terminator, so "Alpha init=1 shutdown=0" is cut to
    // "Alpha".
    char small[6];
    selk::GetLibraryName(0, small, sizeof(small));
    EXPECT_STREQ(small, "Alpha");
}

TEST_F(LibrariesTest, ASecondScanInitialisesTheSameModulesAgain)
{
    PlaceAll();
    selk::LoadLibraries(2, m_folder.Native().c_str());
    selk::LoadLibraries(2, m_folder.Native().c_str());
    ASSERT_EQ(selk::GetNumberOfLibraries(), 2u);
    EXPECT_EQ(Name(0), "Alpha init=2 shutdown=0");
    EXPECT_EQ(Name(1), "Beta init=2 shutdown=0");
}

TEST_F(LibrariesTest, TheLastShutdownShutsTheModulesDownInListOrder)
{
    PlaceAll();
    selk::LoadLibraries(2, m_folder.Native().c_str());
    // The fixture has already started the engine once, so this pair goes from 1 to 2 and back to
    // 1, and the modules must stay.
    selk::ParticleSystemManager::Initialize();
    selk::ParticleSystemManager::Shutdown();
    EXPECT_EQ(selk::GetNumberOfLibraries(), 2u);
    g_moduleEvents.clear();
    // The test classes are unregistered by hand while the manager still exists; TearDown skips
    // this once the instance is gone.
    TestSystem::Unregister();
    TestForce::Unregister();
    selk::ParticleSystemManager::Shutdown();
    EXPECT_EQ(g_moduleEvents, (Events{"Alpha shutdown", "Beta shutdown"}));
    EXPECT_EQ(selk::GetNumberOfLibraries(), 0u);
    EXPECT_EQ(Name(0), "untouched");
}

TEST_F(LibrariesTest, AnotherVersionOrAMissingFolderAdmitsNothing)
{
    PlaceAll();
    selk::LoadLibraries(1, m_folder.Native().c_str());
    ASSERT_EQ(selk::GetNumberOfLibraries(), 1u);
    EXPECT_EQ(Name(0), "Old init=1 shutdown=0");
    selk::UnloadLibraries();
    selk::LoadLibraries(2, m_folder.Native("missing/").c_str());
    EXPECT_EQ(selk::GetNumberOfLibraries(), 0u);
}

// A file of the pattern that does not load is named once, with the system's
// reason, and left out; the modules around it are admitted as ever, and the
// files that load but are not of the contract pass without a word.
TEST_F(LibrariesTest, AFileThatDoesNotLoadIsToldWithTheSystemsReasonAndLeftOut)
{
    PlaceAll();
    m_folder.WriteText("selk_broken_rd.so", "not a library\n");
    const oxa::test::DebuggerCapture reports;
    selk::LoadLibraries(2, m_folder.Native().c_str());
    ASSERT_EQ(selk::GetNumberOfLibraries(), 2u);
    EXPECT_EQ(g_moduleEvents, (Events{"Alpha init", "Beta init"}));

    const std::string report = "The effects library selk_broken (" + m_folder.Native("selk_broken_rd.so") +
                               ") could not be loaded: file too short; it is left out";
    EXPECT_TRUE(reports.Contains(report)) << reports.Text();
    // The first and the last match being at the same position means the report occurs exactly
    // once.
    EXPECT_EQ(reports.Text().find(report), reports.Text().rfind(report)) << reports.Text();
    EXPECT_EQ(reports.Text().find("could not be loaded"), reports.Text().rfind("could not be loaded"))
        << reports.Text();
    EXPECT_EQ(reports.Text().find("selk_old"), std::string::npos) << reports.Text();
}

} // namespace
} // namespace selk_test
