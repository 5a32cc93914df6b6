#include <base/File.h>
#include <base/FileException.h>
#include <base/FileManager.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using oxa::FileManager;
using oxa::PathObject;
using oxa::RefPtr;

// A drive over a set of local names, recording what it is asked to do.
class FakeDrive : public oxa::DiskDrive {
public:
    std::set<std::string> files;
    std::set<std::string> folders;
    std::vector<std::string> created;
    std::vector<std::string> removed;
    std::vector<uint32_t> openFlags;

    oxa::File* OpenFile(const PathObject& path, uint32_t flags) override
    {
        openFlags.push_back(flags);
        return new oxa::File(path.GetVirtualPath(), this, 0, flags, true, false);
    }
    void DeleteFile(const PathObject&) override {}
    bool FileExists(const PathObject& path) override { return files.count(path.GetLocalPath()) != 0; }
    bool DirectoryExists(const PathObject& path) override { return folders.count(path.GetLocalPath()) != 0; }
    void GetDirectoryList(const PathObject&, oxa::List<PathObject>&) override {}
    uint32_t CreateDirectory(const PathObject& path) override
    {
        created.emplace_back(path.GetLocalPath());
        folders.insert(path.GetLocalPath());
        return 0;
    }
    uint32_t DeleteDirectory(const PathObject& path) override
    {
        removed.emplace_back(path.GetLocalPath());
        return 0;
    }
};

// Mounts of one test under a prefix of its own, removed afterwards, so that
// the tests share the process's file manager safely.
class FileManagerTest : public ::testing::Test {
protected:
    FileManager& fm = FileManager::Instance();
    RefPtr<FakeDrive> drive{new FakeDrive};
    std::vector<std::string> mounted;

    std::string Name(const std::string& suffix) const
    {
        return "/" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + suffix;
    }
    int32_t MountDisk(const std::string& name, RefPtr<oxa::DiskDrive> onto)
    {
        mounted.push_back(name);
        return fm.Mount(name.c_str(), onto);
    }
    int32_t MountAlias(const std::string& name, const std::string& target)
    {
        mounted.push_back(name);
        return fm.Mount(name.c_str(), target.c_str());
    }
    void TearDown() override
    {
        for (const std::string& name : mounted) {
            RefPtr<FileManager::MountPoint> mount;
            if (fm.FindMount(name.c_str(), mount) == FileManager::MountOk &&
                std::string(mount->GetName()) == name)
                fm.Unmount(name.c_str());
        }
    }
    std::string Local(const std::string& path)
    {
        PathObject resolved;
        if (fm.ResolveVirtualPath(path.c_str(), resolved) != FileManager::MountOk)
            return "<unresolved>";
        return resolved.GetLocalPath();
    }
};

TEST_F(FileManagerTest, MountTableFindsTheLongestCoveringMount)
{
    const std::string a = Name("/a/"), ab = Name("/a/b/"), aa = Name("/a/a/");
    ASSERT_EQ(MountDisk(ab, drive), FileManager::MountOk);
    // A shorter name is accepted and placed before the longer one...
    EXPECT_EQ(MountDisk(a, drive), FileManager::MountOk);
    // ...but a name inside an existing mount is refused.
    EXPECT_EQ(MountDisk(Name("/a/b/c/"), drive), FileManager::MountAlreadyServed);
    EXPECT_EQ(MountDisk(aa, drive), FileManager::MountAlreadyServed);

    EXPECT_EQ(Local(ab + "x"), "x");     // the longer mount still serves its paths
    EXPECT_EQ(Local(a + "c/x"), "c/x");
    EXPECT_EQ(Local(a + "b"), "b");      // "b" without "/" is not under a/b/

    // A mount that is a prefix of the key is found however the table is laid
    // out around it.
    fm.Unmount(ab.c_str());
    fm.Unmount(a.c_str());
    ASSERT_EQ(MountDisk(aa, drive), FileManager::MountOk);
    ASSERT_EQ(MountDisk(a, drive), FileManager::MountOk);
    EXPECT_EQ(Local(a + "b"), "b");
    EXPECT_EQ(Local(aa + "z"), "z");

    RefPtr<FileManager::MountPoint> found;
    EXPECT_EQ(fm.FindMount((aa + "readme.txt").c_str(), found), FileManager::MountOk);
    EXPECT_EQ(std::string(found->GetName()), aa);
    EXPECT_EQ(fm.Unmount((aa + "readme.txt").c_str()), FileManager::MountOk);
    EXPECT_EQ(Local(aa + "z"), "a/z"); // now served by the shorter mount

    EXPECT_EQ(fm.FindMount("/no-such-mount/x", found), FileManager::MountNotFound);
    EXPECT_FALSE(found);
    EXPECT_EQ(fm.Unmount("/no-such-mount/"), FileManager::MountNotFound);
    EXPECT_EQ(fm.LinkMount("/no-such-mount/", "/x/"), FileManager::MountNotFound);
}

