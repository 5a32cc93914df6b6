#include <test_support/TempFolder.h>

#include <base/File.h>
#include <base/FileManager.h>
#include <base/NativeDiskDrive.h>

#include "common/src/base/file/platform/linux/VolumeTable.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

using oxa::FileManager;
namespace fs = std::filesystem;

std::string Executable()
{
    char path[PATH_MAX];
    const ssize_t length = ::readlink("/proc/self/exe", path, sizeof(path) - 1);
    return std::string(path, length > 0 ? static_cast<size_t>(length) : 0);
}

TEST(PlatformMounts, ProgramFolderAndCurrentDirectory)
{
    FileManager& fm = FileManager::Instance();
    const std::string program = Executable();
    const std::string name = program.substr(program.rfind('/') + 1);
    for (const char* mount : {"/exedir/", "/appdir/"}) {
        oxa::PathObject resolved;
        ASSERT_EQ(fm.ResolveVirtualPath((std::string(mount) + name).c_str(), resolved), FileManager::MountOk);
        EXPECT_EQ("/" + std::string(resolved.GetLocalPath()), program);
        EXPECT_TRUE(fm.FileExists((std::string(mount) + name).c_str()));
    }

    // The current directory is the working directory, as a virtual path, and
    // relative paths resolve in it.
    char current[256];
    fm.GetCurrentDirectory(current, sizeof(current));
    const std::string working = fs::current_path().string() + "/";
    EXPECT_EQ(std::string(current), std::string(fm.NativeToVirtual(working.c_str())));
    oxa::test::TempFolder tmp;
    tmp.WriteText("rel.txt", "r");
    const std::string saved = current;
    ASSERT_EQ(fm.SetCurrentDirectory(tmp.Virtual().c_str()), FileManager::MountOk);
    EXPECT_TRUE(fm.FileExists("rel.txt"));
    fm.SetCurrentDirectory(saved.c_str());
    EXPECT_FALSE(fm.FileExists("rel.txt"));
}

TEST(PlatformMounts, EveryAbsoluteNativePathIsVirtual)
{
    FileManager& fm = FileManager::Instance();
    oxa::test::TempFolder tmp;
    tmp.WriteText("x/f.txt", "abc");
    const std::string native = tmp.Native("x/f.txt");
    for (const std::string& path : {native, "/mnt" + native, "/other" + native}) {
        EXPECT_TRUE(fm.FileExists(path.c_str())) << path;
        std::unique_ptr<oxa::File> file(fm.OpenFile(path.c_str(), 0x41));
        EXPECT_EQ(file->GetFileSize(), 3u);
    }
    // A top-level folder has an alias of its own under its own name.
    oxa::RefPtr<FileManager::MountPoint> mount;
    ASSERT_EQ(fm.FindMount("/tmp/", mount), FileManager::MountOk);
    EXPECT_EQ(std::string(mount->GetName()), "/tmp/");
    EXPECT_EQ(std::string(static_cast<const FileManager::MountAlias&>(*mount).GetTarget()), "/mnt/tmp/");
    EXPECT_EQ(std::string(fm.NativeToVirtual("/tmp/a/")), "/tmp/a/");
    // Under a folder named like a mount the path goes through the root mount.
    EXPECT_EQ(std::string(fm.NativeToVirtual("/mnt/disk/x")), "/mnt/mnt/disk/x");
    EXPECT_EQ(std::string(fm.NativeToVirtual("/other/x")), "/mnt/other/x");
}

TEST(PlatformMounts, AutoMountFollowsTopLevelFolders)
{
    FileManager& fm = FileManager::Instance();
    const std::string name = "oxa-automount-" + std::to_string(::getpid());
    std::error_code error;
    if (!fs::create_directory("/" + name, error))
        GTEST_SKIP() << "cannot create a top-level folder here (not root)";
    const std::string alias = "/" + name + "/";
    oxa::RefPtr<FileManager::MountPoint> mount;
    EXPECT_EQ(fm.FindMount(alias.c_str(), mount), FileManager::MountNotFound);
    fm.AutoMount();
    EXPECT_EQ(fm.FindMount(alias.c_str(), mount), FileManager::MountOk);
    EXPECT_TRUE(fm.DirectoryExists(alias.c_str()));
    fs::remove("/" + name);
    fm.AutoMount();
    EXPECT_EQ(fm.FindMount(alias.c_str(), mount), FileManager::MountNotFound);
    EXPECT_EQ(fm.FindMount("/mnt/", mount), FileManager::MountOk);
    EXPECT_EQ(fm.FindMount("/exedir/", mount), FileManager::MountOk);
}

