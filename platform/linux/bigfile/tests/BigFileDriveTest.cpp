/*
 * Mounts one small archive in both layouts, from a plain folder and from inside another mounted
 * archive, and runs the same tests on each combination. SetUp writes the archive, mounts what
 * holds it, then mounts the drive made on it. The tests mostly go through the file manager by
 * virtual path and call m_Drive directly to check the drive's own answers. Content is both what is
 * packed and what is expected back, so a change there must be matched by the literal names and
 * sizes in the tests.
 */
#include "BigFileTestUtil.h"

#include <base/Exception.h>
#include <base/FileException.h>
#include <base/PathObject.h>

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <vector>

namespace {

using oxa::BigFileWriter;
using oxa::DiskDrive_BigFile;

enum class Place { MountedFolder, MountedBundle };

struct Setting {
    BigFileWriter::Layout layout;
    Place place;
};

// Serves both as the instance name and as the printed parameter. GoogleTest wants instance names
// that are unique and made of letters, digits and underscores, such as "OneFileInBundle".
std::string NameOf(const Setting& setting)
{
    return std::string(setting.layout == BigFileWriter::OneFile ? "OneFile" : "TwoFiles") +
           (setting.place == Place::MountedFolder ? "OnFolder" : "InBundle");
}

std::string SettingName(const testing::TestParamInfo<Setting>& info) { return NameOf(info.param); }

// GoogleTest finds this through the argument's type and prints the setting by name in failure
// messages instead of as raw bytes.
void PrintTo(const Setting& setting, std::ostream* out) { *out << NameOf(setting); }

// The archive of every test here: folders two levels deep, a folder whose
// name extends another's ("ab" beside "a"), an empty file, a file larger
// than a stream window and a name with bytes above 0x7F, which sort before
// the others when bytes compare as signed.
const std::map<std::string, std::string>& Content()
{
    // Static, so that references into the map stay valid for as long as a test keeps them.
    static const std::map<std::string, std::string> files = {
        {"a/x", "ex"},
        {"a/y", bigfile_test::Pattern(150000, 1)},
        {"a/deep/z", "zed"},
        {"ab/c", "abc"},
        {"b", "bee"},
        {"empty", ""},
        {"\xC3\xA9t\xC3\xA9", "summer"},
    };
    return files;
}

// The archive made in the setting's layout, lying on a mounted folder or
// inside a mounted bundle, and mounted itself.
class BigFileDrive : public testing::TestWithParam<Setting> {
protected:
    void SetUp() override
    {
        const BigFileWriter writer = bigfile_test::WriterOf(Content());
        m_IndexSize = writer.GetIndexSize();
        std::string bigfile;
        if (GetParam().place == Place::MountedFolder) {
            m_Source.emplace(bigfile_test::UniqueName("bfsrc"), m_Folder.Native());
            bigfile = m_Source->Name() + "arc";
            writer.Write(bigfile.c_str(), GetParam().layout);
        } else {
            // The bundle is built from tree/, so the archive written there as tree/arc is found as
            // arc at the root of the bundle's mount.
            writer.Write((m_Folder.Native() + "tree/arc").c_str(), GetParam().layout);
            const std::string bundle = m_Folder.Native("pack.ozmb");
            const std::string builderName = bigfile_test::UniqueName("bfpack");
            ozm_base::BigFileBuilder::BuildFromDirectory(builderName.substr(1, builderName.size() - 2).c_str(),
                                                         (m_Folder.Native("tree/")).c_str(), true, bundle.c_str());
            m_Source.emplace(bigfile_test::UniqueName("bfbnd"), ozm_base::BigFileDrive::Create(bundle.c_str()));
            bigfile = m_Source->Name() + "arc";
        }
        // Create opens the bigfile by virtual path, so m_Source has to be mounted first. The path
        // has no ".fat" or ".big" in either layout: Create adds them when no file has the bare
        // name.
        m_Drive = DiskDrive_BigFile::Create(bigfile.c_str());
        m_Archive.emplace(bigfile_test::UniqueName("bfarc"), m_Drive);
    }
    void TearDown() override
    {
        // Goes first because the archive's drive keeps its data file open on what m_Source mounts.
        // m_Drive must not be used after this.
        m_Archive.reset();
        m_Source.reset();
    }

    std::string At(const std::string& local) const { return m_Archive->Name() + local; }

