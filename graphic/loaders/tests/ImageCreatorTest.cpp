/*
 * Checks which loader the extension registry hands out for an extension or a file name, and how
 * library start and stop calls are counted. The registry is a singleton and the tests remove no
 * entries, so anything one test registers is still there for tests that run later in the same
 * process.
 */
#include <loaders/GfxTools.h>
#include <loaders/ImageCreator.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Loaders are opaque to the registry: the creators hand out tags.
int g_tags[2];
// Two distinct, non-null addresses are enough, because the tests only compare them. Calling a
// method through one would treat an int as a loader.
gfx_tools::ImageLoader* const g_first = reinterpret_cast<gfx_tools::ImageLoader*>(&g_tags[0]);
gfx_tools::ImageLoader* const g_second = reinterpret_cast<gfx_tools::ImageLoader*>(&g_tags[1]);
gfx_tools::ImageLoader* CreateFirst() { return g_first; }
gfx_tools::ImageLoader* CreateSecond() { return g_second; }

TEST(ImageCreator, DefaultExtensionsInLookupOrder)
{
    gfx_tools::ImageCreator* registry = gfx_tools::ImageCreator::GetSingletonInstance();
    ASSERT_NE(registry, nullptr);
    std::vector<std::string> extensions;
    // The bound of nine keeps entries registered after the defaults out of the comparison.
    for (uint32_t i = 0; i < registry->GetEntryCount() && i < 9; ++i)
        extensions.emplace_back(registry->GetEntryExtension(i));
    EXPECT_EQ(extensions,
              (std::vector<std::string>{"ZAP", "TGA", "PNG", "JPG", "JPEG", "JIF", "JFIF", "BMP", "JTIF"}));
}

TEST(ImageCreator, LookupIsByUpperCaseExtensionFirstEntryWins)
{
    gfx_tools::ImageCreator* registry = gfx_tools::ImageCreator::GetSingletonInstance();
    registry->RegisterLoader("tst1", &CreateFirst);
    // Same key as "tst1" once upper-cased, so this creator must not displace g_first.
    registry->RegisterLoader("TST1", &CreateSecond);
    registry->RegisterLoader("longextension", &CreateSecond); // more than 7 characters: refused
    registry->RegisterLoader("TST2", nullptr);

    EXPECT_EQ(gfx_tools::ImageCreator::CreateLoader("tst1"), g_first);
    EXPECT_EQ(gfx_tools::ImageCreator::CreateLoader("Tst1"), g_first);
    EXPECT_EQ(gfx_tools::ImageCreator::CreateLoader("TST2"), nullptr); // known, no creator
    // "JTIF" is registered but "tif" is not, so a match on the ending alone would fail here.
    EXPECT_EQ(gfx_tools::ImageCreator::CreateLoader("tif"), nullptr);
    EXPECT_EQ(gfx_tools::ImageCreator::CreateLoader("LONGEXTENSION"), nullptr);
    EXPECT_EQ(gfx_tools::ImageCreator::CreateLoader(std::string(5000, 'a').c_str()), nullptr);

    // The extension is the text after the last "." of the file name.
    EXPECT_EQ(gfx_tools::ImageCreator::CreateLoaderFromFileName("picture.tst1"), g_first);
    EXPECT_EQ(gfx_tools::ImageCreator::CreateLoaderFromFileName("a.b.tst1"), g_first);
    EXPECT_EQ(gfx_tools::ImageCreator::CreateLoaderFromFileName("dir.v2/picture.tst1"), g_first);
    EXPECT_EQ(gfx_tools::ImageCreator::CreateLoaderFromFileName("picture.tst1.bak"), nullptr);
    EXPECT_EQ(gfx_tools::ImageCreator::CreateLoaderFromFileName("noextension"), nullptr);
    // The last dot belongs to the directory, leaving "tst1/noextension", which must not match
    // "TST1". The next check does the same with a backslash.
    EXPECT_EQ(gfx_tools::ImageCreator::CreateLoaderFromFileName("dir.tst1/noextension"), nullptr);
    EXPECT_EQ(gfx_tools::ImageCreator::CreateLoaderFromFileName("dir.tst1\\noextension"), nullptr);
}

TEST(GfxTools, InitCountsAndRegistersTheCategoryOnce)
{
    // Counts are compared with this baseline, so the test holds even if the library already has
    // users.
    const int32_t before = gfx_tools::GetUserCount();
    gfx_tools::Init();
    const uint32_t category = gfx_tools::GetErrorCategory();
    EXPECT_NE(category, 0u);
    gfx_tools::Init();
    EXPECT_EQ(gfx_tools::GetUserCount(), before + 2);
    EXPECT_EQ(gfx_tools::GetErrorCategory(), category);
    gfx_tools::Shutdown();
    gfx_tools::Shutdown();
    EXPECT_EQ(gfx_tools::GetUserCount(), before);
}

} // namespace
