#pragma once

#include <base/Provider.h>

#include <cstdint>

namespace oxa {

class Allocator;

// Serves a caller's memory block for reading; the block is not owned. Past the
// block's end the window is empty, so reads return fewer bytes.
class InputMemoryProvider : public Provider {
public:
    InputMemoryProvider() = default;
    InputMemoryProvider(const void* data, uint32_t size) { Initialize(data, size); }

    void Initialize(const void* data, uint32_t size);
    uint32_t GetSize() const { return m_Size; }

    void Request(uint32_t position, uint8_t*& begin, uint8_t*& current, uint8_t*& end) override;
    void Return(uint8_t* begin) override;
    using Provider::Return;

private:
    uint8_t* m_Data = nullptr;
    uint32_t m_Size = 0;
};

// Collects written bytes in a block of its own that grows as needed. The
// stream writes into a 2-byte window; only bytes handed back (a used-up window
// or a flush) are committed to the block, so the owner flushes the stream
// before GetBuffer.
class OutputMemoryProvider : public Provider {
public:
    OutputMemoryProvider();
    ~OutputMemoryProvider() override;

    // The committed bytes; valid until the block next grows or the provider
    // goes away.
    uint8_t* GetBuffer(uint32_t& size) const
    {
        size = m_Size;
        return m_Data;
    }

    void Request(uint32_t position, uint8_t*& begin, uint8_t*& current, uint8_t*& end) override;
    void Return(uint8_t* begin, uint8_t* current) override;
    void Return(uint8_t* begin) override;

    static constexpr uint32_t kWindowSize = 2;

private:
    friend class OutputMemoryStream;

    // For the memory stream that owns the provider: while the block has room
    // for whole windows, the stream writes straight into it, through a window
    // over the free part of the block cut to a multiple of the window size.
    // Bytes land where the 2-byte windows would have put them, the block grows
    // exactly when and as it would have (through the 2-byte window, when less
    // than one window is free), and GetBuffer counts the whole windows written
    // in the open stretch as committed. Only the owning stream knows how far
    // it wrote, so only it may turn this on.
    void EnableDirectWindows() { m_DirectWindows = true; }
    uint8_t* GetBuffer(uint32_t& size, const uint8_t* windowBegin, uint32_t windowUsed) const
    {
        size = m_Size;
        if (windowBegin && windowBegin != m_Window)
            size += windowUsed & ~(kWindowSize - 1);
        return m_Data;
    }

    // Appends the window's bytes to the block, growing it first when needed.
    // Bytes that cannot be stored (the block cannot grow) are dropped.
    void Append(const uint8_t* bytes, uint32_t length);

    Allocator* m_Allocator = nullptr; // the allocator both blocks came from
    uint8_t* m_Data = nullptr;
    uint32_t m_Capacity = 0;
    uint32_t m_Size = 0;
    uint8_t* m_Window = nullptr;
    uint32_t m_WindowSize = 0;
    bool m_DirectWindows = false;
};

} // namespace oxa
