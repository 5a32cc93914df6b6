// Decoding a PNG and a JPEG of 1024 and 2048 pixels a side through the
// loaders into a level of the format a texture of the file takes (the one
// the header reports), against libpng and libjpeg-turbo decoding the same
// files into a plain buffer.

#include <loaders/ImageCreator.h>
#include <loaders/Configuration.h>
#include <loaders/ImageLoader.h>

#include <base/RefPtr.h>

#include <RatioBenchmark.h>

#include <cstdio>
#include <jpeglib.h>
#include <png.h>

#include <vector>

namespace {

// A picture with smooth areas and detail, as textures have.
std::vector<uint8_t> Picture(uint32_t side)
{
    std::vector<uint8_t> pixels(size_t(side) * side * 4);
    const uint32_t scale = side / 256;
    uint32_t noise = 12345;
    for (uint32_t y = 0; y < side; ++y)
        for (uint32_t x = 0; x < side; ++x) {
            noise = noise * 1664525u + 1013904223u;
            uint8_t* p = &pixels[(size_t(y) * side + x) * 4];
            p[0] = static_cast<uint8_t>(x / scale + (noise >> 28));
            p[1] = static_cast<uint8_t>(y / scale);
            p[2] = static_cast<uint8_t>((x ^ y) & 0xF0);
            p[3] = 255;
        }
    return pixels;
}

std::vector<uint8_t> Encode(const char* extension, uint32_t side, const std::vector<uint8_t>& pixels)
{
    oxa::RefPtr<gfx_tools::ImageLoader> loader(gfx_tools::ImageCreator::CreateLoader(extension));
    gfx_tools::ImageInfo info;
    info.width = side;
    info.height = side;
    info.depth = 1;
    info.pixelFormat = gfx_tools::PIXELFORMAT_ABGR_8888;
    loader->WriteLevel(0, pixels.data(), side * 4, 0, 90, info, nullptr);
    void* data = nullptr;
    uint32_t size = 0;
    loader->GetBuffer(0, data, size);
    const auto* bytes = static_cast<const uint8_t*>(data);
    return std::vector<uint8_t>(bytes, bytes + size);
}

void LibpngDecode(const std::vector<uint8_t>& file, uint32_t, std::vector<uint8_t>& out)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    png_image_begin_read_from_memory(&image, file.data(), file.size());
    image.format = PNG_FORMAT_RGBA;
    png_image_finish_read(&image, nullptr, out.data(), 0, nullptr);
}

void LibjpegDecode(const std::vector<uint8_t>& file, uint32_t side, std::vector<uint8_t>& out)
{
    jpeg_decompress_struct cinfo{};
    jpeg_error_mgr error{};
    cinfo.err = jpeg_std_error(&error);
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, file.data(), static_cast<unsigned long>(file.size()));
    jpeg_read_header(&cinfo, TRUE);
    cinfo.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&cinfo);
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = out.data() + size_t(cinfo.output_scanline) * side * 4;
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
}

using PeerDecode = void (*)(const std::vector<uint8_t>&, uint32_t, std::vector<uint8_t>&);

void Compare(benchmark::State& state, const char* extension, uint32_t side, PeerDecode peer, double target)
{
    gfx_tools::Configuration policy;
    policy.maxWidth = policy.maxHeight = side;
    gfx_tools::Configuration::Set(policy);
    std::vector<uint8_t> file = Encode(extension, side, Picture(side));
    std::vector<uint8_t> ours(size_t(side) * side * 4);
    std::vector<uint8_t> theirs(ours.size());
    oxa::RefPtr<gfx_tools::ImageLoader> loader(gfx_tools::ImageCreator::CreateLoader(extension));
    loader->SetBuffer(0, file.data(), static_cast<uint32_t>(file.size()), nullptr);
    gfx_tools::ImageInfo info;
    loader->GetImageInfo(info);
    // As a texture made from the file asks: the format its header reports.
    loader->SetPixelFormat(info.pixelFormat);
    oxa::bench::CompareWithPeer(
        state, target, [&] { loader->ReadLevel(0, ours.data(), side * 4, 0); }, [&] { peer(file, side, theirs); });
}

const int kRegistered = [] {
    struct Row {
        const char* name;
        const char* extension;
        uint32_t side;
        PeerDecode peer;
        double target;
    };
    for (const Row& row : {Row{"Ratio/loaders/PngDecode1024", "PNG", 1024, LibpngDecode, 0.9},
                           Row{"Ratio/loaders/PngDecode2048", "PNG", 2048, LibpngDecode, 0.9},
                           Row{"Ratio/loaders/JpegDecode1024", "JPG", 1024, LibjpegDecode, 0.85},
                           Row{"Ratio/loaders/JpegDecode2048", "JPG", 2048, LibjpegDecode, 0.85}}) {
        // Each iteration is one decode of each side, and the ratio is the
        // median of the iterations' ratios: with 5 of them it moved by a few
        // hundredths from one repetition to the next on a busy machine, more
        // than the two sides differ.
        benchmark::RegisterBenchmark(row.name, [row](benchmark::State& state) {
            Compare(state, row.extension, row.side, row.peer, row.target);
        })->Iterations(25)->Unit(benchmark::kMillisecond);
    }
    return 0;
}();

} // namespace
