/*
 * Parses a sound project from memory into tables and answers lookups over them. Read checks the
 * header counts against the file size, then reads sets, banks, events and names in file order,
 * each table checked against those before it. Events and handles share one index, so a position
 * from FindEvent or FindEventByHandle serves both tables. The lookups are linear scans that give
 * -1, or 0 for an editor id, when nothing matches.
 */
#include "data/SndProject.h"

#include "data/SndByteReader.h"
#include "toolarch/streams/SndStreamedFile.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

bool EqualIgnoringCase(const char* szLeft, const char* szRight)
{
    // Folds only A to Z, whatever the locale; other bytes must match exactly.
    const auto Lower = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; };
    for (; *szLeft && *szRight; ++szLeft, ++szRight)
        if (Lower(static_cast<unsigned char>(*szLeft)) != Lower(static_cast<unsigned char>(*szRight)))
            return false;
    // The loop stops at the shorter text, so both must have ended here: "ab" does not equal "abc".
    return *szLeft == *szRight;
}

// The index of the first element whose name matches exactly, else of the
// first that matches ignoring case; -1 when none does.
template <class Record>
int32_t FindByName(const SndVector<Record>& aRecords, const char* szName, const char* (*pfnName)(const Record&))
{
    if (!szName)
        return -1;
    // The exact pass runs over all records first, so an earlier name in another case cannot hide
    // an exact one: with "Foo" and "foo", a search for "foo" gives 1 and "FOO" gives 0.
    for (size_t ulIndex = 0; ulIndex < aRecords.size(); ++ulIndex)
        if (std::strcmp(pfnName(aRecords[ulIndex]), szName) == 0)
            return static_cast<int32_t>(ulIndex);
    for (size_t ulIndex = 0; ulIndex < aRecords.size(); ++ulIndex)
        if (EqualIgnoringCase(pfnName(aRecords[ulIndex]), szName))
            return static_cast<int32_t>(ulIndex);
    return -1;
}

} // namespace

