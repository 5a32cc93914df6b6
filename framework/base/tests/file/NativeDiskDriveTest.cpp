/*
 * Exercises file access on the native file system, mostly through the shared FileManager and its
 * virtual paths, and compares the outcome with what the operating system itself shows. Each test
 * that touches the disk builds its own temporary folder, arranges it with native calls, acts
 * through virtual paths, then looks at the native side again. Failures arrive as exceptions
 * carrying a message, a disk error and a system error, so a helper turns a thrown exception into a
 * value the test can inspect. The manager is one instance for the whole process, so a test that
 * adds a mount also removes it at its end.
 */
#include <test_support/FileSizeLimit.h>
#include <test_support/TempFolder.h>

#include <base/File.h>
#include <base/FileException.h>
#include <base/FileManager.h>
#include <base/NativeDiskDrive.h>
#include <base/NativeFile.h>

#include "common/src/base/file/NativePath.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using oxa::File;
using oxa::FileManager;
using oxa::test::TempFolder;
namespace fs = std::filesystem;

FileManager& Files() { return FileManager::Instance(); }

// The raw pointer OpenFile returns is owned by the caller, so it is wrapped at once. Used as a
// temporary, as in Open(...)->Write(...), the file is destroyed at the end of the statement,
// before the next line reads the content back.
std::unique_ptr<File> Open(const std::string& path, uint32_t flags)
{
    return std::unique_ptr<File>(Files().OpenFile(path.c_str(), flags));
}

// Reads from the current position, not from the start, but sizes the buffer for the whole file.
// The resize then cuts the text to the bytes that came: at position 7 of a 12-byte file, 5 remain.
std::string ReadAll(File& file)
{
    std::string text(static_cast<size_t>(file.GetFileSize()), '\0');
    text.resize(file.Read(text.data(), static_cast<uint32_t>(text.size())));
    return text;
}

// Runs the operation and returns the exception of the class it raised (a
// copy), failing the test when it raised none.
template <class Error = oxa::FileException, class Operation>
std::unique_ptr<Error> Raised(Operation operation)
{
    // An exception outside the Error class is not caught here and leaves through the caller. The
    // copy is of type Error even when a derived class was thrown, so only the base part is kept.
    try {
        operation();
    } catch (const Error& error) {
        return std::make_unique<Error>(error);
    }
    ADD_FAILURE() << "no exception of the expected class";
    // A null result lets the caller go on, so callers check the pointer with ASSERT_TRUE before
    // they look into the error.
    return nullptr;
}

TEST(NativeDiskDrive, SystemErrorsMapToTheErrorTable)
{
    oxa::PathObject path;
    path.SetVirtualPath("/v/p");
    // Records which handler caught the exception, so that the table can ask for a class as well as
    // for a message.
    enum Class { Plain, NotFound, Exists };
    const struct {
        int error;
        // Tells apart the two meanings of ENOENT: with the folder present the file is missing
        // (disk error 1), with the folder missing the path is (disk error 2). ENOTDIR gives the
        // path error without this hint.
        bool folderMissing;
        Class kind;
        const char* text;
        int32_t diskError;
    } cases[] = {
        {ENOENT, false, NotFound, "File not found", 1},
        {ENOENT, true, NotFound, "Path not found", 2},
        {ENOTDIR, false, NotFound, "Path not found", 2},
        {EMFILE, false, Plain, "Too many open files", 4},
        {ENFILE, false, Plain, "Too many open files", 4},
        {EACCES, false, Plain, "Access denied", 5},
        {EROFS, false, Plain, "Access denied", 5},
        {EISDIR, false, Plain, "Access denied", 5},
        {EBUSY, false, Plain, "The directory cannot be removed.", 7},
        {ENXIO, false, Plain, "Device not ready", 7},
        {ENOTTY, false, Plain, "The device doen't recognize the command.", 7},
        {ETXTBSY, false, Plain, "The process cannot access the file because it is being used by another process.", 7},
        {ENOSPC, false, Plain, "Disk is full", 6},
        {EFBIG, false, Plain, "Disk is full", 6},
        {EEXIST, false, Exists, "File already exists", 0},
        {ENOTEMPTY, false, Plain, "Unknown error", 9},
        {EIO, false, Plain, "The disk could not be read or written (input/output error)", 9},
        {ELOOP, false, Plain, "The path's symbolic links loop (or lead through too many links)", 9},
        {ENAMETOOLONG, false, Plain, "The path or a name in it is longer than the system allows", 9},
    };
    // The exceptions have no dispatch table: the class shows in the handler.
    auto check = [](const auto& c, const oxa::FileException& error, Class kind) {
        // The message is the table's text followed by the virtual path set above, so the ENOSPC
        // row must read "Disk is full - Virtual Path: /v/p".
        EXPECT_EQ(std::string(error.GetReason()), std::string(c.text) + " - Virtual Path: /v/p") << c.error;
        EXPECT_EQ(error.GetDiskError(), c.diskError) << c.error;
        EXPECT_EQ(error.GetSystemError(), static_cast<uint32_t>(c.error));
        EXPECT_EQ(kind, c.kind) << c.error;
    };
    for (const auto& c : cases) {
        try {
            // The two derived classes are caught before FileException. In the other order the base
            // handler would take them too, and a NotFound or Exists row would be reported as
            // Plain.
            oxa::native::ThrowSystemError(c.error, path, c.folderMissing);
        } catch (const oxa::FileNotFoundException& error) {
            check(c, error, NotFound);
        } catch (const oxa::FileExistsException& error) {
            check(c, error, Exists);
        } catch (const oxa::FileException& error) {
            check(c, error, Plain);
        }
    }
}

