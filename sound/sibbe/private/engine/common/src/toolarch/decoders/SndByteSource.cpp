/*
 * Supplies the read-and-drop fallback for skipping and the in-memory source, which replaces it
 * with plain position arithmetic.
 */
#include "toolarch/decoders/SndByteSource.h"

#include <algorithm>
#include <cstring>

uint32_t SndByteSource::Skip(uint32_t ulSize)
{
    uint8_t a_ucScratch[512];
    uint32_t ulDone = 0;
    while (ulDone < ulSize) {
        const uint32_t ulPart = std::min<uint32_t>(sizeof(a_ucScratch), ulSize - ulDone);
        const uint32_t ulRead = Read(a_ucScratch, ulPart);
        ulDone += ulRead;
        if (ulRead < ulPart)
            break;
    }
    return ulDone;
}

uint32_t SndMemorySource::Read(void* pvBuffer, uint32_t ulSize)
{
    // The position never exceeds the size, so this subtraction cannot wrap; at the end it gives 0.
    const uint32_t ulRead = std::min(ulSize, m_ulSize - m_ulPosition);
    if (ulRead)
        std::memcpy(pvBuffer, m_pData + m_ulPosition, ulRead);
    m_ulPosition += ulRead;
    return ulRead;
}

bool SndMemorySource::Rewind()
{
    m_ulPosition = 0;
    return true;
}

uint32_t SndMemorySource::Skip(uint32_t ulSize)
{
    const uint32_t ulSkipped = std::min(ulSize, m_ulSize - m_ulPosition);
    m_ulPosition += ulSkipped;
    return ulSkipped;
}

bool SndMemorySource::Seek(uint32_t ulPosition)
{
    // The position just past the last byte is accepted, because SeekSource lands there for
    // SEEK_END with offset 0.
    if (ulPosition > m_ulSize)
        return false;
    m_ulPosition = ulPosition;
    return true;
}
