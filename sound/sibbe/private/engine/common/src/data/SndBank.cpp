/*
 * Turns a bank's raw bytes into events and samples that the sound manager can play, and takes them
 * out again. Take checks the bytes and sizes the tables, CheckMap compares the project's events
 * with the bank's, Publish fills the sample records and the project's handles, and Unpublish
 * undoes that in reverse dependency order. The manager is given addresses of elements of
 * m_aSamples, so that vector must keep its size from Publish until Unpublish has removed them.
 * m_abLoaded runs parallel to it and tells which records are in use.
 */
#include "data/SndBank.h"

#include "data/SndProject.h"
#include "toolarch/managers/SndManager.h"

#include <sibbe/AudioRenderer.h>
#include <sibbe/SndSystem.h>

#include <cstdio>

namespace {

constexpr int32_t kErrorResource = 18;

// Only words the report in Publish, which handles samples and silences before it asks; those two
// would come out as "unknown" here.
const char* TypeName(uint32_t ulType)
{
    switch (ulType) {
    case TYPE_SWITCH:
        return "switch";
    case TYPE_THEME:
        return "theme";
    case TYPE_MULTITRACK:
        return "multitrack";
    case TYPE_MULTILAYER:
        return "multilayer";
    default:
        return "unknown";
    }
}

} // namespace

bool SndBank::Take(SndBlock pBytes, uint32_t ulSize, bool bSwap, SndDataFault& rFault)
{
    // The image keeps pointers into this block rather than copies, so the bank has to own the
    // block for as long as it uses the image.
    if (!m_stImage.Read(pBytes.get(), ulSize, bSwap, rFault))
        return false;
    m_aSamples.assign(m_stImage.GetNbResources(), _SND_tdstBlockResourceMem{});
    m_abLoaded.assign(m_stImage.GetNbResources(), 0);
    // Set last, so a bank that was empty still answers false from IsLoaded when the read fails.
    m_pBytes = std::move(pBytes);
    return true;
}

// Publish indexes the bank's events with the project's numbers and does no check of its own, so it
// relies on this one. Events that the project maps to other banks are passed over.
bool SndBank::CheckMap(const SndProject& rProject, uint32_t ulBank, SndDataFault& rFault) const
{
    for (const SndProject::Event& rEvent : rProject.GetEvents()) {
        if (rEvent.uwBank != ulBank)
            continue;
        // Has to come before the record is read below: with 3 events the indexes 0 to 2 pass and 3
        // is refused.
        if (rEvent.uwIndex >= m_stImage.GetNbEvents())
            return rFault.Set("event 0x%x is the bank's event %u of %u", rEvent.ulEditorId, rEvent.uwIndex,
                              m_stImage.GetNbEvents());
        const uint32_t ulEditorId = m_stImage.GetEvents()[rEvent.uwIndex].a_ulWord[0];
        if (ulEditorId != rEvent.ulEditorId)
            return rFault.Set("event 0x%x is mapped to the bank's event %u, which is 0x%x", rEvent.ulEditorId,
                              rEvent.uwIndex, ulEditorId);
    }
    return true;
}