TEST(NativeDiskDrive, WritesCreateMissingFoldersAndReadBack)
{
    TempFolder tmp;
    {
        // Neither "Saves" nor "Slot One" is there yet, so this open has to make both. The inner
        // scope destroys the file before its content is read back through the native path.
        auto file = Open(tmp.Virtual("Saves/Slot One/Game.SAV"), 0x22);
        ASSERT_TRUE(file);
        EXPECT_TRUE(file->IsWriteSupported() && file->IsSeekSupported());
        EXPECT_EQ(file->Write("hello, world", 12), 12u);
        EXPECT_EQ(file->GetFilePosition(), 12u);
        EXPECT_TRUE(file->Flush());
    }
    // Created with the case given.
    EXPECT_TRUE(fs::is_directory(tmp.Native("Saves/Slot One")));
    EXPECT_EQ(tmp.ReadText("Saves/Slot One/Game.SAV"), "hello, world");

    auto file = Open(tmp.Virtual("Saves/Slot One/Game.SAV"), 0x41);
    EXPECT_EQ(file->GetFileSize(), 12u);
    // Six zeroed bytes for reads of five keep a terminator at the end, which the string comparison
    // needs.
    char part[6] = {};
    EXPECT_EQ(file->Seek(File::SeekFromStart, 7), 7u);
    EXPECT_EQ(file->Read(part, 5), 5u);
    EXPECT_STREQ(part, "world");
    EXPECT_EQ(file->Read(part, 5), 0u); // at the end: nothing, position kept
    EXPECT_EQ(file->GetFilePosition(), 12u);
    // An offset from the end counts backwards: 12 - 5 = 7.
    EXPECT_EQ(file->Seek(File::SeekFromEnd, 5), 7u);
    // ~6 in 64 bits is 2^64 - 7, which acts as -7 when added to the position: 7 - 7 = 0. That also
    // puts the file at its start, where ReadAll needs it.
    EXPECT_EQ(file->Seek(File::SeekFromCurrent, ~uint64_t(6)), 0u); // wrapped offset moves back
    EXPECT_EQ(ReadAll(*file), "hello, world");
}

