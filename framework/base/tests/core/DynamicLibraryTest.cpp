#include <base/DynamicLibrary.h>

#include <test_support/TempFolder.h>

#include <gtest/gtest.h>

#include <string>

namespace {

// A file that cannot be loaded gives the system's reason without the path
// it begins with; the caller names the file itself.
TEST(DynamicLibraryTest, AFailureGivesTheSystemsReasonWithoutThePath)
{
    const oxa::test::TempFolder folder("dynamic-library");
    folder.WriteText("text_rd.so", "not a library\n");
    struct Case {
        std::string path;
        const char* reason;
    } const cases[] = {
        {folder.Native("text_rd.so"), "file too short"},
        {folder.Native("missing_rd.so"), "cannot open shared object file: No such file or directory"},
    };
    for (const Case& test : cases) {
        oxa::BasicString reason = "left from before";
        EXPECT_EQ(oxa::DynamicLibrary::Open(test.path.c_str(), reason), nullptr) << test.path;
        EXPECT_STREQ(reason.c_str(), test.reason) << test.path;
    }
}

// A library asked for by its name alone is trimmed the same way, and a
// success empties the reason.
TEST(DynamicLibraryTest, ALibraryAskedForByNameIsTrimmedAlikeAndASuccessEmptiesTheReason)
{
    oxa::BasicString reason;
    EXPECT_EQ(oxa::DynamicLibrary::Open("liboxa_no_such_library.so", reason), nullptr);
    EXPECT_STREQ(reason.c_str(), "cannot open shared object file: No such file or directory");

    void* library = oxa::DynamicLibrary::Open("libc.so.6", reason);
    ASSERT_NE(library, nullptr);
    EXPECT_TRUE(reason.empty());
    oxa::DynamicLibrary::Close(library);
}

// A library kept loaded stays after its last close; one that is not loaded
// is not loaded by asking. glibc's libanl is on every system and linked by
// no test program.
TEST(DynamicLibraryTest, ALibraryKeptLoadedStaysAfterItsLastClose)
{
    constexpr const char* kName = "libanl.so.1";
    EXPECT_FALSE(oxa::DynamicLibrary::KeepLoaded("liboxa_no_such_library.so"));
    void* library = oxa::DynamicLibrary::Open(kName);
    ASSERT_NE(library, nullptr);
    oxa::DynamicLibrary::Close(library);
    EXPECT_FALSE(oxa::DynamicLibrary::KeepLoaded(kName)) << "unloaded at its last close";

    library = oxa::DynamicLibrary::Open(kName);
    ASSERT_NE(library, nullptr);
    EXPECT_TRUE(oxa::DynamicLibrary::KeepLoaded(kName));
    oxa::DynamicLibrary::Close(library);
    EXPECT_TRUE(oxa::DynamicLibrary::KeepLoaded(kName)) << "kept past its last close";
}

} // namespace
