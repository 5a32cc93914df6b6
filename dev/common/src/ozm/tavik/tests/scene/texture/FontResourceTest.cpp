/*
 * Checks font resources made from description entries and from binary records, then the font
 * manager's cache. LoadEntry turns one line of text into a resource, whose font comes from files
 * the test saved beforehand. The binary test writes a plain resource record and expects a font
 * resource with a name but no font. The manager tests derive from the same fixture and add a
 * Shutdown ahead of the shared teardown.
 */
#include "TextureFixture.h"

#include "TavikTestUtil.h"

#include <ozm_tavik/FontManager.h>
#include <ozm_tavik/FontResource.h>
#include <ozm_tavik/ResourceLoader.h>

#include <orvo_tools/Font.h>
#include <orvo_tools/FontFile.h>
#include <orvo_tools/Module.h>

#include <orvo_loader/Module.h>

#include <test_support/TempFolder.h>

#include <memory>

namespace tavik_texture_test {
namespace {

using tavik::FontManager;
using tavik::FontResource;

class FontResourceTest : public TextureFixture {
protected:
    void SetUp() override
    {
        TextureFixture::SetUp();
        orvo_tools::Init();
        // Remembered before Init; restoring the number, rather than calling a matching shutdown,
        // also cancels loader inits made by the test.
        m_LoaderCount = orvo_loader::GetInitCount();
        orvo_loader::Init();
    }
    void TearDown() override
    {
        orvo_loader::SetInitCount(m_LoaderCount);
        orvo_tools::Shutdown();
        TextureFixture::TearDown();
    }

    // Builds one resource from an entry and passes ownership to the caller. The description is
    // local, so it is gone by the time the resource is used. The cast is unchecked: the text must
    // describe a font.
    std::unique_ptr<FontResource> LoadEntry(const std::string& text)
    {
        tavik_test::Description description(text);
        return std::unique_ptr<FontResource>(
            static_cast<FontResource*>(tavik::ResourceLoader::Create(0, description.Entry())));
    }

    oxa::test::TempFolder m_Folder{"fonts"};
    int32_t m_LoaderCount = 0;
};

TEST_F(FontResourceTest, ADescriptionEntryLoadsTheNamedFontWithQuestionMarkForMissingLetters)
{
    oxa::RefPtr<orvo_tools::Font> saved(orvo_tools::Font::Create());
    saved->SetLetter(orvo_tools::Letter(oxa::Vector2(0.0f, 0.0f), oxa::Vector2(0.25f, 0.5f), 0), 'a');
    // The question mark has its own texture corner, (0.25, 0) against (0, 0) for 'a', so the test
    // can see which letter is returned.
    saved->SetLetter(orvo_tools::Letter(oxa::Vector2(0.25f, 0.0f), oxa::Vector2(0.5f, 0.5f), 0), '?');
    orvo_tools::SaveFontToFile("serif", saved.Get(), m_Folder.Virtual().c_str());

    std::unique_ptr<FontResource> font = LoadEntry("f(resource, serif, \"" + m_Folder.Virtual() + "\")\n");
    ASSERT_NE(font, nullptr);
    EXPECT_STREQ(font->GetName(), "serif");
    ASSERT_NE(font->Get(), nullptr);
    // 63 is the character code of '?'.
    EXPECT_EQ(font->Get()->GetDefaultChar(), 63);
    // No 'z' was saved, so the lookup falls back to '?' and gives its corner (0.25, 0).
    EXPECT_EQ(font->Get()->GetLetter('z').GetLowerLeftTexCoord(), oxa::Vector2(0.25f, 0.0f));
}

TEST_F(FontResourceTest, AFontThatCannotBeReadLeavesTheResourceWithoutOne)
{
    tavik_test::WarningRecorder warnings;
    std::unique_ptr<FontResource> font = LoadEntry("f(resource, missing, \"" + m_Folder.Virtual() + "\")\n");
    // A failed read still yields a resource; only the font inside it is null.
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->Get(), nullptr);
    EXPECT_TRUE(warnings.Contains("no font \"missing\""));
    // Without a folder, nor a name.
    EXPECT_EQ(LoadEntry("f(resource, missing)\n")->Get(), nullptr);
    // Entries cut short behave the same way: the resource exists and holds no font.
    EXPECT_EQ(LoadEntry("f(resource)\n")->Get(), nullptr);
}

TEST_F(FontResourceTest, TheBinaryFormCarriesTheResourceFieldsOnly)
{
    for (tavik_test::Format format : tavik_test::kFormats) {
        SCOPED_TRACE(tavik_test::FormatName(format));
        // A base resource is enough to write the record, because a font adds no fields of its own
        // to it.
        tavik::Resource named;
        named.SetName("serif");
        const std::string bytes = tavik_test::Write(format, [&](oxa::Serializer& s) {
            s.Begin();
            named.Serialize(s);
            s.End();
        });
        if (format == tavik_test::Format::Native)
            tavik_test::KeepResourceFileSeed("font.bin", 11, bytes);
        std::unique_ptr<tavik::Resource> read;
        // The number 11 selects the font class, as the bytes themselves carry no class id.
        tavik_test::Read(format, bytes, [&](oxa::Serializer& s) { read.reset(tavik::ResourceLoader::Create(11, s)); });
        ASSERT_NE(read, nullptr);
        // Must hold before the static cast below, which checks nothing itself.
        ASSERT_TRUE(read->IsInstanceOf(FontResource::GetStaticType()));
        EXPECT_STREQ(read->GetName(), "serif");
        EXPECT_EQ(static_cast<FontResource*>(read.get())->Get(), nullptr);
    }
}

// The interface fonts' cache, over the same folder of fonts.
class FontManagerTest : public FontResourceTest {
protected:
    void TearDown() override
    {
        // Cached fonts have to be released before the base TearDown closes the font module.
        FontManager::GetSingletonInstance()->Shutdown();
        FontResourceTest::TearDown();
    }

