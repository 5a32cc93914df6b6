#pragma once

#include "data/SndDataFault.h"

#include <sibbe/SndBankRecords.h>

#include <cstddef>
#include <cstdint>

// A bank's bytes checked whole (SndDataFormat.h): the header, every event and
// every resource against the file and the bank's own tables, and every
// in-memory sample's data against the bank's data. The records are converted
// to host order in place first when the file's order is the other one. The
// views point into the bytes, which the caller keeps.
class SndBankImage {
public:
    struct Header {
        uint32_t ulNbEvents = 0;
        uint32_t ulNbResources = 0;
        uint32_t ulDataSize = 0;
        // The size the header's counts give the whole bank.
        uint64_t ullTotalSize = 0;
    };

    // Checks the header (its first 20 bytes); false with the reason.
    static bool ReadHeader(const uint8_t* pBytes, size_t ulSize, bool bSwap, Header& rHeader, SndDataFault& rFault);

    // Checks the whole bank. pBytes must be aligned for 32-bit words.
    bool Read(uint8_t* pBytes, size_t ulSize, bool bSwap, SndDataFault& rFault);

    uint32_t GetNbEvents() const { return m_stHeader.ulNbEvents; }
    uint32_t GetNbResources() const { return m_stHeader.ulNbResources; }
    _SND_tdstBlockEvent* GetEvents() const { return m_pEvents; }
    _SND_tdstBlockResourceDisk* GetResources() const { return m_pResources; }
    const uint8_t* GetData() const { return m_pData; }
    uint32_t GetDataSize() const { return m_stHeader.ulDataSize; }

    // Whether the resource type is known to the format (1 to 8).
    static bool IsKnownResourceType(uint32_t ulType) { return ulType >= 1 && ulType <= TYPE_SILENCE; }

private:
    bool CheckEvent(uint32_t ulEvent, SndDataFault& rFault) const;
    bool CheckResource(uint32_t ulResource, SndDataFault& rFault) const;
    bool HasResource(uint32_t ulId) const;

    Header m_stHeader;
    _SND_tdstBlockEvent* m_pEvents = nullptr;
    _SND_tdstBlockResourceDisk* m_pResources = nullptr;
    const uint8_t* m_pData = nullptr;
};
