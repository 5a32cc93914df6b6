#pragma once

// Helpers the image tests share: reading pictures and references, and
// driving a loader the way the texture code does.

#include <loaders/ImageCreator.h>
#include <loaders/ImageLoader.h>

#include <base/RefPtr.h>
#include <test_support/BuildPaths.h>

#include <png.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace image_test {

using namespace gfx_tools;

inline std::string TestPicture(const char* name) { return std::string("/usr/libexec/installed-tests/SDL2_image/") + name; }

inline std::vector<uint8_t> ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct Rgb {
    uint32_t width = 0;
    uint32_t height = 0;
    std::vector<uint8_t> rgb;
};

// A binary PNM (P6, maximum 255), comments allowed in its header.
inline Rgb ReadPnm(const std::string& path)
{
    const std::vector<uint8_t> file = ReadFile(path);
    size_t at = 2;
    auto number = [&]() {
        while (at < file.size()) {
            if (file[at] == '#') {
                while (at < file.size() && file[at] != '\n')
                    ++at;
            } else if (file[at] == ' ' || file[at] == '\n' || file[at] == '\r' || file[at] == '\t') {
                ++at;
            } else {
                break;
            }
        }
        uint32_t value = 0;
        while (at < file.size() && file[at] >= '0' && file[at] <= '9')
            value = value * 10 + (file[at++] - '0');
        return value;
    };
    Rgb image;
    if (file.size() < 2 || file[0] != 'P' || file[1] != '6')
        return image;
    image.width = number();
    image.height = number();
    number();
    ++at; // the single white space before the pixels
    const size_t bytes = size_t(image.width) * image.height * 3;
    if (at + bytes <= file.size())
        image.rgb.assign(file.begin() + at, file.begin() + at + bytes);
    return image;
}

struct Rgba {
    uint32_t width = 0;
    uint32_t height = 0;
    std::vector<uint8_t> rgba;
};

// 32-bit numbers in file bytes, little-endian unless asked otherwise.
inline uint32_t Get32(const std::vector<uint8_t>& bytes, size_t at)
{
    return bytes[at] | (bytes[at + 1] << 8) | (bytes[at + 2] << 16) | (uint32_t(bytes[at + 3]) << 24);
}

inline void Put32(std::vector<uint8_t>& bytes, size_t at, uint32_t value, bool bigEndian = false)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<uint8_t>(value >> (8 * (bigEndian ? 3 - i : i)));
}

// A committed fixture of the image tests.
inline std::string Fixture(const std::string& name)
{
    return std::string(test_support::BuildPath("LOADERS_TEST_FIXTURES")) + "/" + name;
}

// A PAM file of 8-bit RGBA tuples (DEPTH 4, MAXVAL 255), as the fixtures'
// references are written.
inline Rgba ReadPam(const std::string& path)
{
    const std::vector<uint8_t> file = ReadFile(path);
    const std::string text(file.begin(), file.end());
    Rgba image;
    const size_t end = text.find("ENDHDR\n");
    if (text.compare(0, 3, "P7\n") != 0 || end == std::string::npos)
        return image;
    auto field = [&](const char* name) {
        const size_t at = text.find(name);
        return at < end ? static_cast<uint32_t>(std::strtoul(text.c_str() + at + std::strlen(name), nullptr, 10)) : 0u;
    };
    if (field("DEPTH ") != 4 || field("MAXVAL ") != 255)
        return image;
    const size_t start = end + 7;
    const size_t bytes = size_t(field("WIDTH ")) * field("HEIGHT ") * 4;
    if (start + bytes != file.size())
        return image;
    image.width = field("WIDTH ");
    image.height = field("HEIGHT ");
    image.rgba.assign(file.begin() + start, file.end());
    return image;
}

// What libpng itself makes of a PNG file, as 8-bit RGBA.
inline Rgba LibpngReference(const std::vector<uint8_t>& file)
{
    Rgba out;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, file.data(), file.size()))
        return out;
    image.format = PNG_FORMAT_RGBA;
    out.width = image.width;
    out.height = image.height;
    out.rgba.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, out.rgba.data(), 0, nullptr))
        out.rgba.clear();
    return out;
}

struct Decoded {
    bool readable = false;
    // True when ReadLevel wrote no byte of the destination.
    bool untouched = true;
    // ReadLevel's answer: the level was drawn whole.
    bool drawn = false;
    ImageInfo info;
    std::vector<uint8_t> pixels;
};

inline uint32_t BytesPerPixel(EnumPixelFormat format)
{
    const PixelFormat* descriptor = PixelFormat::GetPixelFormat(format);
    return descriptor ? std::max<uint32_t>(1, descriptor->GetBitsPerPixel() / 8) : 4;
}

// Gives the bytes to a new loader for `extension`, reads the header with the
// hint and, unless `format` is PIXELFORMAT_UNKNOWN, level 0 in that format
// into a tight buffer.
inline Decoded DecodeAs(const char* extension, std::vector<uint8_t> bytes, EnumPixelFormat format, uint32_t hint)
{
    Decoded result;
    std::string name = extension;
    if (const size_t dot = name.rfind('.'); dot != std::string::npos)
        name = name.substr(dot + 1);
    oxa::RefPtr<ImageLoader> loader(ImageCreator::CreateLoader(name.c_str()));
    if (!loader)
        return result;
    loader->SetBuffer(0, bytes.data(), static_cast<uint32_t>(bytes.size()), nullptr);
    loader->SetFormatHint(FormatHint{hint});
    result.readable = loader->GetImageInfo(result.info);
    if (!result.readable || format == PIXELFORMAT_UNKNOWN)
        return result;
    const uint32_t pitch = result.info.width * BytesPerPixel(format);
    constexpr uint8_t kUnwritten = 0xCD;
    // A guard row past the end shows writes beyond the level.
    std::vector<uint8_t> destination(size_t(pitch) * (result.info.height + 1), kUnwritten);
    loader->SetPixelFormat(format);
    result.drawn = loader->ReadLevel(0, destination.data(), pitch, 0);
    result.untouched = std::all_of(destination.begin(), destination.end(), [](uint8_t b) { return b == kUnwritten; });
    const bool guardIntact =
        std::all_of(destination.end() - pitch, destination.end(), [](uint8_t b) { return b == kUnwritten; });
    if (!guardIntact)
        result.readable = false;
    destination.resize(size_t(pitch) * result.info.height);
    result.pixels = std::move(destination);
    return result;
}

// Encodes `width` × `height` pixels of `format` through a new loader for
// `extension`; the file's bytes, empty when nothing was encoded.
inline std::vector<uint8_t> Encode(const char* extension, const void* source, uint32_t pitch, uint32_t width,
                                   uint32_t height, EnumPixelFormat format, uint32_t compression)
{
    oxa::RefPtr<ImageLoader> loader(ImageCreator::CreateLoader(extension));
    if (!loader)
        return {};
    ImageInfo info;
    info.width = static_cast<uint16_t>(width);
    info.height = static_cast<uint16_t>(height);
    info.depth = 1;
    info.pixelFormat = format;
    info.requestedPixelFormat = format;
    loader->WriteLevel(0, source, pitch, 0, compression, info, nullptr);
    void* data = nullptr;
    uint32_t size = 0;
    loader->GetBuffer(0, data, size);
    const auto* bytes = static_cast<const uint8_t*>(data);
    return bytes ? std::vector<uint8_t>(bytes, bytes + size) : std::vector<uint8_t>();
}

} // namespace image_test
