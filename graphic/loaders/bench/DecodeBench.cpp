// Decoding a 1024 × 1024 PNG and JPEG through the loaders into a level,
// against libpng and libjpeg-turbo decoding the same files into a plain
// buffer.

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

using namespace gfx_tools;

constexpr uint32_t kSide = 1024;

// A picture with smooth areas and detail, as textures have.
std::vector<uint8_t> Picture()
{
    std::vector<uint8_t> pixels(size_t(kSide) * kSide * 4);
    uint32_t noise = 12345;
    for (uint32_t y = 0; y < kSide; ++y)
        for (uint32_t x = 0; x < kSide; ++x) {
            noise = noise * 1664525u + 1013904223u;
            uint8_t* p = &pixels[(size_t(y) * kSide + x) * 4];
            p[0] = static_cast<uint8_t>(x / 4 + (noise >> 28));
            p[1] = static_cast<uint8_t>(y / 4);
            p[2] = static_cast<uint8_t>((x ^ y) & 0xF0);
            p[3] = 255;
        }
    return pixels;
}

std::vector<uint8_t> Encode(const char* extension, const std::vector<uint8_t>& pixels)
{
    oxa::RefPtr<ImageLoader> loader(ImageCreator::CreateLoader(extension));
    ImageInfo info;
    info.width = kSide;
    info.height = kSide;
    info.depth = 1;
    info.pixelFormat = PIXELFORMAT_ABGR_8888;
    loader->WriteLevel(0, pixels.data(), kSide * 4, 0, 90, info, nullptr);
    void* data = nullptr;
    uint32_t size = 0;
    loader->GetBuffer(0, data, size);
    const auto* bytes = static_cast<const uint8_t*>(data);
    return std::vector<uint8_t>(bytes, bytes + size);
}

void LibpngDecode(const std::vector<uint8_t>& file, std::vector<uint8_t>& out)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    png_image_begin_read_from_memory(&image, file.data(), file.size());
    image.format = PNG_FORMAT_RGBA;
    png_image_finish_read(&image, nullptr, out.data(), 0, nullptr);
}

void LibjpegDecode(const std::vector<uint8_t>& file, std::vector<uint8_t>& out)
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
        JSAMPROW row = out.data() + size_t(cinfo.output_scanline) * kSide * 4;
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
}

template <class Peer>
void Compare(benchmark::State& state, const char* extension, Peer peer)
{
    Configuration policy;
    policy.maxWidth = policy.maxHeight = kSide;
    Configuration::Set(policy);
    std::vector<uint8_t> file = Encode(extension, Picture());
    std::vector<uint8_t> ours(size_t(kSide) * kSide * 4);
    std::vector<uint8_t> theirs(ours.size());
    oxa::RefPtr<ImageLoader> loader(ImageCreator::CreateLoader(extension));
    loader->SetBuffer(0, file.data(), static_cast<uint32_t>(file.size()), nullptr);
    ImageInfo info;
    loader->GetImageInfo(info);
    loader->SetPixelFormat(PIXELFORMAT_ABGR_8888);
    oxa::bench::CompareWithPeer(
        state, 1.0 / 1.3, [&] { loader->ReadLevel(0, ours.data(), kSide * 4, 0); },
        [&] { peer(file, theirs); });
}

void BM_PngDecode(benchmark::State& state) { Compare(state, "PNG", LibpngDecode); }
void BM_JpegDecode(benchmark::State& state) { Compare(state, "JPG", LibjpegDecode); }

} // namespace

BENCHMARK(BM_PngDecode)->Name("Ratio/loaders/PngDecode1024")->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JpegDecode)->Name("Ratio/loaders/JpegDecode1024")->Iterations(5)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
