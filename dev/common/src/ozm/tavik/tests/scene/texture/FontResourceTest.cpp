#include "TextureFixture.h"

#include "TavikTestUtil.h"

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

using tavik::FontResource;

class FontResourceTest : public TextureFixture {
protected:
    void SetUp() override
    {
        TextureFixture::SetUp();
        orvo_tools::Init();
        m_LoaderCount = orvo_loader::GetInitCount();
        orvo_loader::Init();
    }
    void TearDown() override
    {
        orvo_loader::SetInitCount(m_LoaderCount);
        orvo_tools::Shutdown();
        TextureFixture::TearDown();
    }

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
    saved->SetLetter(orvo_tools::Letter(oxa::Vector2(0.25f, 0.0f), oxa::Vector2(0.5f, 0.5f), 0), '?');
    orvo_tools::SaveFontToFile("serif", saved.Get(), m_Folder.Virtual().c_str());

    std::unique_ptr<FontResource> font = LoadEntry("f(resource, serif, \"" + m_Folder.Virtual() + "\")\n");
    ASSERT_NE(font, nullptr);
    EXPECT_STREQ(font->GetName(), "serif");
    ASSERT_NE(font->Get(), nullptr);
    EXPECT_EQ(font->Get()->GetDefaultChar(), 63);
    EXPECT_EQ(font->Get()->GetLetter('z').GetLowerLeftTexCoord(), oxa::Vector2(0.25f, 0.0f));
}

TEST_F(FontResourceTest, AFontThatCannotBeReadLeavesTheResourceWithoutOne)
{
    tavik_test::WarningRecorder warnings;
    std::unique_ptr<FontResource> font = LoadEntry("f(resource, missing, \"" + m_Folder.Virtual() + "\")\n");
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->Get(), nullptr);
    EXPECT_TRUE(warnings.Contains("no font \"missing\""));
    // Without a folder, nor a name.
    EXPECT_EQ(LoadEntry("f(resource, missing)\n")->Get(), nullptr);
    EXPECT_EQ(LoadEntry("f(resource)\n")->Get(), nullptr);
}

TEST_F(FontResourceTest, TheBinaryFormCarriesTheResourceFieldsOnly)
{
    for (tavik_test::Format format : tavik_test::kFormats) {
        SCOPED_TRACE(tavik_test::FormatName(format));
        tavik::Resource named;
        named.SetName("serif");
        const std::string bytes = tavik_test::Write(format, [&](oxa::Serializer& s) {
            s.Begin();
            named.Serialize(s);
            s.End();
        });
        std::unique_ptr<tavik::Resource> read;
        tavik_test::Read(format, bytes, [&](oxa::Serializer& s) { read.reset(tavik::ResourceLoader::Create(11, s)); });
        ASSERT_NE(read, nullptr);
        ASSERT_TRUE(read->IsInstanceOf(FontResource::GetStaticType()));
        EXPECT_STREQ(read->GetName(), "serif");
        EXPECT_EQ(static_cast<FontResource*>(read.get())->Get(), nullptr);
    }
}

} // namespace
} // namespace tavik_texture_test
