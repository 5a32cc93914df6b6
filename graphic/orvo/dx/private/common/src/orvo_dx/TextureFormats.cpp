/*
 * Chooses the pixel format a texture is to use on the current device and works out how many bytes
 * its mip levels take. A requested format is looked up in the capability flags of the
 * configuration; if its flag is off, the table of substitutes gives the candidates and the first
 * supported one wins. The size functions consult neither the configuration nor the table: they
 * take format and bits per pixel as given, so the size of a substituted texture needs the
 * substitute's format and bits.
 */
#include <orvo_api/Module.h>
#include <orvo_api/Texture.h>

#include <orvo/Configuration.h>

#include <array>
#include <initializer_list>

namespace orvo_api {

namespace {

using gfx_tools::EnumPixelFormat;

// The formats to try, in order of preference, when the device cannot hold
// one; a format without a list falls back to ARGB_8888 directly.
struct Substitutes {
    EnumPixelFormat requested;
    // An initializer_list owns nothing: it refers to a hidden array that lives as long as the
    // object whose braces initialised it. The rows of the constant table below therefore stay
    // valid for the whole run, while a row pieced together from a temporary list would dangle.
    std::initializer_list<EnumPixelFormat> candidates;
};

// The lookup stops at the first row whose `requested` matches, so a format needs a single row, and
// the order inside a row alone decides the preference. ARGB_8888, for instance, tries two other
// formats with alpha before any without it. The rows for depth formats name only depth formats.
const Substitutes kSubstitutes[] = {
    {gfx_tools::PIXELFORMAT_RGB_888, {gfx_tools::PIXELFORMAT_ARGB_8888, gfx_tools::PIXELFORMAT_XRGB_8888, gfx_tools::PIXELFORMAT_RGB_565, gfx_tools::PIXELFORMAT_ARGB_1555,
                           gfx_tools::PIXELFORMAT_XRGB_1555, gfx_tools::PIXELFORMAT_ARGB_4444}},
    {gfx_tools::PIXELFORMAT_ARGB_8888, {gfx_tools::PIXELFORMAT_ARGB_4444, gfx_tools::PIXELFORMAT_ARGB_1555, gfx_tools::PIXELFORMAT_XRGB_8888, gfx_tools::PIXELFORMAT_RGB_888,
                             gfx_tools::PIXELFORMAT_RGB_565, gfx_tools::PIXELFORMAT_XRGB_1555}},
    {gfx_tools::PIXELFORMAT_XRGB_8888, {gfx_tools::PIXELFORMAT_RGB_888, gfx_tools::PIXELFORMAT_ARGB_8888, gfx_tools::PIXELFORMAT_RGB_565, gfx_tools::PIXELFORMAT_ARGB_1555,
                             gfx_tools::PIXELFORMAT_XRGB_1555, gfx_tools::PIXELFORMAT_ARGB_4444}},
    {gfx_tools::PIXELFORMAT_RGB_565, {gfx_tools::PIXELFORMAT_RGB_888, gfx_tools::PIXELFORMAT_ARGB_1555, gfx_tools::PIXELFORMAT_XRGB_1555, gfx_tools::PIXELFORMAT_ARGB_8888,
                           gfx_tools::PIXELFORMAT_ARGB_4444}},
    {gfx_tools::PIXELFORMAT_XRGB_1555, {gfx_tools::PIXELFORMAT_ARGB_1555, gfx_tools::PIXELFORMAT_RGB_565, gfx_tools::PIXELFORMAT_RGB_888, gfx_tools::PIXELFORMAT_ARGB_8888,
                             gfx_tools::PIXELFORMAT_ARGB_4444}},
    {gfx_tools::PIXELFORMAT_ARGB_1555, {gfx_tools::PIXELFORMAT_ARGB_4444, gfx_tools::PIXELFORMAT_ARGB_8888, gfx_tools::PIXELFORMAT_XRGB_1555, gfx_tools::PIXELFORMAT_RGB_565,
                             gfx_tools::PIXELFORMAT_RGB_888}},
    {gfx_tools::PIXELFORMAT_ARGB_4444, {gfx_tools::PIXELFORMAT_ARGB_8888, gfx_tools::PIXELFORMAT_ARGB_8332, gfx_tools::PIXELFORMAT_ARGB_1555, gfx_tools::PIXELFORMAT_XRGB_4444,
                             gfx_tools::PIXELFORMAT_XRGB_1555, gfx_tools::PIXELFORMAT_RGB_565, gfx_tools::PIXELFORMAT_RGB_888}},
    {gfx_tools::PIXELFORMAT_RGB_332, {gfx_tools::PIXELFORMAT_RGB_565, gfx_tools::PIXELFORMAT_XRGB_1555, gfx_tools::PIXELFORMAT_ARGB_1555, gfx_tools::PIXELFORMAT_ARGB_4444,
                           gfx_tools::PIXELFORMAT_ARGB_8332, gfx_tools::PIXELFORMAT_RGB_888, gfx_tools::PIXELFORMAT_XRGB_8888, gfx_tools::PIXELFORMAT_ARGB_8888}},
    {gfx_tools::PIXELFORMAT_A_8, {gfx_tools::PIXELFORMAT_AL_88, gfx_tools::PIXELFORMAT_ARGB_8888, gfx_tools::PIXELFORMAT_ARGB_4444, gfx_tools::PIXELFORMAT_ARGB_1555}},
    {gfx_tools::PIXELFORMAT_ARGB_8332, {gfx_tools::PIXELFORMAT_ARGB_8888, gfx_tools::PIXELFORMAT_ARGB_4444, gfx_tools::PIXELFORMAT_ARGB_1555, gfx_tools::PIXELFORMAT_RGB_332,
                             gfx_tools::PIXELFORMAT_XRGB_1555}},
    {gfx_tools::PIXELFORMAT_XRGB_4444, {gfx_tools::PIXELFORMAT_ARGB_4444, gfx_tools::PIXELFORMAT_RGB_565, gfx_tools::PIXELFORMAT_XRGB_1555, gfx_tools::PIXELFORMAT_ARGB_1555,
                             gfx_tools::PIXELFORMAT_RGB_888, gfx_tools::PIXELFORMAT_XRGB_8888, gfx_tools::PIXELFORMAT_ARGB_8888}},
    {gfx_tools::PIXELFORMAT_ABGR_2_10_10_10, {gfx_tools::PIXELFORMAT_ARGB_8888, gfx_tools::PIXELFORMAT_ARGB_4444, gfx_tools::PIXELFORMAT_ARGB_1555,
                                   gfx_tools::PIXELFORMAT_ARGB_8332, gfx_tools::PIXELFORMAT_XRGB_8888, gfx_tools::PIXELFORMAT_RGB_888,
                                   gfx_tools::PIXELFORMAT_RGB_565}},
    {gfx_tools::PIXELFORMAT_GR_16_16, {gfx_tools::PIXELFORMAT_RGB_888, gfx_tools::PIXELFORMAT_ARGB_8888, gfx_tools::PIXELFORMAT_XRGB_8888, gfx_tools::PIXELFORMAT_RGB_565,
                            gfx_tools::PIXELFORMAT_ARGB_1555, gfx_tools::PIXELFORMAT_XRGB_1555, gfx_tools::PIXELFORMAT_ARGB_4444}},
    {gfx_tools::PIXELFORMAT_AP_88, {gfx_tools::PIXELFORMAT_ARGB_8888, gfx_tools::PIXELFORMAT_ARGB_4444, gfx_tools::PIXELFORMAT_RGB_888, gfx_tools::PIXELFORMAT_XRGB_8888,
                         gfx_tools::PIXELFORMAT_RGB_565}},
    {gfx_tools::PIXELFORMAT_P_8, {gfx_tools::PIXELFORMAT_RGB_888, gfx_tools::PIXELFORMAT_ARGB_8888, gfx_tools::PIXELFORMAT_XRGB_8888, gfx_tools::PIXELFORMAT_RGB_565,
                       gfx_tools::PIXELFORMAT_ARGB_4444}},
    {gfx_tools::PIXELFORMAT_L_8, {gfx_tools::PIXELFORMAT_AL_88, gfx_tools::PIXELFORMAT_RGB_888, gfx_tools::PIXELFORMAT_XRGB_8888, gfx_tools::PIXELFORMAT_ARGB_8888}},
    {gfx_tools::PIXELFORMAT_AL_88, {gfx_tools::PIXELFORMAT_ARGB_8888, gfx_tools::PIXELFORMAT_AL_44, gfx_tools::PIXELFORMAT_A_8}},
    {gfx_tools::PIXELFORMAT_AL_44, {gfx_tools::PIXELFORMAT_AL_88, gfx_tools::PIXELFORMAT_ARGB_8888, gfx_tools::PIXELFORMAT_A_8}},
    {gfx_tools::PIXELFORMAT_VU_88, {gfx_tools::PIXELFORMAT_VU_16_16, gfx_tools::PIXELFORMAT_XLVU_8888, gfx_tools::PIXELFORMAT_LVU_655}},
    {gfx_tools::PIXELFORMAT_LVU_655, {gfx_tools::PIXELFORMAT_XLVU_8888, gfx_tools::PIXELFORMAT_VU_88, gfx_tools::PIXELFORMAT_VU_16_16}},
    {gfx_tools::PIXELFORMAT_XLVU_8888, {gfx_tools::PIXELFORMAT_LVU_655, gfx_tools::PIXELFORMAT_VU_88, gfx_tools::PIXELFORMAT_VU_16_16}},
    {gfx_tools::PIXELFORMAT_VU_16_16, {gfx_tools::PIXELFORMAT_VU_88, gfx_tools::PIXELFORMAT_XLVU_8888}},
    {gfx_tools::PIXELFORMAT_AWVU_2_10_10_10, {gfx_tools::PIXELFORMAT_XLVU_8888, gfx_tools::PIXELFORMAT_VU_16_16, gfx_tools::PIXELFORMAT_VU_88}},
    {gfx_tools::PIXELFORMAT_D_32, {gfx_tools::PIXELFORMAT_DS_24_8, gfx_tools::PIXELFORMAT_DX_24_8, gfx_tools::PIXELFORMAT_DXS_24_4_4, gfx_tools::PIXELFORMAT_D_16,
                        gfx_tools::PIXELFORMAT_DS_15_1}},
    {gfx_tools::PIXELFORMAT_DS_15_1, {gfx_tools::PIXELFORMAT_DS_24_8, gfx_tools::PIXELFORMAT_DXS_24_4_4, gfx_tools::PIXELFORMAT_D_16, gfx_tools::PIXELFORMAT_DS_15_1}},
    {gfx_tools::PIXELFORMAT_DS_24_8, {gfx_tools::PIXELFORMAT_DXS_24_4_4, gfx_tools::PIXELFORMAT_DS_15_1, gfx_tools::PIXELFORMAT_DX_24_8, gfx_tools::PIXELFORMAT_D_32,
                           gfx_tools::PIXELFORMAT_D_16}},
    {gfx_tools::PIXELFORMAT_D_16, {gfx_tools::PIXELFORMAT_DX_24_8, gfx_tools::PIXELFORMAT_DS_24_8, gfx_tools::PIXELFORMAT_DXS_24_4_4, gfx_tools::PIXELFORMAT_D_32}},
    {gfx_tools::PIXELFORMAT_DX_24_8, {gfx_tools::PIXELFORMAT_DS_24_8, gfx_tools::PIXELFORMAT_DXS_24_4_4, gfx_tools::PIXELFORMAT_D_32, gfx_tools::PIXELFORMAT_D_16,
                           gfx_tools::PIXELFORMAT_DS_15_1}},
    {gfx_tools::PIXELFORMAT_DXS_24_4_4, {gfx_tools::PIXELFORMAT_DS_24_8, gfx_tools::PIXELFORMAT_DS_15_1, gfx_tools::PIXELFORMAT_DX_24_8, gfx_tools::PIXELFORMAT_D_32}},
};

bool IsSupported(const orvo::Configuration& config, EnumPixelFormat format)
{
    // The two comparisons come first because the format indexes the capability array: a value
    // outside the enumeration must not reach the subscript. UNKNOWN counts as unsupported.
    return format > gfx_tools::PIXELFORMAT_UNKNOWN && format < gfx_tools::PIXELFORMAT_COUNT && config.caps.texture.format[format];
}

// The next mip level's side, rounded down but never taken from 1 to 0: 5 gives 2, then 1, then 1
// again.
uint16_t Halve(uint16_t side)
{
    return side > 1 ? static_cast<uint16_t>(side / 2) : side;
}

// A block-compressed level takes at least one block.
uint32_t ComputeLevelSize(EnumPixelFormat format, uint16_t width, uint16_t height, uint16_t depth,
                          uint8_t bitsPerPixel)
{
    // The product is formed in 64 bits, since the count of bits can overflow where the count of
    // bytes does not: 16384 x 16384 x 1 at 32 bits is 2^33 bits but only 2^30 bytes. The division
    // rounds down, so a tiny level of a format with few bits can come out as 0.
    const auto size = static_cast<uint32_t>(uint64_t{width} * height * depth * bitsPerPixel / 8);
    // A DXT1 block covers 4 x 4 pixels in 8 bytes. At 4 bits per pixel a 2 x 2 level computes to 2
    // bytes and a 1 x 1 level to 0, yet each still occupies a whole block.
    if (format == gfx_tools::PIXELFORMAT_DXT1)
        return size < 8 ? 8 : size;
    // The range test relies on DXT2 to DXT5 standing next to each other in the enumeration; these
    // formats have blocks of 16 bytes.
    if (format >= gfx_tools::PIXELFORMAT_DXT2 && format <= gfx_tools::PIXELFORMAT_DXT5)
        return size < 16 ? 16 : size;
    return size;
}

} // namespace

// The same answer as Texture::GetPixelFormatInfo, for callers that use the free function.
EnumPixelFormat ConvertPixelFormat(EnumPixelFormat format)
{
    return Texture::GetPixelFormatInfo(format);
}

// Maps a requested format to the one to use in its place. The result depends on the configuration
// at the time of the call, so it can change once the capabilities are filled in.
EnumPixelFormat Texture::GetPixelFormatInfo(EnumPixelFormat format)
{
    // UNKNOWN must leave here: further down it would count as unsupported, match no row and turn
    // into ARGB_8888.
    if (format == gfx_tools::PIXELFORMAT_UNKNOWN)
        return gfx_tools::PIXELFORMAT_UNKNOWN;
    const orvo::Configuration* config = orvo::Configuration::Get();
    // Without a configuration there is nothing to check against, so the request passes through
    // unchanged.
    if (config == nullptr)
        return format;
    if (IsSupported(*config, format))
        return format;
    for (const Substitutes& row : kSubstitutes) {
        if (row.requested != format)
            continue;
        // Candidates are tried from left to right. With L_8 requested and AL_88 and RGB_888 both
        // unsupported, XRGB_8888 is taken if its flag is set, even when ARGB_8888 is available
        // too.
        for (const EnumPixelFormat candidate : row.candidates)
            if (IsSupported(*config, candidate))
                return candidate;
        break;
    }
    // Reached when the format has no row or none of its candidates is supported. ARGB_8888 is
    // returned without a look at its own flag, so the result is not proof that the device supports
    // it.
    return gfx_tools::PIXELFORMAT_ARGB_8888;
}

// Adds up the bytes of `levels` mip levels, starting from the full size. At 4 bits per pixel an 8
// x 8 DXT1 texture with 4 levels takes 32 + 8 + 8 + 8 = 56 bytes, the last two raised to a whole
// block. Zero levels give 0.
uint32_t Texture::ComputeLevelSizes(EnumPixelFormat format, uint8_t, uint16_t width, uint16_t height, uint16_t depth,
                                    uint8_t bitsPerPixel, uint8_t levels, const uint32_t* levelSizes)
{
    uint32_t total = 0;
    // A side of 0 counts as 1; otherwise it would make the product, and with it the level, 0 for
    // uncompressed formats.
    uint16_t w = width ? width : 1;
    uint16_t h = height ? height : 1;
    uint16_t d = depth ? depth : 1;
    for (uint32_t level = 0; level < levels; ++level) {
        // Sizes handed in by the caller replace the computed ones entirely, without the block
        // minimum; the array must then hold at least `levels` entries.
        total += levelSizes ? levelSizes[level] : ComputeLevelSize(format, w, h, d, bitsPerPixel);
        w = Halve(w);
        h = Halve(h);
        d = Halve(d);
    }
    return total;
}

} // namespace orvo_api
