/*
 * Builds bundles from temporary folders and reads them back through a disk drive and a memory
 * drive, checking contents, names, listings, concurrent reads, extraction and refusals. The
 * fixture makes one bundle afresh for each of its tests from a small tree with mixed-case names;
 * members are then looked up in lower case, the form the builder stores. Mounts go into a shared
 * file manager, so their names are made distinct and they are removed again. The remaining tests
 * cover the builder, its pattern filter, file copying and the memory drive's bounds check with
 * data of their own.
 */
#include "BundleTestUtil.h"
#include <test_support/TempFolder.h>

#include <ozm_base/BigFileBuilder.h>
#include <ozm_base/BigFileDrive.h>
#include <ozm_base/FileManager.h>
#include <ozm_base/RamDrive.h>

#include <base/Exception.h>
#include <base/File.h>
#include <base/FileException.h>
#include <base/FileManager.h>

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using ozm_base::BigFileBuilder;
using ozm_test::Files;
using oxa::test::ReadNativeFile;
using oxa::test::TempFolder;

// The bytes repeat only after 251 positions, since 7 and 251 share no factor. A read that lands a
// few bytes off therefore shows up as a mismatch: index 0 gives seed, index 1 seed + 7, and index
// 36 seed + 1 (252 % 251).
std::string Pattern(size_t size, char seed)
{
    std::string text(size, '\0');
    for (size_t i = 0; i < size; ++i)
        text[i] = static_cast<char>(seed + i * 7 % 251);
    return text;
}

// Reads the whole member with one Read call, which must deliver the full reported size; for an
// empty member both are 0.
std::string ReadMember(const std::string& path)
{
    std::unique_ptr<oxa::File> file(Files().OpenFile(path.c_str(), oxa::File::ReadAccess | oxa::File::OpenExisting));
    std::string data(static_cast<size_t>(file->GetFileSize()), '\0');
    EXPECT_EQ(data.size(), file->Read(data.data(), static_cast<uint32_t>(data.size())));
    return data;
}

// A mount under a unique name, removed at the end.
struct ScopedMount {
    // The raw pointer is wrapped in a RefPtr here, so callers can pass the result of a Create call
    // directly. A failed mount is reported but does not stop the test.
    ScopedMount(const std::string& name, oxa::DiskDrive* drive) : m_Name(name)
    {
        EXPECT_EQ(oxa::FileManager::MountOk, Files().Mount(name.c_str(), oxa::RefPtr<oxa::DiskDrive>(drive)));
    }
    ~ScopedMount() { Files().Unmount(m_Name.c_str()); }
    std::string m_Name;
};

std::string UniqueMount(const TempFolder& folder, const char* tag)
{
    // The last character, the trailing slash, is cut off first because filename() of a path ending
    // in a slash is empty. With tag "b" and folder "/tmp/abc/" the result is "/babc/".
    return "/" + std::string(tag) + std::filesystem::path(folder.Native().substr(0, folder.Native().size() - 1)).filename().string() + "/";
}

class BundleTree : public testing::Test {
protected:
    void SetUp() override
    {
        // The tree covers a root file, nested folders, members larger than the read buffers used
        // below, and an empty file. Tests fetch the expected bytes with m_Files[...], which
        // inserts an empty string for an unknown key, so the spelling and case must match these
        // names.
        m_Files = {
            {"A.TXT", "alpha"},
            {"Sub/B.bin", Pattern(200000, 'b')},
            {"Sub/Deep/c.dat", Pattern(70000, 'c')},
            {"sub2/empty.txt", ""},
        };
        for (const auto& [name, content] : m_Files)
            m_Source.WriteText("tree/" + name, content);
        m_Bundle = m_Out.Native("lvl.ozmb");
        // The tag, taken from the fixture's address, goes into the builder's name only. The output
        // file stays "lvl.ozmb", and that is the name the extraction test finds again as the
        // folder "lvl".
        BigFileBuilder::BuildFromDirectory(("lvl" + m_Tag).c_str(), (m_Source.Native("tree/")).c_str(), true,
                                           m_Bundle.c_str());
    }

    static std::string Lower(std::string text)
    {
        // The cast to unsigned char is required: tolower is undefined for negative values other
        // than EOF, which a plain char can produce.
        for (char& c : text)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return text;
    }

