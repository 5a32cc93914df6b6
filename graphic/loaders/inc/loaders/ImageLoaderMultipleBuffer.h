#pragma once

#include <loaders/ImageLoader.h>

#include <base/ContainerAllocator.h>

#include <cstdint>

namespace gfx_tools {

// An image loader that keeps one buffer of encoded bytes per level. Levels
// between 0 and the highest one set that were never given stay empty. Bytes
// the loader allocated die with it or when replaced; borrowed bytes stay the
// lender's, and the owner given with them is kept counted while the level
// holds them, so a later buffer with another owner (or none) cannot free
// memory that an earlier level still uses.
class ImageLoaderMultipleBuffer : public ImageLoader {
    OXA_GENERAL_ALLOCATION_OPERATORS

public:
    struct Buffer {
        uint32_t size = 0;
        void* data = nullptr;
        bool owned = false;
        oxa::RefPtr<oxa::RefCounted> owner;
    };

    void* AllocateBuffer(uint32_t level, uint32_t size) override;
    void* SetBuffer(uint32_t level, void* data, uint32_t size, oxa::RefCounted* owner) override;
    void* GetBuffer(uint32_t level) override;
    void GetBuffer(uint32_t level, void*& data, uint32_t& size) override;
    void* SetBuffer(uint32_t level, void* data, uint32_t size, bool owned, oxa::RefCounted* owner) override;

    // The number of levels held, empty ones included.
    uint32_t GetBufferCount() const { return static_cast<uint32_t>(buffers.size()); }

protected:
    ImageLoaderMultipleBuffer() = default;
    ~ImageLoaderMultipleBuffer() override;

    oxa::Vector<Buffer> buffers;

private:
    // Empties a level, freeing its bytes when the loader allocated them.
    void Drop(Buffer& buffer);
};

} // namespace gfx_tools
