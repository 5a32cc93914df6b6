#include <test_support/TempFolder.h>

#include <base/File.h>
#include <base/FileException.h>
#include <base/FileManager.h>
#include <base/ReplacingFile.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <memory>
#include <random>
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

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

// Runs `work` in a forked child, which ends there whatever happens: nothing
// it throws reaches the test that forked it.
template <class Work>
pid_t InChild(Work&& work)
{
    const pid_t child = ::fork();
    if (child == 0) {
        try {
            work();
        } catch (...) {
            ::_exit(1);
        }
        ::_exit(0);
    }
    return child;
}

// A file's exclusive lock has one holder at a time, in this process as in
// any other, and goes with the open file.
TEST(FileManagerLock, ExclusiveLockHasOneHolderUntilItsFileCloses)
{
    TempFolder tmp;
    tmp.WriteText("locked", "text");
    const std::string path = tmp.Virtual("locked");
    FileManager& files = FileManager::Instance();
    const uint32_t flags = oxa::File::ReadAccess | oxa::File::OpenExisting | oxa::File::ExclusiveLock;
    std::unique_ptr<oxa::File> first(files.OpenFile(path.c_str(), flags));
    ASSERT_TRUE(first && first->IsLockHeld());
    EXPECT_THROW(std::unique_ptr<oxa::File>(files.OpenFile(path.c_str(), flags)), oxa::FileLockedException);
    const pid_t child = InChild([&] {
        try {
            std::unique_ptr<oxa::File>(files.OpenFile(path.c_str(), flags));
        } catch (const oxa::FileLockedException&) {
            ::_exit(0);
        }
        ::_exit(1);
    });
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "another process took a held lock";
    // Without the flag the file opens as ever.
    EXPECT_NO_THROW(std::unique_ptr<oxa::File>(files.OpenFile(path.c_str(), oxa::File::ReadAccess)));
    first.reset();
    std::unique_ptr<oxa::File> second(files.OpenFile(path.c_str(), flags));
    EXPECT_TRUE(second && second->IsLockHeld());
}

// A child that starts a save of `path` and holds it, unfinished, until the
// test releases it; then it ends without finishing or removing it, as if
// killed.
class UnfinishedSave {
public:
    explicit UnfinishedSave(const std::string& path)
    {
        if (::pipe(m_Ready) != 0 || ::pipe(m_Wait) != 0)
            return;
        m_Child = InChild([&] {
            ::close(m_Ready[0]);
            ::close(m_Wait[1]);
            auto* file = new ReplacingFile(path.c_str()); // never destroyed: as if killed
            WriteText(*file, "half");
            const char byte = 1;
            (void)!::write(m_Ready[1], &byte, 1);
            char answer;
            (void)!::read(m_Wait[0], &answer, 1);
        });
        ::close(m_Ready[1]);
        ::close(m_Wait[0]);
        char byte = 0;
        m_Started = m_Child > 0 && ::read(m_Ready[0], &byte, 1) == 1;
    }
    ~UnfinishedSave() { Release(); }

    bool Started() const { return m_Started; }
    // Lets the child end, and waits for it.
    void Release()
    {
        if (m_Child <= 0)
            return;
        ::close(m_Wait[1]);
        ::close(m_Ready[0]);
        int status = 0;
        ::waitpid(m_Child, &status, 0);
        m_Child = 0;
    }

private:
    int m_Ready[2] = {-1, -1};
    int m_Wait[2] = {-1, -1};
    pid_t m_Child = 0;
    bool m_Started = false;
};

// A save that ends, in a child, without finishing or removing its temporary.
void LeaveDeadSave(const std::string& path)
{
    const pid_t child = InChild([&] {
        auto* file = new ReplacingFile(path.c_str()); // never destroyed: as if killed
        WriteText(*file, "half");
    });
    int status = 0;
    ASSERT_GT(child, 0);
    ASSERT_EQ(::waitpid(child, &status, 0), child);
}

std::vector<std::string> Without(std::vector<std::string> names, const std::vector<std::string>& gone)
{
    names.erase(std::remove_if(names.begin(), names.end(),
                               [&](const std::string& name) {
                                   return std::find(gone.begin(), gone.end(), name) != gone.end();
                               }),
                names.end());
    return names;
}

// A save killed before it could remove its temporary file leaves it behind.
// Forked children start with everything their parent had, so their names
// must still differ; the leftovers of dead saves go at the next save of the
// same file, however many there are, and never those of a live save.
TEST(ReplacingFile, LeftoversOfDeadSavesGoAtTheNextSaveOfTheirFile)
{
    TempFolder tmp;
    const std::string path = tmp.Virtual("save.ozms");
    // A save before the forks: the children start from all it left.
    SaveText(path, "before");
    // More dead saves in a row than a save tries names.
    for (int i = 0; i < 70; ++i)
        LeaveDeadSave(path);
    EXPECT_FALSE(TemporaryFiles(tmp).empty());

    // One save still writing in another process.
    auto live = std::make_unique<UnfinishedSave>(path);
    ASSERT_TRUE(live->Started());
    SaveText(path, "saved");
    EXPECT_EQ(tmp.ReadText("save.ozms"), "saved");
    const std::vector<std::string> liveLeft = TemporaryFiles(tmp);
    EXPECT_EQ(liveLeft.size(), 1u); // the live save's

    // Once it is gone, its leftover goes at the next save of the file; the
    // leftover of another file waits for that file's next save, and a file
    // no save made stays.
    live.reset();
    LeaveDeadSave(tmp.Virtual("other.ozms"));
    const std::vector<std::string> otherLeft = Without(TemporaryFiles(tmp), liveLeft);
    ASSERT_EQ(otherLeft.size(), 1u);
    tmp.WriteText(".not-a-save.tmp", "not ours");
    SaveText(path, "again");
    EXPECT_EQ(tmp.ReadText("save.ozms"), "again");
    EXPECT_EQ(Without(TemporaryFiles(tmp), {".not-a-save.tmp"}), otherLeft);
    SaveText(tmp.Virtual("other.ozms"), "other");
    EXPECT_EQ(TemporaryFiles(tmp), std::vector<std::string>{".not-a-save.tmp"});
}