    TempFolder m_Source;
    TempFolder m_Out;
    std::string m_Tag = std::to_string(reinterpret_cast<uintptr_t>(this));
    std::map<std::string, std::string> m_Files;
    std::string m_Bundle;
};

TEST_F(BundleTree, BuiltBundleMountsListsReadsAndExtractsBack)
{
    ASSERT_TRUE(std::filesystem::exists(m_Bundle));
    const std::string mount = UniqueMount(m_Out, "b");
    ScopedMount mounted(mount, ozm_base::BigFileDrive::Create(m_Bundle.c_str()));

    for (const auto& [name, content] : m_Files)
        EXPECT_EQ(content, ReadMember(mount + Lower(name))) << name;
    EXPECT_TRUE(Files().FileExists((mount + "sub/b.bin").c_str()));
    // The lookup does not fold case: "Sub" was stored as "sub", so the original spelling is not
    // found.
    EXPECT_FALSE(Files().FileExists((mount + "Sub/b.bin").c_str()));
    EXPECT_TRUE(Files().DirectoryExists((mount + "sub/").c_str()));

    oxa::List<oxa::PathObject> listed;
    Files().GetFileList((mount + "sub/*.*").c_str(), listed);
    // Only direct children are listed: sub/deep/c.dat does not appear. In the same way the root
    // listing below gives two folders, sub and sub2, without sub/deep.
    ASSERT_EQ(1u, listed.size());
    EXPECT_STREQ("b.bin", listed.front().GetLocalPath());
    listed.clear();
    Files().GetDirectoryList((mount + "*").c_str(), listed);
    ASSERT_EQ(2u, listed.size());

    // The drive's own refusal names the virtual path.
    oxa::PathObject missing;
    // Resolving succeeds although the member does not exist, as it only needs the mount. Opening
    // through the resolved drive then bypasses the file manager, so the exception comes from the
    // drive itself.
    ASSERT_EQ(oxa::FileManager::MountOk, Files().ResolveVirtualPath((mount + "nothere.txt").c_str(), missing));
    try {
        std::unique_ptr<oxa::File> file(missing.GetDrive()->OpenFile(missing, oxa::File::ReadAccess));
        ADD_FAILURE() << "a missing member opened";
    } catch (const oxa::FileNotFoundException& e) {
        EXPECT_EQ("File not found - Virtual Path: " + mount + "nothere.txt", std::string(e.GetReason()));
    }

    // The extraction gives back the same files, under lower-case names.
    testing::internal::CaptureStdout();
    // Standard output is captured around the call to keep anything printed during the extraction
    // out of the test log.
    EXPECT_EQ(BigFileBuilder::ExtractOk, BigFileBuilder::Extract(m_Bundle.c_str(), (m_Out.Native("x/")).c_str()));
    testing::internal::GetCapturedStdout();
    for (const auto& [name, content] : m_Files)
        EXPECT_EQ(content, ReadNativeFile(m_Out.Native("x/lvl/" + Lower(name)))) << name;
    // The rebuild script names the destination natively, every name quoted.
    const std::string script = ReadNativeFile(m_Out.Native("x/compress.bat"));
    const std::string folder = m_Out.Native("x/");
    EXPECT_EQ("ozmb_util -create \"lvl\" \"" + folder + "\"\nmove \"" + folder + "lvl.ozmb\" .\n", script);
}

TEST_F(BundleTree, TwoThreadsReadMembersOfOneDrive)
{
    oxa::RefPtr<oxa::DiskDrive> drive(ozm_base::BigFileDrive::Create(m_Bundle.c_str()));
    auto* bundle = static_cast<ozm_base::BigFileDrive*>(drive.Get());
    const std::string expected[2] = {m_Files["Sub/B.bin"], m_Files["Sub/Deep/c.dat"]};
    const char* names[2] = {"sub/b.bin", "sub/deep/c.dat"};
    std::atomic<int> mismatches{0};
    // Each round opens the member anew, so opening as well as reading runs concurrently on the one
    // drive. The lambda works on the test's locals by reference, which is valid because both
    // threads are joined before the test returns.
    auto reader = [&](int which) {
        oxa::PathObject path;
        path.SetLocalPath(names[which]);
        for (int round = 0; round < 20; ++round) {
            std::unique_ptr<oxa::File> file(bundle->OpenFile(path, oxa::File::ReadAccess));
            std::string data;
            char chunk[1000];
            for (uint32_t read; (read = file->Read(chunk, sizeof(chunk))) != 0;)
                data.append(chunk, read);
            if (data != expected[which])
                ++mismatches;
        }
    };
    std::thread first(reader, 0);
    std::thread second(reader, 1);
    first.join();
    second.join();
    EXPECT_EQ(0, mismatches.load());
}