TEST(NativeDiskDrive, ReadsAtAPlaceLeaveThePositionAndRunSideBySide)
{
    TempFolder tmp;
    constexpr uint32_t kPart = 65536;
    constexpr uint32_t kParts = 4;
    // The fill makes the parts differ: the byte at i is i / 65536 * 61 + i % 251. Part 0 starts
    // with 0, while part 1 starts with 61 + 25 = 86, so bytes fetched from the wrong part show up
    // in the comparison.
    std::string text(kPart * kParts, '\0');
    for (size_t i = 0; i < text.size(); ++i)
        text[i] = static_cast<char>(i / kPart * 61 + i % 251);
    tmp.WriteText("parts.bin", text);

    auto opened = Open(tmp.Virtual("parts.bin"), 0x41);
    // ReadAt is called on the concrete class, hence the cast. The unique_ptr keeps the ownership,
    // and this pointer is valid as long as it lives.
    auto* file = dynamic_cast<oxa::NativeFile*>(opened.get());
    ASSERT_NE(file, nullptr);
    // A position other than 0 is set first, so that a ReadAt which moved it, or put it back to the
    // start, would be noticed.
    EXPECT_EQ(file->Seek(File::SeekFromStart, 10), 10u);
    char bytes[8] = {};
    EXPECT_EQ(file->ReadAt(bytes, 8, kPart + 3), 8u);
    EXPECT_EQ(std::string(bytes, 8), text.substr(kPart + 3, 8));
    EXPECT_EQ(file->ReadAt(bytes, 8, text.size() - 2), 2u); // cut at the end
    EXPECT_EQ(file->ReadAt(bytes, 8, text.size() + 5), 0u);
    EXPECT_EQ(file->GetFilePosition(), 10u);
    EXPECT_EQ(file->Read(bytes, 4), 4u); // the file's own reads go on from its position
    EXPECT_EQ(std::string(bytes, 4), text.substr(10, 4));

    // Threads reading their own parts of the one open file, in small pieces
    // at shifting places, each get their own bytes.
    std::atomic<int> mismatches{0};
    // The threads share the file and the text by reference and only read the text. The part number
    // is captured by value, because the loop changes it while earlier threads run.
    std::vector<std::thread> threads;
    for (uint32_t part = 0; part < kParts; ++part)
        threads.emplace_back([&, part] {
            for (int round = 0; round < 50; ++round) {
                std::string got(kPart, '\0');
                for (uint32_t at = 0; at < kPart;) {
                    // The piece size runs from 1000 bytes (round 0, part 0) to 1000 + 49 * 37 + 3
                    // = 2816 (last round, part 3), so the places where reads begin differ between
                    // rounds and between threads. The minimum keeps the last piece inside the
                    // buffer.
                    const uint32_t piece = std::min<uint32_t>(kPart - at, 1000 + round * 37 + part);
                    // Advances by the count returned, so a short read is continued from where it
                    // stopped.
                    at += file->ReadAt(got.data() + at, piece, uint64_t(part) * kPart + at);
                }
                if (got != text.substr(part * kPart, kPart))
                    ++mismatches;
            }
        });
    // Joining comes before the counter is judged and before the file, the text and the counter
    // captured by reference go out of scope.
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(mismatches.load(), 0);
    // 10 from the seek plus the 4 bytes of the ordinary Read; the reads of all the threads added
    // nothing.
    EXPECT_EQ(file->GetFilePosition(), 14u);
}

TEST(NativeDiskDrive, OpenFlagsChooseTheDisposition)
{
    TempFolder tmp;
    tmp.WriteText("a.txt", "original");

    // Write access alone creates a new file and refuses an existing one.
    auto exists = Raised<oxa::FileExistsException>([&] { Open(tmp.Virtual("a.txt"), 0x2); });
    ASSERT_TRUE(exists);
    EXPECT_EQ(exists->GetDiskError(), oxa::DiskDrive::ErrorFileExists);
    EXPECT_EQ(std::string(exists->GetReason()), "File already exists - Virtual Path: " + tmp.Virtual("a.txt"));
    EXPECT_EQ(tmp.ReadText("a.txt"), "original");
    Open(tmp.Virtual("new.txt"), 0x2)->Write("n", 1);
    EXPECT_EQ(tmp.ReadText("new.txt"), "n");

    // Open-or-create keeps the content; append starts at the end.
    Open(tmp.Virtual("a.txt"), 0x82)->Write("O", 1);
    // One byte was written at position 0 and the other seven stayed, so nothing was truncated.
    EXPECT_EQ(tmp.ReadText("a.txt"), "Original");
    {
        auto file = Open(tmp.Virtual("a.txt"), 0x202);
        // The append position equals the current length, the 8 bytes of "Original".
        EXPECT_EQ(file->GetFilePosition(), 8u);
        file->Write("+more", 5);
    }
    EXPECT_EQ(tmp.ReadText("a.txt"), "Original+more");
    Open(tmp.Virtual("log.txt"), 0x202)->Write("x", 1); // append creates a missing file
    EXPECT_EQ(tmp.ReadText("log.txt"), "x");

    // Create-always replaces; truncate-existing cuts to nothing.
    EXPECT_EQ(Open(tmp.Virtual("a.txt"), 0x22)->GetFileSize(), 0u);
    tmp.WriteText("b.txt", "bytes");
    EXPECT_EQ(Open(tmp.Virtual("b.txt"), 0x101)->GetFileSize(), 0u);
    EXPECT_EQ(tmp.ReadText("b.txt"), "");
    // Truncating needs an existing file, unlike the open-or-create and append flags above, which
    // make a missing one.
    EXPECT_THROW(Open(tmp.Virtual("c.txt"), 0x101), oxa::FileNotFoundException);
}

