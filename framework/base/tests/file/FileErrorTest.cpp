/*
 * Checks how file errors are worded and copied, how a failed read is retried or given up, when a
 * seek reaches the implementation, and what copied path objects share. The read tests use a real
 * descriptor that cannot be read and put scripted callbacks into the file manager's process-wide
 * list, which the fixture empties before each test and restores afterwards. The seek and path
 * tests need no file on disk.
 */
#include <base/File.h>
#include <base/FileErrorCallback.h>
#include <base/FileException.h>
#include <base/FileManager.h>
#include <base/NativeDiskDrive.h>
#include <base/NativeFile.h>

#include <gtest/gtest.h>

#include <cstring>
#include <fcntl.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using oxa::FileManager;
using oxa::PathObject;
using oxa::RefPtr;

TEST(FileException, TextCarriesTheVirtualPathAndFitsTheBuffer)
{
    PathObject path;
    path.SetVirtualPath("/exedir/a.txt");
    path.SetLocalPath("work/a.txt");
    const oxa::FileNotFoundException error("File not found", path, oxa::DiskDrive::ErrorFileNotFound, 2);
    EXPECT_STREQ(error.GetReason(), "File not found - Virtual Path: /exedir/a.txt");

    // Copies keep the path and both codes.
    const oxa::FileException copy(error);
    EXPECT_STREQ(copy.GetPath().GetLocalPath(), "work/a.txt");
    EXPECT_EQ(copy.GetDiskError(), oxa::DiskDrive::ErrorFileNotFound);
    EXPECT_EQ(copy.GetSystemError(), 2u);

    // The reason text holds at most 4095 characters. A message of 4095 leaves no room for the path
    // suffix, while one of 4090 leaves five, which take " - Vi", the start of " - Virtual Path: ".
    const std::string full(4095, 'x');
    const oxa::FileException cut(full.c_str(), path, oxa::DiskDrive::ErrorUnknown);
    EXPECT_EQ(std::string(cut.GetReason()), full);
    const std::string almost(4090, 'y');
    const oxa::FileException partial(almost.c_str(), path, oxa::DiskDrive::ErrorUnknown);
    EXPECT_EQ(std::string(partial.GetReason()), almost + " - Vi");
}

// A native file over a folder's descriptor: every read fails.
class FailingRead : public ::testing::Test {
protected:
    // Declared before the file, so it is destroyed after the file that was given its raw pointer.
    RefPtr<oxa::NativeDiskDrive> drive{new oxa::NativeDiskDrive};
    std::unique_ptr<oxa::NativeFile> file;
    FileManager::CallbackList saved;

