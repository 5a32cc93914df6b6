#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

// Reads the fields of a data file in order, never past its end: a read that
// does not fit answers zero and marks the reader failed. Values are taken in
// host order and reversed when the file's order is the other one.
class SndByteReader {
public:
    SndByteReader(const uint8_t* pData, size_t ulSize, bool bSwap) : m_pData(pData), m_ulSize(ulSize), m_bSwap(bSwap) {}

    bool IsFailed() const { return m_bFailed; }
    size_t GetPosition() const { return m_ulPosition; }
    size_t GetRemaining() const { return m_ulSize - m_ulPosition; }

    // The next bytes, or null when fewer remain.
    const uint8_t* Bytes(size_t ulCount)
    {
        if (m_bFailed || ulCount > GetRemaining()) {
            m_bFailed = true;
            return nullptr;
        }
        const uint8_t* pBytes = m_pData + m_ulPosition;
        m_ulPosition += ulCount;
        return pBytes;
    }

    uint32_t U32()
    {
        uint32_t ulValue = 0;
        if (const uint8_t* pBytes = Bytes(sizeof(ulValue)))
            std::memcpy(&ulValue, pBytes, sizeof(ulValue));
        return m_bSwap ? Reverse(ulValue) : ulValue;
    }
    uint16_t U16()
    {
        uint16_t uwValue = 0;
        if (const uint8_t* pBytes = Bytes(sizeof(uwValue)))
            std::memcpy(&uwValue, pBytes, sizeof(uwValue));
        return m_bSwap ? static_cast<uint16_t>((uwValue >> 8) | (uwValue << 8)) : uwValue;
    }
    float F32() { return std::bit_cast<float>(U32()); }

    // Copies a name field; false when it has no zero inside the field.
    bool Name(char* szName, size_t ulField)
    {
        const uint8_t* pBytes = Bytes(ulField);
        if (!pBytes || !std::memchr(pBytes, 0, ulField))
            return false;
        std::memcpy(szName, pBytes, ulField);
        return true;
    }

    // Whether the four bytes are the tag.
    bool Tag(const char (&a_cTag)[4])
    {
        const uint8_t* pBytes = Bytes(4);
        return pBytes && std::memcmp(pBytes, a_cTag, 4) == 0;
    }

private:
    static uint32_t Reverse(uint32_t ulValue)
    {
        return (ulValue >> 24) | ((ulValue >> 8) & 0x0000FF00u) | ((ulValue << 8) & 0x00FF0000u) | (ulValue << 24);
    }

    const uint8_t* m_pData;
    size_t m_ulSize;
    size_t m_ulPosition = 0;
    bool m_bSwap;
    bool m_bFailed = false;
};
