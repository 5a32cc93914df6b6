#pragma once

// The demo's lettering, from the recipe "common/font/<name>.dsc":
//
//   glyph(character, row 1, ..., row 7)
//       a character drawn on a grid of 5 by 7 pixels, top row first, '#'
//       for an inked pixel and '.' for a blank one
//
// The same glyphs letter the interface's pictures (the buttons' labels) and
// become the engine's bitmap font of that name (its description and one
// glyph page in "common/font/"), which text widgets and list boxes write
// with. A small letter without a glyph of its own is written with the
// capital's.

#include "RecipeFile.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace demo {

class Lettering {
public:
    static constexpr uint32_t kGlyphWidth = 5;
    static constexpr uint32_t kGlyphHeight = 7;

    // Throws SourceError at the first wrong statement.
    explicit Lettering(const std::vector<Statement>& statements);

    // The width in glyph pixels of `text` written with one blank column
    // between letters.
    uint32_t TextWidth(const std::string& text) const;
    // Paints `text` in `colour`, centred in the picture (`width` by
    // `height`, top row first), each glyph pixel `scale` pixels wide.
    // Characters without a glyph are left blank.
    void Paint(std::vector<uint32_t>& pixels, uint32_t width, uint32_t height, const std::string& text,
               uint32_t scale, uint32_t colour) const;
    // The largest scale at which `text` fits in the picture with a margin.
    uint32_t FittingScale(const std::string& text, uint32_t width, uint32_t height) const;

    // The font's glyph page (top row first) and where each character's
    // letter lies on it, in texture coordinates counted up from the page's
    // bottom row.
    struct PageLetter {
        char character;
        float u0, vBottom, u1, vTop;
    };
    struct GlyphPage {
        uint32_t width = 0, height = 0;
        std::vector<uint32_t> pixels;
        std::vector<PageLetter> letters;
    };
    GlyphPage LayOutPage() const;

    // Writes the engine's font `name` into `folder` (a native path).
    void WriteFont(const std::string& name, const std::filesystem::path& folder) const;

private:
    using Rows = std::array<uint8_t, kGlyphHeight>;
    const Rows* Find(char character) const;

    std::map<char, Rows> m_Glyphs;
};

} // namespace demo
