/*
 * Reads a JPEG stream held inside a TIFF-style container by finding it through directory tags and
 * handing it to a second loader created for "JPG". Open does the search and keeps the inner
 * loader, through which headers, hints and levels then pass. Replacing the level 0 buffer drops
 * that loader, so the next use parses the new bytes.
 */
#include <loaders/ImageLoaderJTIF.h>

#include <loaders/ImageCreator.h>

#include "codecs/ByteView.h"

namespace gfx_tools {

namespace {

constexpr uint32_t kTagStreamOffset = 513;
constexpr uint32_t kTagStreamLength = 514;
constexpr uint32_t kEntrySize = 12;

} // namespace

bool ImageLoaderJTIF::Open()
{
    if (m_inner)
        return true;
    void* data = nullptr;
    uint32_t size = 0;
    GetBuffer(0, data, size);
    const auto* bytes = static_cast<const uint8_t*>(data);
    if (!bytes || size < 8)
        return false;
    // The first two bytes choose the byte order for every later read: "II" is little-endian, "MM"
    // big-endian.
    if (bytes[0] == 'I' && bytes[1] == 'I')
        m_bigEndian = false;
    else if (bytes[0] == 'M' && bytes[1] == 'M')
        m_bigEndian = true;
    else
        return false;
    const codecs::ByteView file(bytes, size, m_bigEndian);
    uint32_t magic = 0, directory = 0, entries = 0;
    if (!file.U16(2, magic) || magic != 42 || !file.U32(4, directory) || !file.U16(directory, entries))
        return false;
    uint32_t streamOffset = 0, streamLength = 0;
    for (uint32_t i = 0; i < entries; ++i) {
        // Entries follow the two-byte count: with the directory at 8, entry 1 starts at 8 + 2 + 12
        // = 22. The sum is 64 bits wide so that a large offset cannot wrap round and pass the
        // Holds check.
        const uint64_t entry = uint64_t(directory) + 2 + uint64_t(i) * kEntrySize;
        uint32_t tag = 0, value = 0;
        if (!file.Holds(entry, kEntrySize) || !file.U16(entry, tag) || !file.U32(entry + 8, value))
            return false;
        if (tag == kTagStreamOffset)
            streamOffset = value;
        else if (tag == kTagStreamLength)
            streamLength = value;
    }
    if (streamOffset == 0 || streamLength == 0 || !file.Holds(streamOffset, streamLength))
        return false;
    oxa::RefPtr<ImageLoader> inner(ImageCreator::CreateLoader("JPG"));
    if (!inner)
        return false;
    // Passes a pointer into this loader's own level 0 bytes, not a copy, so those bytes must
    // outlive the inner loader's use of them.
    inner->SetBuffer(0, const_cast<uint8_t*>(bytes) + streamOffset, streamLength, nullptr);
    inner->SetFormatHint(info.formatHint);
    m_inner = inner;
    return true;
}

void* ImageLoaderJTIF::SetBuffer(uint32_t level, void* data, uint32_t size, bool owned, oxa::RefCounted* owner)
{
    // The inner loader points into the old level 0 bytes, which the base call may free, so it is
    // let go first.
    if (level == 0)
        m_inner = nullptr;
    return ImageLoaderMultipleBuffer::SetBuffer(level, data, size, owned, owner);
}

void ImageLoaderJTIF::SetFormatHint(FormatHint hint)
{
    ImageLoaderMultipleBuffer::SetFormatHint(hint);
    // Open fails while no usable file is installed; ReadHeader passes the hint on again later.
    if (Open())
        m_inner->SetFormatHint(hint);
}

bool ImageLoaderJTIF::ReadHeader(ImageInfo& header)
{
    if (!Open())
        return false;
    m_inner->SetFormatHint(header.formatHint);
    return m_inner->GetImageInfo(header);
}

bool ImageLoaderJTIF::ReadLevel(uint32_t level, void* destination, uint32_t pitch, uint32_t slicePitch)
{
    ImageInfo description;
    // GetImageInfo comes first because it fills info from the header if that is still pending, and
    // info supplies the format and size passed on below.
    if (!GetImageInfo(description) || !Open())
        return false;
    // The inner loader writes what this loader was asked to write.
    m_inner->SetPixelFormat(info.pixelFormat);
    m_inner->SetTargetSize(info.width, info.height);
    return m_inner->ReadLevel(level, destination, pitch, slicePitch);
}

} // namespace gfx_tools
