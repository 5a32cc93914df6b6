#pragma once

#include "system/SndAllocator.h"

#include <cstdint>

// The coded bytes a decoder reads, in order: a sample's data in memory or a
// streamed sample's file.
class SndByteSource {
public:
    SND_M_ALLOCATION_OPERATORS

    SndByteSource() = default;
    virtual ~SndByteSource() = default;
    SndByteSource(const SndByteSource&) = delete;
    SndByteSource& operator=(const SndByteSource&) = delete;

    // Reads up to ulSize bytes and answers how many it read: fewer only at
    // the end of the data or when reading failed.
    virtual uint32_t Read(void* pvBuffer, uint32_t ulSize) = 0;
    // Goes back to the first byte; false when it cannot.
    virtual bool Rewind() = 0;
    // Passes over up to ulSize bytes; how many it passed.
    virtual uint32_t Skip(uint32_t ulSize);

    // Sources that can move anywhere (memory) answer their size and move;
    // the others answer false.
    virtual bool IsSeekable() const { return false; }
    virtual uint32_t GetSize() const { return 0; }
    virtual uint32_t Tell() const { return 0; }
    virtual bool Seek(uint32_t) { return false; }
    // The whole data when it lies in memory (from its first byte, GetSize()
    // bytes long), else null.
    virtual const uint8_t* GetMemory() const { return nullptr; }
};

// A sample's data held in memory.
class SndMemorySource final : public SndByteSource {
public:
    SndMemorySource(const uint8_t* pData, uint32_t ulSize) : m_pData(pData), m_ulSize(pData ? ulSize : 0) {}

    uint32_t Read(void* pvBuffer, uint32_t ulSize) override;
    bool Rewind() override;
    uint32_t Skip(uint32_t ulSize) override;
    bool IsSeekable() const override { return true; }
    uint32_t GetSize() const override { return m_ulSize; }
    uint32_t Tell() const override { return m_ulPosition; }
    bool Seek(uint32_t ulPosition) override;
    const uint8_t* GetMemory() const override { return m_pData; }

private:
    const uint8_t* m_pData;
    uint32_t m_ulSize;
    uint32_t m_ulPosition = 0;
};