TEST_F(FileManagerTest, AliasesResolveThroughTheirDiskMount)
{
    const std::string disks = Name("_disks/"), c = Name("_c/"), exe = Name("_exe/");
    ASSERT_EQ(MountDisk(disks, drive), FileManager::MountOk);
    ASSERT_EQ(MountAlias(c, disks + "c:/"), FileManager::MountOk);
    ASSERT_EQ(MountAlias(exe, c + "games/app/"), FileManager::MountOk); // alias of an alias
    EXPECT_EQ(MountAlias(Name("_bad/"), "/nowhere-at-all/x/"), FileManager::MountTargetNotFound);
    RefPtr<FileManager::MountPoint> none;
    EXPECT_EQ(fm.FindMount(Name("_bad/").c_str(), none), FileManager::MountNotFound);

    PathObject resolved;
    ASSERT_EQ(fm.ResolveVirtualPath((c + "data/a.txt").c_str(), resolved), FileManager::MountOk);
    EXPECT_STREQ(resolved.GetLocalPath(), "c:/data/a.txt");
    EXPECT_EQ(resolved.GetDrive().Get(), drive.Get());
    EXPECT_EQ(Local(exe + "x.dsc"), "c:/games/app/x.dsc");

    // The alias of an alias holds the disk mount directly.
    RefPtr<FileManager::MountPoint> mount;
    ASSERT_EQ(fm.FindMount(exe.c_str(), mount), FileManager::MountOk);
    ASSERT_EQ(mount->GetKind(), FileManager::MountPoint::KindAlias);
    const auto& alias = static_cast<const FileManager::MountAlias&>(*mount);
    EXPECT_EQ(std::string(alias.GetMount()->GetName()), disks);
    EXPECT_EQ(std::string(alias.GetRemainder()), "c:/games/app/");

    // Names compare with case.
    std::string upper = c;
    upper[1] = static_cast<char>(upper[1] ^ 0x20); // the other case
    EXPECT_EQ(fm.ResolveVirtualPath((upper + "x").c_str(), resolved), FileManager::PathNotResolved);

    // A relative path resolves under the current directory and keeps its text.
    drive->folders.insert("c:/games/app/");
    char previous[256];
    fm.GetCurrentDirectory(previous, sizeof(previous));
    ASSERT_EQ(fm.SetCurrentDirectory(exe.c_str()), FileManager::MountOk);
    ASSERT_EQ(fm.ResolveVirtualPath("x.dsc", resolved), FileManager::MountOk);
    EXPECT_STREQ(resolved.GetLocalPath(), "c:/games/app/x.dsc");
    EXPECT_STREQ(resolved.GetVirtualPath(), "x.dsc");
    // A missing directory is refused and the old one stays.
    EXPECT_EQ(fm.SetCurrentDirectory((exe + "missing/").c_str()), FileManager::PathNotResolved);
    EXPECT_EQ(Local("y.dsc"), "c:/games/app/y.dsc");
    fm.SetCurrentDirectory(previous);
}