// Four threads, each with its own member, through a bundle on disk and
// through one that is itself a member of a bundle held in memory (a bundle
// file that reads at its position, so the drive's lock must pair each seek
// with its read).
TEST_F(BundleTree, ThreadsReadingTheirOwnMembersGetTheirOwnBytes)
{
    // The outer bundle is written to m_Source because m_Out is the folder being packed; the output
    // must not lie inside its own input. m_Out holds lvl.ozmb, which becomes the nested bundle.
    const std::string outer = m_Source.Native("outer.ozmb");
    BigFileBuilder::BuildFromDirectory(("outer" + m_Tag).c_str(), m_Out.Native().c_str(), false, outer.c_str());
    const std::string mount = UniqueMount(m_Out, "r");
    ScopedMount mounted(mount, ozm_base::RamDrive::CreateFromBigFile(outer.c_str()));

    const std::string names[3] = {"a.txt", "sub/b.bin", "sub/deep/c.dat"};
    const std::string expected[3] = {m_Files["A.TXT"], m_Files["Sub/B.bin"], m_Files["Sub/Deep/c.dat"]};
    for (const std::string& bundlePath : {m_Bundle, mount + "lvl.ozmb"}) {
        // The drive lives inside the loop body, so it is released before the mount it may be
        // reading from is removed at the end of the test.
        oxa::RefPtr<oxa::DiskDrive> drive(ozm_base::BigFileDrive::Create(bundlePath.c_str()));
        std::atomic<int> mismatches{0};
        std::vector<std::thread> threads;
        // Four threads share three names: which % 3 gives threads 0 and 3 both a.txt, each through
        // its own File. The index is captured by value because the loop goes on changing it while
        // the threads run.
        for (int which = 0; which < 4; ++which)
            threads.emplace_back([&, which] {
                oxa::PathObject path;
                path.SetLocalPath(names[which % 3].c_str());
                std::unique_ptr<oxa::File> file(drive->OpenFile(path, oxa::File::ReadAccess));
                for (int round = 0; round < 10; ++round) {
                    // The file stays open across rounds, so it must be rewound; otherwise the
                    // second round would read nothing and count as a mismatch.
                    file->Seek(oxa::File::SeekFromStart, 0);
                    std::string data;
                    char chunk[4096];
                    // Each thread reads in a different size, 1000, 1617, 2234 or 2851 bytes, so
                    // their reads fall at different positions. The largest must stay within the
                    // 4096-byte chunk.
                    const uint32_t piece = 1000 + 617 * which;
                    for (uint32_t read; (read = file->Read(chunk, piece)) != 0;)
                        data.append(chunk, read);
                    if (data != expected[which % 3])
                        ++mismatches;
                }
            });
        for (std::thread& thread : threads)
            thread.join();
        EXPECT_EQ(0, mismatches.load()) << bundlePath;
    }
}

TEST_F(BundleTree, MemberWindowsStopAtTheirSize)
{
    for (int kind = 0; kind < 2; ++kind) {
        const std::string bytes = ReadNativeFile(m_Bundle);
        // Runs the same checks on the disk drive (0) and the memory drive (1). The cast gives both
        // branches the common type DiskDrive*, without which the conditional would not compile.
        oxa::RefPtr<oxa::DiskDrive> drive(kind == 0 ? static_cast<oxa::DiskDrive*>(ozm_base::BigFileDrive::Create(m_Bundle.c_str()))
                                                    : ozm_base::RamDrive::CreateFromBuffer(bytes.data(), uint32_t(bytes.size())));
        oxa::PathObject path;
        path.SetLocalPath("a.txt");
        path.SetVirtualPath("/v/a.txt");
        std::unique_ptr<oxa::File> file(drive->OpenFile(path, oxa::File::ReadAccess));
        EXPECT_EQ(5u, file->GetFileSize());
        EXPECT_STREQ("a.txt", file->GetFileName());
        char buffer[16] = {};
        file->Seek(oxa::File::SeekFromStart, 3);
        // The member is "alpha", 5 bytes long: from position 3 only "ha" is left, so a request for
        // 10 returns 2 and the next one 0. The seek to 50 below is likewise cut to the end, 5.
        EXPECT_EQ(2u, file->Read(buffer, 10));
        EXPECT_EQ("ha", std::string(buffer, 2));
        EXPECT_EQ(0u, file->Read(buffer, 10));
        EXPECT_EQ(5u, file->Seek(oxa::File::SeekFromStart, 50));
        path.SetLocalPath("A.txt");
        EXPECT_FALSE(drive->FileExists(path));
        EXPECT_THROW(drive->OpenFile(path, oxa::File::ReadAccess), oxa::FileNotFoundException);
    }
}

