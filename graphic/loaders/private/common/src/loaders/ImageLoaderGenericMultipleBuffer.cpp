#include <loaders/ImageLoaderGenericMultipleBuffer.h>

#include "PixelConversion.h"
#include "codecs/Codec.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace gfx_tools {

namespace {

EnumPixelFormat ReportedFormat(codecs::SourceDepth depth, FormatHint hint)
{
    switch (depth) {
    case codecs::SourceDepth::Color32: return PIXELFORMAT_ABGR_8888;
    case codecs::SourceDepth::Color24: return PIXELFORMAT_XBGR_8888;
    case codecs::SourceDepth::Color16: return PIXELFORMAT_XBGR_1555;
    case codecs::SourceDepth::Indexed:
    case codecs::SourceDepth::Grey:
        switch (hint.GetSource8Bit()) {
        case FormatHint::SOURCE8BIT_ALPHA: return PIXELFORMAT_A_8;
        case FormatHint::SOURCE8BIT_LUMINANCE: return PIXELFORMAT_L_8;
        default: return PIXELFORMAT_XBGR_8888;
        }
    case codecs::SourceDepth::Unknown: break;
    }
    return PIXELFORMAT_UNKNOWN;
}

uint32_t Quality(uint32_t compression)
{
    if (compression == 0)
        return 90;
    return std::min<uint32_t>(compression, 100);
}

} // namespace

bool ImageLoaderGenericMultipleBuffer::ReadHeader(ImageInfo& header)
{
    if (buffers.empty())
        return false;
    const Buffer& file = buffers[0];
    codecs::Header fileHeader;
    if (!codecs::ReadHeader(GetFileFormat(), static_cast<const uint8_t*>(file.data), file.size, fileHeader))
        return false;
    const FormatHint hint = header.formatHint;
    header.Set(fileHeader.width, fileHeader.height, 1, ReportedFormat(fileHeader.depth, hint), hint);
    header.SetLevelCount(GetBufferCount());
    const PixelFormat* format = PixelFormat::GetPixelFormat(header.pixelFormat);
    header.SetLevelSize(0, static_cast<uint32_t>(uint64_t(fileHeader.width) * fileHeader.height *
                                                 (format ? format->GetBitsPerPixel() : 32) / 8));
    return true;
}

bool ImageLoaderGenericMultipleBuffer::ReadLevel(uint32_t level, void* destination, uint32_t pitch, uint32_t)
{
    ImageInfo scratch;
    if (!destination || level >= GetBufferCount() || !GetImageInfo(scratch))
        return false;
    // The loader's own description: a client may have set another size.
    const ImageInfo& description = info;
    const EnumPixelFormat format = info.pixelFormat;
    if (!PixelConversion::CanWrite(format))
        return false;
    const Buffer& file = buffers[level];
    const auto* bytes = static_cast<const uint8_t*>(file.data);
    // Each level is drawn at its own size, the policy's level-0 size shifted
    // by the level, so that no level is written past its end.
    const uint32_t shift = std::min<uint32_t>(level, 31);
    const uint32_t width = std::max<uint32_t>(1, uint32_t(description.width) >> shift);
    const uint32_t height = std::max<uint32_t>(1, uint32_t(description.height) >> shift);
    // A JPEG drawn at its own size into a format of whole-byte channels is
    // decoded straight into the destination: the decoder writes those
    // layouts itself, the same bytes the conversion below would.
    const ImageFileFormat fileFormat = GetFileFormat();
    const auto drawnAtOwnSize = [&] {
        codecs::Header header;
        return codecs::ReadHeader(fileFormat, bytes, file.size, header) && header.width == width &&
               header.height == height;
    };
    PixelConversion::ByteLayout layout;
    if (fileFormat == ImageFileFormat::JPEG && PixelConversion::OpaqueByteLayout(format, layout) && drawnAtOwnSize())
        return codecs::DecodeJpegInto(bytes, file.size, layout, width, height, static_cast<uint8_t*>(destination),
                                      pitch);
    // A PNG drawn at its own size into R, G, B, A bytes likewise: the copy
    // the conversion would make of the decoded picture is left out.
    if (fileFormat == ImageFileFormat::PNG && PixelConversion::IsMemoryOrderRgba(format) && drawnAtOwnSize())
        return codecs::DecodePngInto(bytes, file.size, width, height, static_cast<uint8_t*>(destination), pitch);
    codecs::Pixels pixels;
    if (!codecs::Decode(fileFormat, bytes, file.size, pixels))
        return false;
    const uint8_t* rgba = pixels.rgba.data();
    std::vector<uint8_t> scaled;
    // Scaled only when the size changed; otherwise copied exactly.
    if (width != pixels.width || height != pixels.height) {
        codecs::Resize(pixels, width, height, scaled);
        rgba = scaled.data();
    }
    PixelConversion::ToFormat(rgba, width * 4, width, height, format, destination, pitch);
    return true;
}

void ImageLoaderGenericMultipleBuffer::WriteLevel(uint32_t level, const void* source, uint32_t pitch, uint32_t,
                                                  uint32_t compression, ImageInfo& sourceInfo, uint32_t, uint32_t,
                                                  void*)
{
    if (level >= ImageInfo::kMaxLevels)
        return;
    SetBuffer(level, nullptr, 0, false, nullptr);
    const EnumPixelFormat format = sourceInfo.pixelFormat;
    if (!source || !PixelConversion::CanEncodeFrom(format))
        return;
    const uint32_t width = sourceInfo.width;
    const uint32_t height = sourceInfo.height;
    std::vector<uint8_t> pixels(size_t(width) * height * 4);
    const uint32_t channels = PixelConversion::FromFormat(source, pitch, width, height, format, pixels.data());
    std::vector<uint8_t> encoded;
    if (!codecs::Encode(GetFileFormat(), pixels.data(), width, height, channels, Quality(compression), encoded))
        return;
    if (void* bytes = AllocateBuffer(level, static_cast<uint32_t>(encoded.size())))
        std::memcpy(bytes, encoded.data(), encoded.size());
}

} // namespace gfx_tools
