#pragma once

#include <loaders/ImageLoaderMultipleBuffer.h>

#include <cstdint>

namespace gfx_tools {

// The standard file formats the generic loaders decode and encode.
enum class ImageFileFormat { BMP, JPEG, PNG, TGA };

// A loader for the standard image files, decoding through the platform's
// codecs. The header reports the format the file's own depth suggests
// (32-bit colour as ABGR_8888, 24-bit as XBGR_8888, 16-bit as XBGR_1555,
// indexed and grey by the hint: A_8, L_8 or XBGR_8888); ReadLevel writes
// whatever format the client set with SetPixelFormat, as long as its
// channels are masks or it is L_8 or A_8, scaled to the size the policy
// gave. The class itself reads and writes JPEG; the subclasses below name
// the other formats.
class ImageLoaderGenericMultipleBuffer : public ImageLoaderMultipleBuffer {
    OXA_GENERAL_ALLOCATION_OPERATORS

public:
    static ImageLoader* Create() { return new ImageLoaderGenericMultipleBuffer; }

    using ImageLoaderMultipleBuffer::WriteLevel;
    bool ReadLevel(uint32_t level, void* destination, uint32_t pitch, uint32_t slicePitch) override;
    // Encodes the `width` × `height` of `sourceInfo` pixels of the source in
    // the class's file format, into the level's buffer. Sources other than the 32-bit formats of
    // 8-bit channels, L_8 and A_8 encode nothing; the level is empty then.
    // `compression` is the JPEG quality in percent (0 meaning 90, above 100
    // meaning 100).
    void WriteLevel(uint32_t level, const void* source, uint32_t pitch, uint32_t slicePitch, uint32_t compression,
                    ImageInfo& sourceInfo, uint32_t width, uint32_t height, void* extra) override;
    // False when the level-0 bytes are not an image of the class's format,
    // or declare a side of 0 or above 16,384 pixels.
    bool ReadHeader(ImageInfo& header) override;

    virtual ImageFileFormat GetFileFormat() const { return ImageFileFormat::JPEG; }

protected:
    ImageLoaderGenericMultipleBuffer() = default;
    ~ImageLoaderGenericMultipleBuffer() override = default;
};

class ImageLoaderGenericMultipleBufferBMP : public ImageLoaderGenericMultipleBuffer {
public:
    static ImageLoader* Create() { return new ImageLoaderGenericMultipleBufferBMP; }
    ImageFileFormat GetFileFormat() const override { return ImageFileFormat::BMP; }
};

class ImageLoaderGenericMultipleBufferJFIF : public ImageLoaderGenericMultipleBuffer {
public:
    static ImageLoader* Create() { return new ImageLoaderGenericMultipleBufferJFIF; }
    ImageFileFormat GetFileFormat() const override { return ImageFileFormat::JPEG; }
};

class ImageLoaderGenericMultipleBufferPNG : public ImageLoaderGenericMultipleBuffer {
public:
    static ImageLoader* Create() { return new ImageLoaderGenericMultipleBufferPNG; }
    ImageFileFormat GetFileFormat() const override { return ImageFileFormat::PNG; }
};

class ImageLoaderGenericMultipleBufferTGA : public ImageLoaderGenericMultipleBuffer {
public:
    static ImageLoader* Create() { return new ImageLoaderGenericMultipleBufferTGA; }
    ImageFileFormat GetFileFormat() const override { return ImageFileFormat::TGA; }
};

} // namespace gfx_tools
