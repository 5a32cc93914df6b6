#include "Codec.h"

#include <cstdio>
#include <jpeglib.h>
#include <jerror.h>

#include <csetjmp>
#include <cstdlib>

namespace gfx_tools::codecs {

namespace {

// libjpeg's fatal errors jump back to the call that started the work; its
// messages are not printed.
struct ErrorJump {
    jpeg_error_mgr manager;
    jmp_buf jump;
    // Set when the data ended before the image: libjpeg then only warns and
    // draws the rest as grey.
    bool truncated;
};

void JumpOnError(j_common_ptr cinfo)
{
    longjmp(reinterpret_cast<ErrorJump*>(cinfo->err)->jump, 1);
}

void SilentMessage(j_common_ptr) {}

// Warnings (level -1) are counted as libjpeg counts them; the one that says
// the data ran out marks the decode as failed.
void NoteWarning(j_common_ptr cinfo, int level)
{
    if (level >= 0)
        return;
    auto* error = reinterpret_cast<ErrorJump*>(cinfo->err);
    ++error->manager.num_warnings;
    if (error->manager.msg_code == JWRN_JPEG_EOF)
        error->truncated = true;
}

struct Decompressor {
    jpeg_decompress_struct cinfo{};
    ErrorJump error{};
    Decompressor()
    {
        cinfo.err = jpeg_std_error(&error.manager);
        error.manager.error_exit = JumpOnError;
        error.manager.output_message = SilentMessage;
        error.manager.emit_message = NoteWarning;
        jpeg_create_decompress(&cinfo);
    }
    ~Decompressor() { jpeg_destroy_decompress(&cinfo); }
    Decompressor(const Decompressor&) = delete;
    Decompressor& operator=(const Decompressor&) = delete;
};

struct Compressor {
    jpeg_compress_struct cinfo{};
    ErrorJump error{};
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    Compressor()
    {
        cinfo.err = jpeg_std_error(&error.manager);
        error.manager.error_exit = JumpOnError;
        error.manager.output_message = SilentMessage;
        jpeg_create_compress(&cinfo);
    }
    ~Compressor()
    {
        jpeg_destroy_compress(&cinfo);
        std::free(buffer);
    }
    Compressor(const Compressor&) = delete;
    Compressor& operator=(const Compressor&) = delete;
};

bool IsJpeg(const uint8_t* data, size_t size) { return size >= 3 && data[0] == 0xFF && data[1] == 0xD8; }

// Whether a file of `size` bytes can hold the blocks its header claims. A
// Huffman code is at least one bit long and every block of a scan codes one,
// so a damaged header of a few hundred bytes claiming ten thousand pixels a
// side is found out before its image is allocated and decoded. Arithmetic
// coding goes below a bit a block: those files are taken as they are.
bool HoldsItsBlocks(const jpeg_decompress_struct& cinfo, size_t size)
{
    if (cinfo.arith_code || cinfo.num_components < 1)
        return true;
    const jpeg_component_info& first = cinfo.comp_info[0];
    return uint64_t(first.width_in_blocks) * first.height_in_blocks <= uint64_t(size) * 8;
}

// libjpeg-turbo's own colour space for a layout, JCS_UNKNOWN for none.
J_COLOR_SPACE ColourSpaceOf(const PixelConversion::ByteLayout& layout)
{
    const auto is = [&layout](uint32_t red, uint32_t green, uint32_t blue) {
        return layout.red == red && layout.green == green && layout.blue == blue;
    };
    // Its X bytes are written as 255, as ToFormat writes alpha and unused
    // bits for an opaque pixel.
    if (layout.bytes == 3)
        return is(0, 1, 2) ? JCS_EXT_RGB : is(2, 1, 0) ? JCS_EXT_BGR : JCS_UNKNOWN;
    if (layout.bytes == 4) {
        return is(0, 1, 2)   ? JCS_EXT_RGBX
               : is(2, 1, 0) ? JCS_EXT_BGRX
               : is(1, 2, 3) ? JCS_EXT_XRGB
               : is(3, 2, 1) ? JCS_EXT_XBGR
                             : JCS_UNKNOWN;
    }
    return JCS_UNKNOWN;
}

// Reads the header and starts the decompression into `space`; false on an
// error, on a header that does not hold its blocks, or when the output is
// not `components` bytes a pixel.
bool StartDecode(Decompressor& jpeg, const uint8_t* data, size_t size, J_COLOR_SPACE space, int components)
{
    jpeg_mem_src(&jpeg.cinfo, data, static_cast<unsigned long>(size));
    if (jpeg_read_header(&jpeg.cinfo, TRUE) != JPEG_HEADER_OK || !HoldsItsBlocks(jpeg.cinfo, size))
        return false;
    jpeg.cinfo.out_color_space = space;
    jpeg_start_decompress(&jpeg.cinfo);
    return jpeg.cinfo.output_components == components;
}

// Reads every scanline into rows `pitch` bytes apart; false when the data
// ended before the image (the rest was made up: not an image). Data that
// end after the last pixel, before the end marker, lose nothing.
bool ReadRows(Decompressor& jpeg, uint8_t* destination, size_t pitch)
{
    while (jpeg.cinfo.output_scanline < jpeg.cinfo.output_height) {
        JSAMPROW row = destination + size_t(jpeg.cinfo.output_scanline) * pitch;
        jpeg_read_scanlines(&jpeg.cinfo, &row, 1);
    }
    if (jpeg.error.truncated)
        return false;
    jpeg_finish_decompress(&jpeg.cinfo);
    return true;
}

} // namespace

bool ReadJpegHeader(const uint8_t* data, size_t size, Header& header)
{
    if (!IsJpeg(data, size))
        return false;
    Decompressor jpeg;
    if (setjmp(jpeg.error.jump))
        return false;
    jpeg_mem_src(&jpeg.cinfo, data, static_cast<unsigned long>(size));
    if (jpeg_read_header(&jpeg.cinfo, TRUE) != JPEG_HEADER_OK)
        return false;
    header.width = jpeg.cinfo.image_width;
    header.height = jpeg.cinfo.image_height;
    header.depth = jpeg.cinfo.num_components == 3   ? SourceDepth::Color24
                   : jpeg.cinfo.num_components == 1 ? SourceDepth::Grey
                                                    : SourceDepth::Unknown;
    return true;
}

bool DecodeJpeg(const uint8_t* data, size_t size, Pixels& pixels)
{
    if (!IsJpeg(data, size))
        return false;
    Decompressor jpeg;
    if (setjmp(jpeg.error.jump))
        return false;
    // libjpeg-turbo writes R, G, B, A straight from colour and grey sources.
    if (!StartDecode(jpeg, data, size, JCS_EXT_RGBA, 4))
        return false;
    pixels.width = jpeg.cinfo.output_width;
    pixels.height = jpeg.cinfo.output_height;
    pixels.rgba.resize(size_t(pixels.width) * pixels.height * 4);
    return ReadRows(jpeg, pixels.rgba.data(), size_t(pixels.width) * 4);
}

bool DecodeJpegInto(const uint8_t* data, size_t size, const PixelConversion::ByteLayout& layout, uint32_t width,
                    uint32_t height, uint8_t* destination, uint32_t pitch)
{
    // Alive across the setjmp below: volatile, so that no register copy of
    // it is read after a jump back (GCC warns of the risk where it keeps one).
    const volatile J_COLOR_SPACE space = ColourSpaceOf(layout);
    if (!IsJpeg(data, size) || space == JCS_UNKNOWN || !destination)
        return false;
    Decompressor jpeg;
    if (setjmp(jpeg.error.jump))
        return false;
    if (!StartDecode(jpeg, data, size, space, static_cast<int>(layout.bytes)) ||
        jpeg.cinfo.output_width != width || jpeg.cinfo.output_height != height)
        return false;
    return ReadRows(jpeg, destination, pitch);
}

bool EncodeJpeg(const uint8_t* pixels, uint32_t width, uint32_t height, uint32_t channels, uint32_t quality,
                std::vector<uint8_t>& out)
{
    Compressor jpeg;
    if (setjmp(jpeg.error.jump))
        return false;
    jpeg_mem_dest(&jpeg.cinfo, &jpeg.buffer, &jpeg.size);
    jpeg.cinfo.image_width = width;
    jpeg.cinfo.image_height = height;
    jpeg.cinfo.input_components = static_cast<int>(channels);
    jpeg.cinfo.in_color_space = channels == 4 ? JCS_EXT_RGBA : JCS_GRAYSCALE;
    jpeg_set_defaults(&jpeg.cinfo);
    jpeg_set_quality(&jpeg.cinfo, static_cast<int>(quality), TRUE);
    jpeg_start_compress(&jpeg.cinfo, TRUE);
    while (jpeg.cinfo.next_scanline < jpeg.cinfo.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(pixels + size_t(jpeg.cinfo.next_scanline) * width * channels);
        jpeg_write_scanlines(&jpeg.cinfo, &row, 1);
    }
    jpeg_finish_compress(&jpeg.cinfo);
    out.assign(jpeg.buffer, jpeg.buffer + jpeg.size);
    return true;
}

} // namespace gfx_tools::codecs
