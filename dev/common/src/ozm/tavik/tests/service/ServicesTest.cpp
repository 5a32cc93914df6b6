/*
 * Checks three small services: a log that appends to a file, a movie maker whose capture is
 * refused, and a localisation manager that counts language folders. The file-based tests mount a
 * fresh temporary folder under a virtual name. The services see the virtual path, while the test
 * prepares or reads the same files through the native one. The mount must therefore outlive the
 * file work done through it.
 */
#include <ozm_tavik/FileLog.h>
#include <ozm_tavik/LocalizationManager.h>
#include <ozm_tavik/MovieMaker.h>

#include <base/FileManager.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

// A folder under /tmp mounted at a virtual name for the test's length.
class TemporaryMount {
public:
    explicit TemporaryMount(const char* mount) : m_Mount(mount)
    {
        // mkdtemp overwrites the X's in place, so the pattern has to be a writable array.
        char pattern[] = "/tmp/ozm_tavik_test_XXXXXX";
        const char* made = mkdtemp(pattern);
        m_Native = std::string(made ? made : "/tmp") + "/";
        oxa::FileManager& files = oxa::FileManager::Instance();
        m_Mounted = files.Mount(m_Mount.c_str(), files.NativeToVirtual(m_Native.c_str()).c_str()) ==
                    oxa::FileManager::MountOk;
    }
    ~TemporaryMount()
    {
        // Unmounting comes before the folder is deleted, so the virtual name never points at a
        // missing folder.
        if (m_Mounted)
            oxa::FileManager::Instance().Unmount(m_Mount.c_str());
        // The error_code overload reports filesystem errors without throwing; an exception leaving
        // a destructor would end the test program.
        std::error_code ignored;
        std::filesystem::remove_all(m_Native, ignored);
    }
    bool IsMounted() const { return m_Mounted; }
    const std::string& Native() const { return m_Native; }

private:
    std::string m_Mount;
    std::string m_Native;
    bool m_Mounted = false;
};

std::string ReadWhole(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(FileLog, AppendsEachLineAndKeepsNothingOpen)
{
    TemporaryMount mount("/tavik_log_test/");
    ASSERT_TRUE(mount.IsMounted());
    {
        tavik::FileLog log("/tavik_log_test/logs/game.log");
        EXPECT_STREQ("/tavik_log_test/logs/game.log", log.GetFileName());
        log.Add("first line\n");
        log.Add("second %s line\n"); // written as it is, never as a format
        // Read while the log is still alive: the text must reach the file during Add, not at
        // destruction. The test never creates "logs" itself.
        EXPECT_EQ("first line\nsecond %s line\n", ReadWhole(mount.Native() + "logs/game.log"));
    }
    // A later log on the same file goes on at its end.
    tavik::FileLog again("/tavik_log_test/logs/game.log");
    again.Add("third\n");
    EXPECT_EQ("first line\nsecond %s line\nthird\n", ReadWhole(mount.Native() + "logs/game.log"));
}

TEST(FileLog, AFailingWriteIsIgnored)
{
    tavik::FileLog unmounted("/no_such_mount_anywhere/game.log");
    unmounted.Add("lost\n");
    tavik::FileLog empty(nullptr);
    empty.Add("lost\n");
    // Getting here without an exception or crash is the whole check.
    SUCCEED();
}

TEST(MovieMaker, CapturesNothing)
{
    tavik::MovieMaker* maker = tavik::MovieMaker::GetSingletonInstance();
    ASSERT_NE(nullptr, maker);
    EXPECT_EQ(maker, tavik::MovieMaker::GetSingletonInstanceFast());
    EXPECT_FALSE(maker->BeginCapture("movie"));
    maker->GrabFrame("frame");
    maker->EndCapture();
    maker->DeInit();
}

TEST(LocalizationManager, LanguagesAreTheFoldersOfTheMount)
{
    tavik::LocalizationManager* manager = tavik::LocalizationManager::GetSingletonInstance();
    ASSERT_NE(nullptr, manager);
    EXPECT_EQ(manager, tavik::LocalizationManager::GetSingletonInstanceFast());
    EXPECT_STREQ("english", manager->GetLanguage());
    EXPECT_EQ(0u, manager->Count()); // nothing mounted there

    TemporaryMount mount("/localisation/");
    ASSERT_TRUE(mount.IsMounted());
    EXPECT_EQ(0u, manager->Count());
    for (const char* language : {"english", "french", "german"})
        std::filesystem::create_directories(mount.Native() + language);
    // The temporary stream closes at the end of this statement. The folder then holds four
    // entries, of which the three directories count.
    std::ofstream(mount.Native() + "readme.txt") << "not a language";
    EXPECT_EQ(3u, manager->Count());

    // A language without a folder is accepted too.
    manager->SetLanguage("klingon");
    EXPECT_STREQ("klingon", manager->GetLanguage());
    // The manager is a singleton that outlasts the test, so the language expected at the start is
    // put back.
    manager->SetLanguage("english");
}

} // namespace
