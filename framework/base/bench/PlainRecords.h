#pragma once

// The peers of the record readers and writers: a plain reader and a plain
// writer for a known binary layout, each field taken from or put into a byte
// buffer with memcpy, in the host's byte order or reversed when the data is
// in the other one, a short buffer raising as the serialisers do. What a
// program without a serialisation interface would write by hand for one
// record layout.

#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

namespace oxa::bench {

template <class T>
T Reversed(T value)
{
    static_assert(std::is_trivially_copyable_v<T>);
    unsigned char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    for (size_t i = 0; i < sizeof(T) / 2; ++i) {
        const unsigned char byte = bytes[i];
        bytes[i] = bytes[sizeof(T) - 1 - i];
        bytes[sizeof(T) - 1 - i] = byte;
    }
    std::memcpy(&value, bytes, sizeof(T));
    return value;
}

class PlainReader {
public:
    PlainReader(const void* data, size_t size, bool swap = false)
        : m_At(static_cast<const unsigned char*>(data)), m_End(m_At + size), m_Swap(swap)
    {
    }

    template <class T>
    T Take()
    {
        T value;
        Bytes(&value, sizeof(T));
        if constexpr (sizeof(T) > 1) {
            if (m_Swap)
                value = Reversed(value);
        }
        return value;
    }
    bool TakeBool() { return Take<uint8_t>() != 0; }
    // A length-prefixed text.
    std::string TakeText()
    {
        const uint32_t length = Take<uint32_t>();
        if (length > Left())
            throw std::runtime_error("text past the end");
        std::string text(reinterpret_cast<const char*>(m_At), length);
        m_At += length;
        return text;
    }
    void Bytes(void* destination, size_t size)
    {
        if (size > Left())
            throw std::runtime_error("read past the end");
        std::memcpy(destination, m_At, size);
        m_At += size;
    }
    size_t Left() const { return static_cast<size_t>(m_End - m_At); }

private:
    const unsigned char* m_At;
    const unsigned char* m_End;
    bool m_Swap;
};

// Writes into a buffer sized once for the whole record, as a program that
// knows its layout's size would.
class PlainWriter {
public:
    PlainWriter(std::vector<uint8_t>& out, size_t size, bool swap = false) : m_Swap(swap)
    {
        out.resize(size);
        m_At = out.data();
        m_End = m_At + size;
    }

    template <class T>
    void Put(T value)
    {
        if constexpr (sizeof(T) > 1) {
            if (m_Swap)
                value = Reversed(value);
        }
        Bytes(&value, sizeof(T));
    }
    void Bytes(const void* source, size_t size)
    {
        if (size > static_cast<size_t>(m_End - m_At))
            throw std::runtime_error("write past the end");
        std::memcpy(m_At, source, size);
        m_At += size;
    }

private:
    uint8_t* m_At;
    uint8_t* m_End;
    bool m_Swap;
};

} // namespace oxa::bench
