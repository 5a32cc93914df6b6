#pragma once

#include <base/AllocationOperators.h>
#include <base/Provider.h>
#include <base/StreamCursor.h>

#include <cstdint>
#include <cstring>

namespace oxa {

// The two directions of a stream. Each names the byte type it moves from or
// into the caller's memory and the copy between the caller and the window;
// everything else about windows is shared by GenericStream.
class InputStreamBase {
    OXA_GENERAL_ALLOCATION_OPERATORS

public:
    InputStreamBase() = default;
    virtual ~InputStreamBase() = default;
    InputStreamBase(const InputStreamBase&) = delete;
    InputStreamBase& operator=(const InputStreamBase&) = delete;

protected:
    using Byte = uint8_t;
    static constexpr bool kReadsDirect = true;

    static void Transfer(uint8_t* window, Byte* data, uint32_t count) { std::memcpy(data, window, count); }
    // What a read leaves in the bytes it could not fill: zeros, never stale data.
    static void Clear(Byte* data, uint32_t count) { std::memset(data, 0, count); }
};

class OutputStreamBase {
    OXA_GENERAL_ALLOCATION_OPERATORS

public:
    OutputStreamBase() = default;
    virtual ~OutputStreamBase() = default;
    OutputStreamBase(const OutputStreamBase&) = delete;
    OutputStreamBase& operator=(const OutputStreamBase&) = delete;

protected:
    using Byte = const uint8_t;
    static constexpr bool kReadsDirect = false;

    static void Transfer(uint8_t* window, Byte* data, uint32_t count) { std::memcpy(window, data, count); }
    static void Clear(Byte*, uint32_t) {}
};

// The window logic of both stream directions. The stream holds at most one
// window [begin, end) from its provider and moves bytes at `current`; the
// provider is called only when a window is needed or used up. `position` is
// the stream offset of `current`, the offset passed to the next Request.
template <class Base>
class GenericStream : public Base {
public:
    // True when the stream has a provider that has something to serve.
    bool IsOpen() const { return m_Provider && m_Provider->IsReady(); }

    // Bytes transferred or skipped since construction.
    uint32_t GetPosition() const { return m_Cursor.position; }

    // The place of the next transfer inside the window held, for a serializer
    // that moves fixed-size values through the window itself (see
    // StreamCursor). Stable for the stream's lifetime.
    StreamCursor* GetCursor() { return &m_Cursor; }

protected:
    using Byte = typename Base::Byte;

    GenericStream() = default;
    explicit GenericStream(Provider* provider) : m_Provider(provider) {}

    // One byte; false when the provider has nothing more.
    bool GenericOperation(Byte* byte)
    {
        if (!AcquireWindow()) {
            Base::Clear(byte, 1);
            return false;
        }
        Base::Transfer(m_Cursor.current, byte, 1);
        ++m_Cursor.current;
        ++m_Cursor.position;
        if (m_Cursor.current == m_Cursor.end)
            ReturnWindow();
        return true;
    }

    // Up to `count` bytes, window after window; returns the bytes moved.
    uint32_t GenericOperation(Byte* data, uint32_t count)
    {
        // Most transfers fit in the window held: keep that path free of the
        // provider calls, so it compiles to a plain copy where it is inlined.
        if (m_Begin && count < static_cast<uint32_t>(m_Cursor.end - m_Cursor.current)) {
            Base::Transfer(m_Cursor.current, data, count);
            m_Cursor.current += count;
            m_Cursor.position += count;
            return count;
        }
        return GenericOperationAcrossWindows(data, count);
    }