TEST(NativeDiskDrive, MissingFileAndMissingFolderAreToldApart)
{
    TempFolder tmp;
    tmp.WriteText("plain.txt", "x");
    auto drive = oxa::RefPtr<oxa::NativeDiskDrive>(new oxa::NativeDiskDrive);
    // Resolves the virtual path through the manager but opens on a drive made here, so the errors
    // checked come from the drive itself. Deleting the result releases a file that was opened
    // against expectation.
    auto direct = [&](const std::string& relative, uint32_t flags) {
        oxa::PathObject path;
        EXPECT_EQ(Files().ResolveVirtualPath(tmp.Virtual(relative).c_str(), path), FileManager::MountOk);
        delete drive->OpenFile(path, flags);
    };
    // The rows pair a missing name in an existing folder with a missing or impossible folder. The
    // 0x81 row asks for open-or-create without write access; its folder must still not be made,
    // which the check on "nofolder" after the loop confirms.
    const struct {
        std::string relative;
        uint32_t flags;
        const char* text;
        int32_t diskError;
    } cases[] = {
        {"missing.txt", 0x41, "File not found", oxa::DiskDrive::ErrorFileNotFound},
        {"nofolder/missing.txt", 0x41, "Path not found", oxa::DiskDrive::ErrorPathNotFound},
        {"nofolder/missing.txt", 0x81, "Path not found", oxa::DiskDrive::ErrorPathNotFound},
        // A path through a regular file is no folder, and none is created.
        {"plain.txt/inner.txt", 0x22, "Path not found", oxa::DiskDrive::ErrorPathNotFound},
        {"plain.txt/inner.txt", 0x41, "Path not found", oxa::DiskDrive::ErrorPathNotFound},
    };
    for (const auto& c : cases) {
        auto error = Raised([&] { direct(c.relative, c.flags); });
        ASSERT_TRUE(error) << c.relative;
        EXPECT_EQ(std::string(error->GetReason()),
                  std::string(c.text) + " - Virtual Path: " + tmp.Virtual(c.relative));
        EXPECT_EQ(error->GetDiskError(), c.diskError) << c.relative;
        // The system's own error number has to come along too, whatever its value.
        EXPECT_NE(error->GetSystemError(), 0u);
    }
    EXPECT_TRUE(fs::is_regular_file(tmp.Native("plain.txt")));
    EXPECT_FALSE(fs::exists(tmp.Native("nofolder")));

    // A folder is not a file.
    fs::create_directory(tmp.Native("folder"));
    auto denied = Raised([&] { direct("folder", 0x41); });
    ASSERT_TRUE(denied);
    EXPECT_EQ(denied->GetDiskError(), oxa::DiskDrive::ErrorAccessDenied);
}

