#pragma once

#include <cstddef>
#include <cstdint>

namespace gfx_tools::codecs {

// Bounds-checked reads of little- or big-endian numbers from bytes held in
// memory. A read that would pass the end answers false and leaves the value.
class ByteView {
public:
    ByteView(const uint8_t* data, size_t size, bool bigEndian = false)
        : m_data(data), m_size(data ? size : 0), m_bigEndian(bigEndian)
    {
    }

    size_t GetSize() const { return m_size; }
    const uint8_t* GetData() const { return m_data; }
    // True when [offset, offset + count) lies inside the bytes.
    bool Holds(uint64_t offset, uint64_t count) const { return offset <= m_size && count <= m_size - offset; }

    bool U8(size_t offset, uint32_t& value) const
    {
        if (!Holds(offset, 1))
            return false;
        value = m_data[offset];
        return true;
    }
    bool U16(size_t offset, uint32_t& value) const { return Number(offset, 2, value); }
    bool U32(size_t offset, uint32_t& value) const { return Number(offset, 4, value); }

private:
    bool Number(size_t offset, uint32_t width, uint32_t& value) const
    {
        if (!Holds(offset, width))
            return false;
        uint32_t result = 0;
        for (uint32_t i = 0; i < width; ++i) {
            const uint32_t byte = m_data[offset + (m_bigEndian ? i : width - 1 - i)];
            result = (result << 8) | byte;
        }
        value = result;
        return true;
    }

    const uint8_t* m_data;
    size_t m_size;
    bool m_bigEndian;
};

} // namespace gfx_tools::codecs