    void SetUp() override
    {
        // Opening a folder read-only succeeds, but reading from the descriptor fails with EISDIR,
        // which gives a dependable read error without a damaged disk.
        const int descriptor = ::open("/", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ASSERT_GE(descriptor, 0);
        file = std::make_unique<oxa::NativeFile>("/failing", drive.Get(), descriptor, 100, 0x41);
        // Swapping with the empty list leaves the manager without callbacks and keeps the earlier
        // ones. The second swap in TearDown brings them back and moves the test's own callbacks
        // into the fixture, which releases them.
        saved.swap(FileManager::Instance().GetReadErrorCallbacks());
    }
    void TearDown() override { saved.swap(FileManager::Instance().GetReadErrorCallbacks()); }

    struct Script {
        std::vector<bool> answers;
        size_t asked = 0;
    };
    static bool Answer(oxa::File*, void* data)
    {
        // Gives the scripted answers in order and false once they run out, so a read that keeps
        // failing cannot be retried forever. Calls beyond the script are still counted.
        Script& script = *static_cast<Script*>(data);
        const bool answer = script.asked < script.answers.size() && script.answers[script.asked];
        ++script.asked;
        return answer;
    }
    // The callback keeps only the script's address, so the script must outlive the reads made
    // while it is registered.
    void Register(Script& script)
    {
        FileManager::Instance().GetReadErrorCallbacks().push_back(
            RefPtr<oxa::FileErrorCallback>(new oxa::FileErrorCallback(&Answer, &script)));
    }
};

TEST_F(FailingRead, WithoutCallbacksRaisesTheFileError)
{
    char buffer[16];
    try {
        file->Read(buffer, sizeof(buffer));
        FAIL() << "a failing read must not pass for data";
    } catch (const oxa::FileException& error) {
        EXPECT_EQ(error.GetSystemError(), static_cast<uint32_t>(EISDIR));
        EXPECT_EQ(std::string(error.GetReason()).find(" - Virtual Path: /failing") != std::string::npos, true);
    }
    // The failed read must leave the position where it was.
    EXPECT_EQ(file->GetFilePosition(), 0u);
}

TEST_F(FailingRead, CallbacksAreAskedInOrderUntilOneDeclines)
{
    // One true is not enough for a retry: the first callback agrees, the second is still asked,
    // and its false ends the read with ExitException instead of the FileException raised when
    // there are no callbacks.
    Script first{{true}}, second{{false}};
    Register(first);
    Register(second);
    char buffer[16];
    EXPECT_THROW(file->Read(buffer, sizeof(buffer)), oxa::ExitException);
    EXPECT_EQ(first.asked, 1u);
    EXPECT_EQ(second.asked, 1u);

    // A callback without a function is passed over.
    FileManager::Instance().GetReadErrorCallbacks().clear();
    FileManager::Instance().GetReadErrorCallbacks().push_back(RefPtr<oxa::FileErrorCallback>(new oxa::FileErrorCallback));
    // Each true issues the read again, which fails again and asks again; the third answer, false,
    // gives up.
    Script retries{{true, true, false}};
    Register(retries);
    EXPECT_THROW(file->Read(buffer, sizeof(buffer)), oxa::ExitException);
    EXPECT_EQ(retries.asked, 3u); // the read was issued three times
}

TEST(File, SeekOnlyMovesWhenTheTargetDiffers)
{
    // Records the seeks that reach the implementation.
    struct Recorder : oxa::File {
        Recorder() : File("/r", nullptr, 100, 1, true, false) {}
        std::vector<uint64_t> seeks;
        uint32_t DoRead(void*, uint32_t) override { return 0; }
        uint64_t DoSeek(uint64_t position) override
        {
            seeks.push_back(position);
            return position;
        }
    } file;
    EXPECT_EQ(file.Seek(oxa::File::SeekFromStart, 0), 0u);
    EXPECT_EQ(file.Seek(static_cast<oxa::File::SeekMode>(7), 40), 40u); // unknown modes seek from the start
    EXPECT_EQ(file.Seek(oxa::File::SeekFromStart, 40), 40u);
    EXPECT_EQ(file.Seek(oxa::File::SeekFromEnd, 10), 90u);
    // The offset is unsigned, so moving back relies on wrap-around: ~19 equals 2^64 - 20, and 90
    // plus that gives 70.
    EXPECT_EQ(file.Seek(oxa::File::SeekFromCurrent, ~uint64_t(19)), 70u);
    // Five seeks but three entries: the first, to 0, and the repeated one to 40 were already at
    // their target and never reached DoSeek.
    EXPECT_EQ(file.seeks, (std::vector<uint64_t>{40, 90, 70}));
    char byte;
    EXPECT_EQ(file.Read(&byte, 1), 0u);
    EXPECT_EQ(file.GetFilePosition(), 70u);
    // A file without write support refuses as a read-only file does.
    try {
        file.Write(&byte, 1);
        ADD_FAILURE() << "a write to a read-only file passed";
    } catch (const oxa::FileException& e) {
        EXPECT_EQ(e.GetDiskError(), oxa::DiskDrive::ErrorAccessDenied);
        EXPECT_STREQ(e.GetPath().GetVirtualPath(), "/r");
    }
    EXPECT_EQ(file.GetFilePosition(), 70u);
    EXPECT_TRUE(file.Flush());
}

TEST(PathObject, CopiesShareDriveAndAlternatives)
{
    RefPtr<oxa::DiskDrive> drive(new oxa::NativeDiskDrive);
    PathObject original;
    original.SetVirtualPath("/a");
    original.SetDrive(drive);
    original.AddLink(RefPtr<PathObject>(new PathObject));
    {
        // The inner scope destroys the copy before the counts are read. What remains is two
        // references to the drive, from the local variable and the original, and one to the link,
        // from the original's list.
        PathObject copy(original);
        EXPECT_EQ(copy.GetDrive().Get(), drive.Get());
        EXPECT_EQ(copy.GetLinks().front().Get(), original.GetLinks().front().Get());
        copy.Clear();
        EXPECT_FALSE(copy.GetDrive());
        EXPECT_EQ(copy.GetLinks().size(), 1u); // alternatives survive Clear
    }
    EXPECT_EQ(drive->GetRefCount(), 2);
    EXPECT_EQ(original.GetLinks().front()->GetRefCount(), 1);
    const std::string longText(300, 'p');
    original.SetLocalPath(longText.c_str());
    // A local path set directly is cut to 255 characters without an error.
    EXPECT_EQ(std::strlen(original.GetLocalPath()), 255u);
}

} // namespace
