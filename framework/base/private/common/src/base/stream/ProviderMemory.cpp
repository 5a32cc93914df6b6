#include <base/Mem.h>
#include <base/ProviderMemory.h>

#include <cstring>

namespace oxa {

void InputMemoryProvider::Initialize(const void* data, uint32_t size)
{
    m_Data = static_cast<uint8_t*>(const_cast<void*>(data));
    m_Size = data ? size : 0;
    SetReady(m_Data != nullptr);
}

void InputMemoryProvider::Request(uint32_t position, uint8_t*& begin, uint8_t*& current, uint8_t*& end)
{
    // Past the end the window is empty.
    const uint32_t offset = position < m_Size ? position : m_Size;
    begin = m_Data + offset;
    current = begin;
    end = m_Data + m_Size;
}

void InputMemoryProvider::Return(uint8_t*) {}

OutputMemoryProvider::OutputMemoryProvider() : m_Allocator(Mem::GetGeneralAlloc())
{
    // Always ready; without its blocks (no allocator, no memory) it hands out
    // no window and the stream writes nothing.
    SetReady(true);
    if (!m_Allocator)
        return;
    m_Data = static_cast<uint8_t*>(m_Allocator->Malloc(kWindowSize));
    m_Capacity = m_Data ? kWindowSize : 0;
    m_Window = static_cast<uint8_t*>(m_Allocator->Malloc(kWindowSize));
    m_WindowSize = m_Window ? kWindowSize : 0;
}

OutputMemoryProvider::~OutputMemoryProvider()
{
    if (m_Allocator) {
        m_Allocator->Free(m_Data);
        m_Allocator->Free(m_Window);
    }
}

void OutputMemoryProvider::Request(uint32_t, uint8_t*& begin, uint8_t*& current, uint8_t*& end)
{
    // The committed size always sits on a window boundary of the 2-byte
    // windows that a flush last restarted, so the direct window ends on one
    // too.
    const uint32_t room = (m_Capacity - m_Size) & ~(kWindowSize - 1);
    if (m_DirectWindows && m_Window && room > 0) {
        begin = current = m_Data + m_Size;
        end = begin + room;
        return;
    }
    begin = m_Window;
    current = m_Window;
    end = m_Window ? m_Window + m_WindowSize : nullptr;
}

void OutputMemoryProvider::Return(uint8_t* begin, uint8_t* current)
{
    if (!begin || current <= begin)
        return;
    if (begin == m_Window) {
        if (current <= m_Window + m_WindowSize)
            Append(begin, static_cast<uint32_t>(current - begin));
    } else if (begin == m_Data + m_Size && current <= m_Data + m_Capacity) {
        // A direct window: its bytes are in place already.
        m_Size += static_cast<uint32_t>(current - begin);
    }
}

void OutputMemoryProvider::Return(uint8_t* begin)
{
    if (begin && begin != m_Window && begin == m_Data + m_Size)
        Return(begin, m_Data + m_Size + ((m_Capacity - m_Size) & ~(kWindowSize - 1)));
    else
        Return(begin, begin + m_WindowSize);
}

void OutputMemoryProvider::Append(const uint8_t* bytes, uint32_t length)
{
    if (m_Capacity - m_Size < length) {
        // Grow to twice what is needed, so appends stay amortised constant.
        const uint64_t capacity = (static_cast<uint64_t>(m_Capacity) + length) * 2;
        if (capacity > 0xFFFFFFFFu || !m_Allocator)
            return;
        auto* data = static_cast<uint8_t*>(m_Allocator->Malloc(static_cast<uint32_t>(capacity)));
        if (!data)
            return;
        if (m_Data) {
            std::memcpy(data, m_Data, m_Size);
            m_Allocator->Free(m_Data);
        }
        m_Data = data;
        m_Capacity = static_cast<uint32_t>(capacity);
    }
    std::memcpy(m_Data + m_Size, bytes, length);
    m_Size += length;
}

} // namespace oxa