    bigfile_test::TempFolder m_Folder;
    std::optional<bigfile_test::ScopedMount> m_Source;
    std::optional<bigfile_test::ScopedMount> m_Archive;
    DiskDrive_BigFile* m_Drive = nullptr; // held by its mount
    uint32_t m_IndexSize = 0;
};

TEST_P(BigFileDrive, ReadsEveryFileFromItsOwnBaseAndLooksNamesUpExactly)
{
    // With one entry for each file of Content the index takes 7 * 21 bytes plus 29 bytes of names,
    // 176 in all, so the one-file data base is 180.
    EXPECT_EQ(m_Drive->GetDataBase(), GetParam().layout == BigFileWriter::OneFile ? m_IndexSize + 4 : 0u);
    for (const auto& [name, content] : Content())
        EXPECT_EQ(content, bigfile_test::ReadAll(At(name))) << name;

    for (const char* present : {"a/x", "a/deep/z", "b", "empty"})
        EXPECT_TRUE(bigfile_test::Files().FileExists(At(present).c_str())) << present;
    // "a", "a/" and "a/deep" are folders and not files, "A/X" differs from a present name only in
    // case, and "a/x/" only by its final slash.
    for (const char* absent : {"A/X", "a", "a/", "a/deep", "bb", "a/x/", "nothere"})
        EXPECT_FALSE(bigfile_test::Files().FileExists(At(absent).c_str())) << absent;

    // The drive's own refusal: "File not found", kind 1, for the path asked.
    oxa::PathObject missing;
    // Resolving gives the path object that the drive takes, so the open below reaches the drive
    // without the file manager in between.
    ASSERT_EQ(oxa::FileManager::MountOk, bigfile_test::Files().ResolveVirtualPath(At("A/X").c_str(), missing));
    try {
        std::unique_ptr<oxa::File> file(m_Drive->OpenFile(missing, oxa::File::ReadAccess));
        ADD_FAILURE() << "a name not in the index opened";
    } catch (const oxa::FileNotFoundException& e) {
        EXPECT_EQ(e.GetDiskError(), oxa::DiskDrive::ErrorFileNotFound);
        EXPECT_EQ("File not found - Virtual Path: " + At("A/X"), std::string(e.GetReason()));
    }
    EXPECT_THROW(bigfile_test::ReadAll(At("nothere")), oxa::FileNotFoundException);
}

TEST_P(BigFileDrive, ReadsStopAtTheEndAndSeeksStopAtTheSize)
{
    const std::string& content = Content().at("a/y");
    std::unique_ptr<oxa::File> file(bigfile_test::Files().OpenFile(At("a/y").c_str(), oxa::File::ReadAccess));
    ASSERT_EQ(file->GetFileSize(), content.size());
    EXPECT_TRUE(file->IsSeekSupported());
    EXPECT_FALSE(file->IsWriteSupported());

    char buffer[100000];
    EXPECT_EQ(file->Seek(oxa::File::SeekFromStart, 70000), 70000u);
    // From 70000 there are 150000 - 70000 = 80000 bytes left, fewer than the 100000 asked for.
    ASSERT_EQ(file->Read(buffer, sizeof(buffer)), 80000u); // cut at the end
    EXPECT_EQ(std::string(buffer, 80000), content.substr(70000));
    EXPECT_EQ(file->Read(buffer, 1), 0u); // at the end

    EXPECT_EQ(file->Seek(oxa::File::SeekFromStart, content.size() + 100), content.size());
    EXPECT_EQ(file->Read(buffer, 64), 0u);
    // SeekFromEnd counts back from the end: 10 gives position 149990.
    EXPECT_EQ(file->Seek(oxa::File::SeekFromEnd, 10), content.size() - 10);
    ASSERT_EQ(file->Read(buffer, 64), 10u);
    EXPECT_EQ(std::string(buffer, 10), content.substr(content.size() - 10));
    EXPECT_TRUE(file->Flush());

    std::unique_ptr<oxa::File> empty(bigfile_test::Files().OpenFile(At("empty").c_str(), oxa::File::ReadAccess));
    EXPECT_EQ(empty->Read(buffer, 64), 0u);
}

struct Listing {
    std::set<std::string> files;
    std::vector<std::string> directories; // in order, to see each once
};

Listing ListOf(const std::string& path)
{
    Listing listing;
    oxa::List<oxa::PathObject> out;
    bigfile_test::Files().GetFileList(path.c_str(), out);
    for (const oxa::PathObject& listed : out) {
        EXPECT_STREQ(listed.GetVirtualPath(), listed.GetLocalPath());
        listing.files.insert(listed.GetLocalPath());
    }
    // The drive appends to the list it is given, so files left in it would be taken for
    // directories below.
    out.clear();
    bigfile_test::Files().GetDirectoryList(path.c_str(), out);
    for (const oxa::PathObject& listed : out) {
        EXPECT_EQ("/" + std::string(listed.GetLocalPath()), listed.GetVirtualPath());
        listing.directories.push_back(listed.GetVirtualPath());
    }
    return listing;
}

TEST_P(BigFileDrive, TestsAndListsFoldersAtEveryLevel)
{
    struct Case {
        const char* folder;
        bool exists;
        std::set<std::string> files;
        std::vector<std::string> directories;
    };
    // Several names lie below "a/", yet the root must list "/a" once, with "/ab" as a folder of
    // its own.
    const Case cases[] = {
        {"", true, {"\xC3\xA9t\xC3\xA9", "b", "empty"}, {"/a", "/ab"}},
        {"a", true, {"x", "y"}, {"/deep"}},
        {"a/", true, {"x", "y"}, {"/deep"}},
        {"ab", true, {"c"}, {}},
        {"a/deep", true, {"z"}, {}},
        {"a/deep/", true, {"z"}, {}},
        // Prefixes of a folder's name are not that folder.
        {"a/d", false, {}, {}},
        {"a/x", false, {}, {}},
        {"c", false, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        EXPECT_EQ(c.exists, bigfile_test::Files().DirectoryExists(At(c.folder).c_str()));
        const Listing listing = ListOf(At(c.folder));
        EXPECT_EQ(c.files, listing.files);
        EXPECT_EQ(c.directories, listing.directories);
    }

    // Names are listed in signed byte order: the name with high bytes first.
    oxa::List<oxa::PathObject> root;
    bigfile_test::Files().GetFileList(At("").c_str(), root);
    // front() needs a non-empty list. The byte 0xC3 is -61 when signed, below 'b' at 98; taken as
    // unsigned it is 195 and would put this name last.
    ASSERT_FALSE(root.empty());
    EXPECT_STREQ("\xC3\xA9t\xC3\xA9", root.front().GetLocalPath());
}

TEST_P(BigFileDrive, IsReadOnlyAndIgnoresChanges)
{
    // Asking for write access does not fail at the open, since the drive only passes the flags on
    // to the file; the write is what raises.
    std::unique_ptr<oxa::File> file(bigfile_test::Files().OpenFile(At("b").c_str(), oxa::File::ReadAccess | oxa::File::WriteAccess));
    try {
        file->Write("x", 1);
        ADD_FAILURE() << "a write to an archived file passed";
    } catch (const oxa::FileException& e) {
        EXPECT_EQ(e.GetDiskError(), oxa::DiskDrive::ErrorAccessDenied);
    }
    EXPECT_EQ(file->GetFilePosition(), 0u);
    file.reset();
    // The drive throws for a name not in its index whatever the flags, so CreateAlways makes no
    // file.
    EXPECT_THROW(bigfile_test::Files().OpenFile(At("new").c_str(), oxa::File::WriteAccess | oxa::File::CreateAlways),
                 oxa::FileNotFoundException);

    bigfile_test::Files().DeleteFile(At("b").c_str());
    EXPECT_EQ("bee", bigfile_test::ReadAll(At("b")));
    // Folders come only from entry names: none begins with "made/", so it stays absent, and "a/"
    // stays because its entries do.
    bigfile_test::Files().CreateDirectory(At("made/").c_str(), false);
    EXPECT_FALSE(bigfile_test::Files().DirectoryExists(At("made/").c_str()));
    bigfile_test::Files().DeleteDirectory(At("a/").c_str());
    EXPECT_TRUE(bigfile_test::Files().DirectoryExists(At("a/").c_str()));

    oxa::PathObject folder;
    ASSERT_EQ(oxa::FileManager::MountOk, bigfile_test::Files().ResolveVirtualPath(At("a/").c_str(), folder));
    // Called on the drive itself to see its answer of 0, which the calls through the file manager
    // above do not check.
    EXPECT_EQ(m_Drive->CreateDirectory(folder), 0u);
    EXPECT_EQ(m_Drive->DeleteDirectory(folder), 0u);
}

// Lists each layout in each place by hand; a new value of either enum is tested only once it is
// added here.
INSTANTIATE_TEST_SUITE_P(Layouts, BigFileDrive,
                         testing::Values(Setting{BigFileWriter::TwoFiles, Place::MountedFolder},
                                         Setting{BigFileWriter::OneFile, Place::MountedFolder},
                                         Setting{BigFileWriter::TwoFiles, Place::MountedBundle},
                                         Setting{BigFileWriter::OneFile, Place::MountedBundle}),
                         SettingName);

} // namespace
