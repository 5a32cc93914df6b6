#include "Lettering.h"

#include "OutputFiles.h"
#include "Panorama.h"
#include "SourceError.h"

#include <orvo_tools/Font.h>
#include <orvo_tools/FontFile.h>
#include <orvo_tools/Letter.h>

#include <base/FileManager.h>
#include <base/RefPtr.h>

#include <algorithm>
#include <cctype>

namespace demo {
namespace {

// The glyph page: 32 by 8 cells of 8 by 16 pixels. A letter takes its glyph
// and a blank column to its right and a blank row below, so that letters
// written side by side and lines one under the other keep apart. The
// letter's rectangle ends on its blank row: the blank rows beneath it in
// the cell keep a filtered sample at its bottom edge from reading the top
// row of the glyph below, which would underline it. The text pages size a
// letter by its rectangle's shape in texture coordinates: the page is twice
// as wide as high, as the page of 8 by 8 cells before it was.
constexpr uint32_t kCellWidth = 8;
constexpr uint32_t kCellHeight = 16;
constexpr uint32_t kColumns = 32;
constexpr uint32_t kRows = 8;
constexpr uint32_t kMaxGlyphs = 128;
constexpr uint32_t kPageWidth = kCellWidth * kColumns;
constexpr uint32_t kPageHeight = kCellHeight * kRows;
constexpr uint32_t kLetterWidth = Lettering::kGlyphWidth + 1;
constexpr uint32_t kLetterHeight = Lettering::kGlyphHeight + 1;

// White ink on clear: the font's effect tints it with the text's colour.
constexpr uint32_t kInk = 0xFFFFFFFFu;
constexpr uint32_t kClear = 0x00FFFFFFu;

} // namespace

Lettering::Lettering(const std::vector<Statement>& statements)
{
    for (const Statement& statement : statements) {
        if (statement.name != "glyph")
            statement.Fail("no statement of the lettering is called so (glyph)");
        statement.Expect(1 + kGlyphHeight);
        const std::string& character = statement.arguments[0];
        if (character.size() != 1 || static_cast<unsigned char>(character[0]) < 32 ||
            static_cast<unsigned char>(character[0]) > 126)
            statement.Fail("a glyph is of one printable character, not \"" + character + "\"");
        Rows rows{};
        for (uint32_t row = 0; row < kGlyphHeight; ++row) {
            const std::string& text = statement.arguments[1 + row];
            if (text.size() != kGlyphWidth || text.find_first_not_of("#.") != std::string::npos)
                statement.Fail("a glyph's row is " + std::to_string(kGlyphWidth) + " of '#' and '.', not \"" + text +
                               "\"");
            for (uint32_t column = 0; column < kGlyphWidth; ++column)
                if (text[column] == '#')
                    rows[row] |= static_cast<uint8_t>(1u << column);
        }
        if (!m_Glyphs.emplace(character[0], rows).second)
            statement.Fail("the character \"" + character + "\" has a glyph already");
    }
    if (m_Glyphs.size() > kMaxGlyphs)
        throw SourceError(statements.front().file, 0, "a glyph page holds at most 128 glyphs");
}

const Lettering::Rows* Lettering::Find(char character) const
{
    auto found = m_Glyphs.find(character);
    if (found == m_Glyphs.end())
        found = m_Glyphs.find(static_cast<char>(std::toupper(static_cast<unsigned char>(character))));
    return found == m_Glyphs.end() ? nullptr : &found->second;
}

uint32_t Lettering::TextWidth(const std::string& text) const
{
    return text.empty() ? 0 : static_cast<uint32_t>(text.size()) * kLetterWidth - 1;
}

uint32_t Lettering::FittingScale(const std::string& text, uint32_t width, uint32_t height) const
{
    // A quarter of the height as margin, top and bottom together.
    const uint32_t byHeight = height * 3 / 4 / kGlyphHeight;
    const uint32_t textWidth = TextWidth(text);
    const uint32_t byWidth = textWidth == 0 ? byHeight : width * 9 / 10 / textWidth;
    return std::max(1u, std::min(byHeight, byWidth));
}

void Lettering::Paint(std::vector<uint32_t>& pixels, uint32_t width, uint32_t height, const std::string& text,
                      uint32_t scale, uint32_t colour) const
{
    const int64_t textWidth = int64_t(TextWidth(text)) * scale;
    const int64_t left = (int64_t(width) - textWidth) / 2;
    const int64_t top = (int64_t(height) - int64_t(kGlyphHeight) * scale) / 2;
    for (size_t index = 0; index < text.size(); ++index) {
        const Rows* rows = Find(text[index]);
        if (!rows)
            continue;
        const int64_t glyphLeft = left + int64_t(index) * kLetterWidth * scale;
        for (uint32_t row = 0; row < kGlyphHeight; ++row) {
            for (uint32_t column = 0; column < kGlyphWidth; ++column) {
                if (!((*rows)[row] & (1u << column)))
                    continue;
                for (uint32_t dy = 0; dy < scale; ++dy) {
                    for (uint32_t dx = 0; dx < scale; ++dx) {
                        const int64_t x = glyphLeft + int64_t(column) * scale + dx;
                        const int64_t y = top + int64_t(row) * scale + dy;
                        if (x >= 0 && y >= 0 && x < int64_t(width) && y < int64_t(height))
                            pixels[size_t(y) * width + size_t(x)] = colour;
                    }
                }
            }
        }
    }
}

Lettering::GlyphPage Lettering::LayOutPage() const
{
    GlyphPage page;
    page.width = kPageWidth;
    page.height = kPageHeight;
    page.pixels.assign(size_t(kPageWidth) * kPageHeight, kClear);
    uint32_t cell = 0;
    for (const auto& [character, rows] : m_Glyphs) {
        const uint32_t x0 = (cell % kColumns) * kCellWidth;
        const uint32_t y0 = (cell / kColumns) * kCellHeight;
        ++cell;
        for (uint32_t row = 0; row < kGlyphHeight; ++row)
            for (uint32_t column = 0; column < kGlyphWidth; ++column)
                if (rows[row] & (1u << column))
                    page.pixels[size_t(y0 + row) * kPageWidth + x0 + column] = kInk;
        page.letters.push_back({character, float(x0) / float(kPageWidth),
                                1.0f - float(y0 + kLetterHeight) / float(kPageHeight),
                                float(x0 + kLetterWidth) / float(kPageWidth), 1.0f - float(y0) / float(kPageHeight)});
    }
    return page;
}

void Lettering::WriteFont(const std::string& name, const std::filesystem::path& folder) const
{
    const GlyphPage page = LayOutPage();
    oxa::RefPtr<orvo_tools::Font> font(orvo_tools::Font::Create());
    if (!font)
        throw std::runtime_error("the font tools could not make a font");
    font->SetNbOfTextures(1);
    for (const PageLetter& placed : page.letters) {
        const orvo_tools::Letter letter(oxa::Vector2(placed.u0, placed.vBottom), oxa::Vector2(placed.u1, placed.vTop), 0);
        font->SetLetter(letter, placed.character);
        const char small = static_cast<char>(std::tolower(static_cast<unsigned char>(placed.character)));
        if (small != placed.character && !m_Glyphs.count(small))
            font->SetLetter(letter, small);
    }
    if (m_Glyphs.count('?'))
        font->SetDefaultChar(orvo_tools::WidenCharacter('?'));

    std::filesystem::create_directories(folder);
    WriteFile(folder / (name + "_01.tga"), EncodeImage(page.pixels, page.width, page.height, "tga"));
    const oxa::BasicString directory = oxa::FileManager::Instance().NativeToVirtual((folder.string() + "/").c_str());
    orvo_tools::SaveFontToFile(name.c_str(), font.Get(), directory.c_str());
    if (!std::filesystem::exists(folder / (name + ".fnt")))
        throw std::runtime_error("the font tools wrote no font \"" + name + "\"");
}

} // namespace demo