TEST_F(BundleTree, RamDriveFromFileAndExtractOneMember)
{
    oxa::RefPtr<oxa::DiskDrive> drive(ozm_base::RamDrive::CreateFromBigFile(m_Bundle.c_str()));
    oxa::PathObject path;
    path.SetLocalPath("sub/deep/c.dat");
    std::unique_ptr<oxa::File> file(drive->OpenFile(path, oxa::File::ReadAccess));
    std::string data(70000, '\0');
    EXPECT_EQ(70000u, file->Read(data.data(), 70000));
    EXPECT_EQ(m_Files["Sub/Deep/c.dat"], data);
    EXPECT_STREQ("c.dat", static_cast<ozm_base::RamFile*>(file.get())->GetNativeFilename());

    EXPECT_EQ(BigFileBuilder::ExtractOk,
              BigFileBuilder::ExtractFile(m_Bundle.c_str(), "sub/b.bin", (m_Out.Native("one/")).c_str()));
    EXPECT_EQ(m_Files["Sub/B.bin"], ReadNativeFile(m_Out.Native("one/sub/b.bin")));
    EXPECT_EQ(BigFileBuilder::ExtractFileNotFound,
              BigFileBuilder::ExtractFile(m_Bundle.c_str(), "nothere.bin", (m_Out.Native("two/")).c_str()));
    EXPECT_FALSE(std::filesystem::exists(m_Out.Native("two/nothere.bin")));
    // Absolute paths and paths with ".." give the same result as a name that is not in the bundle.
    for (const char* unsafe : {"../escape.bin", "/etc/passwd", "sub/../../b.bin"})
        EXPECT_EQ(BigFileBuilder::ExtractFileNotFound,
                  BigFileBuilder::ExtractFile(m_Bundle.c_str(), unsafe, (m_Out.Native("two/")).c_str()))
            << unsafe;
    EXPECT_EQ(BigFileBuilder::ExtractBundleNotFound,
              BigFileBuilder::Extract((m_Out.Native("missing.ozmb")).c_str(), (m_Out.Native("y/")).c_str()));
}

TEST(BundleBuilder, LaysFilesOutInAddOrderAndRestoresMounts)
{
    TempFolder folder;
    folder.WriteText("A.TXT", "first");
    folder.WriteText("Sub/B.bin", "second!");
    const std::string name = "lvlorder" + std::to_string(getpid());
    const std::string mountName = "/" + name + "/";
    // A previous mount of the builder's name comes back afterwards.
    ASSERT_EQ(oxa::FileManager::MountOk, Files().Mount(mountName.c_str(), (folder.Native("Sub/")).c_str()));
    {
        // The builder gets its own block so that it is destroyed before the mount is checked.
        // B.bin is then found at the mount's root, which is true only if the name points to Sub/
        // again.
        BigFileBuilder builder(name.c_str(), folder.Native().c_str());
        builder.Add((folder.Native("A.TXT")).c_str());
        builder.Add((folder.Native("Sub/B.bin")).c_str());
        builder.Add((folder.Native("A.TXT")).c_str()); // the later addition wins
        ASSERT_NE(nullptr, builder.GetRoot().FindFile("a.txt"));
        ASSERT_NE(nullptr, builder.GetRoot().FindFile("sub/b.bin"));
        builder.Export();
    }
    EXPECT_TRUE(Files().FileExists((mountName + "B.bin").c_str()));
    Files().Unmount(mountName.c_str());

    const std::string bytes = ReadNativeFile(folder.Native(name + ".ozmb"));
    ASSERT_FALSE(bytes.empty());
    // Adding A.TXT a second time moves it behind Sub/B.bin, so the data ends with "second!" (7
    // bytes) and "first" (5 bytes), 12 in all.
    EXPECT_EQ("second!first", bytes.substr(bytes.size() - 12));

    // Names that differ only by case would corrupt the layout: refused.
    folder.WriteText("a.txt", "other");
    BigFileBuilder clash(name.c_str(), folder.Native().c_str(), (folder.Native("clash.ozmb")).c_str());
    clash.Add((folder.Native("A.TXT")).c_str());
    // Adding the same file twice was accepted above; here a different file maps to the same
    // lower-case name.
    EXPECT_THROW(clash.Add((folder.Native("a.txt")).c_str()), oxa::Exception);
}

