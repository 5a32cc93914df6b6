#include <base/DynamicLibrary.h>

#include <test_support/TempFolder.h>

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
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

// The read-only pages of a library loaded after a list was taken are given
// back, and the library runs as before: its code and constants come back
// from its file, and what the loader and the library wrote (the pointers of
// its calls into the C library, its allocator's hooks) stays as written.
// Libraries already listed are left alone. OpenSSL's libcrypto is on every
// system the tree builds on, linked by no test program of the base library,
// and its data spans many pages.
TEST(DynamicLibraryTest, ALoadsReadOnlyPagesGivenBackComeBackAsTheLibraryRuns)
{
    using Version = unsigned long (*)();
    using Allocate = void* (*)(size_t, const char*, int);
    using Free = void (*)(void*, const char*, int);

    const oxa::DynamicLibrary::LoadedLibraries before = oxa::DynamicLibrary::ListLoaded();
    void* library = oxa::DynamicLibrary::Open("libcrypto.so.3");
    ASSERT_NE(library, nullptr);
    const auto version = reinterpret_cast<Version>(oxa::DynamicLibrary::FindSymbol(library, "OpenSSL_version_num"));
    const auto allocate = reinterpret_cast<Allocate>(oxa::DynamicLibrary::FindSymbol(library, "CRYPTO_malloc"));
    const auto free = reinterpret_cast<Free>(oxa::DynamicLibrary::FindSymbol(library, "CRYPTO_free"));
    ASSERT_TRUE(version && allocate && free);
    const unsigned long versionBefore = version();

    EXPECT_GT(oxa::DynamicLibrary::ReleaseReadOnlyPages(before), 0u);
    EXPECT_EQ(oxa::DynamicLibrary::ReleaseReadOnlyPages(oxa::DynamicLibrary::ListLoaded()), 0u)
        << "nothing loaded since the list";

    EXPECT_EQ(version(), versionBefore);
    void* block = allocate(64, __FILE__, __LINE__);
    ASSERT_NE(block, nullptr);
    std::memset(block, 0x5a, 64);
    free(block, __FILE__, __LINE__);
    oxa::DynamicLibrary::Close(library);
}

} // namespace
