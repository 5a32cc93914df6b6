#include "PageFixture.h"

namespace orvo_tools_test {
namespace {

using PageLayoutTest = PageFixture;

TEST_F(PageLayoutTest, SettingsAreRelativeToThePage)
{
    oxa::RefPtr<Page> page(Page::Create(4.0f, 10.0f, Page::PAGETYPE_3D, true));
    EXPECT_STREQ(page->GetClassName(), "orvo_tools::Page");
    EXPECT_EQ(page->GetFont(), nullptr);
    EXPECT_EQ(page->GetFontColor().GetValue(), 0xFFFFFFFFu);
    EXPECT_EQ(page->GetFontHeight(), 1.0f);
    EXPECT_EQ(page->GetFontRatio(), 1.0f);
    EXPECT_EQ(page->GetAlignment(), Page::ALIGNMENT_LEFT);

    // The font ratio: page units per texture unit of the font (letters 0.5 high).
    const oxa::RefPtr<orvo_tools::Font> font = MakeFont("a", 0.25f, 0.5f);
    page->SetFont(font.Get());
    EXPECT_EQ(page->GetFont(), font.Get());
    EXPECT_EQ(page->GetFontRatio(), 2.0f);
    page->SetRelativeFontHeight(0.2f);
    EXPECT_EQ(page->GetFontHeight(), 2.0f);
    EXPECT_EQ(page->GetFontRatio(), 4.0f);
    EXPECT_EQ(page->GetRelativeStringWidth("aa"), 0.5f);

    page->SetRelativeInterlineSpace(0.05f);
    EXPECT_EQ(page->GetInterlineSpace(), 0.5f);
    page->SetRelativeTextPosition(0.25f, 0.5f);
    EXPECT_EQ(page->GetTextPosition(), oxa::Vector3(1.0f, 5.0f, 0.0f));

    page->SetFontColor(1.0f, 0.5f, 0.0f);
    EXPECT_EQ(page->GetFontColor().GetValue(), 0xFF7F00FFu);
    page->SetFontColor(1.5f, -0.5f, 2.0f);
    EXPECT_EQ(page->GetFontColor().GetValue(), 0x7E81FEFFu); // 382, -127 and 510 in their low bytes
}

TEST_F(PageLayoutTest, TheEndOfThePageIsSeenALineAhead)
{
    oxa::RefPtr<Page> page = MakePage(true, 2.0f);
    page->SetRelativeInterlineSpace(0.05f); // 0.5
    page->SetRelativeTextPosition(0.5f, 0.2f);
    EXPECT_FALSE(page->IsImminentEndOfPage()); // 2 - 1.5 = 0.5
    page->GoToNextLine();
    EXPECT_EQ(page->GetTextPosition(), oxa::Vector3(0.0f, 0.5f, 0.0f)); // formatted: back to x = 0
    EXPECT_TRUE(page->IsImminentEndOfPage());
    EXPECT_FALSE(page->IsEndOfPage());
    page->GoToNextLine();
    EXPECT_TRUE(page->IsEndOfPage());

    oxa::RefPtr<Page> simple = MakePage(false, 2.0f);
    simple->SetRelativeTextPosition(0.5f, 0.2f);
    simple->GoToNextLine();
    EXPECT_EQ(simple->GetTextPosition(), oxa::Vector3(0.5f, 1.0f, 0.0f));
}

TEST_F(PageLayoutTest, WithoutAFontNothingIsLaidOut)
{
    oxa::RefPtr<Page> page(Page::Create(1.0f, 10.0f, Page::PAGETYPE_2D, true));
    page->AddVariableString("ab");
    page->AddConstantString("ab");
    page->GenerateRenderTasks();
    EXPECT_EQ(page->GetNumberOfVariableRenderTasks(), 0);
    EXPECT_TRUE(page->GetLines().empty());
    EXPECT_EQ(page->GetRelativeStringWidth("ab"), 0.0f);
    const std::vector<uint16_t> text = Wide("ab");
    EXPECT_EQ(page->GetTextAtDirection(text.data(), 1, Page::DIRECTION_UP), 0);
    EXPECT_EQ(page->GetTextAtPosition(text.data(), 0.5f, 0.5f), 0);
    EXPECT_EQ(page->GetTextPos(text.data(), 1), oxa::Vector3(0.0f, 0.0f, 0.0f));
    // The height is kept for the font to come.
    page->SetRelativeFontHeight(0.2f);
    page->SetFont(m_font.Get());
    EXPECT_EQ(page->GetFontRatio(), 2.0f);
    page->SetFont(nullptr);
    EXPECT_EQ(page->GetFont(), m_font.Get());
}

TEST_F(PageLayoutTest, ASimpleStringStartsAtTheTextPositionOrEndsOrCentresOnIt)
{
    struct Case {
        Page::enumAlignment alignment;
        float start;
    };
    for (const Case& c : {Case{Page::ALIGNMENT_LEFT, 0.5f}, Case{Page::ALIGNMENT_CENTER, 0.2f},
                          Case{Page::ALIGNMENT_RIGHT, -0.1f}}) {
        SCOPED_TRACE(c.alignment);
        oxa::RefPtr<Page> page = MakePage(false, 2.0f);
        page->SetRelativeTextPosition(0.5f, 0.2f);
        page->SetAlignment(c.alignment);
        page->SetFontColor(0.0f, 1.0f, 0.0f);
        page->AddVariableString("ab");
        const Page::GlyphBatch& glyphs = Batch(*page);
        ASSERT_EQ(glyphs.size(), 2u);
        EXPECT_NEAR(glyphs[0].lowerLeft.x, c.start, 1e-6f);
        EXPECT_NEAR(glyphs[1].upperRight.x, c.start + 0.6f, 1e-6f);
        EXPECT_EQ(glyphs[1].lowerLeft.y, 2.0f);
        EXPECT_EQ(glyphs[1].upperRight.y, 3.0f);
        EXPECT_EQ(glyphs[0].upperRightTexCoord, oxa::Vector2(0.3f, 1.0f));
        EXPECT_EQ(glyphs[0].color.GetValue(), 0x00FF00FFu);
        // No line record, and the text position stays.
        EXPECT_TRUE(page->GetLines().empty());
        EXPECT_EQ(page->GetTextPosition(), oxa::Vector3(0.5f, 2.0f, 0.0f));
    }
}

TEST_F(PageLayoutTest, CodesWithoutAGlyphTakeTheDefaultCharacterOrItsWidth)
{
    oxa::RefPtr<Page> page = MakePage(false, 2.0f);
    // No default glyph: the default letter's width, no glyph.
    m_font->SetDefaultChar('#');
    m_font->SetDefaultLetterWidth(0.125f);
    m_font->SetLetter(MakeLetter(0.5f, 1.0f, orvo_tools::Letter::kNoGlyph), 'x');
    page->AddVariableString("axzb");
    EXPECT_FLOATS(Lefts(Batch(*page)), {0.0f, 0.55f});
    page->ClearVariableStrings();
    // A default glyph stands for every code without one.
    m_font->SetDefaultChar('c');
    page->AddVariableString("axzb");
    EXPECT_FLOATS(Lefts(Batch(*page)), {0.0f, 0.3f, 0.6f, 0.9f});
    // Narrow bytes widen with their sign: 0xE9 is the code 0xFFE9.
    m_font->SetLetter(MakeLetter(0.5f, 1.0f, 0, 0.5f), uint16_t{0xFFE9});
    page->ClearVariableStrings();
    page->AddVariableString("\xE9");
    ASSERT_EQ(Batch(*page).size(), 1u);
    EXPECT_EQ(Batch(*page)[0].lowerLeftTexCoord.x, 0.5f);
}

TEST_F(PageLayoutTest, LettersOnPagesThePageMadeNoBatchForMakeNoGlyph)
{
    // A font without glyph pages gets no batch at all.
    const oxa::RefPtr<orvo_tools::Font> bare = MakeFont("ab", 0.3f, 1.0f, 0);
    oxa::RefPtr<Page> page = MakePage(false);
    page->SetFont(bare.Get());
    page->AddVariableString("ab");
    ASSERT_EQ(page->GetFontBatches().size(), 2u);
    EXPECT_TRUE(page->GetFontBatches()[1].variableBatches.empty());

    // A page added to the font after the page first used it, and a page
    // index below 0, have no batch: only 'a' is drawn, the others advance.
    page->SetFont(m_font.Get());
    m_font->AddTexture(nullptr);
    m_font->SetLetter(MakeLetter(0.3f, 1.0f, 1), 'b');
    m_font->SetLetter(MakeLetter(0.3f, 1.0f, -5), 'c');
    page->AddVariableString("bca");
    ASSERT_EQ(page->GetFontBatches()[0].variableBatches.size(), 1u);
    EXPECT_FLOATS(Lefts(Batch(*page)), {0.6f});
    page->GenerateRenderTasks();
    EXPECT_EQ(page->GetNumberOfVariableRenderTasks(), 1);

    oxa::RefPtr<Page> formatted = MakePage(true);
    formatted->AddVariableString("bca");
    EXPECT_FLOATS(Lefts(Batch(*formatted)), {0.6f});
}

TEST_F(PageLayoutTest, WordsThatDoNotFitMoveToTheNextLine)
{
    oxa::RefPtr<Page> page = MakePage(true);
    page->AddVariableString("aa bb");
    EXPECT_FLOATS(Lefts(Batch(*page)), {0.0f, 0.3f, 0.6f, 0.0f, 0.3f});
    EXPECT_FLOATS(Bottoms(Batch(*page)), {9.0f, 9.0f, 9.0f, 8.0f, 8.0f});
    ASSERT_EQ(page->GetLines().size(), 2u);
    EXPECT_EQ(FirstIndices(*page), (std::vector<uint16_t>{0, 3}));
    EXPECT_EQ(page->GetLines()[0].start, oxa::Vector3(0.0f, 9.0f, 0.0f));
    EXPECT_NEAR(page->GetLines()[0].end.x, 0.9f, 1e-6f);
    EXPECT_NEAR(page->GetLines()[1].end.x, 0.6f, 1e-6f);
    // The last line stays current: the text position is at its end.
    EXPECT_NEAR(page->GetTextPosition().x, 0.6f, 1e-6f);
    EXPECT_EQ(page->GetTextPosition().y, 8.0f);
    // A following string continues it.
    page->AddVariableString("c");
    EXPECT_NEAR(Batch(*page).back().lowerLeft.x, 0.6f, 1e-6f);
    EXPECT_EQ(Batch(*page).back().lowerLeft.y, 8.0f);
}

TEST_F(PageLayoutTest, FormattedLinesAreAligned)
{
    struct Case {
        Page::enumAlignment alignment;
        std::vector<float> lefts;
    };
    for (const Case& c : {Case{Page::ALIGNMENT_RIGHT, {0.1f, 0.4f, 0.7f, 0.4f, 0.7f}},
                          Case{Page::ALIGNMENT_CENTER, {0.05f, 0.35f, 0.65f, 0.2f, 0.5f}}}) {
        oxa::RefPtr<Page> page = MakePage(true);
        page->SetAlignment(c.alignment);
        page->AddVariableString("aa bb");
        EXPECT_FLOATS(Lefts(Batch(*page)), c.lefts);
        EXPECT_NEAR(page->GetLines()[1].start.x, c.lefts[3], 1e-6f);
    }
}

TEST_F(PageLayoutTest, ANewlineEndsTheLine)
{
    // No letter for the newline and a default letter 0 wide.
    oxa::RefPtr<Page> page = MakePage(true);
    page->AddVariableString("a\nb");
    EXPECT_EQ(FirstIndices(*page), (std::vector<uint16_t>{0, 2}));
    EXPECT_FLOATS(Bottoms(Batch(*page)), {9.0f, 8.0f});
    EXPECT_NEAR(page->GetLines()[0].end.x, 0.3f, 1e-6f);

    // Empty lines between newlines have records of their own.
    page->ClearVariableStrings();
    page->SetRelativeTextPosition(0.0f, 0.9f);
    page->AddVariableString("a\n\nb");
    EXPECT_EQ(FirstIndices(*page), (std::vector<uint16_t>{0, 2, 3}));
    EXPECT_FLOATS(Bottoms(Batch(*page)), {9.0f, 7.0f});
}

TEST_F(PageLayoutTest, ANewlineThatEndsAFullLineCountsOnce)
{
    // The newline's advance (the default letter's) does not fit after "aaa":
    // it ends the line without a glyph, and "b" is character 4.
    m_font->SetDefaultLetterWidth(0.3f);
    oxa::RefPtr<Page> page = MakePage(true);
    page->AddVariableString("aaa\nb");
    EXPECT_EQ(FirstIndices(*page), (std::vector<uint16_t>{0, 4}));
    const std::vector<uint16_t> text = Wide("aaa\nb");
    EXPECT_EQ(page->GetTextAtDirection(text.data(), 4, Page::DIRECTION_START_OF_LINE), 4);
    EXPECT_EQ(page->GetTextAtDirection(text.data(), 1, Page::DIRECTION_END_OF_LINE), 3);
}

TEST_F(PageLayoutTest, AWordWrappedByANewlineKeepsItsOwnIndex)
{
    // "bbb" does not fit after "aa ": the newline after it wraps it onto a
    // line of its own, and "c" follows on the next.
    oxa::RefPtr<Page> page = MakePage(true);
    page->AddVariableString("aa bbb\nc");
    EXPECT_EQ(FirstIndices(*page), (std::vector<uint16_t>{0, 3, 7}));
    EXPECT_FLOATS(Bottoms(Batch(*page)), {9.0f, 9.0f, 9.0f, 8.0f, 8.0f, 8.0f, 7.0f});
    EXPECT_FLOATS(Lefts(Batch(*page)), {0.0f, 0.3f, 0.6f, 0.0f, 0.3f, 0.6f, 0.0f});
}

TEST_F(PageLayoutTest, AWordWiderThanThePageBreaksAfterTheGlyphThatOverflows)
{
    oxa::RefPtr<Page> page = MakePage(true);
    page->AddVariableString("aaaaa b");
    EXPECT_EQ(FirstIndices(*page), (std::vector<uint16_t>{0, 4}));
    // The first line overflows the page by less than one glyph.
    const float end = page->GetLines()[0].end.x;
    EXPECT_GT(end, 1.0f);
    EXPECT_LT(end, 1.3f);
    EXPECT_FLOATS(Lefts(Batch(*page)), {0.0f, 0.3f, 0.6f, 0.9f, 0.0f, 0.3f, 0.6f});
}

TEST_F(PageLayoutTest, OnTheLastLineAWordIsCutAndTheRestDropped)
{
    oxa::RefPtr<Page> page = MakePage(true, 0.5f);
    ASSERT_TRUE(page->IsImminentEndOfPage());
    page->AddVariableString("aaaaa b");
    EXPECT_EQ(Batch(*page).size(), 3u);
    ASSERT_EQ(page->GetLines().size(), 1u);
    EXPECT_TRUE(page->IsEndOfPage());
    // Below the page nothing more is laid out.
    page->AddVariableString("ab");
    EXPECT_EQ(Batch(*page).size(), 3u);
    EXPECT_EQ(page->GetLines().size(), 1u);
}

TEST_F(PageLayoutTest, TheNarrowFormsWidenTheirBytesWithTheSign)
{
    m_font->SetLetter(MakeLetter(0.25f, 1.0f, 0, 0.5f), uint16_t{0xFFE9});
    for (bool formatted : {false, true}) {
        oxa::RefPtr<Page> page = MakePage(formatted);
        page->AddConstantString("\xE9");
        ASSERT_EQ(Batch(*page, 0, true).size(), 1u);
        EXPECT_EQ(Batch(*page, 0, true)[0].lowerLeftTexCoord.x, 0.5f);
    }
}

} // namespace
} // namespace orvo_tools_test
