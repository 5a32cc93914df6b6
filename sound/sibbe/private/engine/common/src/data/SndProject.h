#pragma once

#include "data/SndDataFault.h"
#include "system/SndAllocator.h"

#include <sibbe/SndBankRecords.h>
#include <sibbe/SndDataFormat.h>

#include <cstddef>
#include <cstdint>

// A sound project read and checked whole (SndDataFormat.h): its bank sets,
// its banks' file names, the event map and the event names. It also keeps one
// event record per mapped event: the handles the game holds, valid from the
// project on, which a bank fills when it is loaded.
class SndProject {
public:
    struct BankSet {
        char szName[SndDataFormat::kBankSetNameSize];
        uint32_t ulFirstBank;
        uint32_t ulNbBanks;
    };
    struct Bank {
        char szFileName[SndDataFormat::kBankFileNameSize];
    };
    using Event = SndDataFormat::EventMapEntry;
    struct Name {
        uint32_t ulEditorId;
        char szName[SndDataFormat::kEventNameSize];
    };

    // Reads the project from its bytes, reversing its values when bSwap;
    // false with the reason when any check fails, the project then empty.
    bool Read(const uint8_t* pData, size_t ulSize, bool bSwap, SndDataFault& rFault);

    const SndVector<BankSet>& GetBankSets() const { return m_aSets; }
    const SndVector<Bank>& GetBanks() const { return m_aBanks; }
    const SndVector<Event>& GetEvents() const { return m_aEvents; }
    const SndVector<Name>& GetNames() const { return m_aNames; }

    // The bank set of that name (exact, then ignoring case), or -1.
    int32_t FindBankSet(const char* szName) const;
    // The map entry of the editor id, or -1.
    int32_t FindEvent(uint32_t ulEditorId) const;
    // The map entry whose handle this is, or -1.
    int32_t FindEventByHandle(const _SND_tdstBlockEvent* pEvent) const;
    // The editor id of the name (exact, then ignoring case); 0 when unknown.
    uint32_t FindEditorId(const char* szName) const;

    _SND_tdstBlockEvent* GetHandle(size_t ulEvent) { return &m_aHandles[ulEvent]; }
    // The handle as it stands while its bank is not loaded: its editor id only.
    void ResetHandle(size_t ulEvent);

private:
    SndVector<BankSet> m_aSets;
    SndVector<Bank> m_aBanks;
    SndVector<Event> m_aEvents;
    SndVector<Name> m_aNames;
    // Sized once by Read: the game holds their addresses.
    SndVector<_SND_tdstBlockEvent> m_aHandles;
};