    // GenericOperation once the window held (if any) does not hold more than
    // the rest of the transfer. Kept out of line so that the callers' fast
    // path needs no stack frame.
    [[gnu::noinline]] uint32_t GenericOperationAcrossWindows(Byte* data, uint32_t count)
    {
        uint32_t done = 0;
        while (done < count) {
            if constexpr (Base::kReadsDirect) {
                // Whole direct-read units go from the source straight into the
                // caller's memory: through a window they would be copied twice.
                const uint32_t unit = m_Provider && !m_Begin ? m_Provider->GetDirectReadSize() : 0;
                if (unit && count - done >= unit) {
                    const uint32_t got =
                        m_Provider->ReadDirect(m_Cursor.position, data + done, (count - done) / unit * unit);
                    if (got == 0)
                        break; // the end of the data, as an empty window
                    m_Cursor.position += got;
                    done += got;
                    continue;
                }
            }
            if (!AcquireWindow())
                break;
            const uint32_t left = static_cast<uint32_t>(m_Cursor.end - m_Cursor.current);
            const uint32_t wanted = count - done;
            if (wanted < left) {
                Base::Transfer(m_Cursor.current, data + done, wanted);
                m_Cursor.current += wanted;
                m_Cursor.position += wanted;
                return count;
            }
            Base::Transfer(m_Cursor.current, data + done, left);
            m_Cursor.position += left;
            done += left;
            ReturnWindow();
        }
        return done;
    }

    // A value of Width bytes in memory order. Takes the direct path while the
    // window holds more than the value; a value that straddles two windows
    // goes byte by byte.
    template <uint32_t Width>
    bool GenericTyped(Byte* value)
    {
        if (!AcquireWindow()) {
            Base::Clear(value, Width);
            return false;
        }
        const uint32_t left = static_cast<uint32_t>(m_Cursor.end - m_Cursor.current);
        if (left > Width) [[likely]] {
            Base::Transfer(m_Cursor.current, value, Width);
            m_Cursor.current += Width;
            m_Cursor.position += Width;
            return true;
        }
        if (left == Width) {
            Base::Transfer(m_Cursor.current, value, Width);
            m_Cursor.position += Width;
            ReturnWindow();
            return true;
        }
        for (uint32_t i = 0; i < Width; ++i) {
            if (!GenericOperation(value + i)) {
                Base::Clear(value + i, Width - i);
                return false;
            }
        }
        return true;
    }

    // `count` elements of Width bytes placed `stride` bytes apart; returns the
    // number of whole elements moved. Packed arrays are one block transfer.
    template <uint32_t Width>
    uint32_t GenericArray(Byte* first, uint32_t count, uint32_t stride)
    {
        if (stride == Width) {
            // Split so that count * Width never wraps the 32-bit byte count.
            constexpr uint32_t kMaxElements = 0x7FFFFFFFu / Width;
            uint32_t done = 0;
            while (done < count) {
                const uint32_t chunk = count - done < kMaxElements ? count - done : kMaxElements;
                const uint32_t bytes = GenericOperation(first + static_cast<std::size_t>(done) * Width, chunk * Width);
                done += bytes / Width;
                if (bytes != chunk * Width)
                    break;
            }
            return done;
        }
        if (stride == 0)
            return 0;
        for (uint32_t i = 0; i < count; ++i) {
            if (!GenericTyped<Width>(first + static_cast<std::size_t>(i) * stride))
                return i;
        }
        return count;
    }

    // Advances without copying; a skip beyond the window gives it back so the
    // next transfer asks for a window at the new position.
    void GenericSkip(uint32_t count)
    {
        m_Cursor.position += count;
        if (!m_Begin)
            return;
        if (count < static_cast<uint32_t>(m_Cursor.end - m_Cursor.current))
            m_Cursor.current += count;
        else
            ReturnWindow();
    }

    // Hands the used part of the window back to a ready provider.
    void GenericFlush()
    {
        if (m_Begin && m_Provider && m_Provider->IsReady()) {
            uint8_t* begin = m_Begin;
            uint8_t* used = m_Cursor.current;
            DropWindow();
            m_Provider->Return(begin, used);
        }
    }

    // The window held (null when none) and the bytes transferred in it.
    const uint8_t* GetWindow() const { return m_Begin; }
    uint32_t GetWindowUsed() const { return m_Begin ? static_cast<uint32_t>(m_Cursor.current - m_Begin) : 0; }

    // Starts over at position 0 without a window, for a stream given a new
    // buffer: a window of the old one is dropped, not handed back.
    void Restart()
    {
        DropWindow();
        m_Cursor.position = 0;
    }

private:
    // Makes sure a non-empty window is held. An empty window (the end of a
    // file or memory block) is given straight back, so a held window always
    // has bytes left and nothing is ever read or written outside it.
    bool AcquireWindow()
    {
        if (m_Begin)
            return true;
        if (!m_Provider)
            return false;
        uint8_t* begin = nullptr;
        uint8_t* current = nullptr;
        uint8_t* end = nullptr;
        m_Provider->Request(m_Cursor.position, begin, current, end);
        if (begin && current < end) {
            m_Begin = begin;
            m_Cursor.current = current;
            m_Cursor.end = end;
            return true;
        }
        if (begin)
            m_Provider->Return(begin);
        return false;
    }

