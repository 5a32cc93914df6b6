/*
 * Decodes a PNG held in memory through libpng, whose read callback copies from a cursor and whose
 * errors jump back into DecodePng, which then frees the reader and returns 0.
 */
#include "platform/Decoders.h"

#include <png.h>

#include <csetjmp>
#include <cstring>
#include <vector>

namespace demo_bench {

namespace {

struct Source {
    const uint8_t* bytes;
    size_t size;
    size_t at;
};

void ReadFromSource(png_structp png, png_bytep out, png_size_t count)
{
    auto* source = static_cast<Source*>(png_get_io_ptr(png));
    // The cursor never passes the size, so the subtraction cannot wrap; png_error does not return.
    if (count > source->size - source->at)
        png_error(png, "truncated");
    std::memcpy(out, source->bytes + source->at, count);
    source->at += count;
}

} // namespace

uint64_t DecodePng(const uint8_t* bytes, size_t size)
{
    if (size < 8 || png_sig_cmp(bytes, 0, 8) != 0)
        return 0;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png)
        return 0;
    png_infop info = png_create_info_struct(png);
    Source source{bytes, size, 0};
    std::vector<uint8_t> pixels;
    std::vector<png_bytep> rows;
    uint64_t decoded = 0;
    // An error inside libpng lands here again with a nonzero value; the result is set last, so it
    // is still 0.
    if (info && setjmp(png_jmpbuf(png)) == 0) {
        png_set_read_fn(png, &source, &ReadFromSource);
        png_read_info(png, info);
        // Palettes, low depths, 16-bit samples and grey all become four 8-bit channels, with
        // opaque alpha where there was none.
        png_set_expand(png);
        png_set_strip_16(png);
        png_set_gray_to_rgb(png);
        png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
        // The row size takes in the conversions only after this call.
        png_read_update_info(png, info);
        const png_uint_32 width = png_get_image_width(png, info);
        const png_uint_32 height = png_get_image_height(png, info);
        const size_t stride = png_get_rowbytes(png, info);
        pixels.resize(stride * height);
        rows.resize(height);
        for (png_uint_32 y = 0; y < height; ++y)
            rows[y] = pixels.data() + stride * y;
        png_read_image(png, rows.data());
        png_read_end(png, nullptr);
        // A 256x256 picture gives 262144.
        decoded = uint64_t(width) * height * 4;
    }
    png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    return decoded;
}

} // namespace demo_bench
