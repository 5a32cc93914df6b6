#pragma once

#include <loaders/ImageInfo.h>

#include <orvo_base/Resource.h>

#include <base/AllocationOperators.h>
#include <base/RefCounted.h>
#include <base/RefPtr.h>

#include <cstdint>

namespace gfx_tools {

// Holds the encoded bytes of one image, one buffer per level, and turns them
// into pixels written straight into a destination (a locked texture level,
// say), or pixels back into encoded bytes. Counted like every resource: the
// registry hands out new loaders with a count of 0 and whoever keeps one
// takes a reference.
//
// Clients give the bytes (SetBuffer with the memory's owner, or
// AllocateBuffer and fill), optionally a format hint, read the description
// with GetImageInfo (which reads the header once after every change of
// buffers), tell the loader the destination's format with SetPixelFormat and
// call ReadLevel for each level.
class ImageLoader : public orvo::Resource {
    OXA_GENERAL_ALLOCATION_OPERATORS

public:
    virtual void SetFormatHint(FormatHint hint) { info.formatHint = hint; }
    // Decodes `level` into `destination`, rows `pitch` bytes apart. False when
    // the level could not be drawn whole (bytes that do not decode, a format
    // the loader cannot write): what the destination holds then is no image.
    virtual bool ReadLevel(uint32_t level, void* destination, uint32_t pitch, uint32_t slicePitch) = 0;
    // Encodes the image described by `sourceInfo` at its own size.
    virtual void WriteLevel(uint32_t level, const void* source, uint32_t pitch, uint32_t slicePitch,
                            uint32_t compression, ImageInfo& sourceInfo, void* extra)
    {
        WriteLevel(level, source, pitch, slicePitch, compression, sourceInfo, sourceInfo.width, sourceInfo.height,
                   extra);
    }
    // Encodes the image described by `sourceInfo` into the level's buffer;
    // `width` and `height` are the size asked for the stored image.
    virtual void WriteLevel(uint32_t level, const void* source, uint32_t pitch, uint32_t slicePitch,
                            uint32_t compression, ImageInfo& sourceInfo, uint32_t width, uint32_t height,
                            void* extra) = 0;
    // `size` bytes from the general allocator, installed as the level's own
    // buffer; null (nothing installed) when memory is exhausted or the level
    // is beyond what an image can hold.
    virtual void* AllocateBuffer(uint32_t level, uint32_t size) = 0;
    // Installs borrowed bytes; `owner`, when given, is kept counted for as
    // long as the level holds them.
    virtual void* SetBuffer(uint32_t level, void* data, uint32_t size, oxa::RefCounted* owner) = 0;
    // The level's bytes, null beyond the levels held.
    virtual void* GetBuffer(uint32_t level) = 0;
    virtual void GetBuffer(uint32_t level, void*& data, uint32_t& size) = 0;
    // Reads the header of the level-0 buffer into `header`; false when it
    // cannot.
    virtual bool ReadHeader(ImageInfo& header) = 0;
    // The common installer behind SetBuffer and AllocateBuffer.
    virtual void* SetBuffer(uint32_t level, void* data, uint32_t size, bool owned, oxa::RefCounted* owner) = 0;

    // Reads the header when it is pending; then copies the description into
    // `out`, all but its `adjusted` flag, and answers true. While the header
    // cannot be read, answers false and leaves `out` alone.
    bool GetImageInfo(ImageInfo& out);
    // The format ReadLevel must write.
    void SetPixelFormat(EnumPixelFormat format) { info.pixelFormat = format; }
    // The size ReadLevel draws level 0 at (lower levels at this size halved),
    // in place of the size policy's: the destination may have been made in
    // another size than the description asked for. Call it after
    // GetImageInfo, which resets it.
    void SetTargetSize(uint16_t width, uint16_t height)
    {
        info.width = width;
        info.height = height;
    }

    uint32_t GetBufferBytes() const { return bufferBytes; }
    oxa::RefCounted* GetDataOwner() const { return dataOwner.Get(); }

protected:
    ImageLoader() = default;
    ~ImageLoader() override = default;

    // Set at construction and whenever a buffer is replaced; cleared once the
    // header has been read.
    bool headerPending = true;
    // The sum of the sizes of all buffers held.
    uint32_t bufferBytes = 0;
    // The owner of the borrowed memory given last (null when none).
    oxa::RefPtr<oxa::RefCounted> dataOwner;
    ImageInfo info;
};

} // namespace gfx_tools
