#include "Codec.h"

#include <png.h>

#include <csetjmp>
#include <cstring>

namespace gfx_tools::codecs {

namespace {

struct MemoryInput {
    const uint8_t* data;
    size_t size;
    size_t offset;
};

void ReadFromMemory(png_structp png, png_bytep out, png_size_t count)
{
    auto* input = static_cast<MemoryInput*>(png_get_io_ptr(png));
    if (count > input->size - input->offset)
        png_error(png, "truncated");
    std::memcpy(out, input->data + input->offset, count);
    input->offset += count;
}

void WriteToVector(png_structp png, png_bytep data, png_size_t count)
{
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + count);
}

void FlushNothing(png_structp) {}

// libpng reports through longjmp; warnings are not ours to print.
void IgnoreWarning(png_structp, png_const_charp) {}

// An error is answered by the caller's failed decode: jump back to it
// without libpng's own print on the standard error.
[[noreturn]] void QuietError(png_structp png, png_const_charp)
{
    png_longjmp(png, 1);
}

// The chunks of any length that the loader has no use for, by name.
constexpr png_byte kUnusedChunks[] = "tEXt\0zTXt\0iTXt\0iCCP\0sPLT\0eXIf\0pCAL\0sCAL";
constexpr int kUnusedChunkCount = 8;

// Owns a read structure and its info.
struct ReadSession {
    png_structp png = nullptr;
    png_infop info = nullptr;
    ReadSession()
    {
        png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, QuietError, IgnoreWarning);
        if (!png)
            return;
        // libpng reads a text, profile or palette-suggestion chunk whole into
        // a buffer of the length its header claims, before its bytes arrive:
        // a damaged file of a few hundred bytes could make it allocate 2 GiB.
        // The images use none of them: they are passed over unread.
        png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, kUnusedChunks, kUnusedChunkCount);
        info = png_create_info_struct(png);
    }
    ~ReadSession() { png_destroy_read_struct(&png, info ? &info : nullptr, nullptr); }
    ReadSession(const ReadSession&) = delete;
    ReadSession& operator=(const ReadSession&) = delete;
};

struct WriteSession {
    png_structp png = nullptr;
    png_infop info = nullptr;
    WriteSession()
    {
        png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, QuietError, IgnoreWarning);
        if (png)
            info = png_create_info_struct(png);
    }
    ~WriteSession() { png_destroy_write_struct(&png, info ? &info : nullptr); }
    WriteSession(const WriteSession&) = delete;
    WriteSession& operator=(const WriteSession&) = delete;
};

bool IsPng(const uint8_t* data, size_t size) { return size >= 8 && png_sig_cmp(data, 0, 8) == 0; }

} // namespace

bool ReadPngHeader(const uint8_t* data, size_t size, Header& header)
{
    if (!IsPng(data, size))
        return false;
    ReadSession session;
    if (!session.info)
        return false;
    MemoryInput input{data, size, 0};
    // Everything the jump may skip is declared above it.
    if (setjmp(png_jmpbuf(session.png)))
        return false;
    png_set_read_fn(session.png, &input, ReadFromMemory);
    png_read_info(session.png, session.info);
    header.width = png_get_image_width(session.png, session.info);
    header.height = png_get_image_height(session.png, session.info);
    switch (png_get_color_type(session.png, session.info)) {
    case PNG_COLOR_TYPE_RGB_ALPHA:
    case PNG_COLOR_TYPE_GRAY_ALPHA: header.depth = SourceDepth::Color32; break;
    case PNG_COLOR_TYPE_RGB: header.depth = SourceDepth::Color24; break;
    case PNG_COLOR_TYPE_PALETTE: header.depth = SourceDepth::Indexed; break;
    case PNG_COLOR_TYPE_GRAY: header.depth = SourceDepth::Grey; break;
    default: header.depth = SourceDepth::Unknown; break;
    }
    return true;
}

namespace {

// Decodes the whole image as 8-bit R, G, B, A rows: 16-bit channels cut to
// their high byte, palettes and grey expanded, transparency to alpha, no
// gamma. `place(width, height, pitch)` gives the address of the first row
// once the size is known and sets the rows' distance; a null address
// refuses the image before any row is written.
template <class Place>
bool DecodeRgba(const uint8_t* data, size_t size, Place&& place)
{
    if (!IsPng(data, size))
        return false;
    ReadSession session;
    if (!session.info)
        return false;
    MemoryInput input{data, size, 0};
    std::vector<png_bytep> rows;
    if (setjmp(png_jmpbuf(session.png)))
        return false;
    png_set_read_fn(session.png, &input, ReadFromMemory);
    png_read_info(session.png, session.info);
    png_set_strip_16(session.png);
    png_set_packing(session.png);
    png_set_expand(session.png);
    png_set_gray_to_rgb(session.png);
    png_set_filler(session.png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(session.png);
    png_read_update_info(session.png, session.info);
    const uint32_t width = png_get_image_width(session.png, session.info);
    const uint32_t height = png_get_image_height(session.png, session.info);
    if (png_get_rowbytes(session.png, session.info) != size_t(width) * 4)
        return false;
    size_t pitch = 0;
    uint8_t* const first = place(width, height, pitch);
    if (!first)
        return false;
    rows.resize(height);
    for (uint32_t y = 0; y < height; ++y)
        rows[y] = first + size_t(y) * pitch;
    png_read_image(session.png, rows.data());
    return true;
}

} // namespace

bool DecodePng(const uint8_t* data, size_t size, Pixels& pixels)
{
    return DecodeRgba(data, size, [&pixels](uint32_t width, uint32_t height, size_t& pitch) {
        pixels.width = width;
        pixels.height = height;
        pixels.rgba.resize(size_t(width) * height * 4);
        pitch = size_t(width) * 4;
        return pixels.rgba.data();
    });
}

bool DecodePngInto(const uint8_t* data, size_t size, uint32_t width, uint32_t height, uint8_t* destination,
                   uint32_t pitch)
{
    if (!destination || pitch < size_t(width) * 4)
        return false;
    return DecodeRgba(data, size, [=](uint32_t decodedWidth, uint32_t decodedHeight, size_t& rowPitch) {
        rowPitch = pitch;
        return decodedWidth == width && decodedHeight == height ? destination : nullptr;
    });
}

bool EncodePng(const uint8_t* pixels, uint32_t width, uint32_t height, uint32_t channels, std::vector<uint8_t>& out)
{
    WriteSession session;
    if (!session.info)
        return false;
    std::vector<png_bytep> rows(height);
    for (uint32_t y = 0; y < height; ++y)
        rows[y] = const_cast<png_bytep>(pixels + size_t(y) * width * channels);
    if (setjmp(png_jmpbuf(session.png))) {
        out.clear();
        return false;
    }
    png_set_write_fn(session.png, &out, WriteToVector, FlushNothing);
    png_set_IHDR(session.png, session.info, width, height, 8,
                 channels == 4 ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_GRAY, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(session.png, session.info);
    png_write_image(session.png, rows.data());
    png_write_end(session.png, nullptr);
    return true;
}

} // namespace gfx_tools::codecs
