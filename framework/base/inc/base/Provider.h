#pragma once

#include <base/AllocationOperators.h>

#include <cstdint>

// Thrown by the fixed-buffer providers when a stream asks for a window at or
// past the end of the caller's buffer. It is deliberately outside the
// exception tree: it carries no text and is cheap to throw.
struct BufferOverflow {};

namespace oxa {

// The source or sink behind a stream. A stream asks its provider for a window
// of memory, reads or writes inside it with plain copies, and hands it back
// when it is used up; only then is the provider involved again.
//
// A provider is ready when it has something to serve (a buffer, a file, a
// memory block). Subclasses decide when that is and say so with SetReady.
class Provider {
    OXA_GENERAL_ALLOCATION_OPERATORS

public:
    Provider() = default;
    virtual ~Provider() = default;

    Provider(const Provider&) = delete;
    Provider& operator=(const Provider&) = delete;

    // Hands out a window for the stream offset `position`: the window is
    // [begin, end) and the stream goes on at `current`. An empty window
    // (current == end) means there is nothing more to transfer.
    virtual void Request(uint32_t position, uint8_t*& begin, uint8_t*& current, uint8_t*& end) = 0;

    // The stream is done with the window and used the bytes [begin, current).
    virtual void Return(uint8_t* begin, uint8_t* current);

    // The stream is done with the window and used all of it.
    virtual void Return(uint8_t* begin) = 0;

    bool IsReady() const { return m_Ready; }

    // Reads `count` bytes at the stream offset `position` straight into the
    // caller's memory and answers how many arrived (0 at the end of the data).
    // Input streams use it, with no window held, for reads of at least the
    // provider's direct read size, and only in whole multiples of it; a
    // provider without direct reads (the default) has a size of 0.
    virtual uint32_t ReadDirect(uint32_t position, uint8_t* destination, uint32_t count);
    uint32_t GetDirectReadSize() const { return m_DirectReadSize; }

protected:
    void SetReady(bool ready) { m_Ready = ready; }
    void SetDirectReadSize(uint32_t size) { m_DirectReadSize = size; }

private:
    bool m_Ready = false;
    uint32_t m_DirectReadSize = 0;
};

} // namespace oxa