// Only regular files are opened: a FIFO, a socket or a device would hold a
// reader (or a writer) until a peer comes, so each is refused at once and
// named, for reading and for writing, in another case too, and is left as it
// was.
TEST(NativeDiskDrive, WhatIsNoRegularFileIsRefusedWithoutWaiting)
{
    TempFolder tmp;
    // Opening a FIFO for reading normally blocks until a writer appears, so a drive that opened
    // first and checked later would hang this test rather than fail it.
    ASSERT_EQ(::mkfifo(tmp.Native("pipe.ozms").c_str(), 0600), 0);
    const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(listener, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string socketPath = tmp.Native("socket.ozms");
    // The strict comparison leaves room for the terminator that strcpy writes into the fixed-size
    // sun_path array.
    ASSERT_LT(socketPath.size(), sizeof(address.sun_path));
    std::strcpy(address.sun_path, socketPath.c_str());
    // Binding is what creates the socket's entry in the folder; no peer ever connects to it.
    ASSERT_EQ(::bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0);
    // The link's target decides here: the name is a symbolic link, but what it leads to is a
    // character device.
    fs::create_symlink("/dev/zero", tmp.Native("device.ozms"));

    // "PIPE.ozms" must find the existing FIFO by the match without case. Were it taken for a new
    // name, the creating flags would make a regular file beside it.
    for (const char* name : {"pipe.ozms", "PIPE.ozms", "socket.ozms", "device.ozms"}) {
        for (const uint32_t flags : {0x1u, 0x41u, 0x81u, 0x22u, 0x82u}) {
            SCOPED_TRACE(std::string(name) + " flags " + std::to_string(flags));
            auto error = Raised([&] { Open(tmp.Virtual(name), flags); });
            ASSERT_TRUE(error);
            EXPECT_EQ(std::string(error->GetReason()), "Not a regular file - Virtual Path: " + tmp.Virtual(name));
            EXPECT_EQ(error->GetDiskError(), oxa::DiskDrive::ErrorAccessDenied);
        }
    }
    // The creating flags, 0x22 among them, must not have replaced the entries with regular files.
    EXPECT_TRUE(fs::is_fifo(tmp.Native("pipe.ozms")));
    EXPECT_TRUE(fs::is_socket(tmp.Native("socket.ozms")));
    ::close(listener);

}

TEST(NativeDiskDrive, ExistingNamesMatchWithoutCase)
{
    TempFolder tmp;
    tmp.WriteText("Data/Sound/Music.OGG", "ogg");
    EXPECT_TRUE(Files().FileExists(tmp.Virtual("data/sound/music.ogg").c_str()));
    EXPECT_TRUE(Files().DirectoryExists(tmp.Virtual("DATA/SOUND/").c_str()));
    // A trailing "/" names a folder, so the same path without its file name is no file, and in the
    // next check a file is no folder.
    EXPECT_FALSE(Files().FileExists(tmp.Virtual("data/sound/").c_str()));
    EXPECT_FALSE(Files().DirectoryExists(tmp.Virtual("data/sound/music.ogg").c_str()));
    EXPECT_EQ(ReadAll(*Open(tmp.Virtual("data/SOUND/music.ogg"), 0x41)), "ogg");

    // New names go into the existing folders, spelled as given; existing
    // names are reused whatever their case.
    Open(tmp.Virtual("DATA/sound/New.txt"), 0x22)->Write("n", 1);
    Open(tmp.Virtual("data/music/Theme.txt"), 0x22)->Write("t", 1);
    // The folder exists as "Data/Sound", so this must succeed without adding a second spelling.
    Files().CreateDirectory(tmp.Virtual("data/SOUND/").c_str(), false);
    // Replaces the content of "Music.OGG" but keeps its spelling on disk, as the set of names and
    // the last check show.
    Open(tmp.Virtual("data/sound/MUSIC.ogg"), 0x22)->Write("new", 3);
    // Collects every entry below the temporary folder, relative to it. Comparing the whole set
    // also catches a stray duplicate such as "data" beside "Data", which single existence checks
    // would miss.
    std::set<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(tmp.Native()))
        names.insert(entry.path().string().substr(tmp.Native().size()));
    EXPECT_EQ(names, (std::set<std::string>{"Data", "Data/Sound", "Data/Sound/Music.OGG", "Data/Sound/New.txt",
                                             "Data/music", "Data/music/Theme.txt"}));
    EXPECT_EQ(tmp.ReadText("Data/Sound/Music.OGG"), "new");
}

// The folder behind a mount is removed while the mount stays: a recursive
// creation makes it again with what lies below it, or fails where it
// cannot, never reporting a folder it did not make.
TEST(NativeDiskDrive, ARecursiveCreationMakesAMountsRemovedFolderToo)
{
    TempFolder tmp;
    const std::string mount = "/removed-mount-root/";
    tmp.WriteText("gone/save/keep", "x");
    // The order matters: the first pass ends with "gone/save" made again, and the second needs
    // that folder to mount it before it removes the parent as well.
    for (const std::string& folder : {std::string("gone/save/"), std::string("gone/")}) {
        ASSERT_EQ(Files().Mount(mount.c_str(), Files().NativeToVirtual(tmp.Native("gone/save/").c_str()).c_str()),
                  FileManager::MountOk);
        // Removal comes after mounting, so the mount is left pointing at a folder that is no
        // longer there.
        fs::remove_all(tmp.Native(folder));
        if (folder == "gone/") {
            // Its parent is gone too: the failure is reported.
            EXPECT_THROW(Files().CreateDirectory(mount.c_str(), true), oxa::FileException);
            EXPECT_FALSE(fs::exists(tmp.Native("gone")));
        } else {
            Files().CreateDirectory(mount.c_str(), true);
            EXPECT_TRUE(fs::is_directory(tmp.Native("gone/save")));
            // Removed once more so that a creation two levels below the mount has to make the
            // mount's folder on its way.
            fs::remove_all(tmp.Native(folder));
            Files().CreateDirectory((mount + "Slot/pictures/").c_str(), true);
            EXPECT_TRUE(fs::is_directory(tmp.Native("gone/save/Slot/pictures")));
        }
        // The manager outlives the test, so the name is freed for the second pass and for later
        // tests.
        Files().Unmount(mount.c_str());
    }
}

