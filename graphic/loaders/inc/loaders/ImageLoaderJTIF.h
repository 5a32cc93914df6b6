#pragma once

#include <loaders/ImageLoaderMultipleBuffer.h>

#include <base/RefPtr.h>

#include <cstdint>

namespace gfx_tools {

// A TIFF file whose first directory points at an embedded JPEG stream
// (tags 513 and 514). Read only: the JPEG loader of the registry does the
// decoding, on the stream borrowed from this loader's level-0 bytes.
class ImageLoaderJTIF : public ImageLoaderMultipleBuffer {
    OXA_GENERAL_ALLOCATION_OPERATORS

public:
    static ImageLoader* Create() { return new ImageLoaderJTIF; }

    void SetFormatHint(FormatHint hint) override;
    bool ReadLevel(uint32_t level, void* destination, uint32_t pitch, uint32_t slicePitch) override;
    using ImageLoaderMultipleBuffer::WriteLevel;
    // JTIF images are not written: nothing changes.
    void WriteLevel(uint32_t, const void*, uint32_t, uint32_t, uint32_t, ImageInfo&, uint32_t, uint32_t,
                    void*) override
    {
    }
    bool ReadHeader(ImageInfo& header) override;
    // A new level-0 buffer closes the inner loader, which borrowed the old.
    using ImageLoaderMultipleBuffer::SetBuffer;
    void* SetBuffer(uint32_t level, void* data, uint32_t size, bool owned, oxa::RefCounted* owner) override;

protected:
    ImageLoaderJTIF() = default;
    ~ImageLoaderJTIF() override = default;

private:
    // Finds the JPEG stream and hands it to a new inner loader; false (and
    // no inner loader) when the file is not a JTIF image.
    bool Open();

    bool m_bigEndian = false;
    oxa::RefPtr<ImageLoader> m_inner;
};

} // namespace gfx_tools