void SndBank::Publish(SndManager& rManager, CAudioRenderer& rRenderer, SndProject& rProject, uint32_t ulBank,
                      const char* szFileName)
{
    _SND_tdstBlockResourceDisk* pResources = m_stImage.GetResources();
    for (uint32_t ulResource = 0; ulResource < m_stImage.GetNbResources(); ++ulResource) {
        _SND_tdstBlockResourceDisk& rDisk = pResources[ulResource];
        const uint32_t ulType = rDisk.a_ulWord[SndSampleDisk::kType];
        // The record was zeroed by Take, so the fields not set here stay 0: no data, no loop, no
        // stream. The renderer is not involved, which is why Unpublish does not release silences
        // through it.
        if (ulType == TYPE_SILENCE) {
            // A silence plays as a sample without data of its length.
            _SND_tdstBlockResourceMem& rMem = m_aSamples[ulResource];
            rMem.Id = rDisk.a_ulWord[SndSampleDisk::kId];
            rMem.eType = TYPE_SILENCE;
            rMem.ulFrequency = SndDataFormat::kSilenceRate;
            rMem.ulDecodedLength = rDisk.a_ulWord[SndDataFormat::kSilenceLengthWord];
            rMem.ulLoopedLength = rMem.ulDecodedLength;
            rMem.ulBitsPerSample = 16;
            rMem.ulNbChannels = 1;
            m_abLoaded[ulResource] = 1;
            rManager.AddSampleMemory(&rMem);
            continue;
        }
        // An unplayable resource does not fail the bank. It is reported, its m_abLoaded entry
        // stays 0 and the remaining resources are still published.
        if (ulType != TYPE_SAMPLE) {
            char szMessage[224];
            // A long file name cannot overrun the buffer: snprintf cuts the text at 223 characters
            // and terminates it.
            std::snprintf(szMessage, sizeof(szMessage),
                          "Resource 0x%x of sound bank %s is a %s resource (type %u), which this engine does not play.",
                          rDisk.a_ulWord[SndSampleDisk::kId], szFileName, TypeName(ulType), ulType);
            SND_fn_vDisplayError(kErrorResource, szMessage);
            continue;
        }
        // Checked: a sample held in memory lies inside the bank's data.
        if (rRenderer.LoadResource(&rDisk, &m_aSamples[ulResource], m_stImage.GetData()) == -1)
            continue;
        // Reached only when the renderer accepted the sample; GetSample and Unpublish go by this
        // flag.
        m_abLoaded[ulResource] = 1;
        rManager.AddSampleMemory(&m_aSamples[ulResource]);
    }
    const SndVector<SndProject::Event>& aEvents = rProject.GetEvents();
    for (size_t ulEvent = 0; ulEvent < aEvents.size(); ++ulEvent) {
        if (aEvents[ulEvent].uwBank != ulBank)
            continue;
        // The event record is copied into the project's own storage, so the handle does not point
        // into the bank's bytes, which Unpublish frees.
        _SND_tdstBlockEvent* pHandle = rProject.GetHandle(ulEvent);
        *pHandle = m_stImage.GetEvents()[aEvents[ulEvent].uwIndex];
        rManager.AddLoadedEvent(pHandle, FindPlayedSample(*pHandle));
    }
}

void SndBank::Unpublish(SndManager& rManager, CAudioRenderer& rRenderer, SndProject& rProject, uint32_t ulBank)
{
    const SndVector<SndProject::Event>& aEvents = rProject.GetEvents();
    for (size_t ulEvent = 0; ulEvent < aEvents.size(); ++ulEvent) {
        if (aEvents[ulEvent].uwBank != ulBank)
            continue;
        _SND_tdstBlockEvent* pHandle = rProject.GetHandle(ulEvent);
        // Requests are stopped while the event is still in the manager's table, and an event that
        // is not in it is left alone.
        if (rManager.IsEventLoaded(pHandle)) {
            rManager.StopEventRequests(aEvents[ulEvent].ulEditorId);
            rManager.RemoveLoadedEvent(pHandle);
        }
        rProject.ResetHandle(ulEvent);
    }
    for (size_t ulResource = 0; ulResource < m_aSamples.size(); ++ulResource) {
        if (!m_abLoaded[ulResource])
            continue;
        // Ends the voices that still play it before its memory goes.
        rManager.RemoveSampleMemory(&m_aSamples[ulResource]);
        // Silences never went through LoadResource, so only real samples go back to the renderer.
        if (m_aSamples[ulResource].eType == TYPE_SAMPLE)
            rRenderer.ReleaseResource(&m_aSamples[ulResource]);
        m_abLoaded[ulResource] = 0;
    }
    // The records may go only now that the manager has been told to drop each loaded one. The
    // image is emptied before the bytes it points into are freed. The holder count is not touched.
    m_aSamples.clear();
    m_abLoaded.clear();
    m_stImage = SndBankImage();
    m_pBytes.reset();
}

const _SND_tdstBlockResourceMem* SndBank::FindPlayedSample(const _SND_tdstBlockEvent& rEvent) const
{
    if (rEvent.a_ulWord[_SND_tdstBlockEvent::kTypeWord] != 1)
        return nullptr;
    // Checked: the resource is the bank's own. A sample the renderer did not
    // load stays linked as it is (released), so the event plays nothing
    // rather than another bank's resource of the same id.
    const uint32_t ulId = rEvent.a_ulWord[_SND_tdstBlockEvent::kUnionWord];
    // Resources and memory records share their index: with the ids 0x10 and 0x20, an event playing
    // 0x20 gets m_aSamples[1]. The bank's check refuses duplicate ids, so the first match is the
    // only one.
    for (uint32_t ulResource = 0; ulResource < m_stImage.GetNbResources(); ++ulResource)
        if (m_stImage.GetResources()[ulResource].a_ulWord[SndSampleDisk::kId] == ulId)
            return &m_aSamples[ulResource];
    return nullptr;
}

// Null for an index past the end, for a resource that was not loaded and, as the tables are then
// empty, for every index after Unpublish.
const _SND_tdstBlockResourceMem* SndBank::GetSample(uint32_t ulResource) const
{
    return ulResource < m_aSamples.size() && m_abLoaded[ulResource] ? &m_aSamples[ulResource] : nullptr;
}
