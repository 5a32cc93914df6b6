/*
 * Tests the in-memory font: letters stored by 16-bit code, the values derived from them, the glyph
 * pages and cloning. Storing a letter updates the font height, and string widths add up the stored
 * letters, with the default letter standing in for codes that have none. Most float expectations
 * are exact because the inputs are binary fractions such as 0.25 or 0.0625. Pages are held as
 * effects, separately from the letters, which refer to them by index.
 */
#include "TextFixture.h"

#include <orvo_tools/TextureLoading.h>

#include <orvo/Texture.h>

namespace orvo_tools_test {
namespace {

using orvo_tools::Letter;

// The font is created as a member initialiser, so it exists before SetUp runs and is released only
// after TearDown.
class FontTest : public TextFixture {
protected:
    oxa::RefPtr<orvo_tools::Font> m_font{orvo_tools::Font::Create()};
};

// A plain TEST without the fixture, since letters are simple values built on the stack.
TEST(LetterTest, TheSizeFollowsBothCoordinates)
{
    Letter letter(oxa::Vector2(0.25f, 0.5f), oxa::Vector2(0.75f, 0.625f), 3);
    // The size is upper right minus lower left: 0.75 - 0.25 = 0.5 and 0.625 - 0.5 = 0.125.
    EXPECT_EQ(letter.GetLetterSize(), oxa::Vector2(0.5f, 0.125f));
    EXPECT_EQ(letter.GetMaterialIndex(), 3);
    letter.SetUpperRightTexCoord(oxa::Vector2(1.0f, 1.0f));
    // Moving one corner recomputes the size against the other, which stays at (0.25, 0.5): 1 -
    // 0.25 = 0.75 and 1 - 0.5 = 0.5.
    EXPECT_EQ(letter.GetLetterSize(), oxa::Vector2(0.75f, 0.5f));
    letter.SetLowerLeftTexCoord(oxa::Vector2(0.0f, 0.0f));
    EXPECT_EQ(letter.GetLetterSize(), oxa::Vector2(1.0f, 1.0f));
    const Letter copy(letter);
    EXPECT_EQ(copy.GetLowerLeftTexCoord(), oxa::Vector2(0.0f, 0.0f));
    EXPECT_EQ(copy.GetLetterSize(), letter.GetLetterSize());

    const Letter empty;
    EXPECT_EQ(empty.GetMaterialIndex(), Letter::kNoGlyph);
    EXPECT_EQ(empty.GetLetterSize(), oxa::Vector2(0.0f, 0.0f));
}

TEST_F(FontTest, ANewFontIsEmpty)
{
    EXPECT_STREQ(m_font->GetClassName(), "orvo_tools::Font");
    EXPECT_TRUE(m_font->GetLetterMap().empty());
    EXPECT_EQ(m_font->GetNumberOfEffects(), 0);
    EXPECT_EQ(m_font->GetFontHeight(), 0.0f);
    EXPECT_EQ(m_font->GetNbOfTextures(), 0);
    EXPECT_EQ(m_font->GetDefaultChar(), 0);
    EXPECT_EQ(m_font->GetDefaultLetter().GetMaterialIndex(), Letter::kNoGlyph);
}

TEST_F(FontTest, LettersAreStoredByCodeAndRenderableOnlyWithAGlyph)
{
    m_font->SetLetter(MakeLetter(0.25f, 0.5f), 'a');
    // 'b' is stored with a size but no glyph, while 'c' is not stored at all; neither is
    // renderable.
    m_font->SetLetter(MakeLetter(0.125f, 0.5f, Letter::kNoGlyph), 'b');
    EXPECT_EQ(m_font->GetLetter('a').GetLetterSize().x, 0.25f);
    EXPECT_TRUE(m_font->IsLetterRenderable('a'));
    EXPECT_FALSE(m_font->IsLetterRenderable('b'));
    EXPECT_FALSE(m_font->IsLetterRenderable('c'));
    // A missing code reads as the default letter.
    EXPECT_EQ(&m_font->GetLetter('c'), &m_font->GetDefaultLetter());
    // The narrow and 16-bit codes name the same letters, bytes widened with their sign.
    m_font->SetLetter(MakeLetter(0.5f, 0.5f), static_cast<char>(0xE9));
    // The byte 0xE9 is -23 as a signed char, and -23 in 16 bits is 0xFFE9. The letter is therefore
    // not found under 0x00E9.
    EXPECT_EQ(m_font->GetLetterMap().count(0xFFE9), 1u);
    EXPECT_TRUE(m_font->IsLetterRenderable(uint16_t{0xFFE9}));
    EXPECT_FALSE(m_font->IsLetterRenderable(uint16_t{0x00E9}));
}

TEST_F(FontTest, TheFontHeightFollowsInsertionsAndReplacements)
{
    // All steps act on the same font, so each expected height depends on the rows before it and
    // the order must be kept.
    struct Step {
        char code;
        float height;
        float fontHeight;
    };
    const Step steps[] = {
        {'a', 0.5f, 0.5f},   // the first letter
        {'b', 0.25f, 0.5f},  // a shorter one
        {'c', 0.75f, 0.75f}, // a taller one
        {'b', 0.375f, 0.75f},// replacing a shorter letter leaves it
        {'c', 0.125f, 0.5f}, // replacing the tallest lowers it to the tallest left
        {'a', 1.0f, 1.0f},   // replacing by a taller one raises it
    };
    // In the fifth step 'c' falls from 0.75 to 0.125, leaving 'a' at 0.5 and 'b' at 0.375, so the
    // height has to be found again among all letters and becomes 0.5.
    for (const Step& step : steps) {
        m_font->SetLetter(MakeLetter(0.1f, step.height), step.code);
        EXPECT_EQ(m_font->GetFontHeight(), step.fontHeight) << step.code << " " << step.height;
    }
    // Six insertions over three codes leave three letters: a replacement does not add an entry.
    EXPECT_EQ(m_font->GetLetterMap().size(), 3u);
}

TEST_F(FontTest, StringWidthsCountStoredLettersAndTheDefaultLetter)
{
    m_font->SetLetter(MakeLetter(0.25f, 1.0f), 'a');
    // The space has no glyph but keeps its width, so "a a" measures 0.25 + 0.5 + 0.25 = 1.
    m_font->SetLetter(MakeLetter(0.5f, 1.0f, Letter::kNoGlyph), ' ');
    m_font->SetLetter(MakeLetter(0.125f, 1.0f), uint16_t{0xFFE9});
    m_font->SetDefaultLetterWidth(0.0625f);
    // The 16-bit text ends at a zero code. 'a' gives 0.25 and the unknown 'z' the default 0.0625,
    // in all 0.3125.
    const uint16_t wide[] = {'a', 'z', 0};
    struct Case {
        const char* text;
        float width;
    };
    // The last case adds a stored letter, the widened byte and a default: 0.25 + 0.125 + 0.0625 =
    // 0.4375. The letter after \xE9 must not be a hexadecimal digit, or it would become part of
    // the escape.
    for (const Case& c : {Case{"", 0.0f}, Case{"aa", 0.5f}, Case{"a a", 1.0f}, Case{"zzz", 0.1875f},
                          Case{"\xE9", 0.125f}, Case{"a\xE9q", 0.4375f}}) {
        EXPECT_EQ(m_font->GetStringWidth(c.text), c.width) << c.text;
    }
    EXPECT_EQ(m_font->GetStringWidth(wide), 0.3125f);
    // The cast picks the narrow overload, as a bare nullptr would fit both. A null string has
    // width 0.
    EXPECT_EQ(m_font->GetStringWidth(static_cast<const char*>(nullptr)), 0.0f);
}

TEST_F(FontTest, TheDefaultCharacterGivesTheDefaultLetterAndWidth)
{
    // The last argument sets the left texture coordinate to 0.5, which lets the test recognise
    // this letter when 'x' is looked up.
    m_font->SetLetter(MakeLetter(0.25f, 0.5f, 0, 0.5f), '?');
    m_font->SetDefaultChar('?');
    EXPECT_EQ(m_font->GetDefaultChar(), '?');
    EXPECT_EQ(m_font->GetLetter('x').GetLowerLeftTexCoord(), oxa::Vector2(0.5f, 0.0f));
    EXPECT_EQ(m_font->GetLetter('x').GetMaterialIndex(), 0);
    // The default character has a letter: its width stays.
    m_font->SetDefaultLetterWidth(0.75f);
    // Both codes are missing and take the width of '?': 2 * 0.25. The 0.75 asked for has no
    // effect.
    EXPECT_EQ(m_font->GetStringWidth("xy"), 0.5f);

    // A default character without a letter: an empty default letter, then
    // the width asked for.
    m_font->SetDefaultChar('#');
    EXPECT_EQ(m_font->GetDefaultLetter().GetMaterialIndex(), Letter::kNoGlyph);
    EXPECT_EQ(m_font->GetStringWidth("xy"), 0.0f);
    m_font->SetDefaultLetterWidth(0.75f);
    // An empty default letter starts at the origin, so its upper right corner carries the new
    // width with a height of 0.
    EXPECT_EQ(m_font->GetDefaultLetter().GetUpperRightTexCoord(), oxa::Vector2(0.75f, 0.0f));
    EXPECT_EQ(m_font->GetStringWidth("xy"), 1.5f);
    // '?' is no longer the default character but is still stored with its own width.
    EXPECT_EQ(m_font->GetStringWidth("?"), 0.25f);
}

TEST_F(FontTest, GlyphPagesBecomeModulatingEffects)
{
    const oxa::RefPtr<orvo::Texture> first(orvo_tools::CreateDiffuseTexture(8, 0));
    const oxa::RefPtr<orvo::Texture> second(orvo_tools::CreateDiffuseTexture(8, 0));
    // The stated page count and the list of effects are independent: 5 is kept although only two
    // pages are added.
    m_font->SetNbOfTextures(5);
    m_font->AddTexture(first.Get());
    m_font->AddTexture(second.Get());
    ASSERT_EQ(m_font->GetNumberOfEffects(), 2);
    EXPECT_EQ(m_font->GetNbOfTextures(), 5);
    for (int32_t i = 0; i < 2; ++i) {
        auto* effect = dynamic_cast<orvo_tools::EffectDefaultFont*>(m_font->GetEffect(i));
        ASSERT_NE(effect, nullptr);
        EXPECT_EQ(effect->m_texture.Get(), (i == 0 ? first : second).Get());
        EXPECT_EQ(effect->m_colorOp.Get(), orvo::TEXTUREOP_MODULATE);
        EXPECT_EQ(effect->m_alphaOp.Get(), orvo::TEXTUREOP_MODULATE);
    }
    // Any effect may be appended as a page of its own.
    oxa::RefPtr<orvo::Effect> own(static_cast<orvo::Effect*>(orvo_tools::EffectDefaultFont::Create()));
    m_font->AddEffect(own.Get());
    // The effect is stored as given, without a wrapper, after the two pages already there.
    EXPECT_EQ(m_font->GetEffect(2), own.Get());
}

TEST_F(FontTest, ClonesShareOrCopyEverything)
{
    const oxa::RefPtr<orvo::Texture> page(orvo_tools::CreateDiffuseTexture(8, 0));
    m_font->AddTexture(page.Get());
    auto* source = static_cast<orvo_tools::EffectDefaultFont*>(m_font->GetEffect(0));
    // An operation other than the usual one, so the check on the copy can tell a newly made effect
    // from one that copied its source's settings.
    source->m_colorOp.Set(orvo::TEXTUREOP_SELECTARG1);
    m_font->SetLetter(MakeLetter(0.25f, 0.5f), 'a');
    m_font->SetLetter(MakeLetter(0.5f, 0.75f), 'b');
    m_font->SetDefaultChar('b');
    m_font->SetNbOfTextures(1);

    // A shared clone is the font itself, a deep one a new object, and a value that is neither
    // gives null.
    EXPECT_EQ(m_font->Clone(orvo::CLONE_SHARED), m_font.Get());
    EXPECT_EQ(m_font->Clone(static_cast<orvo::EnumCloneType>(2)), nullptr);
    const oxa::RefPtr<orvo_tools::Font> copy(static_cast<orvo_tools::Font*>(m_font->Clone(orvo::CLONE_DEEP)));
    ASSERT_TRUE(copy);
    ASSERT_NE(copy.Get(), m_font.Get());
    EXPECT_EQ(copy->GetLetterMap().size(), 2u);
    // The map holds pointers, so a different pointer under the same code shows that the letter
    // itself was duplicated.
    EXPECT_NE(copy->GetLetterMap().at('a'), m_font->GetLetterMap().at('a'));
    EXPECT_EQ(copy->GetLetter('a').GetLetterSize(), oxa::Vector2(0.25f, 0.5f));
    EXPECT_EQ(copy->GetFontHeight(), 0.75f);
    EXPECT_EQ(copy->GetDefaultChar(), 'b');
    // The default letter follows the default character 'b', hence its size of 0.5 by 0.75.
    EXPECT_EQ(copy->GetDefaultLetter().GetLetterSize(), oxa::Vector2(0.5f, 0.75f));
    EXPECT_EQ(copy->GetNbOfTextures(), 1);
    // A new effect on the same page texture, with the page's usual operations.
    ASSERT_EQ(copy->GetNumberOfEffects(), 1);
    auto* effect = dynamic_cast<orvo_tools::EffectDefaultFont*>(copy->GetEffect(0));
    ASSERT_NE(effect, nullptr);
    EXPECT_NE(effect, source);
    EXPECT_EQ(effect->m_texture.Get(), page.Get());
    EXPECT_EQ(effect->m_colorOp.Get(), orvo::TEXTUREOP_MODULATE);
    // The copy is independent.
    copy->SetLetter(MakeLetter(1.0f, 1.0f), 'a');
    EXPECT_EQ(m_font->GetLetter('a').GetLetterSize(), oxa::Vector2(0.25f, 0.5f));
}

TEST_F(FontTest, ALetterMapIsTakenOverWithItsHeight)
{
    // A tall letter under a code that the new map also uses; both it and its height of 2 must
    // vanish.
    m_font->SetLetter(MakeLetter(0.25f, 2.0f), 'a');
    orvo_tools::Font::LetterMap letters;
    // The letters are allocated here and not deleted by the test: the font takes these very
    // objects, as the pointer comparison below shows.
    letters['a'] = new Letter(MakeLetter(0.5f, 0.5f));
    letters['c'] = new Letter(MakeLetter(0.5f, 0.25f));
    m_font->SetLetterMap(letters);
    EXPECT_EQ(m_font->GetLetterMap().at('a'), letters['a']);
    EXPECT_EQ(m_font->GetLetterMap().size(), 2u);
    // The height is taken from the new letters alone, the larger of 0.5 and 0.25.
    EXPECT_EQ(m_font->GetFontHeight(), 0.5f);
}

} // namespace
} // namespace orvo_tools_test
