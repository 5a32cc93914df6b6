#include <ozm_ai_testbench/Bench.h>
#include <ozm_ai_testbench/KilledChild.h>

#include <test_support/FileSizeLimit.h>
#include <test_support/TempFolder.h>

#include <base/FileException.h>
#include <base/FileManager.h>
#include <base/FileStream.h>
#include <base/ReplacingFile.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace ai_bench {
namespace {

// Writes the text to the path in pieces of ten bytes, as the game replaces
// a file: a temporary one, renamed over the old one at the end.
void Save(const char* path, const std::string& text)
{
    oxa::ReplacingFile file(path);
    for (size_t at = 0; at < text.size(); at += 10)
        file.Stream().Write(text.data() + at, static_cast<uint32_t>(std::min<size_t>(10, text.size() - at)));
    file.Commit();
}

class FilesTest : public Bench {};

TEST_F(FilesTest, TheContextsAreWrittenIntoTheDataFolderBeforeTheyAreLoaded)
{
    Describe(ContextTable("w6_z01_n030").Add("depth", "variable", {{"type", "f32"}, {"value", "2.5"}}));
    EXPECT_NE(std::string::npos, m_Data.ReadText(ai_test::NodeFolder(6, 1, 30) + "bench.dsc").find("depth"));
    Enter("w6_z01_n030");
    EXPECT_EQ(2.5f, Variable<float>("w6_z01_n030.depth"));
}

TEST_F(FilesTest, TheNthWriteFailsAsOnAFullDiskAndTheOldFileStays)
{
    Save("/save/slot.txt", "first content");
    // The file stream hands a save to the drive in one write.
    SaveDrive().FailWrite(2);
    Save("/save/other.txt", "goes through");
    try {
        Save("/save/slot.txt", std::string(100, 'x'));
        ADD_FAILURE() << "the second write went through";
    } catch (const oxa::FileException& error) {
        EXPECT_EQ(oxa::DiskDrive::ErrorDiskFull, error.GetDiskError());
    }
    EXPECT_EQ("first content", SaveFolder().ReadText("slot.txt"));
    EXPECT_EQ("goes through", SaveFolder().ReadText("other.txt"));
    Save("/save/slot.txt", "later");
    EXPECT_EQ("later", SaveFolder().ReadText("slot.txt"));
}

TEST_F(FilesTest, AWritePastTheSizeLimitFailsAndTheOldFileStays)
{
    Save("/save/slot.txt", "first content");
    {
        oxa::test::FileSizeLimit limit(50);
        ASSERT_TRUE(limit.IsActive());
        EXPECT_THROW(Save("/save/slot.txt", std::string(100, 'y')), oxa::Exception);
    }
    EXPECT_EQ("first content", SaveFolder().ReadText("slot.txt"));
}

TEST_F(FilesTest, AChildKilledMidWriteLeavesTheOldFileAndTheBytesItWrote)
{
    Save("/save/slot.txt", "first content");
    const ChildOutcome killed =
        RunInKilledChild(SaveDrive(), ".tmp", 25, [] { Save("/save/slot.txt", std::string(100, 'z')); });
    ASSERT_TRUE(killed.started);
    EXPECT_TRUE(killed.killed);
    EXPECT_EQ("first content", SaveFolder().ReadText("slot.txt"));
    // The temporary file holds the 25 bytes that reached the disk.
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(SaveFolder().Native()))
        if (entry.path().extension() == ".tmp")
            left.push_back(oxa::test::ReadNativeFile(entry.path().string()));
    EXPECT_EQ(std::vector<std::string>{std::string(25, 'z')}, left);

    // Killed only by the named file: another file's write goes through.
    const ChildOutcome finished =
        RunInKilledChild(SaveDrive(), "other", 5, [] { Save("/save/slot.txt", "second"); });
    EXPECT_FALSE(finished.killed);
    EXPECT_EQ(0, finished.exitCode);
    EXPECT_EQ("second", SaveFolder().ReadText("slot.txt"));
}

// Each test starts with nothing of the one before: no service, an empty
// save folder, no journal.
class FreshTest : public Bench {
protected:
    void Body()
    {
        EXPECT_FALSE(Exists("global.bench_probe"));
        EXPECT_EQ("", SaveFolder().ReadText("left.txt"));
        EXPECT_EQ(std::vector<std::string>{}, GetJournal().Take());
        Describe(ContextTable("global").Add("bench_probe", "ai", {{"class", "TestLogic"}}));
        EXPECT_TRUE(Exists("global.bench_probe"));
        Save("/save/left.txt", "left behind");
        Enter("w6_z01_n030");
    }
};

TEST_F(FreshTest, First) { Body(); }
TEST_F(FreshTest, Second) { Body(); }

} // namespace
} // namespace ai_bench
