#pragma once

#include <orvo_tools/Font.h>

#include <loaders/ImageInfo.h>

namespace orvo_tools {

// A font named NAME in the folder DIR (a plain prefix: it ends with a
// separator, or is empty) is the resource file DIR NAME ".fnt" and its glyph
// pages DIR NAME "_01.tga", "_02.tga" ... (at least two digits), page i
// drawing the letters of material index i - 1.

// Writes only the ".fnt" file, through the font's class descriptor (which
// the resource loader registers); the previous file stays whole when writing
// fails. Errors of the archive, and a missing descriptor, are raised as the
// base library's exceptions.
void SaveFontToFile(const char* name, Font* font, const char* directory);
// The font of the ".fnt" file with one glyph-page effect per page it counts,
// each on the page image loaded with `hint` (an effect without a texture for
// a page that cannot be loaded). Null when the file is missing, unreadable,
// of another class, or counts more pages than a font can have.
Font* LoadFontFromFile(const char* name, const char* directory, gfx_tools::FormatHint hint);

// The most glyph pages a font file may count: beyond it the count is taken
// for corruption rather than a thousand page files.
constexpr int32_t kMaxGlyphPages = 1024;

} // namespace orvo_tools