TEST_F(FileManagerTest, ReadsFallBackToLinksInOrder)
{
    const std::string disks = Name("_disks/"), exe = Name("_exe/"), patch = Name("_patch/"),
                      lang = Name("_lang/");
    ASSERT_EQ(MountDisk(disks, drive), FileManager::MountOk);
    ASSERT_EQ(MountAlias(exe, disks + "c:/games/app/"), FileManager::MountOk);
    ASSERT_EQ(MountAlias(patch, disks + "c:/patch/"), FileManager::MountOk);
    ASSERT_EQ(MountAlias(lang, disks + "d:/lang/"), FileManager::MountOk);
    ASSERT_EQ(fm.LinkMount(exe.c_str(), patch.c_str()), FileManager::MountOk);
    ASSERT_EQ(fm.LinkMount(exe.c_str(), lang.c_str()), FileManager::MountOk);

    PathObject resolved;
    ASSERT_EQ(fm.ResolveVirtualPath((exe + "data/a.txt").c_str(), resolved), FileManager::MountOk);
    ASSERT_EQ(resolved.GetLinks().size(), 2u);
    EXPECT_EQ(std::string(resolved.GetLinks().front()->GetVirtualPath()), patch + "data/a.txt");
    EXPECT_STREQ(resolved.GetLinks().front()->GetLocalPath(), "c:/patch/data/a.txt");
    EXPECT_STREQ(resolved.GetLinks().back()->GetLocalPath(), "d:/lang/data/a.txt");

    // Missing from the main location and the first link: the second opens.
    drive->files.insert("d:/lang/data/a.txt");
    EXPECT_TRUE(fm.FileExists((exe + "data/a.txt").c_str()));
    std::unique_ptr<oxa::File> file(fm.OpenFile((exe + "data/a.txt").c_str(), 0x3));
    ASSERT_TRUE(file);
    EXPECT_EQ(std::string(file->GetFileName()), lang + "data/a.txt");
    EXPECT_EQ(drive->openFlags.back(), 0x3u); // both access bits: the read path

    // Present in the first link too: the first wins; the main location before all.
    drive->files.insert("c:/patch/data/a.txt");
    file.reset(fm.OpenFile((exe + "data/a.txt").c_str(), 0x41));
    EXPECT_EQ(std::string(file->GetFileName()), patch + "data/a.txt");
    drive->files.insert("c:/games/app/data/a.txt");
    file.reset(fm.OpenFile((exe + "data/a.txt").c_str(), 0x41));
    EXPECT_EQ(std::string(file->GetFileName()), exe + "data/a.txt");

    // Opening what is there makes the same choice, and a file that is
    // nowhere is answered, not thrown; flags without reading are refused
    // only for a file that is there.
    oxa::File* opened = nullptr;
    EXPECT_FALSE(fm.OpenExistingFile((exe + "data/none.txt").c_str(), 0x1, opened));
    EXPECT_EQ(opened, nullptr);
    drive->files.erase("c:/games/app/data/a.txt");
    ASSERT_TRUE(fm.OpenExistingFile((exe + "data/a.txt").c_str(), 0x41, opened));
    file.reset(opened);
    EXPECT_EQ(std::string(file->GetFileName()), patch + "data/a.txt");
    EXPECT_FALSE(fm.OpenExistingFile((exe + "data/none.txt").c_str(), 0x0, opened));
    EXPECT_THROW(fm.OpenExistingFile((exe + "data/a.txt").c_str(), 0x0, opened), oxa::Exception);
    drive->files.insert("c:/games/app/data/a.txt");

    // Directories and writes never look at links.
    drive->folders.insert("d:/lang/data");
    EXPECT_FALSE(fm.DirectoryExists((exe + "data/").c_str()));
    file.reset(fm.OpenFile((exe + "data/new.txt").c_str(), 0x22));
    EXPECT_EQ(std::string(file->GetFileName()), exe + "data/new.txt");
}