// A native top-level folder of the name of a client's mount (a "/save" at
// the machine's root, "/tmp" here) does not keep the client's drive from
// that name: the client's mount replaces the platform's alias, and only the
// platform's own mounts count as platform paths.
TEST(PlatformMounts, AClientsMountReplacesThePlatformsMountOfTheSameName)
{
    FileManager& fm = FileManager::Instance();
    oxa::test::TempFolder tmp;
    tmp.WriteText("f.txt", "client");
    oxa::RefPtr<FileManager::MountPoint> mount;
    ASSERT_EQ(fm.FindMount("/tmp/", mount), FileManager::MountOk);
    ASSERT_TRUE(mount->IsPlatform());
    for (const char* path : {"/mnt/x", "/other/x", "/tmp/x", "/exedir/x", "relative"})
        EXPECT_TRUE(fm.IsPlatformPath(path)) << path;
    EXPECT_FALSE(fm.IsPlatformPath("/no-such-mount/x"));
    EXPECT_FALSE(fm.IsPlatformPath("/mnt/../x"));

    ASSERT_EQ(fm.Mount("/tmp/", oxa::RefPtr<oxa::DiskDrive>(new oxa::NativeDiskDrive(tmp.Native()))),
              FileManager::MountOk);
    ASSERT_EQ(fm.FindMount("/tmp/", mount), FileManager::MountOk);
    EXPECT_FALSE(mount->IsPlatform());
    EXPECT_FALSE(fm.IsPlatformPath("/tmp/f.txt"));
    std::unique_ptr<oxa::File> file(fm.OpenFile("/tmp/f.txt", 0x41));
    EXPECT_EQ(file->GetFileSize(), 6u);
    file.reset();
    // The client's mount is no platform mount: nothing replaces it.
    EXPECT_EQ(fm.Mount("/tmp/", "/mnt/tmp/"), FileManager::MountAlreadyServed);
    fm.AutoMount();
    EXPECT_TRUE(fm.FileExists("/tmp/f.txt"));
    EXPECT_EQ(fm.Mount("/tmp/deeper/", "/mnt/tmp/"), FileManager::MountAlreadyServed);

    // Gone, it leaves the name to the platform's alias again.
    fm.Unmount("/tmp/");
    fm.AutoMount();
    ASSERT_EQ(fm.FindMount("/tmp/", mount), FileManager::MountOk);
    EXPECT_TRUE(mount->IsPlatform());
    EXPECT_TRUE(fm.FileExists(tmp.Native("f.txt").c_str()));

    // An alias made over a path the platform's alias serves replaces it too.
    ASSERT_EQ(fm.Mount("/tmp/", tmp.Virtual().c_str()), FileManager::MountOk);
    EXPECT_TRUE(fm.FileExists("/tmp/f.txt"));
    fm.Unmount("/tmp/");
    fm.AutoMount();
    EXPECT_TRUE(fm.FileExists(tmp.Native("f.txt").c_str()));
}

TEST(PlatformMounts, VolumesAndFreeSpace)
{
    const auto volumes = oxa::native::ParseMountTable("/dev/sr0 /media/My\\040Disc iso9660 ro 0 0\n"
                                                      "proc /proc proc rw 0 0\n"
                                                      "\n"
                                                      "tmpfs /run tmpfs rw 0 0");
    ASSERT_EQ(volumes.size(), 3u);
    EXPECT_EQ(volumes[0].mountPoint, "/media/My Disc");
    EXPECT_EQ(oxa::native::ClassifyVolume(volumes[0]), 1);
    EXPECT_EQ(oxa::native::ClassifyVolume(volumes[1]), -1);
    EXPECT_EQ(oxa::native::ClassifyVolume(volumes[2]), -1);
    EXPECT_EQ(oxa::native::DecodeLabel("My\\x20Disc\\x2"), "My Disc\\x2");

    // The machine's own volumes: every entry is reachable by its alias.
    FileManager::VolumeList list;
    FileManager::Instance().GetVolumeInformation(FileManager::DiskFixed, list);
    for (const auto& volume : list)
        EXPECT_TRUE(FileManager::Instance().DirectoryExists(volume->Alias())) << volume->Alias();

    uint64_t available = 0, total = 0, free = 0;
    ASSERT_TRUE(FileManager::GetDiskFreeSpaceEx("/tmp", available, total, free));
    EXPECT_GT(total, 0u);
    EXPECT_LE(available, free);
    EXPECT_LE(free, total);
    EXPECT_FALSE(FileManager::GetDiskFreeSpaceEx("/no/such/folder", available, total, free));
}

} // namespace
