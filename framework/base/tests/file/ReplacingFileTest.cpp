#include <test_support/TempFolder.h>

#include <base/FileException.h>
#include <base/FileManager.h>
#include <base/ReplacingFile.h>

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using oxa::FileManager;
using oxa::ReplacingFile;
using oxa::test::TempFolder;

void WriteText(ReplacingFile& file, const char* text)
{
    for (; *text; ++text)
        file.Stream().Write(static_cast<uint8_t>(*text));
}

// A whole save: the text written and committed.
void SaveText(const std::string& virtualPath, const char* text)
{
    ReplacingFile file(virtualPath.c_str());
    WriteText(file, text);
    file.Commit();
}

TEST(ReplacingFile, TargetChangesOnlyOnCommit)
{
    TempFolder tmp;
    tmp.WriteText("save.ozms", "old");
    {
        ReplacingFile file(tmp.Virtual("save.ozms").c_str());
        WriteText(file, "half written");
        // Dropped without Commit: an interrupted save.
    }
    EXPECT_EQ(tmp.ReadText("save.ozms"), "old");
    EXPECT_FALSE(std::filesystem::exists(tmp.Native("save.ozms.tmp")));

    SaveText(tmp.Virtual("save.ozms"), "new");
    EXPECT_EQ(tmp.ReadText("save.ozms"), "new");
    EXPECT_FALSE(std::filesystem::exists(tmp.Native("save.ozms.tmp")));
}

TEST(ReplacingFile, CreatesMissingFoldersAndKeepsTheCaseOnDisk)
{
    TempFolder tmp;
    tmp.WriteText("Save/Options.ozmo", "old");
    SaveText(tmp.Virtual("save/options.ozmo"), "new");
    // The existing name is replaced, not doubled by a second spelling.
    EXPECT_EQ(tmp.ReadText("Save/Options.ozmo"), "new");
    EXPECT_FALSE(std::filesystem::exists(tmp.Native("Save/options.ozmo")));

    SaveText(tmp.Virtual("new/folder/file.bin"), "x");
    EXPECT_EQ(tmp.ReadText("new/folder/file.bin"), "x");
}

TEST(FileManagerRename, RefusesMissingSourcesAndFolders)
{
    TempFolder tmp;
    FileManager& manager = FileManager::Instance();
    EXPECT_THROW(manager.RenameFile(tmp.Virtual("absent").c_str(), tmp.Virtual("b").c_str()), oxa::FileException);
    std::filesystem::create_directories(tmp.Native("folder"));
    EXPECT_THROW(manager.RenameFile(tmp.Virtual("folder").c_str(), tmp.Virtual("b").c_str()), oxa::FileException);
    tmp.WriteText("a", "1");
    manager.RenameFile(tmp.Virtual("a").c_str(), tmp.Virtual("b").c_str());
    EXPECT_EQ(tmp.ReadText("b"), "1");
    EXPECT_FALSE(std::filesystem::exists(tmp.Native("a")));
}

} // namespace

#include <vector>

namespace {

std::vector<std::string> TemporaryFiles(const TempFolder& tmp)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(tmp.Native()))
        if (entry.path().extension() == ".tmp")
            names.push_back(entry.path().filename().string());
    return names;
}

// A name inside the folder whose virtual path has exactly `length` characters.
std::string NameOfVirtualLength(const TempFolder& tmp, size_t length)
{
    return std::string(length - tmp.Virtual().size(), 'n');
}

// A path that fills the path object is saved like any other; one that would
// not fit is refused with a clear error and nothing on the disk changes.
TEST(ReplacingFile, PathsAreRefusedRatherThanCut)
{
    TempFolder tmp;
    const std::string longest = NameOfVirtualLength(tmp, oxa::PathObject::kPathSize - 1);
    tmp.WriteText(longest, "old");
    {
        ReplacingFile file(tmp.Virtual(longest).c_str());
        WriteText(file, "half written");
    }
    EXPECT_EQ(tmp.ReadText(longest), "old");
    SaveText(tmp.Virtual(longest), "new");
    EXPECT_EQ(tmp.ReadText(longest), "new");

    const std::string tooLong = tmp.Virtual(longest + "x");
    try {
        ReplacingFile file(tooLong.c_str());
        ADD_FAILURE() << "a path longer than a path object holds was accepted";
    } catch (const oxa::FileException& e) {
        EXPECT_NE(std::string(e.GetReason()).find("longer than 255"), std::string::npos) << e.GetReason();
    }
    EXPECT_EQ(tmp.ReadText(longest), "new");
    EXPECT_TRUE(TemporaryFiles(tmp).empty());
}

// Each save has a temporary file of its own, created new: two saves of one
// file at once both complete, and a link lying where a fixed temporary name
// would be is never written through.
TEST(ReplacingFile, TemporaryFilesAreUniqueAndCreatedNew)
{
    TempFolder tmp;
    tmp.WriteText("victim", "keep");
    std::filesystem::create_symlink(tmp.Native("victim"), tmp.Native("save.ozms.tmp"));
    {
        ReplacingFile first(tmp.Virtual("save.ozms").c_str());
        ReplacingFile second(tmp.Virtual("save.ozms").c_str());
        WriteText(first, "first");
        WriteText(second, "second");
        const std::vector<std::string> temporaries = TemporaryFiles(tmp);
        EXPECT_EQ(temporaries.size(), 3u); // the two saves' and the link
        for (const std::string& name : temporaries) {
            const bool regular = std::filesystem::is_regular_file(std::filesystem::symlink_status(tmp.Native(name)));
            EXPECT_TRUE(name == "save.ozms.tmp" || regular) << name;
        }
        first.Commit();
        second.Commit();
    }
    EXPECT_EQ(tmp.ReadText("save.ozms"), "second");
    EXPECT_EQ(tmp.ReadText("victim"), "keep");
    std::filesystem::remove(tmp.Native("save.ozms.tmp"));
    EXPECT_TRUE(TemporaryFiles(tmp).empty());
}

// A commit that cannot replace the target takes its temporary file away.
TEST(ReplacingFile, FailedCommitRemovesTheTemporaryFile)
{
    TempFolder tmp;
    std::filesystem::create_directories(tmp.Native("target/inside"));
    {
        ReplacingFile file(tmp.Virtual("target").c_str());
        WriteText(file, "data");
        EXPECT_THROW(file.Commit(), oxa::FileException);
    }
    EXPECT_TRUE(std::filesystem::is_directory(tmp.Native("target/inside")));
    EXPECT_TRUE(TemporaryFiles(tmp).empty());
}

} // namespace
