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
    jpeg_mem_src(&jpeg.cinfo, data, static_cast<unsigned long>(size));
    if (jpeg_read_header(&jpeg.cinfo, TRUE) != JPEG_HEADER_OK || !HoldsItsBlocks(jpeg.cinfo, size))
        return false;
    // libjpeg-turbo writes R, G, B, A straight from colour and grey sources.
    jpeg.cinfo.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&jpeg.cinfo);
    pixels.width = jpeg.cinfo.output_width;
    pixels.height = jpeg.cinfo.output_height;
    if (jpeg.cinfo.output_components != 4)
        return false;
    pixels.rgba.resize(size_t(pixels.width) * pixels.height * 4);
    while (jpeg.cinfo.output_scanline < jpeg.cinfo.output_height) {
        JSAMPROW row = pixels.rgba.data() + size_t(jpeg.cinfo.output_scanline) * pixels.width * 4;
        jpeg_read_scanlines(&jpeg.cinfo, &row, 1);
    }
    // Pixels past the end of the data were made up: not an image. (Data
    // that end after the last pixel, before the end marker, lose nothing.)
    if (jpeg.error.truncated)
        return false;
    jpeg_finish_decompress(&jpeg.cinfo);
    return true;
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