TEST_F(FileManagerTest, DiskLinksAndDrivesThatNameTheirOwnLocalPaths)
{
    // A drive that computes its own local paths from the whole virtual path.
    struct NamingDrive : FakeDrive {
        bool ResolveLocalPath(const char* virtualPath, char* local) override
        {
            std::snprintf(local, 256, "pak:%s", virtualPath);
            return true;
        }
    };
    const std::string pak = Name("_pak/"), pakAlias = Name("_pakalias/");
    ASSERT_EQ(MountDisk(pak, RefPtr<oxa::DiskDrive>(new NamingDrive)), FileManager::MountOk);
    EXPECT_EQ(Local(pak + "a/b.bin"), "pak:" + pak + "a/b.bin");
    ASSERT_EQ(MountAlias(pakAlias, pak + "sub/"), FileManager::MountOk);
    EXPECT_EQ(Local(pakAlias + "x.bin"), "pak:" + pak + "sub/x.bin");

    // A disk mount linked to another drive: the same local path there.
    const std::string data = Name("_data/"), patch = Name("_patch/");
    RefPtr<FakeDrive> patchDrive(new FakeDrive);
    ASSERT_EQ(MountDisk(data, drive), FileManager::MountOk);
    ASSERT_EQ(MountDisk(patch, patchDrive), FileManager::MountOk);
    ASSERT_EQ(fm.LinkMount((data + "anything").c_str(), patch.c_str()), FileManager::MountOk);
    // A link to a path that nothing serves has no drive and is passed over.
    ASSERT_EQ(fm.LinkMount(data.c_str(), "/nowhere-linked/"), FileManager::MountOk);

    PathObject resolved;
    ASSERT_EQ(fm.ResolveVirtualPath((data + "t/a.dds").c_str(), resolved), FileManager::MountOk);
    ASSERT_EQ(resolved.GetLinks().size(), 2u);
    const PathObject& first = *resolved.GetLinks().front();
    EXPECT_EQ(std::string(first.GetVirtualPath()), patch + "t/a.dds");
    EXPECT_STREQ(first.GetLocalPath(), "t/a.dds");
    EXPECT_EQ(first.GetDrive().Get(), patchDrive.Get());
    EXPECT_FALSE(resolved.GetLinks().back()->GetDrive());
    // Resolving again into the same object appends the alternatives.
    ASSERT_EQ(fm.ResolveVirtualPath((data + "t/b.dds").c_str(), resolved), FileManager::MountOk);
    EXPECT_EQ(resolved.GetLinks().size(), 4u);

    EXPECT_FALSE(fm.FileExists((data + "t/a.dds").c_str()));
    EXPECT_THROW(delete fm.OpenFile((data + "t/a.dds").c_str(), 0x41), oxa::FileNotFoundException);
    patchDrive->files.insert("t/a.dds");
    EXPECT_TRUE(fm.FileExists((data + "t/a.dds").c_str()));
    std::unique_ptr<oxa::File> file(fm.OpenFile((data + "t/a.dds").c_str(), 0x41));
    EXPECT_EQ(&file->GetOwner(), patchDrive.Get());
    EXPECT_TRUE(drive->openFlags.empty());

    // A drive that lists no files by itself lists none.
    drive->files.insert("t/c.dds");
    oxa::List<PathObject> list;
    fm.GetFileList((data + "t/*").c_str(), list);
    EXPECT_TRUE(list.empty());

    // A missing drive is never mounted.
    EXPECT_EQ(fm.Mount(Name("_null/").c_str(), RefPtr<oxa::DiskDrive>()), FileManager::MountFailed);
    EXPECT_EQ(Local(Name("_null/x")), "<unresolved>");
}