// The tables are built in a local project and moved in only after the last check, so a failure at
// any point leaves this object as emptied on entry. Handles given out before the call are invalid
// afterwards, whether it succeeds or not.
bool SndProject::Read(const uint8_t* pData, size_t ulSize, bool bSwap, SndDataFault& rFault)
{
    *this = SndProject();
    SndByteReader stReader(pData, ulSize, bSwap);
    if (!stReader.Tag(SndDataFormat::kProjectTag))
        return rFault.Set("not a sound project");
    const uint16_t uwMajor = stReader.U16();
    const uint16_t uwMinor = stReader.U16();
    if (uwMajor != SndDataFormat::kVersionMajor || uwMinor != SndDataFormat::kVersionMinor)
        return rFault.Set("version %u.%u, expected %u.%u", uwMajor, uwMinor, SndDataFormat::kVersionMajor,
                          SndDataFormat::kVersionMinor);
    const uint32_t ulNbSets = stReader.U32();
    const uint32_t ulNbBanks = stReader.U32();
    const uint32_t ulNbEvents = stReader.U32();
    const uint32_t ulNbNames = stReader.U32();
    if (stReader.IsFailed())
        return rFault.Set("truncated header");
    // The counts must describe the file exactly before anything is sized by them.
    const uint64_t ullExpected = uint64_t{SndDataFormat::kProjectHeaderSize} + uint64_t{ulNbSets} * SndDataFormat::kBankSetSize +
                                 uint64_t{ulNbBanks} * SndDataFormat::kBankFileSize +
                                 uint64_t{ulNbEvents} * SndDataFormat::kEventMapSize + uint64_t{ulNbNames} * SndDataFormat::kNameSize;
    // The sum is made in 64 bits so that large 32-bit counts cannot wrap round to a matching size.
    // Both surplus and missing bytes are refused, which also bounds the resizes below by the real
    // size of the file.
    if (ullExpected != ulSize)
        return rFault.Set("its counts (%u sets, %u banks, %u events, %u names) need %llu bytes, the file has %zu",
                          ulNbSets, ulNbBanks, ulNbEvents, ulNbNames, static_cast<unsigned long long>(ullExpected),
                          ulSize);

    SndProject stProject;
    stProject.m_aSets.resize(ulNbSets);
    for (uint32_t ulSet = 0; ulSet < ulNbSets; ++ulSet) {
        BankSet& rSet = stProject.m_aSets[ulSet];
        if (!stReader.Name(rSet.szName, sizeof(rSet.szName)) || !rSet.szName[0])
            return rFault.Set("bank set %u has no name ending inside its field", ulSet);
        rSet.ulFirstBank = stReader.U32();
        rSet.ulNbBanks = stReader.U32();
        // Added in 64 bits: first bank 0xFFFFFFFF with 2 banks would wrap to 1 and pass. An empty
        // set may start right at the end, such as first bank 3 with 0 banks out of 3.
        if (uint64_t{rSet.ulFirstBank} + rSet.ulNbBanks > ulNbBanks)
            return rFault.Set("bank set %s names banks %u to %llu of %u", rSet.szName, rSet.ulFirstBank,
                              static_cast<unsigned long long>(uint64_t{rSet.ulFirstBank} + rSet.ulNbBanks), ulNbBanks);
        // Compares with the sets already read, by exact case: "Main" and "main" may both exist,
        // and the exact pass of FindBankSet tells them apart.
        for (uint32_t ulOther = 0; ulOther < ulSet; ++ulOther)
            if (std::strcmp(stProject.m_aSets[ulOther].szName, rSet.szName) == 0)
                return rFault.Set("bank set %s is given twice", rSet.szName);
    }
    stProject.m_aBanks.resize(ulNbBanks);
    for (uint32_t ulBank = 0; ulBank < ulNbBanks; ++ulBank) {
        Bank& rBank = stProject.m_aBanks[ulBank];
        if (!stReader.Name(rBank.szFileName, sizeof(rBank.szFileName)))
            return rFault.Set("bank %u has no file name ending inside its field", ulBank);
        if (!SndStreamedFile::IsNameAllowed(rBank.szFileName))
            return rFault.Set("bank %u has the file name \"%s\", which is empty, absolute or leaves the sound folders",
                              ulBank, rBank.szFileName);
    }
    stProject.m_aEvents.resize(ulNbEvents);
    for (uint32_t ulEvent = 0; ulEvent < ulNbEvents; ++ulEvent) {
        Event& rEvent = stProject.m_aEvents[ulEvent];
        rEvent.ulEditorId = stReader.U32();
        rEvent.uwBank = stReader.U16();
        rEvent.uwIndex = stReader.U16();
        rEvent.fLength = stReader.F32();
        // Later code may index the banks with this value unchecked; in a project without banks
        // every event fails here.
        if (rEvent.uwBank >= ulNbBanks)
            return rFault.Set("event 0x%x lies in bank %u of %u", rEvent.ulEditorId, rEvent.uwBank, ulNbBanks);
        // NaN and infinities are refused first, since NaN would slip through the comparisons. No
        // negative length other than kOpenLength passes.
        if (!std::isfinite(rEvent.fLength) || (rEvent.fLength < 0.0f && rEvent.fLength != SndDataFormat::kOpenLength))
            return rFault.Set("event 0x%x has the length %g", rEvent.ulEditorId, static_cast<double>(rEvent.fLength));
    }
    // Editor ids name one event each.
    SndVector<uint32_t> aIds(ulNbEvents);
    for (uint32_t ulEvent = 0; ulEvent < ulNbEvents; ++ulEvent)
        aIds[ulEvent] = stProject.m_aEvents[ulEvent].ulEditorId;
    // Sorting a copy brings equal ids together, so {7, 3, 7} becomes {3, 7, 7} and the neighbours
    // reveal the duplicate. The events themselves keep their file order, and the sorted ids serve
    // the name check below.
    std::sort(aIds.begin(), aIds.end());
    if (const auto it = std::adjacent_find(aIds.begin(), aIds.end()); it != aIds.end())
        return rFault.Set("event 0x%x is mapped twice", *it);

    stProject.m_aNames.resize(ulNbNames);
    for (uint32_t ulName = 0; ulName < ulNbNames; ++ulName) {
        Name& rName = stProject.m_aNames[ulName];
        rName.ulEditorId = stReader.U32();
        if (!stReader.Name(rName.szName, sizeof(rName.szName)))
            return rFault.Set("the name of event 0x%x does not end inside its field", rName.ulEditorId);
        // Needs the ids still sorted. An event may have several names or none, but a name must
        // lead to a mapped event.
        if (!std::binary_search(aIds.begin(), aIds.end(), rName.ulEditorId))
            return rFault.Set("the name %s is given to event 0x%x, which is not mapped", rName.szName,
                              rName.ulEditorId);
    }
    // The size was compared with the counts above; this confirms that the reads consumed exactly
    // those bytes and that none of them failed.
    if (stReader.IsFailed() || stReader.GetRemaining() != 0)
        return rFault.Set("its tables do not fill the file");

    // One handle for each event at the same index. The move below hands over the vector's buffer,
    // so the addresses stay the same; resizing it later would break the pointers held by the game.
    stProject.m_aHandles.resize(ulNbEvents);
    for (uint32_t ulEvent = 0; ulEvent < ulNbEvents; ++ulEvent)
        stProject.ResetHandle(ulEvent);
    *this = std::move(stProject);
    return true;
}

// Clears the whole record in place, so its address stays valid for whoever holds it. The index
// must be below the number of events; it is not checked here.
void SndProject::ResetHandle(size_t ulEvent)
{
    _SND_tdstBlockEvent& rHandle = m_aHandles[ulEvent];
    rHandle = {};
    rHandle.a_ulWord[0] = m_aEvents[ulEvent].ulEditorId;
}

int32_t SndProject::FindBankSet(const char* szName) const
{
    // The template argument is spelled out because a lambda converts to the function pointer
    // parameter only when the type need not be deduced from it.
    return FindByName<BankSet>(m_aSets, szName, [](const BankSet& rSet) { return static_cast<const char*>(rSet.szName); });
}

// Read refuses duplicate ids, so the first match is the only one.
int32_t SndProject::FindEvent(uint32_t ulEditorId) const
{
    for (size_t ulEvent = 0; ulEvent < m_aEvents.size(); ++ulEvent)
        if (m_aEvents[ulEvent].ulEditorId == ulEditorId)
            return static_cast<int32_t>(ulEvent);
    return -1;
}

// A null pointer or one from elsewhere matches no element and gives -1.
int32_t SndProject::FindEventByHandle(const _SND_tdstBlockEvent* pEvent) const
{
    // Compares addresses only: a stale handle is never read.
    for (size_t ulEvent = 0; ulEvent < m_aHandles.size(); ++ulEvent)
        if (&m_aHandles[ulEvent] == pEvent)
            return static_cast<int32_t>(ulEvent);
    return -1;
}

uint32_t SndProject::FindEditorId(const char* szName) const
{
    const int32_t lName =
        FindByName<Name>(m_aNames, szName, [](const Name& rName) { return static_cast<const char*>(rName.szName); });
    // Where several records carry the same name, the first in file order decides.
    return lName < 0 ? 0 : m_aNames[static_cast<size_t>(lName)].ulEditorId;
}