// A save made in another PID namespace (a sandbox or a container sharing the
// save folder) cannot see the process of a live save outside it, nor tell it
// from a dead one by its id: the live save's lock keeps its temporary, while
// the dead leftovers of the file still go.
TEST(ReplacingFile, LiveSavesStayWhenTheSaveRunsInAnotherPidNamespace)
{
    TempFolder tmp;
    const std::string path = tmp.Virtual("slot.ozms");
    LeaveDeadSave(path);
    const std::vector<std::string> dead = TemporaryFiles(tmp);
    ASSERT_EQ(dead.size(), 1u);
    UnfinishedSave live(path);
    ASSERT_TRUE(live.Started());
    const std::vector<std::string> liveLeft = Without(TemporaryFiles(tmp), dead);
    ASSERT_EQ(liveLeft.size(), 1u);

    // The namespace's first process saves the file; its parent hands on its
    // status, 77 when the system gives no namespace.
    constexpr int kNoNamespace = 77;
    const pid_t sandbox = ::fork();
    if (sandbox == 0) {
        if (::unshare(CLONE_NEWPID) != 0)
            ::_exit(kNoNamespace);
        const pid_t first = InChild([&] { SaveText(path, "sandboxed"); });
        int status = 0;
        if (first <= 0 || ::waitpid(first, &status, 0) != first || !WIFEXITED(status))
            ::_exit(1);
        ::_exit(WEXITSTATUS(status));
    }
    ASSERT_GT(sandbox, 0);
    int status = 0;
    ASSERT_EQ(::waitpid(sandbox, &status, 0), sandbox);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == kNoNamespace)
        GTEST_SKIP() << "no PID namespace can be made here";
    ASSERT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(tmp.ReadText("slot.ozms"), "sandboxed");
    EXPECT_EQ(TemporaryFiles(tmp), liveLeft);
}

// A leftover carrying this process's own id (an earlier run that had the same
// id, as a sandbox gives its first process) goes at the next save of its
// file, while the saves this process is still writing stay.
TEST(ReplacingFile, LeftoversOfThisProcessIdGoUnlessTheyAreLive)
{
    TempFolder tmp, earlier;
    ReplacingFile live(tmp.Virtual("b.ozms").c_str());
    WriteText(live, "live");
    const std::vector<std::string> liveName = TemporaryFiles(tmp);
    ASSERT_EQ(liveName.size(), 1u);
    for (bool planted = false; !planted;) {
        // A temporary of this process's id that no write of it owns: the
        // name of a finished save, lying in another folder.
        ReplacingFile finished(earlier.Virtual("b.ozms").c_str());
        const std::vector<std::string> names = TemporaryFiles(earlier);
        ASSERT_EQ(names.size(), 1u);
        planted = names != liveName;
        if (planted)
            tmp.WriteText(names.front(), "left by an earlier run");
    }
    ASSERT_EQ(TemporaryFiles(tmp).size(), 2u);

    SaveText(tmp.Virtual("b.ozms"), "saved");
    ASSERT_EQ(TemporaryFiles(tmp).size(), 1u);
    live.Commit();
    EXPECT_EQ(tmp.ReadText("b.ozms"), "live");
    EXPECT_TRUE(TemporaryFiles(tmp).empty());
}

// Saves killed at random points: the file is always exactly the old one or
// the new one, never a mixture, a cut or nothing.
TEST(ReplacingFile, KilledSavesLeaveTheOldOrTheNewFile)
{
    TempFolder tmp;
    const std::string path = tmp.Virtual("save.ozms");
    FileManager::Instance();
    std::string current = "first";
    SaveText(path, current.c_str());
    std::mt19937 random(58);
    std::uniform_int_distribution<int> delay(0, 5000);
    for (int i = 0; i < 200; ++i) {
        const std::string next = "save " + std::to_string(i) + std::string(20000 + i * 37, char('a' + i % 26));
        const pid_t child = InChild([&] { SaveText(path, next.c_str()); });
        ASSERT_GE(child, 0);
        // Every tenth save is left to finish: it must then be the file.
        const bool spared = i % 10 == 9;
        if (!spared) {
            ::usleep(static_cast<useconds_t>(delay(random)));
            ::kill(child, SIGKILL);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        const std::string found = tmp.ReadText("save.ozms");
        ASSERT_TRUE(found == next || (!spared && found == current))
            << "save " << i << (spared ? " (not killed)" : "") << ": " << found.size() << " bytes";
        current = found;
    }
    SaveText(path, "last");
    EXPECT_EQ(tmp.ReadText("save.ozms"), "last");
    EXPECT_TRUE(TemporaryFiles(tmp).empty());
}

} // namespace
