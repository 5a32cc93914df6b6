#pragma once

#include <loaders/ImageLoaderGenericMultipleBuffer.h>

#include <cstdint>

namespace gfx_tools {

// The engine's colour-plus-alpha image: a 32-byte little-endian header, a
// colour stream (JPEG, JTIF or PNG) and an alpha stream (an 8-bit grey image
// of the same size). Written as JPEG colour and PNG alpha.
class ImageLoaderZap : public ImageLoaderGenericMultipleBuffer {
    OXA_GENERAL_ALLOCATION_OPERATORS

public:
    // The codec values a header names its streams with.
    static constexpr uint32_t kCodecJpeg = 10;
    static constexpr uint32_t kCodecJtif = 11;
    static constexpr uint32_t kCodecPng = 75;
    static constexpr uint32_t kHeaderSize = 32;
    static constexpr uint32_t kVersion = 2;

    struct Header {
        uint32_t headerSize = 0;
        uint32_t version = 0;
        uint32_t colorCodec = 0;
        uint32_t alphaCodec = 0;
        uint32_t colorSize = 0;
        uint32_t alphaSize = 0;
        uint32_t width = 0;
        uint32_t height = 0;
    };
    // False when the bytes are shorter than a header, its streams reach past
    // them or a side is 0.
    static bool DecodeHeader(const void* data, uint32_t size, Header& header);

    static ImageLoader* Create() { return new ImageLoaderZap; }

    using ImageLoaderGenericMultipleBuffer::WriteLevel;
    // Writes the colour in the format set with SetPixelFormat, then the alpha
    // plane into its alpha channel. Answers false when a stream has no loader,
    // does not decode or not to the header's size, or the alpha stream is not
    // 8-bit grey (nothing is written then, unless a stream failed half way).
    bool ReadLevel(uint32_t level, void* destination, uint32_t pitch, uint32_t slicePitch) override;
    // Only at the size `sourceInfo` describes, which is the level's own size
    // (stored in the level's header); any other size writes nothing.
    void WriteLevel(uint32_t level, const void* source, uint32_t pitch, uint32_t slicePitch, uint32_t compression,
                    ImageInfo& sourceInfo, uint32_t width, uint32_t height, void* extra) override;
    bool ReadHeader(ImageInfo& header) override;

protected:
    ImageLoaderZap() = default;
    ~ImageLoaderZap() override = default;
};

} // namespace gfx_tools
