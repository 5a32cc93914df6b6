/*
 * Checks the bundle directory as a tree in memory and as bytes. Paths are added and looked up from
 * the root, the tree is serialized through BundleBytes, and ReadBack parses such bytes again. The
 * expected sizes and offsets follow from the record layout, so a change to the format has to
 * change these numbers too. Corrupt input is made by patching a good bundle, and each case must
 * end in an exception.
 */
#include "BundleTestUtil.h"

#include <ozm_base/FileSystem.h>

#include <base/BinaryReader.h>
#include <base/Exception.h>
#include <base/PathObject.h>
#include <base/StreamMemory.h>

#include <gtest/gtest.h>

#include <string>

namespace {

using ozm_base::FileSystem;
using ozm_test::BundleBytes;

// Parsing alone cannot tell whether members lie inside the bundle, so CheckBounds follows with the
// total size. It needs the directory that Serialize has just filled.
void ReadBack(const std::string& bytes, FileSystem& fileSystem)
{
    oxa::InputMemoryStream stream(bytes.data(), static_cast<uint32_t>(bytes.size()));
    oxa::BinaryReader reader(&stream, nullptr);
    fileSystem.Serialize(reader);
    fileSystem.CheckBounds(bytes.size());
}

TEST(FileSystem, EmptyAndOneFileBundlesHaveTheDocumentedBytes)
{
    FileSystem empty;
    // The header takes 4 + 11 + 4 = 19 bytes; an empty root adds 9, made of a four-byte name
    // length, a one-byte subdirectory count and a four-byte file count.
    EXPECT_EQ(28u, BundleBytes(empty).size());
    EXPECT_EQ(std::string("\x0b\0\0\0OXA_BF_SIG\0\x01\0\0\0", 19), BundleBytes(empty).substr(0, 19));

    FileSystem one;
    one.GetRoot().AddFile("a.txt", 3)->Offset(46);
    // The root's 9 bytes plus 18 for the file: name length 4, "a.txt" with its zero 6, size 4,
    // offset 4. With the header, data starts at 19 + 27 = 46.
    EXPECT_EQ(27u, one.GetRoot().SizeOf());
    EXPECT_EQ(46u, one.GetDataOffset());
    const std::string bytes = BundleBytes(one, "xyz");
    ASSERT_EQ(49u, bytes.size());
    // root: no name, no subdirectory, one file "a.txt" of 3 bytes at 46.
    EXPECT_EQ(std::string("\0\0\0\0\0\x01\0\0\0\x06\0\0\0a.txt\0\x03\0\0\0\x2e\0\0\0", 27), bytes.substr(19, 27));

    FileSystem read;
    ReadBack(bytes, read);
    const FileSystem::FatFile* file = read.GetRoot().FindFile("a.txt");
    ASSERT_NE(nullptr, file);
    EXPECT_EQ(3u, file->Size());
    EXPECT_EQ(46u, file->Offset());
}

TEST(FileSystem, PathsWalkComponentByComponent)
{
    FileSystem fs;
    FileSystem::FatDirectory& root = fs.GetRoot();
    root.AddFile("textures/wall.dds", 10);
    root.AddFile("a/b/c.txt", 1);
    root.AddFile("a/d.txt", 2);
    // A path ending in a slash names no file, so nothing is added.
    EXPECT_EQ(nullptr, root.AddFile("a/", 3));

    EXPECT_NE(nullptr, root.FindFile("textures/wall.dds"));
    // Lookups match exactly: a leading slash or a different case finds nothing.
    EXPECT_EQ(nullptr, root.FindFile("/textures/wall.dds"));
    EXPECT_EQ(nullptr, root.FindFile("Textures/wall.dds"));
    EXPECT_EQ(nullptr, root.FindFile("textures/"));
    // Only text before a slash counts as a directory; "textures" without one is a remainder, and
    // the walk ends where it began, at the root.
    EXPECT_EQ(&root, root.FindDirectory("textures"));
    const FileSystem::FatDirectory* textures = root.FindDirectory("textures/");
    ASSERT_NE(nullptr, textures);
    EXPECT_STREQ("textures", textures->Name());

    const FileSystem::FatDirectory* a = root.FindDirectory("a/");
    ASSERT_NE(nullptr, a);
    // Both paths through "a" share one directory, which holds "b" and d.txt.
    EXPECT_EQ(1u, a->GetDirectories().GetSize());
    EXPECT_EQ(1u, a->GetFiles().GetSize());

    oxa::BasicString full;
    root.FindFile("a/b/c.txt")->FullPathName(full);
    EXPECT_EQ("/a/b/c.txt", full);

    // The remainder "longname" is cut to three characters and a terminating zero.
    char remainder[4];
    EXPECT_EQ(a, root.FindDirectory("a/longname", remainder, sizeof(remainder)));
    EXPECT_STREQ("lon", remainder);

    EXPECT_THROW(root.AddFile(std::string(256, 'x').c_str(), 1), oxa::Exception);
}

TEST(FileSystem, ListsFilesByPattern)
{
    FileSystem fs;
    // x.txt lies one level deeper and must be missing from each result, since a listing does not
    // descend into subdirectories.
    for (const char* name : {"dir/a.bin", "dir/a.dds", "dir/b.bin", "dir/sub/x.txt"})
        fs.GetRoot().AddFile(name, 1);
    // A bare "dir/" lists the same files as "*.*", and a missing directory gives an empty list,
    // not an error.
    struct Case {
        const char* pattern;
        std::vector<std::string> expected;
    } cases[] = {
        {"dir/*.bin", {"a.bin", "b.bin"}},
        {"dir/a*.bin", {"a.bin"}},
        {"dir/", {"a.bin", "a.dds", "b.bin"}},
        {"dir/*.*", {"a.bin", "a.dds", "b.bin"}},
        {"missing/*.*", {}},
    };
    for (const Case& c : cases) {
        ozm_base::StringList names;
        fs.GetRoot().GetFileNames(c.pattern, names);
        EXPECT_EQ(c.expected, std::vector<std::string>(names.begin(), names.end())) << c.pattern;
        // The drives' form: bare names in both texts of each path object.
        oxa::List<oxa::PathObject> objects;
        fs.GetRoot().GetFileList(c.pattern, objects);
        std::vector<std::string> locals;
        for (const oxa::PathObject& object : objects) {
            EXPECT_STREQ(object.GetLocalPath(), object.GetVirtualPath());
            locals.emplace_back(object.GetLocalPath());
        }
        EXPECT_EQ(c.expected, locals) << c.pattern;
    }
    ozm_base::StringList directories;
    fs.GetRoot().GetDirectoryNames("dir/", directories);
    ASSERT_EQ(1u, directories.size());
    EXPECT_EQ("sub", directories[0]);
}

TEST(FileSystem, CopiesTheWholeTreeWithItsOwnParents)
{
    FileSystem fs;
    fs.GetRoot().AddFile("a/b/c.txt", 7);
    FileSystem copy(fs);
    // Changes the original after copying; the copy still has to report 7.
    fs.GetRoot().AddFile("a/b/c.txt", 9);
    const FileSystem::FatFile* file = copy.GetRoot().FindFile("a/b/c.txt");
    ASSERT_NE(nullptr, file);
    EXPECT_EQ(7u, file->Size());
    oxa::BasicString full;
    file->FullPathName(full);
    EXPECT_EQ("/a/b/c.txt", full);
    // The path alone would look right even if the parent still pointed into the original tree, as
    // the names are equal; comparing addresses rules that out.
    EXPECT_EQ(copy.GetRoot().FindDirectory("a/b/"), file->Parent());
}

TEST(FileSystem, PrintsSortedListings)
{
    FileSystem fs;
    fs.GetRoot().AddFile("z.txt", 1)->Offset(100);
    fs.GetRoot().AddFile("a/y.txt", 30)->Offset(50);
    fs.GetRoot().AddFile("b.txt", 20)->Offset(200);

    testing::internal::CaptureStdout();
    fs.GetRoot().OutputToConsole(FileSystem::FatDirectory::SortByOffset);
    const std::string byOffset = testing::internal::GetCapturedStdout();
    EXPECT_EQ("--Offset--       Size   --- Filename ---\n\n"
              " 50      \t 30     /a/y.txt\n"
              " 100     \t 1      /z.txt\n"
              " 200     \t 20     /b.txt\n",
              byOffset);

    testing::internal::CaptureStdout();
    fs.GetRoot().OutputToConsole(FileSystem::FatDirectory::SortByName);
    const std::string byName = testing::internal::GetCapturedStdout();
    // Sorting uses the full path: by bare names, y.txt would come after b.txt.
    EXPECT_LT(byName.find("/a/y.txt"), byName.find("/b.txt"));
    EXPECT_LT(byName.find("/b.txt"), byName.find("/z.txt"));

    testing::internal::CaptureStdout();
    fs.GetRoot().OutputToConsole(7);
    EXPECT_EQ(0u, testing::internal::GetCapturedStdout().find("ERROR : Unknown Sort Type\n"));
}

TEST(FileSystem, RefusesCorruptDirectories)
{
    FileSystem one;
    one.GetRoot().AddFile("dir/a.txt", 3);
    // The offset is set after the file is added, because each entry makes the directory longer and
    // moves the start of the data.
    one.GetRoot().FindFile("dir/a.txt")->Offset(one.GetDataOffset());
    const std::string good = BundleBytes(one, "abc");
    {
        // The unpatched bundle has to load, or the failures below would prove nothing about the
        // patches.
        FileSystem fs;
        ASSERT_NO_THROW(ReadBack(good, fs));
    }
    // Offsets of the fields of the bundle above.
    const size_t subdirNameLength = 19 + 5;
    const size_t fileNameLength = subdirNameLength + 4 + 4 + 1 + 4; // name, counts
    // Skips name length, name and size. The fields lie at 24, 37 and 51, and the size sits four
    // bytes before the offset.
    const size_t fileOffset = fileNameLength + 4 + 6 + 4;

    struct Case {
        const char* what;
        std::string bytes;
    };
    std::vector<Case> cases;
    auto patched = [&](size_t at, uint32_t value) {
        std::string bytes = good;
        ozm_test::PutU32(bytes, at, value);
        return bytes;
    };
    cases.push_back({"signature length", patched(0, 300)});
    cases.push_back({"version", patched(15, 2)});
    std::string badSignature = good;
    badSignature[4] = 'X';
    cases.push_back({"signature", badSignature});
    cases.push_back({"name length", patched(subdirNameLength, 0xFFFFFFF0u)});
    cases.push_back({"file name length", patched(fileNameLength, 300)});
    // The bundle has 62 bytes, so 3 bytes from offset 60 would end at 63; in the next case, 4
    // bytes from 59 end there too.
    cases.push_back({"offset beyond the end", patched(fileOffset, uint32_t(good.size()) - 2)});
    cases.push_back({"size beyond the end", patched(fileOffset - 4, 4)});
    cases.push_back({"offset inside the directory", patched(fileOffset, 0)});
    cases.push_back({"file count", patched(fileNameLength - 4, 1000000)});
    std::string dotdot = good;
    // Three bytes replace three, so the length field and all later positions still hold and only
    // the name is wrong.
    dotdot.replace(subdirNameLength + 4, 3, "..\0", 3);
    cases.push_back({"'..' name", dotdot});
    std::string slash = good;
    slash[subdirNameLength + 4 + 1] = '/';
    cases.push_back({"'/' in a name", slash});
    // The cuts fall at nothing, inside the header, right after it, inside the subdirectory's name
    // and inside the file's name length.
    for (size_t cut : {0, 10, 19, 30, 40})
        cases.push_back({"truncated", good.substr(0, cut)});

    for (const Case& c : cases) {
        FileSystem fs;
        EXPECT_THROW(ReadBack(c.bytes, fs), oxa::Exception) << c.what;
    }
}

TEST(FileSystem, RefusesToWriteMoreThan255Subdirectories)
{
    FileSystem fs;
    // Adding 256 subdirectories works in memory; the refusal comes on writing, because the count
    // is stored in one byte.
    for (int i = 0; i < 256; ++i)
        fs.GetRoot().AddFile(("d" + std::to_string(i) + "/f").c_str(), 1);
    EXPECT_THROW(BundleBytes(fs), oxa::Exception);
}

TEST(FileSystem, DeepNestingFailsCleanly)
{
    // 2000 nested directories, each "a" with one subdirectory.
    std::string bytes("\x0b\0\0\0OXA_BF_SIG\0\x01\0\0\0", 19);
    bytes += std::string("\0\0\0\0\x01", 5);
    // Each level takes seven bytes: name length 2, "a" with its zero, and a count of 1. The last
    // level announces a child the data does not hold, so this input can never load.
    for (int i = 0; i < 2000; ++i)
        bytes += std::string("\x02\0\0\0a\0\x01", 7);
    FileSystem fs;
    EXPECT_THROW(ReadBack(bytes, fs), oxa::Exception);
}

} // namespace