    // The whole window is used: give it back and drop it.
    void ReturnWindow()
    {
        uint8_t* begin = m_Begin;
        DropWindow();
        m_Provider->Return(begin);
    }

    // Forgets the window; the cursor then has no room, so that nothing moves
    // through it until a new window is held.
    void DropWindow()
    {
        m_Begin = nullptr;
        m_Cursor.current = nullptr;
        m_Cursor.end = nullptr;
    }

    Provider* m_Provider = nullptr;
    uint8_t* m_Begin = nullptr;
    StreamCursor m_Cursor;
};

// Reads bytes and values in memory order (multi-byte values in the host's
// byte order). At the end of the provider's data reads return fewer bytes or
// elements, and what could not be read is left zero.
class InputStream : public GenericStream<InputStreamBase> {
public:
    // A stream without a provider: it transfers nothing.
    InputStream() = default;
    explicit InputStream(Provider* provider) : GenericStream(provider) {}

    void Read(uint8_t& value) { GenericOperation(&value); }
    uint32_t Read(void* destination, uint32_t count)
    {
        return GenericOperation(static_cast<uint8_t*>(destination), count);
    }
    void Read(uint16_t& value) { GenericTyped<2>(reinterpret_cast<uint8_t*>(&value)); }
    void Read(uint32_t& value) { GenericTyped<4>(reinterpret_cast<uint8_t*>(&value)); }
    void Read(uint64_t& value) { GenericTyped<8>(reinterpret_cast<uint8_t*>(&value)); }

    uint32_t Read(uint8_t* first, uint32_t count, uint32_t stride) { return GenericArray<1>(first, count, stride); }
    uint32_t Read(uint16_t* first, uint32_t count, uint32_t stride)
    {
        return GenericArray<2>(reinterpret_cast<uint8_t*>(first), count, stride);
    }
    uint32_t Read(uint32_t* first, uint32_t count, uint32_t stride)
    {
        return GenericArray<4>(reinterpret_cast<uint8_t*>(first), count, stride);
    }
    uint32_t Read(uint64_t* first, uint32_t count, uint32_t stride)
    {
        return GenericArray<8>(reinterpret_cast<uint8_t*>(first), count, stride);
    }

    void Skip(uint32_t count) { GenericSkip(count); }
};

// Writes bytes and values in memory order. What is written reaches the
// provider when a window is used up or on Flush.
class OutputStream : public GenericStream<OutputStreamBase> {
public:
    OutputStream() = default;
    explicit OutputStream(Provider* provider) : GenericStream(provider) {}

    void Write(uint8_t value) { GenericOperation(&value); }
    uint32_t Write(const void* source, uint32_t count)
    {
        return GenericOperation(static_cast<const uint8_t*>(source), count);
    }
    void Write(uint16_t value) { GenericTyped<2>(reinterpret_cast<const uint8_t*>(&value)); }
    void Write(uint32_t value) { GenericTyped<4>(reinterpret_cast<const uint8_t*>(&value)); }
    void Write(uint64_t value) { GenericTyped<8>(reinterpret_cast<const uint8_t*>(&value)); }

    uint32_t Write(const uint8_t* first, uint32_t count, uint32_t stride)
    {
        return GenericArray<1>(first, count, stride);
    }
    uint32_t Write(const uint16_t* first, uint32_t count, uint32_t stride)
    {
        return GenericArray<2>(reinterpret_cast<const uint8_t*>(first), count, stride);
    }
    uint32_t Write(const uint32_t* first, uint32_t count, uint32_t stride)
    {
        return GenericArray<4>(reinterpret_cast<const uint8_t*>(first), count, stride);
    }
    uint32_t Write(const uint64_t* first, uint32_t count, uint32_t stride)
    {
        return GenericArray<8>(reinterpret_cast<const uint8_t*>(first), count, stride);
    }

    // Hands the written part of the current window to the provider.
    void Flush() { GenericFlush(); }
};

} // namespace oxa
