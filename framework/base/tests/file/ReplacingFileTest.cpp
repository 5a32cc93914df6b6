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

    {
        ReplacingFile file(tmp.Virtual("save.ozms").c_str());
        WriteText(file, "new");
        file.Commit();
    }
    EXPECT_EQ(tmp.ReadText("save.ozms"), "new");
    EXPECT_FALSE(std::filesystem::exists(tmp.Native("save.ozms.tmp")));
}

TEST(ReplacingFile, CreatesMissingFoldersAndKeepsTheCaseOnDisk)
{
    TempFolder tmp;
    tmp.WriteText("Save/Options.ozmo", "old");
    {
        ReplacingFile file(tmp.Virtual("save/options.ozmo").c_str());
        WriteText(file, "new");
        file.Commit();
    }
    // The existing name is replaced, not doubled by a second spelling.
    EXPECT_EQ(tmp.ReadText("Save/Options.ozmo"), "new");
    EXPECT_FALSE(std::filesystem::exists(tmp.Native("Save/options.ozmo")));

    {
        ReplacingFile file(tmp.Virtual("new/folder/file.bin").c_str());
        WriteText(file, "x");
        file.Commit();
    }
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
