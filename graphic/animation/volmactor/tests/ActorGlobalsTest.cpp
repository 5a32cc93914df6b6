/*
 * Checks the library-wide state behind ActorGlobals: name filtering, the error category, class
 * registration and the data folder mounted under an alias. The data path and its mount outlive a
 * single test, so the path tests share a fixture that undoes both. Looking for a file through the
 * alias checks the mount itself, which can differ from the stored path string.
 */
#include <volmactor/ActorGlobals.h>
#include <volmactor/SoundTableDescriptor.h>

#include <base/ClassDescriptor.h>
#include <base/ErrorManager.h>
#include <base/FileManager.h>
#include <base/LibraryErrorCategory.h>

#include <test_support/TempFolder.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

using VOLMActor::ActorGlobals;

// Leaves no data folder mounted or set behind.
class ActorGlobalsTest : public ::testing::Test {
protected:
    ~ActorGlobalsTest() override
    {
        // The unmount has to be explicit, because setting an empty path leaves an earlier mount in
        // place.
        oxa::FileManager::Instance().Unmount(ActorGlobals::DATA_ALIAS);
        ActorGlobals::SetDataPath("");
    }

    static bool DataFileExists(const char* name)
    {
        return oxa::FileManager::Instance().FileExists((std::string(ActorGlobals::DATA_ALIAS) + name).c_str());
    }
};

TEST(ActorGlobalsName, FilterKeepsWhatFollowsTheLastUnderscore)
{
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"a_b_c", "c"}, {"abc", "abc"}, {"abc_", ""}, {"Spine_L_Hand", "Hand"}, {"_x", "x"}, {"", ""},
    };
    for (const auto& c : cases) {
        // The preset text shows that the output is overwritten even when nothing follows the
        // underscore, as with "abc_".
        oxa::BasicString out = "stale";
        ActorGlobals::FilterName(c.in, out);
        EXPECT_EQ(out, c.out) << c.in;
    }
}

TEST(ActorGlobalsCategory, IsTheLibrarysOwnAndRegisteredOnce)
{
    const unsigned long category = ActorGlobals::GetErrorCategory();
    EXPECT_NE(category, oxa::ErrorManager::kRootCategory);
    EXPECT_EQ(ActorGlobals::GetErrorCategory(), category);
    EXPECT_TRUE(oxa::ErrorManager::GetSingletonInstance()->GetSystemFlag(static_cast<uint32_t>(category),
                                                                           oxa::kLibraryCategorySystemFlag));
}

TEST(ActorGlobalsInit, RegistersTheSoundTableClass)
{
    ActorGlobals::Init();
    ActorGlobals::Init();
    // One DeInit after two Init calls must leave the singletons in place.
    ActorGlobals::DeInit();
    ASSERT_NE(ActorGlobals::GetSingletonInstanceFast(), nullptr);
    VOLMActor::SoundTableDescriptor* descriptor = VOLMActor::SoundTableDescriptor::GetSingletonInstanceFast();
    ASSERT_NE(descriptor, nullptr);
    EXPECT_EQ(oxa::ClassDescriptor::Find("VOLMActor::SoundTable"), descriptor);
}

TEST_F(ActorGlobalsTest, DataPathIsMountedWithoutTrailingSlash)
{
    oxa::test::TempFolder folder("volmactor");
    folder.WriteText("model.txt", "x");
    ActorGlobals::SetDataPath(folder.Native().c_str());

    std::string expected = folder.Native();
    // Drops the slash that ends the folder's native path, since the stored path comes back without
    // it.
    expected.pop_back();
    EXPECT_EQ(ActorGlobals::GetDataPath(), expected.c_str());
    EXPECT_TRUE(DataFileExists("model.txt"));

    // Without the trailing slash the same folder is mounted and kept.
    ActorGlobals::SetDataPath(expected.c_str());
    EXPECT_EQ(ActorGlobals::GetDataPath(), expected.c_str());
    EXPECT_TRUE(DataFileExists("model.txt"));
}

TEST_F(ActorGlobalsTest, BackslashesBecomeSlashes)
{
    oxa::test::TempFolder folder("volmactor");
    folder.WriteText("sub/a.txt", "x");
    std::string native = folder.Native("sub");
    const size_t last = native.rfind('/');
    // Only the slash before "sub" is turned, so the path mixes both kinds and must come back with
    // slashes alone.
    native[last] = '\\';
    ActorGlobals::SetDataPath(native.c_str());
    EXPECT_EQ(ActorGlobals::GetDataPath(), folder.Native("sub").c_str());
    EXPECT_TRUE(DataFileExists("a.txt"));
}

TEST_F(ActorGlobalsTest, RemountReplacesTheEarlierFolder)
{
    oxa::test::TempFolder first("volmactor");
    oxa::test::TempFolder second("volmactor");
    first.WriteText("one.txt", "1");
    second.WriteText("two.txt", "2");
    ActorGlobals::SetDataPath(first.Native().c_str());
    ActorGlobals::SetDataPath(second.Native().c_str());
    EXPECT_TRUE(DataFileExists("two.txt"));
    // Finding the new file is not enough: the old one must be gone, or both folders would be
    // served under one alias.
    EXPECT_FALSE(DataFileExists("one.txt"));
}

TEST_F(ActorGlobalsTest, MissingFolderClearsThePathAndKeepsTheMount)
{
    oxa::test::TempFolder folder("volmactor");
    folder.WriteText("model.txt", "x");
    ActorGlobals::SetDataPath(folder.Native().c_str());
    ActorGlobals::SetDataPath(folder.Native("missing").c_str());
    // After a failed set the two states part: the path is empty while the alias still serves the
    // earlier folder.
    EXPECT_TRUE(ActorGlobals::GetDataPath().empty());
    EXPECT_TRUE(DataFileExists("model.txt"));
}

TEST_F(ActorGlobalsTest, EmptyPathMountsNothing)
{
    oxa::test::TempFolder folder("volmactor");
    folder.WriteText("model.txt", "x");
    ActorGlobals::SetDataPath(folder.Native().c_str());
    ActorGlobals::SetDataPath("");
    EXPECT_TRUE(ActorGlobals::GetDataPath().empty());
    EXPECT_TRUE(DataFileExists("model.txt")) << "the earlier mount stays";
}

TEST_F(ActorGlobalsTest, PathIsClearedWhenItsFolderDisappears)
{
    oxa::test::TempFolder folder("volmactor");
    folder.WriteText("data/model.txt", "x");
    ActorGlobals::SetDataPath(folder.Native("data").c_str());
    EXPECT_FALSE(ActorGlobals::GetDataPath().empty());
    // Nothing is set after the removal, so the getter itself has to notice that the folder is
    // gone.
    std::filesystem::remove_all(folder.Native("data"));
    EXPECT_TRUE(ActorGlobals::GetDataPath().empty());
}

} // namespace
