/*
 * Saves fonts and numbered page images to a temporary folder, loads the fonts back and compares
 * what returns. A saved font file carries the letters and the page count, while the page textures
 * come from separate images named after the font, which the tests write themselves. Since each
 * image has its own side length, the width of a loaded texture tells which image landed on which
 * page. Further tests feed the loader missing, foreign, damaged and oversized input and expect a
 * null font, or a font whose page has no texture.
 */
#include "TextFixture.h"

#include <orvo_tools/FontFile.h>
#include <orvo_tools/TextureLoading.h>

#include <orvo/Array.h>
#include <orvo/DefaultResources.h>
#include <orvo/Texture.h>

#include <base/ClassDescriptor.h>
#include <base/FileArchive.h>

#include <test_support/TempFolder.h>

#include <filesystem>

namespace orvo_tools_test {
namespace {

class FontFileTest : public TextFixture {
protected:
    // Glyph page `page` of the font `name` in `directory`, a square image
    // whose side tells the pages apart.
    static void WritePage(const std::string& directory, const char* name, const char* number, uint32_t side)
    {
        const oxa::RefPtr<orvo::Texture> image(orvo_tools::CreateDiffuseTexture(side, 0));
        const std::string path = directory + name + "_" + number + ".tga";
        // A fatal failure here returns from this helper only; the calling test goes on.
        ASSERT_TRUE(orvo_tools::SaveTextureToFile(path.c_str(), image.Get(), 0, nullptr, nullptr)) << path;
    }
    // Gives the width of a page's texture, or 0 when the effect is of another class, has no
    // texture or shows the default one. A page whose image was not found therefore reads as 0.
    static uint16_t Side(orvo_tools::Font& font, int32_t page)
    {
        auto* effect = dynamic_cast<orvo_tools::EffectDefaultFont*>(font.GetEffect(page));
        orvo::Texture* texture = effect ? effect->m_texture.Get() : nullptr;
        if (!texture || texture == orvo::DefaultResources::GetInstance()->GetDefaultTexture())
            return 0;
        uint16_t width = 0, height = 0, depth = 0;
        texture->GetTextureDimensions(width, height, depth);
        return width;
    }
    oxa::RefPtr<orvo_tools::Font> Load(const char* name, const std::string& directory)
    {
        // The result is held in a reference pointer, so a failed load simply tests as false.
        return oxa::RefPtr<orvo_tools::Font>(orvo_tools::LoadFontFromFile(name, directory.c_str(), gfx_tools::FormatHint{0}));
    }
    // Makes a font that states a page count but has no effects. 'a' lies on page 0 and 'z' on the
    // last page: for 3 pages that is index 2, for 0 pages it is -1.
    oxa::RefPtr<orvo_tools::Font> SavedFont(int32_t pages)
    {
        oxa::RefPtr<orvo_tools::Font> font(orvo_tools::Font::Create());
        font->SetNbOfTextures(pages);
        font->SetLetter(MakeLetter(0.25f, 0.5f, 0), 'a');
        font->SetLetter(MakeLetter(0.5f, 0.25f, pages - 1, 0.25f), 'z');
        font->SetDefaultChar('a');
        return font;
    }

    // Must be declared before m_directory, whose initialiser calls it: members are initialised in
    // order of declaration.
    oxa::test::TempFolder m_folder{"orvo-fonts"};
    std::string m_directory = m_folder.Virtual();
};

TEST_F(FontFileTest, AFontComesBackWithItsLettersAndItsNumberedPages)
{
    const oxa::RefPtr<orvo_tools::Font> font = SavedFont(3);
    font->AddTexture(nullptr); // effects are not stored
    orvo_tools::SaveFontToFile("serif", font.Get(), m_directory.c_str());
    ASSERT_TRUE(std::filesystem::exists(m_folder.Native("serif.fnt")));
    EXPECT_TRUE(std::filesystem::exists(m_folder.Native("serif.fnt.dat")));
    // Sides are 4, 8 and 12. The literal "0" in front gives two digits only for pages below 10.
    for (uint32_t page = 1; page <= 3; ++page)
        WritePage(m_directory, "serif", ("0" + std::to_string(page)).c_str(), 4 * page);

    const oxa::RefPtr<orvo_tools::Font> read = Load("serif", m_directory);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->GetNbOfTextures(), 3);
    ASSERT_EQ(read->GetLetterMap().size(), 2u);
    EXPECT_EQ(read->GetLetter('z').GetLowerLeftTexCoord(), oxa::Vector2(0.25f, 0.0f));
    EXPECT_EQ(read->GetLetter('z').GetMaterialIndex(), 2);
    // The taller of the two letters, 'a' at 0.5, sets the height.
    EXPECT_EQ(read->GetFontHeight(), 0.5f);
    // The saved font had 'a' as its default character; it does not come back from the file.
    EXPECT_EQ(read->GetDefaultChar(), 0);
    // Pages 01, 02, 03 in order, from the images.
    ASSERT_EQ(read->GetNumberOfEffects(), 3);
    for (int32_t page = 0; page < 3; ++page)
        EXPECT_EQ(Side(*read, page), 4 * (page + 1)) << page;
}

TEST_F(FontFileTest, PageNumbersHaveAtLeastTwoDigitsAndMissingPagesKeepTheirEffect)
{
    // A hundred pages make the numbers run from 01 to 100, which brings in both two and three
    // digits.
    orvo_tools::SaveFontToFile("wide", SavedFont(100).Get(), m_directory.c_str());
    WritePage(m_directory, "wide", "10", 8);
    WritePage(m_directory, "wide", "100", 16);
    WritePage(m_directory, "wide", "1", 32); // not a name of the series
    const oxa::RefPtr<orvo_tools::Font> read = Load("wide", m_directory);
    ASSERT_TRUE(read);
    ASSERT_EQ(read->GetNumberOfEffects(), 100);
    // Index 0 is number 01, for which no image exists; the image numbered "1" with side 32 must
    // not be taken for it.
    EXPECT_EQ(Side(*read, 0), 0);
    // Indices count from 0 and image numbers from 1, so number 10 is index 9.
    EXPECT_EQ(Side(*read, 9), 8);
    EXPECT_EQ(Side(*read, 99), 16);
}

TEST_F(FontFileTest, AFontWithoutPagesLoadsNoImage)
{
    orvo_tools::SaveFontToFile("bare", SavedFont(0).Get(), m_directory.c_str());
    // The image exists, so the empty result comes from the page count of 0 and not from a missing
    // file.
    WritePage(m_directory, "bare", "01", 8);
    const oxa::RefPtr<orvo_tools::Font> read = Load("bare", m_directory);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->GetNumberOfEffects(), 0);
}

