#pragma once

// A page 1 wide and 10 high whose font height is 1 and whose font's letters
// are 1 high, so that letter widths are page widths; letters 0.3 wide for
// a, b, c and the space.

#include "TextFixture.h"

#include <orvo_tools/Page.h>

namespace orvo_tools_test {

class PageFixture : public TextFixture {
protected:
    using Page = orvo_tools::Page;

    void SetUp() override
    {
        TextFixture::SetUp();
        m_font = MakeFont("abc ", 0.3f);
    }
    void TearDown() override
    {
        m_font.Reset();
        TextFixture::TearDown();
    }

    // A page with the test font current, the text position at (0, y).
    oxa::RefPtr<Page> MakePage(bool formatted, float y = 9.0f, Page::enumPageType type = Page::PAGETYPE_2D)
    {
        oxa::RefPtr<Page> page(Page::Create(1.0f, 10.0f, type, formatted));
        page->SetFont(m_font.Get());
        page->SetRelativeFontHeight(0.1f);
        page->SetRelativeTextPosition(0.0f, y / 10.0f);
        return page;
    }

    // The glyphs waiting in a batch of the page's first font.
    static const Page::GlyphBatch& Batch(const Page& page, size_t batch = 0, bool constant = false, size_t font = 0)
    {
        const Page::FontBatches& entry = page.GetFontBatches()[font];
        return (constant ? entry.constantBatches : entry.variableBatches)[batch];
    }
    // The left edges of a batch's glyphs, and their bottoms.
    static std::vector<float> Lefts(const Page::GlyphBatch& batch)
    {
        std::vector<float> lefts;
        for (const Page::Glyph& glyph : batch)
            lefts.push_back(glyph.lowerLeft.x);
        return lefts;
    }
    static std::vector<float> Bottoms(const Page::GlyphBatch& batch)
    {
        std::vector<float> bottoms;
        for (const Page::Glyph& glyph : batch)
            bottoms.push_back(glyph.lowerLeft.y);
        return bottoms;
    }
    static std::vector<uint16_t> FirstIndices(const Page& page)
    {
        std::vector<uint16_t> indices;
        for (const Page::LineInfo& line : page.GetLines())
            indices.push_back(line.firstCharIndex);
        return indices;
    }

    oxa::RefPtr<orvo_tools::Font> m_font;
};

// Float lists compared within a rounding error.
#define EXPECT_FLOATS(actual, ...)                                                                        \
    do {                                                                                                   \
        const std::vector<float> expectedFloats = __VA_ARGS__;                                             \
        const std::vector<float> actualFloats = (actual);                                                  \
        ASSERT_EQ(actualFloats.size(), expectedFloats.size());                                             \
        for (size_t i = 0; i < expectedFloats.size(); ++i)                                                 \
            EXPECT_NEAR(actualFloats[i], expectedFloats[i], 1e-5f) << "at " << i;                          \
    } while (false)

} // namespace orvo_tools_test