TEST(NativeDiskDrive, ListingsGiveFoldersAndFilesByPattern)
{
    TempFolder tmp;
    tmp.WriteText("dir/File.TXT", "");
    tmp.WriteText("dir/other.bin", "");
    tmp.WriteText("dir/x.bin2", "");
    tmp.WriteText("dir/.hidden", "");
    tmp.WriteText("dir/Sub/inner.txt", "");
    fs::create_directory_symlink(tmp.Native("dir/Sub"), tmp.Native("dir/link"));

    // Gives each entry as "virtual|local", which shows both spellings: the virtual path is in
    // lower case, the local one as on disk.
    auto list = [&](bool folders, const std::string& pattern) {
        oxa::List<oxa::PathObject> out;
        if (folders)
            Files().GetDirectoryList(tmp.Virtual(pattern).c_str(), out);
        else
            Files().GetFileList(tmp.Virtual(pattern).c_str(), out);
        std::vector<std::string> names;
        for (const auto& entry : out)
            names.push_back(std::string(entry.GetVirtualPath()) + "|" + entry.GetLocalPath());
        return names;
    };
    using Names = std::vector<std::string>;
    // A link to a folder is listed as a folder. The order is checked too and fits the byte order
    // of the names on disk: 'S' (83) comes before 'l' (108), although "sub" would follow "link".
    EXPECT_EQ(list(true, "dir/*"), (Names{"sub|Sub", "link|link"}));
    // Names starting with a dot are listed like others, and "inner.txt" is absent because a
    // listing does not descend into "Sub".
    EXPECT_EQ(list(false, "dir/*"), (Names{".hidden|.hidden", "file.txt|File.TXT", "other.bin|other.bin", "x.bin2|x.bin2"}));
    EXPECT_EQ(list(false, "dir/*.txt"), (Names{"file.txt|File.TXT"}));
    EXPECT_EQ(list(false, "DIR/*.bin"), (Names{"other.bin|other.bin"}));
    // "?" stands for exactly one character, so "x.bin2" matches while "other.bin", with five
    // before the dot, does not.
    EXPECT_EQ(list(false, "dir/?.bin*"), (Names{"x.bin2|x.bin2"}));
    EXPECT_EQ(list(false, "dir/"), list(false, "dir/*.*"));
    // A missing folder gives an empty list, not an exception.
    EXPECT_TRUE(list(false, "missing/*").empty());
}

TEST(NativeDiskDrive, DeletingFilesAndFolders)
{
    TempFolder tmp;
    tmp.WriteText("full/a.txt", "a");
    fs::create_directory(tmp.Native("empty"));

    auto onFolder = Raised([&] { Files().DeleteFile(tmp.Virtual("full").c_str()); });
    ASSERT_TRUE(onFolder);
    EXPECT_EQ(onFolder->GetDiskError(), oxa::DiskDrive::ErrorAccessDenied);
    EXPECT_TRUE(fs::exists(tmp.Native("full/a.txt")));

    auto notEmpty = Raised([&] { Files().DeleteDirectory(tmp.Virtual("full/").c_str()); });
    ASSERT_TRUE(notEmpty);
    // ENOTEMPTY has no disk error of its own and falls under the unknown ones, so the system error
    // is what identifies this case.
    EXPECT_EQ(notEmpty->GetSystemError(), static_cast<uint32_t>(ENOTEMPTY));
    EXPECT_TRUE(fs::exists(tmp.Native("full/a.txt")));

    // A missing file is an error, whereas deleting a missing folder further down is silently
    // accepted.
    auto missing = Raised([&] { Files().DeleteFile(tmp.Virtual("full/b.txt").c_str()); });
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->GetDiskError(), oxa::DiskDrive::ErrorFileNotFound);

    Files().DeleteFile(tmp.Virtual("FULL/A.TXT").c_str());
    Files().DeleteDirectory(tmp.Virtual("full/").c_str());
    Files().DeleteDirectory(tmp.Virtual("Empty").c_str());
    Files().DeleteDirectory(tmp.Virtual("never-there/").c_str()); // nothing to do
    EXPECT_FALSE(fs::exists(tmp.Native("full")));
    EXPECT_FALSE(fs::exists(tmp.Native("empty")));

    // Creating an existing path (even a file) does nothing.
    tmp.WriteText("f", "x");
    Files().CreateDirectory(tmp.Virtual("f").c_str(), false);
    EXPECT_TRUE(fs::is_regular_file(tmp.Native("f")));
    // Without the recursive argument only the last folder may be made, and here its parents "a"
    // and "a/b" are missing.
    EXPECT_THROW(Files().CreateDirectory(tmp.Virtual("a/b/c/").c_str(), false), oxa::FileNotFoundException);
}