TEST_F(FileManagerTest, FailuresRaiseTheirExceptions)
{
    const std::string disks = Name("_disks/");
    ASSERT_EQ(MountDisk(disks, drive), FileManager::MountOk);

    try {
        fm.OpenFile((disks + "x").c_str(), 0x40);
        FAIL() << "no access bit must be refused";
    } catch (const oxa::FileException&) {
        FAIL() << "a bad flag set is no file error";
    } catch (const oxa::Exception& error) {
        EXPECT_STREQ(error.GetReason(), "Bad OpenFlags");
    }

    const struct {
        std::string path;
        bool write;
        int32_t diskError;
    } cases[] = {
        {disks + "missing.txt", false, oxa::DiskDrive::ErrorPathNotFound},
        {"/no-such-mount/a.txt", false, oxa::DiskDrive::ErrorPathNotFound},
        {"/no-such-mount/a.txt", true, oxa::DiskDrive::ErrorPathNotFound},
    };
    for (const auto& c : cases) {
        try {
            fm.OpenFile(c.path.c_str(), c.write ? 0x22 : 0x41);
            ADD_FAILURE() << c.path;
        } catch (const oxa::FileNotFoundException& error) {
            EXPECT_EQ(std::string(error.GetReason()), "Virtual path not found - Virtual Path: " + c.path);
            EXPECT_EQ(error.GetDiskError(), c.diskError);
            EXPECT_EQ(error.GetSystemError(), 0u);
        }
    }
    // Every other operation that changes files refuses an unmounted path,
    // the neighbour of a mount's name too, and asks no drive.
    const std::string neighbour = disks.substr(0, disks.size() - 1) + "x/";
    for (const std::string& unmounted : {std::string("/no-such-mount/"), neighbour}) {
        const std::string file = unmounted + "a", folder = unmounted + "journal/";
        const std::function<void()> operations[] = {
            [&] { fm.DeleteFile(file.c_str()); },
            [&] { fm.CreateDirectory(folder.c_str(), true); },
            [&] { fm.CreateDirectory(folder.c_str(), false); },
            [&] { fm.RenameFile(file.c_str(), (disks + "b").c_str()); },
            [&] { fm.RenameFile((disks + "b").c_str(), file.c_str()); },
        };
        drive->files.insert("b");
        for (const auto& operation : operations) {
            try {
                operation();
                ADD_FAILURE() << unmounted;
            } catch (const oxa::FileNotFoundException& error) {
                EXPECT_EQ(std::string(error.GetReason()).rfind("Virtual path not found - ", 0), 0u);
                EXPECT_EQ(error.GetDiskError(), oxa::DiskDrive::ErrorVirtualPathNotFound);
            }
        }

        // Lists and existence tests report an unmounted path as nothing, and
        // removing a folder that is not there does nothing.
        fm.DeleteDirectory(folder.c_str());
        oxa::List<PathObject> list;
        fm.GetFileList((unmounted + "*.txt").c_str(), list);
        fm.GetDirectoryList((unmounted + "*").c_str(), list);
        EXPECT_TRUE(list.empty());
        EXPECT_FALSE(fm.FileExists(file.c_str()));
        EXPECT_FALSE(fm.DirectoryExists(folder.c_str()));
        oxa::File* opened = nullptr;
        EXPECT_FALSE(fm.OpenExistingFile(file.c_str(), 0x41, opened));
        EXPECT_EQ(fm.SetCurrentDirectory(folder.c_str()), FileManager::PathNotResolved);
        EXPECT_FALSE(std::filesystem::exists(unmounted.substr(0, unmounted.size() - 1)));
    }
    EXPECT_TRUE(drive->created.empty());
    EXPECT_TRUE(drive->removed.empty());
    EXPECT_TRUE(drive->openFlags.empty());
}

