/*
 * Loads and saves an image kept as two separately compressed streams, colour and alpha, behind a
 * header of eight little-endian 32-bit numbers. Reading checks the header, gives each stream to a
 * loader for its codec, lets the colour loader draw into the caller's memory and then merges the
 * decoded alpha plane into the result. Writing splits the alpha off, encodes colour as JPG and
 * alpha as PNG, and joins header and streams in one buffer. Stream offsets are used only after
 * DecodeHeader has confirmed that both streams lie inside the buffer.
 */
#include <loaders/ImageLoaderZap.h>

#include <loaders/ImageCreator.h>

#include "PixelConversion.h"
#include "codecs/ByteView.h"

#include <algorithm>
#include <bit>
#include <initializer_list>
#include <cstring>
#include <vector>

namespace gfx_tools {

namespace {

// The names are those ImageCreator::CreateLoader takes. An unknown codec number gives null, which
// StreamLoader turns into a null loader and ReadLevel into a failed read.
const char* CodecExtension(uint32_t codec)
{
    switch (codec) {
    case ImageLoaderZap::kCodecJpeg: return "JPG";
    case ImageLoaderZap::kCodecJtif: return "JTIF";
    case ImageLoaderZap::kCodecPng: return "PNG";
    default: return nullptr;
    }
}

// Attaches the stream at the same level that ReadLevel later asks the loader for. The stream
// points into the container's own buffer, and the const_cast is there only because SetBuffer takes
// a mutable pointer.
oxa::RefPtr<ImageLoader> StreamLoader(uint32_t codec, uint32_t level, const uint8_t* stream, uint32_t size)
{
    const char* extension = CodecExtension(codec);
    oxa::RefPtr<ImageLoader> loader(extension ? ImageCreator::CreateLoader(extension) : nullptr);
    if (loader)
        loader->SetBuffer(level, const_cast<uint8_t*>(stream), size, nullptr);
    return loader;
}

// Lowest byte first whatever the host, matching ByteView's default order in DecodeHeader:
// 0x12345678 is written as 78 56 34 12.
void PutU32(uint8_t* out, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out[i] = static_cast<uint8_t>(value >> (8 * i));
}

// Replaces the alpha channel of every pixel of a level written in `format`
// by the plane's bytes.
void MergeAlpha(const uint8_t* plane, uint32_t width, uint32_t height, EnumPixelFormat format, uint8_t* destination,
                uint32_t pitch)
{
    // A format without alpha keeps the colour loader's pixels untouched, so the alpha plane is
    // simply dropped. This test also guarantees a non-zero mask for the bit count below.
    const PixelFormat* descriptor = PixelFormat::GetPixelFormat(format);
    if (!descriptor || !descriptor->HasAlpha() || !PixelConversion::CanWrite(format))
        return;
    // In A_8 the alpha is the whole pixel, so rows are copied. The plane is tightly packed while
    // the destination follows its own pitch.
    if (format == PIXELFORMAT_A_8) {
        for (uint32_t y = 0; y < height; ++y)
            std::memcpy(destination + size_t(y) * pitch, plane + size_t(y) * width, width);
        return;
    }
    const uint32_t bytes = descriptor->GetBitsPerPixel() / 8;
    const uint64_t mask = descriptor->alphaMask;
    const uint32_t shift = static_cast<uint32_t>(std::countr_zero(mask));
    const uint64_t max = mask >> shift;
    for (uint32_t y = 0; y < height; ++y) {
        uint8_t* row = destination + size_t(y) * pitch;
        for (uint32_t x = 0; x < width; ++x) {
            uint8_t* pixel = row + size_t(x) * bytes;
            // Scales 0..255 to the channel's range with rounding. For ARGB_4444 max is 15, so 128
            // gives (1920 + 127) / 255 = 8, stored as 0x8000; for ARGB_1555 max is 1, so 127 gives
            // 0 and 128 gives 1.
            const uint64_t alpha = (plane[size_t(y) * width + x] * max + 127) / 255;
            const uint64_t value = (PixelConversion::LoadValue(pixel, bytes) & ~mask) | (alpha << shift);
            PixelConversion::StoreValue(pixel, value, bytes);
        }
    }
}

} // namespace

// Fills `header` only on success; a refused buffer leaves the caller's value as it was.
bool ImageLoaderZap::DecodeHeader(const void* data, uint32_t size, Header& header)
{
    const codecs::ByteView bytes(static_cast<const uint8_t*>(data), size);
    Header read;
    // Listed in file order, entry i at byte i * 4, so width is read at offset 24. WriteLevel's
    // header array must keep the same order.
    uint32_t* fields[] = {&read.headerSize, &read.version,   &read.colorCodec, &read.alphaCodec,
                          &read.colorSize,  &read.alphaSize, &read.width,      &read.height};
    for (uint32_t i = 0; i < 8; ++i) {
        if (!bytes.U32(i * 4, *fields[i]))
            return false;
    }
    // Only the low 16 bits count as the size. Masking comes before the zero test, so a stored
    // width of 0x10000 is refused as 0.
    read.width &= 0xFFFF;
    read.height &= 0xFFFF;
    if (read.headerSize < kHeaderSize || read.width == 0 || read.height == 0 ||
        !bytes.Holds(read.headerSize, uint64_t(read.colorSize) + read.alphaSize))
        return false;
    header = read;
    return true;
}

bool ImageLoaderZap::ReadHeader(ImageInfo& header)
{
    void* data = nullptr;
    uint32_t size = 0;
    GetBuffer(0, data, size);
    Header file;
    if (!DecodeHeader(data, size, file))
        return false;
    // The size comes from the container's header alone; neither stream is decoded here. The
    // caller's format hint is passed back in unchanged.
    header.Set(file.width, file.height, 1, PIXELFORMAT_ABGR_8888, header.formatHint);
    header.SetLevelCount(GetBufferCount());
    header.SetLevelSize(0, file.width * file.height * 4);
    return true;
}

bool ImageLoaderZap::ReadLevel(uint32_t level, void* destination, uint32_t pitch, uint32_t slicePitch)
{
    void* data = nullptr;
    uint32_t size = 0;
    GetBuffer(0, data, size);
    Header file;
    ImageInfo scratch;
    if (!destination || !GetImageInfo(scratch) || !DecodeHeader(data, size, file))
        return false;
    const ImageInfo& description = info;
    const auto* bytes = static_cast<const uint8_t*>(data);
    oxa::RefPtr<ImageLoader> color = StreamLoader(file.colorCodec, level, bytes + file.headerSize, file.colorSize);
    oxa::RefPtr<ImageLoader> alpha =
        StreamLoader(file.alphaCodec, level, bytes + file.headerSize + file.colorSize, file.alphaSize);
    if (!color || !alpha)
        return false;
    // The hint must be set before GetImageInfo is called, since the check below accepts the alpha
    // stream only if it reports L_8.
    alpha->SetFormatHint(FormatHint{FormatHint::SOURCE8BIT_LUMINANCE});
    ImageInfo colorInfo, alphaInfo;
    // Both streams must be images of the header's size, the alpha one 8-bit
    // grey, or the loaders would draw something else than the level holds.
    if (!color->GetImageInfo(colorInfo) || !alpha->GetImageInfo(alphaInfo) || colorInfo.fileWidth != file.width ||
        colorInfo.fileHeight != file.height || alphaInfo.fileWidth != file.width ||
        alphaInfo.fileHeight != file.height || alphaInfo.pixelFormat != PIXELFORMAT_L_8)
        return false;
    // Shifting a 32-bit number by 32 or more is undefined, hence the cap at 31. A width of 256
    // gives 32 at level 3 and, through the lower limit of 1, still 1 at level 9.
    const uint32_t shift = std::min<uint32_t>(level, 31);
    const uint32_t width = std::max<uint32_t>(1, uint32_t(description.width) >> shift);
    const uint32_t height = std::max<uint32_t>(1, uint32_t(description.height) >> shift);
    std::vector<uint8_t> plane(size_t(width) * height);
    // Both draw at this loader's size, which a client may have changed.
    color->SetTargetSize(description.width, description.height);
    alpha->SetTargetSize(description.width, description.height);
    alpha->SetPixelFormat(PIXELFORMAT_L_8);
    // Alpha is decoded first, into its own plane, so a damaged alpha stream fails before the
    // destination is written.
    if (!alpha->ReadLevel(level, plane.data(), width, 0))
        return false;
    color->SetPixelFormat(info.pixelFormat);
    if (!color->ReadLevel(level, destination, pitch, slicePitch))
        return false;
    // Must follow the colour read, which writes whole pixels and would overwrite alpha merged
    // earlier.
    MergeAlpha(plane.data(), width, height, info.pixelFormat, static_cast<uint8_t*>(destination), pitch);
    return true;
}

void ImageLoaderZap::WriteLevel(uint32_t level, const void* source, uint32_t pitch, uint32_t slicePitch,
                                uint32_t compression, ImageInfo& sourceInfo, uint32_t width, uint32_t height,
                                void* extra)
{
    if (width != sourceInfo.width || height != sourceInfo.height || level >= ImageInfo::kMaxLevels)
        return;
    // The level's old buffer is replaced before the checks and encoders that may still give up, so
    // a failed write does not leave the former image in place.
    SetBuffer(level, nullptr, 0, false, nullptr);
    const EnumPixelFormat format = sourceInfo.pixelFormat;
    // FromFormat yields one byte a pixel for L_8 and A_8, but the code below takes every fourth
    // byte as alpha, so both are refused although CanEncodeFrom accepts them.
    if (!source || !PixelConversion::CanEncodeFrom(format) || format == PIXELFORMAT_L_8 || format == PIXELFORMAT_A_8)
        return;
    // The description is the level's own (the texture code gives each level
    // its size): the header must name the size both streams are encoded at.
    const uint32_t w = std::max<uint32_t>(1, sourceInfo.width);
    const uint32_t h = std::max<uint32_t>(1, sourceInfo.height);
    std::vector<uint8_t> rgba(size_t(w) * h * 4);
    PixelConversion::FromFormat(source, pitch, w, h, format, rgba.data());
    std::vector<uint8_t> plane(size_t(w) * h);
    for (size_t i = 0; i < plane.size(); ++i)
        plane[i] = rgba[i * 4 + 3];

    oxa::RefPtr<ImageLoader> color(ImageCreator::CreateLoader("JPG"));
    oxa::RefPtr<ImageLoader> alpha(ImageCreator::CreateLoader("PNG"));
    if (!color || !alpha)
        return;
    color->WriteLevel(level, source, pitch, slicePitch, compression, sourceInfo, extra);
    // A copy, so that the caller's description keeps its format and level size while the plane is
    // described as one grey byte a pixel.
    ImageInfo planeInfo = sourceInfo;
    planeInfo.pixelFormat = PIXELFORMAT_L_8;
    planeInfo.requestedPixelFormat = PIXELFORMAT_L_8;
    planeInfo.SetLevelSize(level, w * h);
    alpha->WriteLevel(level, plane.data(), w, 0, compression, planeInfo, extra);

    void* colorBytes = nullptr;
    void* alphaBytes = nullptr;
    uint32_t colorSize = 0, alphaSize = 0;
    color->GetBuffer(level, colorBytes, colorSize);
    alpha->GetBuffer(level, alphaBytes, alphaSize);
    if (!colorBytes || !alphaBytes)
        return;
    // Summed in 64 bits, because two 32-bit sizes plus the header may exceed what AllocateBuffer's
    // size can express.
    const uint64_t total = uint64_t(kHeaderSize) + colorSize + alphaSize;
    if (total > UINT32_MAX)
        return;
    auto* out = static_cast<uint8_t*>(AllocateBuffer(level, static_cast<uint32_t>(total)));
    if (!out)
        return;
    const uint32_t header[8] = {kHeaderSize, kVersion, kCodecJpeg, kCodecPng, colorSize, alphaSize, w, h};
    for (uint32_t i = 0; i < 8; ++i)
        PutU32(out + i * 4, header[i]);
    // Colour directly after the header and alpha directly after colour: ReadLevel finds the
    // streams by these sums, with no padding between them.
    std::memcpy(out + kHeaderSize, colorBytes, colorSize);
    std::memcpy(out + kHeaderSize + colorSize, alphaBytes, alphaSize);
}

} // namespace gfx_tools