TEST_F(FontFileTest, MissingForeignCorruptOrImplausibleFilesGiveNoFont)
{
    EXPECT_FALSE(Load("missing", m_directory));
    // A resource file of another class under the font's name.
    {
        const oxa::RefPtr<orvo::ArrayVertexPos> array(orvo::ArrayVertexPos::Create(0, nullptr));
        oxa::FileArchive archive(1, m_directory.c_str(), ".fnt");
        archive.SetResourceName(static_cast<orvo::Resource*>(array.Get()), "array");
        archive.BeginSave();
        archive.Save(*oxa::ClassDescriptor::Find("orvo::ArrayVertexPos"), static_cast<orvo::Resource*>(array.Get()));
        archive.EndSave();
    }
    // Shows that the file is really there, so the failed load below is due to its class and not to
    // a missing file.
    EXPECT_TRUE(std::filesystem::exists(m_folder.Native("array.fnt")));
    EXPECT_FALSE(Load("array", m_directory));
    m_folder.WriteText("garbage.fnt", "not a resource file at all");
    EXPECT_FALSE(Load("garbage", m_directory));
    // A font file cut short in its letters.
    orvo_tools::SaveFontToFile("cut", SavedFont(1).Get(), m_directory.c_str());
    const std::string whole = m_folder.ReadText("cut.fnt");
    // Dropping the last 5 bytes leaves the start of the file intact, so the loader has to notice
    // the end while reading.
    m_folder.WriteText("cut.fnt", whole.substr(0, whole.size() - 5));
    EXPECT_FALSE(Load("cut", m_directory));
    // A page count no font has.
    orvo_tools::SaveFontToFile("many", SavedFont(orvo_tools::kMaxGlyphPages + 1).Get(), m_directory.c_str());
    EXPECT_FALSE(Load("many", m_directory));
    // A null name gives a null font, unlike saving a null font, which throws.
    EXPECT_FALSE(orvo_tools::LoadFontFromFile(nullptr, m_directory.c_str(), gfx_tools::FormatHint{0}));
}

TEST_F(FontFileTest, PagePathsAreComposedWhole)
{
    // A page path of 255 characters, the longest the file system takes, and
    // one longer: that page cannot be read, and its effect has no texture.
    const std::string name(10, 'n');
    // The parts of the path are the directory, this folder, a slash, the 10-character name and the
    // 7 characters of "_01.tga". With a directory of 20 characters the folder gets 217. The
    // subtraction is unsigned, so the directory may have at most 237.
    const std::string folder(255 - m_directory.size() - 1 - name.size() - 7, 'd');
    std::filesystem::create_directories(m_folder.Native(folder));
    const std::string directory = m_directory + folder + "/";
    ASSERT_EQ((directory + name + "_01.tga").size(), 255u);
    // The longer name's listing would not fit: its file is a copy.
    orvo_tools::SaveFontToFile("f", SavedFont(1).Get(), directory.c_str());
    // The second name has 11 characters, which makes its page path 256 long.
    for (const std::string& font : {name, name + "m"}) {
        SCOPED_TRACE(font.size());
        std::filesystem::copy_file(m_folder.Native(folder + "/f.fnt"), m_folder.Native(folder + "/" + font + ".fnt"));
        // An image is written for the 255-character path alone. The other font must still load
        // with its one effect, and its page reads as 0.
        if (font == name)
            WritePage(directory, font.c_str(), "01", 8);
        const oxa::RefPtr<orvo_tools::Font> read = Load(font.c_str(), directory);
        ASSERT_TRUE(read);
        ASSERT_EQ(read->GetNumberOfEffects(), 1);
        EXPECT_EQ(Side(*read, 0), font == name ? 8 : 0);
    }
}

TEST_F(FontFileTest, SavingANullFontIsRefused)
{
    EXPECT_THROW(orvo_tools::SaveFontToFile("none", nullptr, m_directory.c_str()), oxa::Exception);
}

} // namespace
} // namespace orvo_tools_test
