/*
 * Declares byte streams over memory. A reader takes bytes from a block through a moving position,
 * while OutputStream::Write hands its bytes to the virtual Put, which decides where they are
 * stored.
 */
#pragma once
// Temporary stand-in for the stream classes while they are built elsewhere;
// only the operations the serialisers and their tests use.

#include <base/ContainerAllocator.h>

#include <cstdint>

// Thrown by OutputBufferStream when a byte no longer fits.
struct BufferOverflow {};

namespace oxa {

class InputStream {
public:
    InputStream() = default;
    InputStream(const InputStream&) = delete;
    InputStream& operator=(const InputStream&) = delete;
    virtual ~InputStream() = default;
    uint32_t Read(void* destination, uint32_t count);

protected:
    // The block is borrowed, not copied, so it must outlive the stream.
    const unsigned char* m_Data = nullptr;
    uint32_t m_Size = 0;
    uint32_t m_Position = 0;
};

class InputMemoryStream : public InputStream {
public:
    InputMemoryStream(const void* data, uint32_t size)
    {
        m_Data = static_cast<const unsigned char*>(data);
        m_Size = size;
    }
};

class OutputStream {
public:
    OutputStream() = default;
    OutputStream(const OutputStream&) = delete;
    OutputStream& operator=(const OutputStream&) = delete;
    virtual ~OutputStream() = default;
    uint32_t Write(const void* source, uint32_t count);
    // Nothing is held back between Write and Put, so there is nothing to do.
    void Flush() {}

protected:
    virtual uint32_t Put(const unsigned char* source, uint32_t count) = 0;
};

class OutputMemoryStream : public OutputStream {
public:
    // Fetch the pointer again after further writes, since growth can move the bytes.
    const unsigned char* GetBuffer(uint32_t& size) const
    {
        size = static_cast<uint32_t>(m_Bytes.size());
        return m_Bytes.data();
    }

protected:
    uint32_t Put(const unsigned char* source, uint32_t count) override;

private:
    Vector<unsigned char> m_Bytes;
};

class OutputBufferStream : public OutputStream {
public:
    // The end pointer is one past the last writable byte; equal pointers leave no room at all.
    OutputBufferStream(unsigned char* start, unsigned char* end) : m_Start(start), m_End(end), m_Current(start) {}

protected:
    uint32_t Put(const unsigned char* source, uint32_t count) override;

private:
    unsigned char* m_Start;
    unsigned char* m_End;
    unsigned char* m_Current;
};

} // namespace oxa