TEST_F(FileManagerTest, DotDotNeverClimbsOutOfItsMount)
{
    const std::string disks = Name("_disks/"), game = Name("_game/");
    ASSERT_EQ(MountDisk(disks, drive), FileManager::MountOk);
    ASSERT_EQ(MountAlias(game, disks + "games/app/"), FileManager::MountOk);

    // Whole components only: "..x" is a name.
    EXPECT_EQ(Local(game + "a/../b.txt"), "games/app/b.txt");
    EXPECT_EQ(Local(game + "./a//b.txt"), "games/app/a/b.txt");
    EXPECT_EQ(Local(game + "..x/b.txt"), "games/app/..x/b.txt");
    EXPECT_EQ(Local(game + "a/..x"), "games/app/a/..x");

    for (const std::string& escape : {game + "../secret.txt", game + "a/../../secret.txt", disks + "../etc/x",
                                      game + ".."}) {
        PathObject resolved;
        EXPECT_EQ(fm.ResolveVirtualPath(escape.c_str(), resolved), FileManager::PathNotResolved) << escape;
        EXPECT_FALSE(fm.FileExists(escape.c_str()));
        for (uint32_t flags : {0x41u, 0x22u}) {
            try {
                delete fm.OpenFile(escape.c_str(), flags);
                ADD_FAILURE() << escape;
            } catch (const oxa::FileException& error) {
                EXPECT_EQ(error.GetDiskError(), oxa::DiskDrive::ErrorAccessDenied) << escape;
            }
        }
        EXPECT_THROW(fm.DeleteFile(escape.c_str()), oxa::FileException);
        EXPECT_THROW(fm.CreateDirectory(escape.c_str(), true), oxa::FileException);
        fm.DeleteDirectory(escape.c_str()); // names no folder: nothing to remove
    }
    EXPECT_TRUE(drive->openFlags.empty());
    EXPECT_TRUE(drive->created.empty());
    EXPECT_TRUE(drive->removed.empty());
}

// A path longer than a path object holds is refused, never cut: a cut path
// would name another file.
TEST_F(FileManagerTest, LongPathsAreRefusedAndFoldersCreatedFromTheTop)
{
    const std::string disks = Name("_disks/");
    ASSERT_EQ(MountDisk(disks, drive), FileManager::MountOk);
    const std::string longest = disks + std::string(255 - disks.size(), 'x');
    PathObject resolved;
    ASSERT_EQ(fm.ResolveVirtualPath(longest.c_str(), resolved), FileManager::MountOk);
    EXPECT_EQ(std::string(resolved.GetLocalPath()).size(), 255 - disks.size());
    for (const std::string& tooLong : {longest + "x", disks + std::string(300, 'x')}) {
        EXPECT_EQ(fm.ResolveVirtualPath(tooLong.c_str(), resolved), FileManager::PathNotResolved);
        EXPECT_FALSE(fm.FileExists(tooLong.c_str()));
        try {
            fm.CheckVirtualPath(tooLong.c_str());
            ADD_FAILURE() << "a path of " << tooLong.size() << " characters was accepted";
        } catch (const oxa::FileException& e) {
            EXPECT_EQ(std::string(e.GetReason()).rfind("Path longer than 255 characters - ", 0), 0u) << e.GetReason();
        }
    }

    drive->folders.insert(""); // the mount's own folder
    fm.CreateDirectory((disks + "Top/mid/Leaf").c_str(), true);
    EXPECT_EQ(drive->created, (std::vector<std::string>{"Top/", "Top/mid/", "Top/mid/Leaf"}));
    fm.CreateDirectory((disks + "Top/mid/").c_str(), true); // all there: nothing more
    EXPECT_EQ(drive->created.size(), 3u);
    fm.CreateDirectory((disks + "Top/other/").c_str(), false);
    EXPECT_EQ(drive->created.back(), "Top/other/");
}

TEST(FileManagerLocal, ResolveLocalPathGivesVirtualForm)
{
    char out[256];
    const struct {
        const char* local;
        const char* expected;
    } cases[] = {{"c:/games/x", "/c/games/x"}, {"C:\\Games\\X", "/c/games/x"}, {"File.TXT", "file.txt"},
                 {"Sub", "sub"}, {"caf\xC3\x89", "caf\xC3\x89"}};
    for (const auto& c : cases) {
        FileManager::ResolveLocalPath(c.local, out, sizeof(out));
        EXPECT_STREQ(out, c.expected);
    }
    FileManager::ResolveLocalPath("abcdef", out, 4);
    EXPECT_STREQ(out, "abc");
}

} // namespace
