/*
 * Moves bytes between callers and memory: reads stop at the end of the data, and writes go to a
 * growing vector or a fixed buffer.
 */
#include "StreamStandIn.h"

#include <cstring>

namespace oxa {

uint32_t InputStream::Read(void* destination, uint32_t count)
{
    // Comparing count with the remainder avoids a sum that could overflow; m_Position never passes
    // m_Size.
    const uint32_t left = m_Size - m_Position;
    const uint32_t taken = count < left ? count : left;
    if (taken)
        std::memcpy(destination, m_Data + m_Position, taken);
    m_Position += taken;
    return taken;
}

uint32_t OutputStream::Write(const void* source, uint32_t count)
{
    return Put(static_cast<const unsigned char*>(source), count);
}

uint32_t OutputMemoryStream::Put(const unsigned char* source, uint32_t count)
{
    m_Bytes.insert(m_Bytes.end(), source, source + count);
    return count;
}

uint32_t OutputBufferStream::Put(const unsigned char* source, uint32_t count)
{
    for (uint32_t i = 0; i < count; ++i) {
        // Bytes that fit are stored before the throw: 6 bytes into a buffer of 4 store 4.
        if (m_Current == m_End)
            throw BufferOverflow();
        *m_Current++ = source[i];
    }
    return count;
}

} // namespace oxa
