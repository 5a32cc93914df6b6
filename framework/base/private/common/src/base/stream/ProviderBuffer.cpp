#include <base/ProviderBuffer.h>

namespace oxa {

void InputBufferProvider::SetBuffer(const void* start, const void* end)
{
    m_Start = static_cast<uint8_t*>(const_cast<void*>(start));
    m_End = static_cast<uint8_t*>(const_cast<void*>(end));
    if (m_End < m_Start)
        m_End = m_Start;
    SetReady(m_Start != nullptr);
}

void InputBufferProvider::Request(uint32_t position, uint8_t*& begin, uint8_t*& current, uint8_t*& end)
{
    if (position >= static_cast<std::size_t>(m_End - m_Start))
        throw BufferOverflow();
    begin = m_Start;
    current = m_Start + position;
    end = m_End;
}

void InputBufferProvider::Return(uint8_t*) {}

void OutputBufferProvider::SetBuffer(void* start, void* end, void* writtenTo)
{
    m_Start = static_cast<uint8_t*>(start);
    m_End = static_cast<uint8_t*>(end);
    if (m_End < m_Start)
        m_End = m_Start;
    m_WrittenTo = static_cast<uint8_t*>(writtenTo);
    SetReady(m_Start != nullptr);
}

void OutputBufferProvider::Request(uint32_t position, uint8_t*& begin, uint8_t*& current, uint8_t*& end)
{
    if (position >= static_cast<std::size_t>(m_End - m_Start))
        throw BufferOverflow();
    begin = m_Start;
    current = m_Start + position;
    end = m_End;
}

void OutputBufferProvider::Return(uint8_t*, uint8_t* current) { m_WrittenTo = current; }

void OutputBufferProvider::Return(uint8_t* begin) { Return(begin, m_End); }

} // namespace oxa
