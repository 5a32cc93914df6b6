#pragma once

#include <loaders/ImageLoaderGenericMultipleBuffer.h>

#include "common/src/loaders/PixelConversion.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace gfx_tools::codecs {

using FileFormat = ImageFileFormat;

// What a file's header says of its pixels, before any decoding.
enum class SourceDepth { Unknown, Color32, Color24, Color16, Indexed, Grey };

struct Header {
    uint32_t width = 0;
    uint32_t height = 0;
    SourceDepth depth = SourceDepth::Unknown;
};

// A whole image decoded at its file size, four bytes a pixel in memory order
// R, G, B, A (A 255 where the file has no alpha).
struct Pixels {
    uint32_t width = 0;
    uint32_t height = 0;
    std::vector<uint8_t> rgba;
};

// The largest side a header may declare: anything above is refused before
// memory is asked for it.
constexpr uint32_t kMaxSide = 16384;

// Reads the header of encoded bytes; false when the codec does not recognise
// them or the size is 0 or above kMaxSide.
bool ReadHeader(FileFormat format, const uint8_t* data, size_t size, Header& header);
// Decodes the whole image; false (and `pixels` unspecified) on any error.
bool Decode(FileFormat format, const uint8_t* data, size_t size, Pixels& pixels);
// Encodes `width` × `height` pixels, either 4 bytes R, G, B, A (`channels`
// 4) or one grey byte (`channels` 1) a pixel, rows tightly packed. `quality`
// is the JPEG quality in percent (1 to 100); the other formats ignore it.
bool Encode(FileFormat format, const uint8_t* pixels, uint32_t width, uint32_t height, uint32_t channels,
            uint32_t quality, std::vector<uint8_t>& out);

// Per-format entry points, behind the dispatch above.
bool ReadPngHeader(const uint8_t* data, size_t size, Header& header);
bool DecodePng(const uint8_t* data, size_t size, Pixels& pixels);
// The same decode through libpng alone, without the straight decode that
// DecodePng tries first for plain 8-bit RGB and RGBA pictures: the answer
// and bytes DecodePng must give for every input.
bool DecodePngThroughLibpng(const uint8_t* data, size_t size, Pixels& pixels);
// Decodes a PNG of `width` × `height` pixels straight into `destination` as
// R, G, B, A bytes, rows `pitch` bytes apart: the bytes Decode gives. False
// on any error and for an image of another size (then nothing has been
// written); rows already written stay when the data turn out damaged.
bool DecodePngInto(const uint8_t* data, size_t size, uint32_t width, uint32_t height, uint8_t* destination,
                   uint32_t pitch);
bool EncodePng(const uint8_t* pixels, uint32_t width, uint32_t height, uint32_t channels, std::vector<uint8_t>& out);
bool ReadJpegHeader(const uint8_t* data, size_t size, Header& header);
bool DecodeJpeg(const uint8_t* data, size_t size, Pixels& pixels);
// Decodes a JPEG of `width` × `height` pixels straight into `destination`,
// rows `pitch` bytes apart, in `layout`, writing the bytes that Decode and
// PixelConversion::ToFormat together would. False on any error, for an image
// of another size and for a layout the decoder cannot write (then nothing has
// been written); rows already written stay when the data turn out damaged.
bool DecodeJpegInto(const uint8_t* data, size_t size, const PixelConversion::ByteLayout& layout, uint32_t width,
                    uint32_t height, uint8_t* destination, uint32_t pitch);
bool EncodeJpeg(const uint8_t* pixels, uint32_t width, uint32_t height, uint32_t channels, uint32_t quality,
                std::vector<uint8_t>& out);
bool ReadBmpHeader(const uint8_t* data, size_t size, Header& header);
bool ReadTgaHeader(const uint8_t* data, size_t size, Header& header);
// BMP and TGA decode and encode through stb.
bool DecodeStb(const uint8_t* data, size_t size, Pixels& pixels);
bool EncodeStb(FileFormat format, const uint8_t* pixels, uint32_t width, uint32_t height, uint32_t channels,
               std::vector<uint8_t>& out);

// Scales RGBA pixels to another size (a filtered resample).
void Resize(const Pixels& source, uint32_t width, uint32_t height, std::vector<uint8_t>& out);

} // namespace gfx_tools::codecs
