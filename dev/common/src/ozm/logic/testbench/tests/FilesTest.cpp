#include <ozm_ai_testbench/Bench.h>
#include <ozm_ai_testbench/KilledChild.h>

#include <test_support/FileSizeLimit.h>
#include <test_support/TempFolder.h>

#include <base/FileException.h>
#include <base/FileManager.h>
#include <base/FileStream.h>
#include <base/ReplacingFile.h>

#include <gtest/gtest.h>

#include <cstring>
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

TEST_F(FilesTest, TheContextsAreWrittenIntoTheDataFolderBeforeTheReadOnlyDriveLoadsThem)
{
    Describe(ContextTable("w6_z01_n030").Add("depth", "variable", {{"type", "f32"}, {"value", "2.5"}}));
    EXPECT_NE(std::string::npos, m_Data.ReadText(ai_test::NodeFolder(6, 1, 30) + "bench.dsc").find("depth"));
    Enter("w6_z01_n030");
    EXPECT_EQ(2.5f, Variable<float>("w6_z01_n030.depth"));
    // The mounted data is read-only.
    EXPECT_THROW(Save("/gamedata/common/written.txt", "no"), oxa::Exception);
    EXPECT_EQ("", m_Data.ReadText("common/written.txt"));
}

// A journal's picture folder from an init file, as long as a virtual path
// holds: every operation on it works in the bench's save folder, none on
// the machine's root.
TEST_F(FilesTest, EveryOperationOnTheSaveMountStaysInTheSaveFolder)
{
    oxa::FileManager& files = oxa::FileManager::Instance();
    // Room for the temporary name a replaced file is written under first.
    const std::string name(oxa::FileManager::kPathSize - 1 - std::strlen("/save/") - std::strlen("/.12345678.tmp"), 'j');
    const std::string folder = "/save/" + name + "/";
    files.CreateDirectory(folder.c_str(), true);
    ASSERT_TRUE(std::filesystem::is_directory(SaveFolder().Native(name)));
    EXPECT_TRUE(files.DirectoryExists(folder.c_str()));
    Save((folder + "page000.jpg").c_str(), "picture");
    EXPECT_EQ("picture", SaveFolder().ReadText(name + "/page000.jpg"));
    oxa::List<oxa::PathObject> listed;
    files.GetFileList((folder + "*.jpg").c_str(), listed);
    EXPECT_EQ(1u, listed.size());
    files.DeleteFile((folder + "page000.jpg").c_str());
    EXPECT_FALSE(files.FileExists((folder + "page000.jpg").c_str()));
    files.DeleteDirectory(folder.c_str());
    EXPECT_FALSE(std::filesystem::exists(SaveFolder().Native(name)));
    EXPECT_FALSE(std::filesystem::exists("/" + name));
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

// A fuzz input's node is written again only when its table changed; its
// logic row's init file is written every time, and a node whose files stay
// parsed is read from what was last written.
TEST_F(FilesTest, ANodeIsRewrittenOnlyWhenItsTableChangesAndItsInitFileEveryTime)
{
    const std::string folder = ai_test::NodeFolder(1, 1, 10);
    const auto table = [](const char* value) {
        return ContextTable("w1_z01_n010")
            .Add("depth", "variable", {{"type", "f32"}, {"value", value}})
            .Add("probe", "ai", {{"class", "TestLogic"}});
    };
    Describe(ContextTable("w6_z01_n030"));
    KeepNodeFilesParsed();

    DescribeWithInit(table("1"), "TestLogic", "probe", "first");
    EXPECT_EQ("first", m_Data.ReadText(folder + "ai/TestLogic/probe.ai"));
    Enter("w1_z01_n010");
    EXPECT_EQ(1.0f, Variable<float>("w1_z01_n010.depth"));
    Enter("w6_z01_n030");

    // The same table: the description stays as it lies, the init is new.
    m_Data.WriteText(folder + "bench.dsc", m_Data.ReadText(folder + "bench.dsc") + "# kept\n");
    DescribeWithInit(table("1"), "TestLogic", "probe", "second");
    EXPECT_NE(std::string::npos, m_Data.ReadText(folder + "bench.dsc").find("# kept"));
    EXPECT_EQ("second", m_Data.ReadText(folder + "ai/TestLogic/probe.ai"));

    // A changed row: the node is written again and loads with it.
    DescribeWithInit(table("2"), "TestLogic", "probe", "third");
    EXPECT_EQ(std::string::npos, m_Data.ReadText(folder + "bench.dsc").find("# kept"));
    EXPECT_EQ("third", m_Data.ReadText(folder + "ai/TestLogic/probe.ai"));
    Enter("w1_z01_n010");
    EXPECT_EQ(2.0f, Variable<float>("w1_z01_n010.depth"));
    Enter("w6_z01_n030");

    // A table Describe wrote in between is the one compared with.
    Describe(table("3"));
    DescribeWithInit(table("2"), "TestLogic", "probe", "fourth");
    Enter("w1_z01_n010");
    EXPECT_EQ(2.0f, Variable<float>("w1_z01_n010.depth"));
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
