#include "EngineFixture.h"

#include <base/File.h>
#include <base/FileException.h>

#include <filesystem>

namespace tavik_test {
namespace {

using DataDrivesTest = EngineTest;

std::string ReadVirtual(const char* path)
{
    std::unique_ptr<oxa::File> file(oxa::FileManager::Instance().OpenFile(path, oxa::File::ReadAccess | oxa::File::OpenExisting));
    std::string text(static_cast<size_t>(file->GetFileSize()), '\0');
    file->Read(text.data(), static_cast<uint32_t>(text.size()));
    return text;
}

TEST_F(DataDrivesTest, ThePatchComesBeforeTheDataAndTheOtherDrivesFollowTheData)
{
    m_Program.WriteText("data/common/a.txt", "data a");
    m_Program.WriteText("data/common/b.txt", "data b");
    m_Program.WriteText("patch/common/a.txt", "patch a");
    m_Program.WriteText("data/sound/s.txt", "sound");
    m_Program.WriteText("data/video/v.txt", "video");
    m_Program.WriteText("data/localisation/l.txt", "text");
    ASSERT_TRUE(Engine().InitDeviceIndependent(nullptr));

    const tavik::io::VirtualDrive* drive = tavik::DataConfiguration::GetDataDrive();
    ASSERT_NE(nullptr, drive);
    ASSERT_EQ(2u, drive->GetLayerCount());
    EXPECT_STREQ("/patch/", drive->GetLayerName(0));
    EXPECT_EQ("patch a", ReadVirtual("/gamedata/common/a.txt"));
    EXPECT_EQ("data b", ReadVirtual("/gamedata/common/b.txt"));
    EXPECT_THROW(delete oxa::FileManager::Instance().OpenFile("/gamedata/common/none.txt", oxa::File::ReadAccess),
                 oxa::FileNotFoundException);
    EXPECT_EQ("sound", ReadVirtual("/sound/s.txt"));
    EXPECT_EQ("video", ReadVirtual("/video/v.txt"));
    EXPECT_EQ("text", ReadVirtual("/localisation/l.txt"));
    EXPECT_TRUE(oxa::FileManager::Instance().FileExists("/ozmdir/data/common/b.txt"));

    oxa::List<oxa::PathObject> files;
    oxa::FileManager::Instance().GetFileList("/gamedata/common/*", files);
    EXPECT_EQ(2u, files.size()); // a.txt once, from the patch
    EXPECT_THROW(oxa::FileManager::Instance().OpenFile("/gamedata/common/new.txt",
                                                       oxa::File::WriteAccess | oxa::File::CreateAlways),
                 oxa::FileException);

    // The saved games go to the user's data folder, made on the way.
    EXPECT_TRUE(std::filesystem::is_directory(m_Home.Native("vardane-iv/save")));
    EXPECT_TRUE(oxa::FileManager::Instance().DirectoryExists("/save/"));

    ASSERT_TRUE(Engine().DeInitDeviceIndependent());
    EXPECT_EQ(nullptr, tavik::DataConfiguration::GetDataDrive());
    EXPECT_FALSE(oxa::FileManager::Instance().DirectoryExists("/sound/"));
}

TEST_F(DataDrivesTest, TheDataMayBeABundleAndMissingFoldersAreReportedAndLeftUnmounted)
{
    m_Program.WriteText("pack/data.dsc", "{platform\n sound_dir ( \"/gamedata/music/\" )\n}\n");
    m_Program.WriteText("pack/common/a.txt", "bundled");
    ozm_base::BigFileBuilder::BuildFromDirectory("engine_data_bundle", m_Program.Native("pack").c_str(), true,
                                                 m_Program.Native("data.ozmb").c_str());
    std::filesystem::remove_all(m_Program.Native("pack"));
    std::filesystem::remove_all(m_Program.Native("data")); // the folder would come before the bundle
    ASSERT_TRUE(Engine().InitDeviceIndependent(nullptr));

    EXPECT_EQ("bundled", ReadVirtual("/gamedata/common/a.txt"));
    EXPECT_STREQ("/gamedata/music/", Pref("platform.sound_dir")); // data.dsc was read from the bundle
    EXPECT_TRUE(m_Warnings.Contains("/gamedata/music/"));
    EXPECT_TRUE(m_Warnings.Contains("/video/ is not mounted"));
    EXPECT_FALSE(oxa::FileManager::Instance().DirectoryExists("/sound/"));
}

// A relative save or sound folder is taken from the working folder, as the
// data folder is: what goes through /save/ lands there.
TEST_F(DataDrivesTest, RelativeFoldersAreTakenFromTheWorkingFolder)
{
    oxa::FileManager& files = oxa::FileManager::Instance();
    char previous[oxa::FileManager::kPathSize] = {};
    files.GetCurrentDirectory(previous, sizeof previous);
    ASSERT_EQ(oxa::FileManager::MountOk, files.SetCurrentDirectory(m_Program.Virtual("").c_str()));
    m_Program.WriteText("tunes/s.txt", "sound");
    TestApplication application("-platform.data_dir data/ -platform.save_dir saves/ -platform.sound_dir tunes");
    const bool started = Engine().InitDeviceIndependent(&application);
    files.SetCurrentDirectory(previous);
    ASSERT_TRUE(started);

    EXPECT_EQ("sound", ReadVirtual("/sound/s.txt"));
    delete files.OpenFile("/save/slot.ozms", oxa::File::WriteAccess | oxa::File::CreateAlways);
    EXPECT_TRUE(std::filesystem::exists(m_Program.Native("saves/slot.ozms")));
    EXPECT_FALSE(m_Warnings.Contains("could not be mounted"));
}

// Without game data there is nothing to play: the start fails, names the
// folder it looked for, and mounts nothing, the save folder included.
TEST_F(DataDrivesTest, WithoutDataTheStartFailsAndNamesTheFolder)
{
    std::filesystem::remove_all(m_Program.Native("data"));
    m_Program.WriteText("plain.txt", "not a folder");
    const struct {
        std::string arguments;
        std::string named;
    } cases[] = {
        {"", "neither the folder /exedir/data/ nor the bundle /exedir/data.ozmb exists"},
        {"-platform.data_dir " + m_Program.Virtual("missing/"),
         "neither the folder " + m_Program.Virtual("missing/") + " nor the bundle"},
        {"-platform.data_dir " + m_Program.Virtual("plain.txt"), m_Program.Virtual("plain.txt") + " is a file"},
        {"-platform.data_dir \"\"", "platform.data_dir names no folder (its value is empty)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments);
        TestApplication application(c.arguments.c_str());
        EXPECT_FALSE(Engine().InitDeviceIndependent(&application));
        EXPECT_TRUE(m_Warnings.Contains(("No game data: " + c.named).c_str()));
        EXPECT_EQ(nullptr, tavik::DataConfiguration::GetDataDrive());
        for (const char* mount : {"/gamedata/", "/sound/", "/save/", "/ozmdir/"}) {
            oxa::RefPtr<oxa::FileManager::MountPoint> point;
            EXPECT_NE(oxa::FileManager::MountOk, oxa::FileManager::Instance().FindMount(mount, point)) << mount;
        }
        EXPECT_FALSE(std::filesystem::exists(m_Home.Native("vardane-iv/save")));
    }
}

// A folder longer than a path may be is named with the limit, whether it
// exists or not; a save folder that leaves too little room for the saves'
// names is named too, and mounted all the same.
TEST_F(DataDrivesTest, FoldersPastThePathLimitAreNamedWithTheLimit)
{
    // Folders of the lengths asked for, made on the disk.
    const auto folderOf = [&](size_t length) {
        std::string relative;
        while (m_Program.Virtual(relative).size() + 1 < length)
            relative += relative.size() % 60 == 59 ? '/' : 'd';
        if (relative.back() == '/')
            relative.back() = 'e';
        std::filesystem::create_directories(m_Program.Native(relative));
        return m_Program.Virtual(relative) + "/";
    };
    const std::string longData = folderOf(271);
    ASSERT_EQ(271u, longData.size());
    {
        TestApplication application(("-platform.data_dir " + longData).c_str());
        EXPECT_FALSE(Engine().InitDeviceIndependent(&application));
        EXPECT_TRUE(m_Warnings.Contains("(platform.data_dir) has 271 characters, and a path may have at most 255"))
           ;
        EXPECT_FALSE(m_Warnings.Contains("neither the folder"));
    }

    m_Program.WriteText("data/common/a.txt", "data a");
    const std::string longSave = folderOf(235);
    // The data named again: the preferences keep the last start's.
    TestApplication application(("-platform.data_dir /exedir/data/ -platform.save_dir " + longSave).c_str());
    ASSERT_TRUE(Engine().InitDeviceIndependent(&application));
    EXPECT_TRUE(m_Warnings.Contains("The save folder " + longSave + " has 235 characters: a save's path may have at "
                                    "most 255"));
    EXPECT_TRUE(oxa::FileManager::Instance().DirectoryExists("/save/"));
    ASSERT_TRUE(Engine().DeInitDeviceIndependent());
}

// "/" names the system's root, which exists: a folder of it is mounted, not
// reported missing.
TEST_F(DataDrivesTest, TheSystemsRootIsAFolderThatExists)
{
    m_Program.WriteText("data/common/a.txt", "data a");
    TestApplication application("-platform.data_dir /exedir/data/ -platform.video_dir /");
    ASSERT_TRUE(Engine().InitDeviceIndependent(&application));
    EXPECT_FALSE(m_Warnings.Contains("(platform.video_dir) does not exist"));
    EXPECT_TRUE(oxa::FileManager::Instance().DirectoryExists("/video/tmp/"));
    ASSERT_TRUE(Engine().DeInitDeviceIndependent());
}

} // namespace
} // namespace tavik_test