TEST(BundleBuilder, FiltersByPattern)
{
    oxa::List<oxa::PathObject> entries;
    for (const char* name : {"a.bin", "a.BIN", "b.dds", "ab.bin"}) {
        oxa::PathObject entry;
        entry.SetLocalPath(name);
        entries.push_back(entry);
    }
    auto filtered = [&](const char* filter) {
        // FilterFiles removes entries from the list it is given, so each pattern starts from a
        // fresh copy. Matching respects case, which is why "*.bin" drops a.BIN, and the order of
        // the remaining entries is kept.
        oxa::List<oxa::PathObject> copy = entries;
        BigFileBuilder::FilterFiles(copy, filter);
        std::string names;
        for (const oxa::PathObject& entry : copy)
            names += std::string(entry.GetLocalPath()) + " ";
        return names;
    };
    EXPECT_EQ("a.bin ab.bin ", filtered("*.bin"));
    EXPECT_EQ("a.bin a.BIN b.dds ab.bin ", filtered("*"));
    EXPECT_EQ("a.bin a.BIN b.dds ab.bin ", filtered("*.*"));
    EXPECT_EQ("a.bin a.BIN ab.bin ", filtered("a*"));
    EXPECT_EQ("a.bin ab.bin ", filtered("a*.bin"));
}

TEST(OzmFileManager, CopiesWholeFilesAndEmptyOnes)
{
    TempFolder folder;
    folder.WriteText("big.bin", Pattern(150000, 'q'));
    folder.WriteText("empty.bin", "");
    ozm_base::FileManager& files = ozm_base::FileManager::Instance();
    // The folder copy/ does not exist yet; CopyFile has to create it.
    files.CopyFile((folder.Native("big.bin")).c_str(), (folder.Native("copy/big.bin")).c_str());
    files.CopyFile((folder.Native("empty.bin")).c_str(), (folder.Native("copy/empty.bin")).c_str());
    EXPECT_EQ(Pattern(150000, 'q'), ReadNativeFile(folder.Native("copy/big.bin")));
    EXPECT_TRUE(std::filesystem::exists(folder.Native("copy/empty.bin")));
    EXPECT_EQ(0u, std::filesystem::file_size(folder.Native("copy/empty.bin")));
    EXPECT_THROW(files.CopyFile((folder.Native("missing.bin")).c_str(), (folder.Native("copy/x.bin")).c_str()), oxa::Exception);
}

TEST(RamDrive, RefusesMembersOutsideItsBuffer)
{
    ozm_base::FileSystem fs;
    // The directory of this one-entry bundle takes 46 bytes, so the data starts at 46 and ends at
    // 49. A change to the directory's size, even through a longer member name, means adjusting
    // this offset and the sizes below.
    fs.GetRoot().AddFile("a.txt", 3)->Offset(46);
    std::string bytes = ozm_test::BundleBytes(fs, "xyz");
    ASSERT_EQ(49u, bytes.size());
    {
        oxa::RefPtr<oxa::DiskDrive> drive(ozm_base::RamDrive::CreateFromBuffer(bytes.data(), 49));
        oxa::PathObject path;
        path.SetLocalPath("a.txt");
        std::unique_ptr<oxa::File> file(drive->OpenFile(path, oxa::File::ReadAccess));
        char data[3];
        EXPECT_EQ(3u, file->Read(data, 3));
        EXPECT_EQ("xyz", std::string(data, 3));
    }
    // At 48 bytes the directory is complete but the member's end, 46 + 3 = 49, lies outside; at 20
    // the directory itself is cut short. Both are refused on creation, before a member is opened.
    EXPECT_THROW(ozm_base::RamDrive::CreateFromBuffer(bytes.data(), 48), oxa::Exception);
    EXPECT_THROW(ozm_base::RamDrive::CreateFromBuffer(bytes.data(), 20), oxa::Exception);
}

} // namespace
