#pragma once

#include <base/Provider.h>

#include <cstdint>

namespace oxa {

// Serves a caller's fixed buffer for reading. The buffer is not owned. A
// window asked for at or past the buffer's end throws BufferOverflow.
class InputBufferProvider : public Provider {
public:
    InputBufferProvider() = default;
    InputBufferProvider(const void* start, const void* end) { SetBuffer(start, end); }

    void SetBuffer(const void* start, const void* end);

    void Request(uint32_t position, uint8_t*& begin, uint8_t*& current, uint8_t*& end) override;
    void Return(uint8_t* begin) override;
    using Provider::Return;

private:
    // The window type is shared with writing; nothing writes through these.
    uint8_t* m_Start = nullptr;
    uint8_t* m_End = nullptr;
};

// Serves a caller's fixed buffer for writing and remembers up to where it
// holds written bytes. The buffer is not owned. A window asked for at or past
// the buffer's end throws BufferOverflow.
class OutputBufferProvider : public Provider {
public:
    OutputBufferProvider() = default;
    OutputBufferProvider(void* start, void* end, void* writtenTo) { SetBuffer(start, end, writtenTo); }

    void SetBuffer(void* start, void* end, void* writtenTo);
    // Forgets what was written: written-to goes back to the start.
    void Reset() { m_WrittenTo = m_Start; }

    // One past the last byte handed back by the stream.
    uint8_t* GetWrittenTo() const { return m_WrittenTo; }

    void Request(uint32_t position, uint8_t*& begin, uint8_t*& current, uint8_t*& end) override;
    void Return(uint8_t* begin, uint8_t* current) override;
    void Return(uint8_t* begin) override;

private:
    uint8_t* m_Start = nullptr;
    uint8_t* m_End = nullptr;
    uint8_t* m_WrittenTo = nullptr;
};

} // namespace oxa