// A drive over one native folder: every local path, with or without a
// leading "/", is a path below the folder, and ".." stops at it.
TEST(NativeDiskDrive, ADriveOverAFolderMapsEveryLocalPathBelowIt)
{
    const oxa::NativeDiskDrive folder("/srv/game//save/");
    const oxa::NativeDiskDrive root;
    // One local path with the native path expected from each of the two drives; a null pointer
    // means that NativePath must return false.
    struct Case {
        const char* local;
        const char* inFolder; // nullptr: refused
        const char* inRoot;
    };
    // ".." cancels the name before it, so "a/../b" becomes "b", while "a/../../etc" climbs one
    // level above the start and is refused. The drive over "/" refuses it too, instead of staying
    // at the root as the system would.
    for (const Case& c : {Case{"a/b.txt", "/srv/game/save/a/b.txt", "/a/b.txt"},
                          Case{"/a/./b/", "/srv/game/save/a/b", "/a/b"},
                          Case{"", "/srv/game/save", "/"},
                          Case{"a/../b", "/srv/game/save/b", "/b"},
                          Case{"a/../../etc", nullptr, nullptr},
                          Case{"/../x", nullptr, nullptr}}) {
        for (const auto& [drive, expected] : {std::pair{&folder, c.inFolder}, std::pair{&root, c.inRoot}}) {
            std::string native;
            EXPECT_EQ(drive->NativePath(c.local, native), expected != nullptr) << c.local;
            // The output string is compared only for accepted paths; after a refusal its content
            // is left open.
            EXPECT_EQ(expected ? native : std::string(), expected ? expected : "") << c.local;
        }
    }
}

// Mounted, such a drive works below its folder for every operation, even for
// the longest virtual paths, and nothing reaches the machine's own folders.
TEST(NativeDiskDrive, EveryOperationOfADriveOverAFolderStaysBelowIt)
{
    TempFolder tmp;
    const std::string mount = "/over-a-folder/";
    ASSERT_EQ(Files().Mount(mount.c_str(), oxa::RefPtr<oxa::DiskDrive>(new oxa::NativeDiskDrive(tmp.Native("root/")))),
              FileManager::MountOk);
    // The longest name a virtual path below the mount holds with a file in it.
    const std::string name(FileManager::kPathSize - 1 - mount.size() - std::strlen("/f.txt"), 'j');
    const std::string folder = mount + name + "/";
    // The recursive creation also has to make the drive's own folder "root", which this test did
    // not create beforehand.
    Files().CreateDirectory(folder.c_str(), true);
    EXPECT_TRUE(Files().DirectoryExists(folder.c_str()));
    Open(folder + "f.txt", File::WriteAccess | File::CreateAlways)->Write("abc", 3);
    EXPECT_EQ(tmp.ReadText("root/" + name + "/f.txt"), "abc");
    EXPECT_TRUE(Files().FileExists((folder + "f.txt").c_str()));
    oxa::List<oxa::PathObject> listed;
    Files().GetFileList((folder + "*.txt").c_str(), listed);
    EXPECT_EQ(listed.size(), 1u);
    Files().RenameFile((folder + "f.txt").c_str(), (folder + "g.txt").c_str());
    EXPECT_EQ(tmp.ReadText("root/" + name + "/g.txt"), "abc");
    Files().DeleteFile((folder + "g.txt").c_str());
    Files().DeleteDirectory(folder.c_str());
    EXPECT_FALSE(fs::exists(tmp.Native("root/" + name)));
    EXPECT_TRUE(fs::is_directory(tmp.Native("root")));
    // A path taken from the machine's root instead of the drive's folder would have left its
    // traces here.
    EXPECT_FALSE(fs::exists("/" + name));
    Files().Unmount(mount.c_str());
}

