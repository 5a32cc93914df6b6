#include "BundleTestUtil.h"
#include <test_support/TempFolder.h>

#include <ozm_base/BigFileBuilder.h>
#include <ozm_base/FileSystem.h>

#include <base/Exception.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

using ozm_base::BigFileBuilder;
using ozm_base::FileSystem;
using oxa::test::TempFolder;

// Names are lower-cased as the file manager folds them, ASCII letters only:
// the bytes of a UTF-8 name stay, so the member is found by its real name.
TEST(BundleNames, OnlyAsciiLettersAreLowerCased)
{
    TempFolder folder;
    const std::string cafe = "Caf\xC3\xA9.TXT";    // "Café.TXT" in UTF-8
    const std::string latin = "\xC0-\xDD.bin";     // bytes a Latin-1 table would change
    folder.WriteText(cafe, "coffee");
    folder.WriteText(latin, "bytes");
    const std::string name = "lvlnames" + std::to_string(getpid());
    BigFileBuilder builder(name.c_str(), folder.Native().c_str(), folder.Native("names.ozmb").c_str());
    builder.Add(folder.Native(cafe).c_str());
    builder.Add(folder.Native(latin).c_str());
    EXPECT_NE(nullptr, builder.GetRoot().FindFile("caf\xC3\xA9.txt"));
    EXPECT_NE(nullptr, builder.GetRoot().FindFile("\xC0-\xDD.bin"));
    EXPECT_EQ(nullptr, builder.GetRoot().FindFile("caf\xE3\xA9.txt"));
}

// The format holds names of 255 characters; a longer name is no name in it,
// whatever its first 255 characters are.
TEST(BundleNames, LookupsOfNamesLongerThanTheFormatFindNothing)
{
    FileSystem::FatDirectory root;
    const std::string longest(FileSystem::kMaxNameLength, 'n');
    ASSERT_NE(nullptr, root.AddFile(longest.c_str(), 1));
    ASSERT_NE(nullptr, root.AddFile(("dir/" + longest).c_str(), 2));
    EXPECT_NE(nullptr, root.FindFile(longest.c_str()));
    EXPECT_NE(nullptr, root.FindFile(("dir/" + longest).c_str()));
    for (const std::string& tooLong : {longest + "n", longest + "x", "dir/" + longest + "n"})
        EXPECT_EQ(nullptr, root.FindFile(tooLong.c_str())) << tooLong.size();
    oxa::List<oxa::PathObject> listed;
    root.GetFileList((longest + "*").c_str(), listed);
    EXPECT_TRUE(listed.empty());
}

// A bundle with one member whose name cannot be written inside the
// destination: extraction refuses it before writing anything, script and
// folder included.
TEST(BundleNames, ExtractionChecksEveryNameBeforeWriting)
{
    TempFolder folder;
    FileSystem fileSystem;
    fileSystem.GetRoot().AddFile("a.txt", 0);
    fileSystem.GetRoot().AddFile("sub/b\\..\\..\\evil.txt", 0);
    folder.WriteText("bad.ozmb", ozm_test::BundleBytes(fileSystem));

    EXPECT_THROW(BigFileBuilder::Extract(folder.Native("bad.ozmb").c_str(), folder.Native("out/").c_str()), oxa::Exception);
    EXPECT_FALSE(std::filesystem::exists(folder.Native("out/compress.bat")));
    EXPECT_FALSE(std::filesystem::exists(folder.Native("out/bad")));
}

} // namespace
