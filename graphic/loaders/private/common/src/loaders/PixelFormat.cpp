/*
 * Answers questions about pixel formats from one constant table that holds each format's name,
 * channel masks, sizes and flags. Lookups index the table by the enum's value after a range check.
 * The two functions that add or drop alpha instead scan it for a format with the same red, green
 * and blue masks, and hand back the format they were given when none fits. Nothing changes the
 * table, so calls do not affect one another.
 */
#include <loaders/PixelFormat.h>

#include <initializer_list>

namespace gfx_tools {

namespace {

// One row of the catalogue. Rows are found by the enum's numeric value, not by name, so their
// order must follow EnumPixelFormat exactly: a row inserted or moved on one side only would shift
// the descriptions of the formats after it.
struct Entry {
    const char* name;
    PixelFormat format;
};

constexpr bool C = true;  // carries colour
constexpr bool N = false; // no colour flag
constexpr bool V = true;  // valid
constexpr bool I = false; // invalid

// Fields: red, green, blue, alpha, palette, bits, depth, stencil, colour, valid.
constexpr Entry kCatalogue[PIXELFORMAT_COUNT] = {
    {"PIXELFORMAT_UNKNOWN", {0, 0, 0, 0, 0, 0, 0, 0, N, I}},
    {"PIXELFORMAT_RGB_888", {0xFF0000, 0xFF00, 0xFF, 0, 0, 24, 0, 0, C, V}},
    {"PIXELFORMAT_ARGB_8888", {0xFF0000, 0xFF00, 0xFF, 0xFF000000, 0, 32, 0, 0, C, V}},
    {"PIXELFORMAT_XRGB_8888", {0xFF0000, 0xFF00, 0xFF, 0, 0, 32, 0, 0, C, V}},
    {"PIXELFORMAT_RGB_565", {0xF800, 0x7E0, 0x1F, 0, 0, 16, 0, 0, C, V}},
    {"PIXELFORMAT_XRGB_1555", {0x7C00, 0x3E0, 0x1F, 0, 0, 16, 0, 0, C, V}},
    {"PIXELFORMAT_ARGB_1555", {0x7C00, 0x3E0, 0x1F, 0x8000, 0, 16, 0, 0, C, V}},
    {"PIXELFORMAT_ARGB_4444", {0xF00, 0xF0, 0xF, 0xF000, 0, 16, 0, 0, C, V}},
    {"PIXELFORMAT_RGB_332", {0xE0, 0x1C, 0x3, 0, 0, 8, 0, 0, C, V}},
    {"PIXELFORMAT_A_8", {0, 0, 0, 0xFF, 0, 8, 0, 0, C, V}},
    {"PIXELFORMAT_ARGB_8332", {0xE0, 0x1C, 0x3, 0xFF00, 0, 16, 0, 0, C, V}},
    {"PIXELFORMAT_XRGB_4444", {0xF00, 0xF0, 0xF, 0, 0, 16, 0, 0, C, V}},
    {"PIXELFORMAT_ABGR_2_10_10_10", {0x3FF, 0xFFC00, 0x3FF00000, 0xC0000000, 0, 32, 0, 0, C, V}},
    {"PIXELFORMAT_GR_16_16", {0xFFFF, 0xFFFF0000, 0, 0, 0, 32, 0, 0, C, V}},
    {"PIXELFORMAT_AP_88", {0, 0, 0, 0xFF00, 0xFF, 16, 0, 0, C, V}},
    {"PIXELFORMAT_P_8", {0, 0, 0, 0, 0xFF, 8, 0, 0, N, V}},
    {"PIXELFORMAT_L_8", {0, 0, 0, 0, 0, 8, 0, 0, N, V}},
    {"PIXELFORMAT_AL_88", {0, 0, 0, 0, 0, 16, 0, 0, N, V}},
    {"PIXELFORMAT_AL_44", {0, 0, 0, 0, 0, 8, 0, 0, N, V}},
    {"PIXELFORMAT_VU_88", {0, 0, 0, 0, 0, 16, 0, 0, N, V}},
    {"PIXELFORMAT_LVU_655", {0, 0, 0, 0, 0, 16, 0, 0, N, V}},
    {"PIXELFORMAT_XLVU_8888", {0, 0, 0, 0, 0, 32, 0, 0, N, V}},
    {"PIXELFORMAT_QWVU_8888", {0, 0, 0, 0, 0, 32, 0, 0, N, V}},
    {"PIXELFORMAT_VU_16_16", {0, 0, 0, 0, 0, 32, 0, 0, N, V}},
    {"PIXELFORMAT_AWVU_2_10_10_10", {0, 0, 0, 0, 0, 32, 0, 0, N, V}},
    {"PIXELFORMAT_UYVY_8888", {0, 0, 0, 0, 0, 32, 0, 0, N, V}},
    {"PIXELFORMAT_YUY2_8888", {0, 0, 0, 0, 0, 32, 0, 0, N, V}},
    {"PIXELFORMAT_DXT1", {0, 0, 0, 0, 0, 4, 0, 0, N, V}},
    {"PIXELFORMAT_DXT2", {0, 0, 0, 0, 0, 0, 0, 0, N, I}},
    {"PIXELFORMAT_DXT3", {0, 0, 0, 0, 0, 8, 0, 0, N, V}},
    {"PIXELFORMAT_DXT4", {0, 0, 0, 0, 0, 0, 0, 0, N, I}},
    {"PIXELFORMAT_DXT5", {0, 0, 0, 0, 0, 8, 0, 0, N, V}},
    {"PIXELFORMAT_D_16_LOCKABLE", {0, 0, 0, 0, 0, 16, 0xFFFF, 0, N, V}},
    {"PIXELFORMAT_D_32", {0, 0, 0, 0, 0, 32, 0xFFFFFFFF, 0, N, V}},
    // Depth in the high bits, stencil in the low ones, as in the other
    // packed depth-stencil formats.
    {"PIXELFORMAT_DS_15_1", {0, 0, 0, 0, 0, 16, 0xFFFE, 0x1, N, V}},
    {"PIXELFORMAT_DS_24_8", {0, 0, 0, 0, 0, 32, 0xFFFFFF00, 0xFF, N, V}},
    {"PIXELFORMAT_D_16", {0, 0, 0, 0, 0, 16, 0xFFFF, 0, N, V}},
    {"PIXELFORMAT_DX_24_8", {0, 0, 0, 0, 0, 32, 0xFFFFFF00, 0, N, V}},
    {"PIXELFORMAT_DXS_24_4_4", {0, 0, 0, 0, 0, 32, 0xFFFFFF00, 0xF, N, V}},
    {"PIXELFORMAT_BGR_888", {0xFF, 0xFF00, 0xFF0000, 0, 0, 24, 0, 0, C, V}},
    {"PIXELFORMAT_ABGR_8888", {0xFF, 0xFF00, 0xFF0000, 0xFF000000, 0, 32, 0, 0, C, V}},
    {"PIXELFORMAT_XBGR_8888", {0xFF, 0xFF00, 0xFF0000, 0, 0, 32, 0, 0, C, V}},
    {"PIXELFORMAT_BGR_565", {0x1F, 0x7E0, 0xF800, 0, 0, 16, 0, 0, C, V}},
    {"PIXELFORMAT_XBGR_1555", {0x1F, 0x3E0, 0x7C00, 0, 0, 16, 0, 0, C, V}},
    {"PIXELFORMAT_ABGR_1555", {0x1F, 0x3E0, 0x7C00, 0x8000, 0, 16, 0, 0, C, V}},
    {"PIXELFORMAT_ABGR_4444", {0xF, 0xF0, 0xF00, 0xF000, 0, 16, 0, 0, C, V}},
    {"PIXELFORMAT_BGR_233", {0x7, 0x38, 0xC0, 0, 0, 8, 0, 0, C, V}},
    {"PIXELFORMAT_ABGR_8233", {0x7, 0x38, 0xC0, 0xFF00, 0, 16, 0, 0, C, V}},
    {"PIXELFORMAT_XBGR_4444", {0xF, 0xF0, 0xF00, 0, 0, 16, 0, 0, C, V}},
};

// Guards each use of a caller's format as an index. Negative values and PIXELFORMAT_COUNT itself
// are outside.
bool InCatalogue(EnumPixelFormat format) { return format >= 0 && format < PIXELFORMAT_COUNT; }

// Alpha, palette and pixel size are left out of the comparison. Formats without any colour mask
// therefore equal one another here, and callers must tell them apart by other fields.
bool SameColourMasks(const PixelFormat& a, const PixelFormat& b)
{
    return a.redMask == b.redMask && a.greenMask == b.greenMask && a.blueMask == b.blueMask;
}

} // namespace

// Gives null for a number outside the table and also for rows marked invalid, such as
// PIXELFORMAT_UNKNOWN and PIXELFORMAT_DXT2, so callers need a null check. A non-null pointer leads
// into the constant table: it stays good for the whole run and must not be freed.
const PixelFormat* PixelFormat::GetPixelFormat(EnumPixelFormat format)
{
    if (!InCatalogue(format) || !kCatalogue[format].format.valid)
        return nullptr;
    return &kCatalogue[format].format;
}

// Never null: a number outside the table gets the name of PIXELFORMAT_UNKNOWN. Invalid rows still
// answer with their own name, unlike in GetPixelFormat.
const char* PixelFormat::GetPixelFormatString(EnumPixelFormat format)
{
    return kCatalogue[InCatalogue(format) ? format : PIXELFORMAT_UNKNOWN].name;
}

// The result may have another pixel size, as RGB_888 gives ARGB_8888, so buffers must be sized
// again from it. RGB_565 has no partner with alpha and comes back unchanged; a caller that needs
// alpha has to test the result.
EnumPixelFormat PixelFormat::GetEnumPixelFormatWithAlpha(EnumPixelFormat format)
{
    if (!InCatalogue(format))
        return format;
    const PixelFormat& given = kCatalogue[format].format;
    if (given.HasAlpha())
        return format;
    // Enum order decides between several matches, since the first one wins.
    for (int32_t candidate = 0; candidate < PIXELFORMAT_COUNT; ++candidate) {
        const PixelFormat& other = kCatalogue[candidate].format;
        if (other.HasAlpha() && SameColourMasks(other, given))
            return static_cast<EnumPixelFormat>(candidate);
    }
    return format;
}

// Formats already without alpha, and those outside the table, are returned as given. ARGB_8332
// shows both passes: no 16-bit format shares its masks without alpha, so the second pass settles
// on the 8-bit RGB_332.
EnumPixelFormat PixelFormat::GetEnumPixelFormatWithoutAlpha(EnumPixelFormat format)
{
    if (!InCatalogue(format))
        return format;
    const PixelFormat& given = kCatalogue[format].format;
    if (!given.HasAlpha())
        return format;
    // First pass keeps the pixel size (ARGB_8888 gives XRGB_8888, not
    // RGB_888); the second accepts any size.
    for (const bool sameSize : {true, false}) {
        for (int32_t candidate = 0; candidate < PIXELFORMAT_COUNT; ++candidate) {
            // The palette mask is compared as well because AP_88 has no colour masks. It thus ends
            // at P_8 in the second pass; by colour masks and size alone, AL_88 would have matched
            // in the first.
            const PixelFormat& other = kCatalogue[candidate].format;
            if (other.valid && !other.HasAlpha() && SameColourMasks(other, given) &&
                other.paletteMask == given.paletteMask && (!sameSize || other.bitsPerPixel == given.bitsPerPixel))
                return static_cast<EnumPixelFormat>(candidate);
        }
    }
    return format;
}

} // namespace gfx_tools