TEST(NativeDiskDrive, PermissionDeniedIsAccessDenied)
{
    TempFolder tmp;
    tmp.WriteText("locked/ro.txt", "read only");
    // The child may run under another user, who needs execute permission on the temporary folder
    // to reach what is inside it.
    fs::permissions(tmp.Native(), fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    // No one gets write permission, the owner included, so creating "new.txt" fails with or
    // without the change of user.
    fs::permissions(tmp.Native("locked"), fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read |
                                              fs::perms::others_exec | fs::perms::group_read | fs::perms::group_exec);
    fs::permissions(tmp.Native("locked/ro.txt"), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    // Written first and sealed afterwards, since the finished file can no longer be opened by an
    // ordinary owner.
    tmp.WriteText("sealed.txt", "unreadable");
    fs::permissions(tmp.Native("sealed.txt"), fs::perms::none);
    const std::string file = tmp.Virtual("locked/ro.txt"), created = tmp.Virtual("locked/new.txt");
    const std::string sealed = tmp.Virtual("sealed.txt");
    FileManager::Instance(); // made before the fork, so the child only uses it

    // Root passes every permission check: run the checks in a child that has
    // given up root.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Started by an ordinary user, the child keeps its identity. Exit code 10 cannot be
        // mistaken for a failure count, which reaches at most 4: three refused opens and one
        // allowed read.
        if (::geteuid() == 0 && ::setresuid(65534, 65534, 65534) != 0)
            ::_exit(10);
        int failures = 0;
        // A file that is there but may not be read is refused, never taken
        // for a missing one.
        for (const auto& [path, flags] : {std::pair{file, 0x22u}, std::pair{created, 0x22u}, std::pair{sealed, 0x41u}}) {
            try {
                // Getting past the open at all is the failure; the delete only releases the file.
                delete Files().OpenFile(path.c_str(), flags);
                ++failures;
            } catch (const oxa::FileException& error) {
                failures += error.GetDiskError() != oxa::DiskDrive::ErrorAccessDenied;
            }
        }
        try {
            delete Files().OpenFile(file.c_str(), 0x41); // reading is allowed
        } catch (...) {
            ++failures;
        }
        ::_exit(failures);
    }
    // The child reports through its exit code alone, so the parent first makes sure that it ended
    // normally and was not killed by a signal.
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_NE(WEXITSTATUS(status), 10) << "could not give up root";
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // The refused create-always open must not have truncated the file before it failed.
    EXPECT_EQ(tmp.ReadText("locked/ro.txt"), "read only");
}

TEST(NativeDiskDrive, FullDiskFailsTheWrite)
{
    TempFolder tmp;
    oxa::test::FileSizeLimit limit(4096);
    // Without a working limit the second write would simply succeed and the test would say nothing
    // about a full disk.
    ASSERT_TRUE(limit.IsActive());

    auto file = Open(tmp.Virtual("big.bin"), 0x22);
    const std::string block(3000, 'b');
    EXPECT_EQ(file->Write(block.data(), 3000), 3000u);
    // 3000 + 3000 = 6000 passes the limit of 4096, with room for just 1096 bytes of this block.
    auto full = Raised([&] { file->Write(block.data(), 3000); });
    // Taken before the next seek, which would overwrite the position under test.
    const uint64_t afterFailure = file->GetFilePosition();
    // Exactly at the limit not even one byte fits, so the second failure does not depend on a
    // partly written block.
    file->Seek(File::SeekFromStart, 4096);
    auto again = Raised([&] { file->Write(block.data(), 10); });

    limit.Lift();
    // The results were kept in variables, so the checks run after the limit is lifted.
    ASSERT_TRUE(full && again);
    EXPECT_EQ(full->GetDiskError(), oxa::DiskDrive::ErrorDiskFull);
    EXPECT_EQ(std::string(full->GetReason()), "Disk is full - Virtual Path: " + tmp.Virtual("big.bin"));
    EXPECT_EQ(again->GetDiskError(), oxa::DiskDrive::ErrorDiskFull);
    EXPECT_EQ(afterFailure, 3000u); // the failed write did not count
}

TEST(NativeDiskDrive, SeekFailureIsReported)
{
    TempFolder tmp;
    tmp.WriteText("s.bin", "0123456789");
    auto file = Open(tmp.Virtual("s.bin"), 0x41);
    file->Seek(File::SeekFromStart, 4);
    // 2^63 is one more than the largest signed 64-bit offset, so no valid file position
    // corresponds to it.
    EXPECT_THROW(file->Seek(File::SeekFromStart, uint64_t(1) << 63), oxa::FileException);
    EXPECT_EQ(file->GetFilePosition(), 4u); // not taken as a seek to 0
    char c = 0;
    file->Read(&c, 1);
    // The byte at index 4 is '4'; a position reset by the failed seek would have given '0'.
    EXPECT_EQ(c, '4');
}

} // namespace