    // Writes a font with one letter to the test folder, under the name that GetFont is later
    // given.
    void SaveFont(const char* name, uint16_t letter)
    {
        oxa::RefPtr<orvo_tools::Font> saved(orvo_tools::Font::Create());
        saved->SetLetter(orvo_tools::Letter(oxa::Vector2(0.0f, 0.0f), oxa::Vector2(0.25f, 0.5f), 0), letter);
        orvo_tools::SaveFontToFile(name, saved.Get(), m_Folder.Virtual().c_str());
    }
};

TEST_F(FontManagerTest, AFontIsReadOnceAndSharedUntilShutdown)
{
    FontManager* fonts = FontManager::GetSingletonInstance();
    EXPECT_EQ(FontManager::GetSingletonInstanceFast(), fonts);
    SaveFont("serif", 'a');
    SaveFont("mono", 'b');

    orvo_tools::Font* serif = fonts->GetFont("serif", m_Folder.Virtual().c_str(), 1);
    ASSERT_NE(serif, nullptr);
    // Only the "serif" file contains 'a', and only "mono" contains 'b', so these checks also catch
    // a mix-up of the two.
    EXPECT_TRUE(serif->IsLetterRenderable('a'));
    // The manager's reference keeps it.
    EXPECT_EQ(serif->GetRefCount(), 1);
    EXPECT_EQ(fonts->GetFont("serif", m_Folder.Virtual().c_str(), 1), serif);
    orvo_tools::Font* mono = fonts->GetFont("mono", m_Folder.Virtual().c_str(), 1);
    ASSERT_NE(mono, nullptr);
    EXPECT_NE(mono, serif);
    EXPECT_TRUE(mono->IsLetterRenderable('b'));
    // Three requests, two entries: the repeated "serif" added none.
    EXPECT_EQ(fonts->GetFontCount(), 2u);

    // A user's reference outlives the manager's.
    oxa::RefPtr<orvo_tools::Font> held(serif);
    fonts->Shutdown();
    EXPECT_EQ(fonts->GetFontCount(), 0u);
    // Two references before Shutdown, the manager's and held; one after it.
    EXPECT_EQ(held->GetRefCount(), 1);
    // Still usable: the font is read again.
    orvo_tools::Font* again = fonts->GetFont("serif", m_Folder.Virtual().c_str(), 1);
    ASSERT_NE(again, nullptr);
    // Since held still occupies the old address, a different pointer proves a new font was made.
    EXPECT_NE(again, held.Get());
}

TEST_F(FontManagerTest, AFontThatCannotBeReadIsNullAndNotKept)
{
    FontManager* fonts = FontManager::GetSingletonInstance();
    {
        // The recorder lives in this inner block, so it covers the failing requests and not the
        // later successful one.
        tavik_test::WarningRecorder warnings;
        EXPECT_EQ(fonts->GetFont("late", m_Folder.Virtual().c_str(), 1), nullptr);
        EXPECT_TRUE(warnings.Contains("No font \"late\""));
        EXPECT_EQ(fonts->GetFont(nullptr, m_Folder.Virtual().c_str(), 1), nullptr);
        EXPECT_EQ(fonts->GetFont("late", nullptr, 1), nullptr);
    }
    EXPECT_EQ(fonts->GetFontCount(), 0u);
    // Once its files are there, the next request reads it.
    SaveFont("late", 'c');
    // Succeeds only if the earlier failure was not remembered for this name.
    EXPECT_NE(fonts->GetFont("late", m_Folder.Virtual().c_str(), 1), nullptr);
}

} // namespace
} // namespace tavik_texture_test
