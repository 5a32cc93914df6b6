#include <loaders/ImageLoaderMultipleBuffer.h>

#include <base/AllocationOperators.h>

namespace gfx_tools {

ImageLoaderMultipleBuffer::~ImageLoaderMultipleBuffer()
{
    for (Buffer& buffer : buffers)
        Drop(buffer);
}

void ImageLoaderMultipleBuffer::Drop(Buffer& buffer)
{
    if (buffer.owned && buffer.data)
        oxa::ClassAllocation::GeneralDelete(buffer.data);
    buffer = Buffer();
}

void* ImageLoaderMultipleBuffer::AllocateBuffer(uint32_t level, uint32_t size)
{
    // A level no image description can hold is refused before anything is
    // allocated: levels may come from files.
    if (level >= ImageInfo::kMaxLevels)
        return nullptr;
    // The general allocator reports its own failures and answers null.
    void* data = oxa::ClassAllocation::GeneralNew(size);
    if (!data)
        return nullptr;
    return SetBuffer(level, data, size, true, nullptr);
}

void* ImageLoaderMultipleBuffer::SetBuffer(uint32_t level, void* data, uint32_t size, oxa::RefCounted* owner)
{
    return SetBuffer(level, data, size, false, owner);
}

void* ImageLoaderMultipleBuffer::GetBuffer(uint32_t level)
{
    return level < buffers.size() ? buffers[level].data : nullptr;
}

void ImageLoaderMultipleBuffer::GetBuffer(uint32_t level, void*& data, uint32_t& size)
{
    if (level < buffers.size()) {
        data = buffers[level].data;
        size = buffers[level].size;
    } else {
        data = nullptr;
        size = 0;
    }
}

void* ImageLoaderMultipleBuffer::SetBuffer(uint32_t level, void* data, uint32_t size, bool owned,
                                           oxa::RefCounted* owner)
{
    if (level >= ImageInfo::kMaxLevels) {
        // Nothing installed: bytes handed over to be owned are freed here,
        // so they are not lost.
        if (owned && data)
            oxa::ClassAllocation::GeneralDelete(data);
        return nullptr;
    }
    headerPending = true;
    // Installing again the very bytes the level holds must neither free them
    // nor give up owning them.
    bool stillOwned = false;
    if (level < buffers.size()) {
        Buffer& previous = buffers[level];
        bufferBytes -= previous.size;
        if (data && previous.data == data) {
            stillOwned = previous.owned;
            previous.owned = false;
        }
        Drop(previous);
    } else {
        buffers.resize(level + 1);
    }
    Buffer& buffer = buffers[level];
    buffer.size = size;
    buffer.data = data;
    buffer.owned = owned || stillOwned;
    buffer.owner = owner;
    bufferBytes += size;
    dataOwner = owner;
    return data;
}

} // namespace gfx_tools
