#pragma once

#include <base/ProviderBuffer.h>
#include <base/Stream.h>

#include <cstdint>

namespace oxa {

// Reads a caller's fixed buffer. Reading past its end throws BufferOverflow.
class InputBufferStream : public InputStream {
public:
    InputBufferStream() : InputStream(&m_Provider) {}
    InputBufferStream(const void* start, const void* end) : InputStream(&m_Provider), m_Provider(start, end) {}

    // Reads the new buffer from its start.
    void SetBuffer(const void* start, const void* end)
    {
        Restart();
        m_Provider.SetBuffer(start, end);
    }

private:
    InputBufferProvider m_Provider;
};

// Writes into a caller's fixed buffer. Writing past its end throws
// BufferOverflow; GetWrittenTo tells how far the handed-back bytes reach.
class OutputBufferStream : public OutputStream {
public:
    OutputBufferStream() : OutputStream(&m_Provider) {}
    OutputBufferStream(void* start, void* end, void* writtenTo)
        : OutputStream(&m_Provider), m_Provider(start, end, writtenTo)
    {
    }
    ~OutputBufferStream() override { Flush(); }

    // Writes the new buffer from its start.
    void SetBuffer(void* start, void* end, void* writtenTo)
    {
        Restart();
        m_Provider.SetBuffer(start, end, writtenTo);
    }

    // Starts again at the buffer's start; what was written counts no more.
    void Reset()
    {
        Restart();
        m_Provider.Reset();
    }

    uint8_t* GetWrittenTo() const { return m_Provider.GetWrittenTo(); }

private:
    OutputBufferProvider m_Provider;
};

} // namespace oxa
