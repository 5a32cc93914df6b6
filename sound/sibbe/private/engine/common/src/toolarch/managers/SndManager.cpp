/*
 * Runs the engine's voices, object types, pauses and client buffers between the game's thread and
 * the mixing thread. A request becomes a voice opened outside the graph's lock and appended under
 * it; MixVoices then plays it, and whatever ends it only sets bFinished. Synchro, called regularly
 * by the game, refreshes voices from the object callbacks, fills streams and removes the finished
 * ones. The tool region guards the state that the mix reads, and is held briefly so that decoding
 * and game callbacks do not stall the output.
 */
#include "toolarch/managers/SndManager.h"

#include "data/SndData.h"
#include "toolarch/decoders/SndDecoderErrors.h"
#include "toolarch/decoders/SndDecoders.h"
#include "toolarch/managers/SndDeferredCallbackQueue.h"
#include "toolarch/renderers/rmac/RMAC.h"
#include "toolarch/streams/SndStreamedSample.h"
#include "toolarch/tools/SndGain.h"

#include <sibbe/SndSystem.h>
#include <sibbe/SndThread.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <limits>
#include <mutex>

namespace {

constexpr int32_t kManagerErrorEvent = 16;
// There is a single microphone, so its handle is a constant.
constexpr int32_t kMicroId = 0;

// Not owned: SND_fn_eInitSound sets it and SND_fn_vDesInitSound clears it before the manager is
// destroyed.
SndManager* g_pCurrent = nullptr;

// Played client buffers wait here for the deferred queue, which runs their
// callbacks under the sound region once the graph's lock is released.
struct PlayedQueue {
    std::mutex mutex;
    SndDeque<SndClientBuffer::Played> aPlayed;
};

// Built on first use, which the language makes thread-safe; either thread may be the first to come
// here.
PlayedQueue& GetPlayedQueue()
{
    static PlayedQueue s_stQueue;
    return s_stQueue;
}

// Hands one played buffer to the game. The record is copied and the mutex released before the
// call, so the callback may queue, flush or destroy buffers without blocking on it.
void DeliverPlayed(void*)
{
    SndClientBuffer::Played stPlayed{};
    {
        PlayedQueue& rQueue = GetPlayedQueue();
        std::lock_guard<std::mutex> lock(rQueue.mutex);
        // Nothing is left when DropPlayed removed the record after its delivery had been pushed.
        if (rQueue.aPlayed.empty())
            return;
        stPlayed = rQueue.aPlayed.front();
        rQueue.aPlayed.pop_front();
    }
    stPlayed.pfnPlayed(stPlayed.lHandle, &stPlayed.stBuffer, stPlayed.ulUserData);
}

// Called from the mix. The record is stored before the delivery is pushed, so a drain on another
// thread finds it; one delivery is pushed for each record.
void PostPlayed(const SndClientBuffer::Played& stPlayed)
{
    {
        PlayedQueue& rQueue = GetPlayedQueue();
        std::lock_guard<std::mutex> lock(rQueue.mutex);
        rQueue.aPlayed.push_back(stPlayed);
    }
    SndDeferredCallbackQueue::GetManagerQueue().Push(&DeliverPlayed, nullptr);
}

// Forgets the waiting reports of one buffer, or of all buffers when the handle is negative.
void DropPlayed(int32_t lHandle)
{
    PlayedQueue& rQueue = GetPlayedQueue();
    std::lock_guard<std::mutex> lock(rQueue.mutex);
    if (lHandle < 0) {
        rQueue.aPlayed.clear();
        return;
    }
    std::erase_if(rQueue.aPlayed, [lHandle](const SndClientBuffer::Played& stPlayed) {
        return stPlayed.lHandle == lHandle;
    });
}

// Event words carry floats as raw bits: 0x3F800000 is 1.0.
float WordToFloat(uint32_t ulWord) { return std::bit_cast<float>(ulWord); }

// Game values made safe for the mix: NaN takes the default.
float ClampVolume(float fVolume) { return std::isnan(fVolume) ? 0.0f : fVolume; }
// Keeps the pitch above zero and finite: -2 becomes the smallest normal float, 5000000 becomes
// 1000000, and NaN the default.
float ClampPitch(float fPitch, float fDefault)
{
    if (std::isnan(fPitch))
        return fDefault;
    if (!(fPitch > 0.0f))
        return std::numeric_limits<float>::min();
    return std::min(fPitch, 1.0e6f);
}
int32_t ClampPan(int32_t lPan) { return std::clamp<int32_t>(lPan, 0, SndGain::kPanMax); }

} // namespace

// ---------------------------------------------------------------------------
// Life

std::unique_ptr<SndManager> SndManager::Create()
{
    // Without an output there is no engine, and the caller gets null.
    CAudioRenderer* pRenderer = nullptr;
    if (RMAC::Create(&pRenderer, &RMAC::kFormat) == -1 || !pRenderer)
        return nullptr;
    // Once built, the manager's destructor destroys the renderer. When the allocation gives null,
    // nothing else would, so it is destroyed here.
    std::unique_ptr<SndManager> pManager(new (std::nothrow) SndManager(pRenderer));
    if (!pManager) {
        RMAC::Destroy(pRenderer);
        return nullptr;
    }
    // The streams keep up with an output that mixes in real time by
    // themselves; a test that calls the output itself fills them through the
    // synchronisation alone.
    if (static_cast<RMAC*>(pRenderer)->IsStreamRunning())
        pManager->m_stFeeder.Start();
    return pManager;
}

SndManager* SndManager::Get() { return g_pCurrent; }
void SndManager::SetCurrent(SndManager* pManager) { g_pCurrent = pManager; }

// Connects the graph from the renderer through the slow motion tool to the adder, which is given
// this manager.
SndManager::SndManager(CAudioRenderer* pRenderer)
    : m_pRenderer(pRenderer), m_pData(std::make_unique<SndData>(*this, *pRenderer)), m_stAdder(*this)
{
    SndToolRegionLock toolRegion;
    m_stSlowMotion.SetChild(&m_stAdder);
    m_pRenderer->ConnectChild(&m_stSlowMotion);
    // Both tools start in the renderer's mode; SetAudioMode keeps the three alike afterwards.
    const auto ucMode = static_cast<uint8_t>(m_pRenderer->GetAudioMode());
    m_stSlowMotion.SetAudioMode(ucMode);
    m_stAdder.SetAudioMode(ucMode);
}

SndManager::~SndManager()
{
    // Stopped first: the feeder works on streams that belong to the voices cleared below.
    m_stFeeder.Stop();
    // The banks leave the tables and give their samples back to the renderer
    // while both exist.
    m_pData.reset();
    {
        SndToolRegionLock toolRegion;
        // The graph is cut under the region before the voices go, so the mixing thread cannot
        // reach one that is being destroyed.
        m_pRenderer->DisconnectChild(0);
        m_aVoices.clear();
        m_aBuffers.clear();
    }
    // The buffers are gone by now, so no new report can join those dropped here.
    DropPlayed(-1);
    RMAC::Destroy(m_pRenderer);
}

// ---------------------------------------------------------------------------
// Tables

void SndManager::AddLoadedEvent(const _SND_tdstBlockEvent* pEvent, const _SND_tdstBlockResourceMem* pSample)
{
    // An event already in the table keeps its first entry, along with the sample given then.
    if (pEvent && !IsEventLoaded(pEvent))
        m_aEvents.push_back(LoadedEvent{pEvent, pSample});
}

void SndManager::RemoveLoadedEvent(const _SND_tdstBlockEvent* pEvent)
{
    std::erase_if(m_aEvents, [pEvent](const LoadedEvent& stLoaded) { return stLoaded.pEvent == pEvent; });
}

const SndManager::LoadedEvent* SndManager::FindLoadedEvent(const _SND_tdstBlockEvent* pEvent) const
{
    for (const LoadedEvent& stLoaded : m_aEvents)
        if (stLoaded.pEvent == pEvent)
            return &stLoaded;
    return nullptr;
}

bool SndManager::IsEventLoaded(const _SND_tdstBlockEvent* pEvent) const
{
    return pEvent && FindLoadedEvent(pEvent) != nullptr;
}

void SndManager::AddSampleMemory(const _SND_tdstBlockResourceMem* pSample)
{
    if (pSample && std::find(m_apSamples.begin(), m_apSamples.end(), pSample) == m_apSamples.end())
        m_apSamples.push_back(pSample);
}

// Must run before the sample's memory goes: under the region, the voices that play it are ended
// and lose their pointer. The voices themselves stay until the next Synchro, which tests pSample
// before reading its Id.
void SndManager::RemoveSampleMemory(const _SND_tdstBlockResourceMem* pSample)
{
    SndToolRegionLock toolRegion;
    for (SndVoice& stVoice : m_aVoices)
        if (stVoice.pSample == pSample) {
            stVoice.bFinished = true;
            stVoice.pSample = nullptr;
        }
    std::erase(m_apSamples, pSample);
}

const _SND_tdstBlockResourceMem* SndManager::FindSampleMemory(uint32_t ulId) const
{
    // Records of type 0 are passed over, even when their Id matches.
    for (const _SND_tdstBlockResourceMem* pSample : m_apSamples)
        if (pSample->Id == ulId && pSample->eType != 0)
            return pSample;
    return nullptr;
}

// Ends the event's voices on every object and type. They are only marked; Synchro takes them out.
void SndManager::StopEventRequests(uint32_t ulEditorId)
{
    SndToolRegionLock toolRegion;
    for (SndVoice& stVoice : m_aVoices)
        if (stVoice.ulEditorId == ulEditorId)
            stVoice.bFinished = true;
}

// ---------------------------------------------------------------------------
// Synchronisation

void SndManager::ReadObjectInfo(SndVoice& stVoice) const
{
    // Used as an index without a check: lType must be one that SendRequest has accepted.
    const ObjectType& stType = m_aTypes[static_cast<size_t>(stVoice.lType)];
    // These values stand when the type has no info callback, or when the callback leaves some of
    // them unset.
    float fPitch = 1.0f;
    int32_t lPan = SndGain::kPanCentre;
    float fVolume = 0.0f;
    if (stType.stCallbacks.pfnGetInfo)
        stType.stCallbacks.pfnGetInfo(stVoice.hObject, 0, &fPitch, &lPan, &fVolume);
    stVoice.fObjectPitch = ClampPitch(fPitch, 1.0f);
    stVoice.lObjectPan = ClampPan(lPan);
    stVoice.fObjectVolume = ClampVolume(fVolume);
}

// Works in three steps: a snapshot of live voices under the region, the game's callbacks and the
// stream filling without it, then the results written back and ended voices taken out under it
// again.
void SndManager::Synchro()
{
    // The game's callbacks run outside the graph's lock; only this thread
    // changes which voices exist.
    struct ObjectValues {
        int32_t lHandle;
        float fPitch;
        int32_t lPan;
        float fVolume;
    };
    // A finished voice no longer belongs to its object: the game may already
    // have deleted the object once it saw the request end, so only voices
    // still playing are asked about theirs. The mixing thread finishes voices
    // under the graph's lock, hence the snapshot.
    struct ObjectOfVoice {
        int32_t lHandle;
        int32_t lType;
        SND_tdhSoundObject hObject;
    };
    SndVector<ObjectOfVoice> aObjects;
    {
        SndToolRegionLock toolRegion;
        aObjects.reserve(m_aVoices.size());
        for (const SndVoice& stVoice : m_aVoices)
            if (!stVoice.bFinished)
                aObjects.push_back(ObjectOfVoice{stVoice.lHandle, stVoice.lType, stVoice.hObject});
    }
    SndVector<ObjectValues> aValues;
    aValues.reserve(aObjects.size());
    for (const ObjectOfVoice& stObject : aObjects) {
        const ObjectType& stType = m_aTypes[static_cast<size_t>(stObject.lType)];
        float a_fVector[3] = {0.0f, 0.0f, 0.0f};
        if (stType.stCallbacks.pfnGetPosition)
            stType.stCallbacks.pfnGetPosition(stObject.hObject, a_fVector);
        if (stType.stCallbacks.pfnGetSpeed)
            stType.stCallbacks.pfnGetSpeed(stObject.hObject, a_fVector);
        // A scratch voice lets ReadObjectInfo serve here too. It reads only the type and the
        // object, and the real voice may not be touched without the region.
        SndVoice stRead;
        stRead.lType = stObject.lType;
        stRead.hObject = stObject.hObject;
        ReadObjectInfo(stRead);
        aValues.push_back(ObjectValues{stObject.lHandle, stRead.fObjectPitch, stRead.lObjectPan, stRead.fObjectVolume});
    }
    if (m_bMicroCreated) {
        float a_fVector[3] = {0.0f, 0.0f, 0.0f};
        for (SND_tdpfnRetMicroVector pfnCallback :
             {m_stMicro.pfnGetPosition, m_stMicro.pfnGetSpeed, m_stMicro.pfnGetNormal, m_stMicro.pfnGetTangent})
            if (pfnCallback)
                pfnCallback(kMicroId, a_fVector);
    }
    // Done before the region is taken again, since decoding may be slow.
    FillStreams();

    // Ended voices leave the mix under the graph's lock and are let go of
    // after it: the feeder may be filling one's ring a moment longer, which
    // the mix must not wait for.
    SndVector<SndVoice> aEnded;
    {
        SndToolRegionLock toolRegion;
        // A callback may have sent requests of its own (appended) or stopped
        // some: voices are matched by handle, in their unchanged order.
        size_t ulValue = 0;
        // Both lists have the same order, so one pass matches them. With voices 3, 4, 5 and values
        // for 3 and 5, voice 4 had already finished: it is passed over and 5 still meets its
        // value.
        for (SndVoice& stVoice : m_aVoices) {
            if (ulValue == aValues.size())
                break;
            if (aValues[ulValue].lHandle != stVoice.lHandle)
                continue;
            const ObjectValues& stValues = aValues[ulValue++];
            stVoice.fObjectPitch = stValues.fPitch;
            stVoice.lObjectPan = stValues.lPan;
            stVoice.fObjectVolume = stValues.fVolume;
            stVoice.UpdateMix(GetLineVolume(stVoice.lType));
        }
        // Voices that still play keep their order; the finished ones gather at the end and are
        // moved out.
        const auto itEnded = std::stable_partition(m_aVoices.begin(), m_aVoices.end(),
                                                   [](const SndVoice& stVoice) { return !stVoice.bFinished; });
        aEnded.assign(std::make_move_iterator(itEnded), std::make_move_iterator(m_aVoices.end()));
        m_aVoices.erase(itEnded, m_aVoices.end());
    }
    for (const SndVoice& stVoice : aEnded) {
        // The feeder lets go of the stream before aEnded is destroyed at the end of this method
        // and the voice with it.
        m_stFeeder.Remove(stVoice.pStreamed);
        // Failures are reported here, on the game's thread and outside the region. A voice whose
        // sample was unloaded has no Id left to report.
        if (stVoice.HasFailed() && stVoice.pSample)
            SndDecoders::ReportFailure(stVoice.pSample->Id, stVoice.pReader->GetFailure());
    }
}

void SndManager::FillStreams()
{
    // Decoding runs outside the graph's lock: the mixing thread only reads the
    // rings, and only this thread removes voices.
    m_stFeeder.FillAll();
    for (SndVoice& stVoice : m_aVoices) {
        if (!stVoice.pStreamed)
            continue;
        // The message needs the sample's Id, and RemoveSampleMemory may have cleared the pointer.
        if (stVoice.pStreamed->TakeDry() && stVoice.pSample) {
            char szMessage[128];
            std::snprintf(szMessage, sizeof(szMessage),
                          "Streamed sample resource 0x%x ran dry: it plays silence until its data arrives.",
                          static_cast<unsigned>(stVoice.pSample->Id));
            SND_fn_vDisplayError(SndDecoderErrors::kStreamDry, szMessage);
        }
    }
}

// ---------------------------------------------------------------------------
// Microphone, lines, types

void SndManager::SetRetSoundMicros(const _SND_tdstAllRetSoundMicro* pCallbacks)
{
    // Null keeps the callbacks set before.
    if (pCallbacks)
        m_stMicro = *pCallbacks;
}

int32_t SndManager::CreateSoundMicro()
{
    // A second microphone is refused until the first is destroyed.
    if (m_bMicroCreated)
        return -1;
    m_bMicroCreated = true;
    return kMicroId;
}

void SndManager::DestroySoundMicro(int32_t lMicro)
{
    if (lMicro == kMicroId)
        m_bMicroCreated = false;
}

int32_t SndManager::AddSoundVolumeLine()
{
    // A new line starts at volume 0, and its index is its handle.
    m_afLines.push_back(0.0f);
    return static_cast<int32_t>(m_afLines.size() - 1);
}

void SndManager::SetSoundVolumeLine(int32_t lLine, float fVolume)
{
    if (lLine < 0 || static_cast<size_t>(lLine) >= m_afLines.size())
        return;
    SndToolRegionLock toolRegion;
    m_afLines[static_cast<size_t>(lLine)] = ClampVolume(fVolume);
    // Voices hold a mix level worked out from the line, so each is updated now instead of waiting
    // for the next Synchro.
    for (SndVoice& stVoice : m_aVoices)
        stVoice.UpdateMix(GetLineVolume(stVoice.lType));
}

int32_t SndManager::AddSoundObjectType(const _SND_tdstAllRetSoundObject* pCallbacks, int32_t lLine)
{
    // The line is checked once here, which lets GetLineVolume index with it unchecked.
    if (!pCallbacks || lLine < 0 || static_cast<size_t>(lLine) >= m_afLines.size())
        return -1;
    // Appending may move the array that MixVoices reads on the other thread.
    SndToolRegionLock toolRegion;
    ObjectType stType{};
    stType.stCallbacks = *pCallbacks;
    stType.lLine = lLine;
    m_aTypes.push_back(stType);
    return static_cast<int32_t>(m_aTypes.size() - 1);
}

void SndManager::SetRetRollOff(int32_t lType, SND_tdpfnRetRollOff pfnRollOff)
{
    if (IsType(lType))
        m_aTypes[static_cast<size_t>(lType)].pfnRollOff = pfnRollOff;
}

void SndManager::SetDefaultRollOff(const _SND_tdstRollOffParam* pParameters)
{
    if (pParameters)
        m_stDefaultRollOff = *pParameters;
}

float SndManager::GetLineVolume(int32_t lType) const
{
    // An unknown type gets 0, the volume a new line starts with.
    if (!IsType(lType))
        return 0.0f;
    return m_afLines[static_cast<size_t>(m_aTypes[static_cast<size_t>(lType)].lLine)];
}

// ---------------------------------------------------------------------------
// Requests

int32_t SndManager::NextRequestHandle()
{
    const int32_t lHandle = m_lNextRequest;
    // Goes back to 1 after the largest value instead of overflowing into negative numbers, where
    // -1 means failure.
    m_lNextRequest = m_lNextRequest == std::numeric_limits<int32_t>::max() ? 1 : m_lNextRequest + 1;
    return lHandle;
}

// The pointer is good only while the caller holds the tool region and the list does not change.
SndVoice* SndManager::FindVoice(int32_t lRequest)
{
    for (SndVoice& stVoice : m_aVoices)
        if (stVoice.lHandle == lRequest)
            return &stVoice;
    return nullptr;
}

bool SndManager::IsObjectPaused(SND_tdhSoundObject hObject, int32_t lType) const
{
    return std::any_of(m_aPausedObjects.begin(), m_aPausedObjects.end(), [&](const PausedObject& stPaused) {
        return stPaused.hObject == hObject && stPaused.lType == lType;
    });
}

// Plays, or carries out, the command of a loaded event and returns a request handle, or -1.
// Everything that can fail or take time happens on a local voice, which joins the mix only when
// complete.
int32_t SndManager::SendRequest(SND_tdhSoundObject hObject, int32_t lType, const _SND_tdstBlockEvent* pEvent,
                                float fFadeIn)
{
    // IsEventLoaded also rejects null, so the words below are read only from an event in the
    // table.
    if (!IsEventLoaded(pEvent) || !IsType(lType))
        return -1;
    const uint32_t* a_ulWord = pEvent->a_ulWord;
    switch (a_ulWord[_SND_tdstBlockEvent::kTypeWord]) {
    case 1:
        break;
    case EVT_SON_STOP: {
        // The word names the event to stop by its editor ID, which is compared with the ID each
        // voice took from its own event.
        const uint32_t ulEditorId = a_ulWord[_SND_tdstBlockEvent::kUnionWord];
        StopVoices(hObject, lType, &ulEditorId);
        // A stop succeeds with a handle of its own. No voice carries it, so IsRequestPlaying
        // answers false for it straight away.
        return NextRequestHandle();
    }
    case EVT_SON_STOP_ALL:
        StopVoices(hObject, lType, nullptr);
        return NextRequestHandle();
    default:
        SND_fn_vDisplayError(kManagerErrorEvent, "Event type not supported.");
        return -1;
    }

    const LoadedEvent* pLoaded = FindLoadedEvent(pEvent);
    // The sample given with the event at loading comes first; without one, word 2 is looked up as
    // a resource Id.
    const _SND_tdstBlockResourceMem* pSample = pLoaded->pSample ? pLoaded->pSample : FindSampleMemory(a_ulWord[2]);
    if (!pSample || !SndVoice::IsPlayable(*pSample)) {
        SND_fn_vDisplayError(kManagerErrorEvent, "Resource of the event is not loaded.");
        return -1;
    }
    SndVoice stVoice;
    // Opening a decoder reads the data's headers, and a streamed sample's
    // first half second: here, on the game's thread, never in the mix.
    const char* szWhy = nullptr;
    if (!stVoice.Open(*pSample, a_ulWord[3] != 0, &szWhy)) {
        SndDecoders::ReportFailure(pSample->Id, szWhy);
        return -1;
    }
    // The handle is drawn only after opening succeeded, so failed requests use up none.
    stVoice.lHandle = NextRequestHandle();
    stVoice.hObject = hObject;
    stVoice.lType = lType;
    stVoice.ulEditorId = a_ulWord[0];
    // Words 4 and 5 hold the event's volume and pitch as float bits, cleaned before they reach the
    // mix.
    stVoice.fEventVolume = ClampVolume(WordToFloat(a_ulWord[4]));
    stVoice.fEventPitch = ClampPitch(WordToFloat(a_ulWord[5]), 1.0f);
    // A request sent for a paused object starts paused and waits for the object's resume.
    stVoice.bPaused = IsObjectPaused(hObject, lType);
    // The object's callback is asked now, so the first mixed block already has its pitch, pan and
    // volume.
    ReadObjectInfo(stVoice);
    stVoice.UpdateMix(GetLineVolume(lType));
    stVoice.StartFade(fFadeIn, true);

    // Copied before the move below, after which stVoice should no longer be read.
    const int32_t lHandle = stVoice.lHandle;
    SndStreamedSample* const pStreamed = stVoice.pStreamed;
    {
        // Held just for the append, so that the mix never waits for a decoder to open.
        SndToolRegionLock toolRegion;
        m_aVoices.push_back(std::move(stVoice));
    }
    // Registered once the voice is in the list, the place from which Synchro later removes both.
    m_stFeeder.Add(pStreamed);
    return lHandle;
}

// Ends the voices of one object under one type; a null pulEditorId stands for all its events.
void SndManager::StopVoices(SND_tdhSoundObject hObject, int32_t lType, const uint32_t* pulEditorId)
{
    SndToolRegionLock toolRegion;
    for (SndVoice& stVoice : m_aVoices)
        if (stVoice.hObject == hObject && stVoice.lType == lType && (!pulEditorId || stVoice.ulEditorId == *pulEditorId))
            stVoice.bFinished = true;
}

void SndManager::StopRequest(int32_t lRequest, float fFade)
{
    SndToolRegionLock toolRegion;
    if (SndVoice* pVoice = FindVoice(lRequest)) {
        // A paused voice is ended at once instead of being given a fade.
        if (fFade > 0.0f && !pVoice->bPaused)
            pVoice->StartFade(fFade, false);
        else
            pVoice->bFinished = true;
    }
}

bool SndManager::IsRequestPlaying(int32_t lRequest)
{
    SndToolRegionLock toolRegion;
    const SndVoice* pVoice = FindVoice(lRequest);
    // Finished voices stay in the list until the next Synchro, but no longer count as playing.
    return pVoice && !pVoice->bFinished;
}

float SndManager::GetRequestPosition(int32_t lRequest)
{
    if (lRequest == -1)
        return -1.0f;
    SndToolRegionLock toolRegion;
    const SndVoice* pVoice = FindVoice(lRequest);
    // -2 means that no voice has this handle, either because it never played or because Synchro
    // removed it.
    return pVoice ? pVoice->GetPosition() : -2.0f;
}

void SndManager::KillObject(SND_tdhSoundObject hObject, int32_t lType) { StopVoices(hObject, lType, nullptr); }

// ---------------------------------------------------------------------------
// Pauses

void SndManager::PauseObject(SND_tdhSoundObject hObject, int32_t lType, bool bPause)
{
    SndToolRegionLock toolRegion;
    // Removed first in both cases: pausing twice leaves one entry, and resuming leaves none.
    std::erase_if(m_aPausedObjects, [&](const PausedObject& stPaused) {
        return stPaused.hObject == hObject && stPaused.lType == lType;
    });
    // Kept apart from the voices, so the pause holds for an object that plays nothing yet.
    if (bPause)
        m_aPausedObjects.push_back(PausedObject{hObject, lType});
    for (SndVoice& stVoice : m_aVoices)
        if (stVoice.hObject == hObject && stVoice.lType == lType)
            stVoice.bPaused = bPause;
}

// Pauses or resumes one type, all types (lType -1) or all but one (bAllBut), at once or over fFade
// seconds. The fade only sets a gain step here; MixVoices moves the gain and completes the pause.
void SndManager::PauseTypes(int32_t lType, bool bAllBut, bool bPause, float fFade)
{
    if (lType != -1 && !IsType(lType))
        return;
    const bool bFading = fFade > 0.0f;
    // Gain change per output frame: a fade of 2 seconds crosses the full range in 2 * kOutputRate
    // frames.
    const float fStep = bFading ? 1.0f / (fFade * SndGain::kOutputRate) : 0.0f;
    SndToolRegionLock toolRegion;
    for (size_t ulType = 0; ulType < m_aTypes.size(); ++ulType) {
        const bool bNamed = lType == -1 || static_cast<int32_t>(ulType) == lType;
        // With lType 2 and bAllBut set, type 2 is named and skipped while the others go on;
        // without bAllBut it is the other way round.
        if (bNamed == bAllBut && lType != -1)
            continue;
        ObjectType& stType = m_aTypes[ulType];
        if (bPause) {
            // A type already paused is left alone, since a fade would make it sound again.
            if (stType.bPaused)
                continue;
            // With a fade the type goes on mixing until its gain reaches 0. Without one it stops
            // now, with its gain put back to 1.
            stType.bPauseAtFadeEnd = bFading;
            stType.bPaused = !bFading;
            stType.fGainStep = -fStep;
            if (!bFading)
                stType.fGain = 1.0f;
        } else {
            // Out of a pause the gain starts at 0 for a fade or 1 without. A type caught at 0.4
            // while fading out keeps 0.4 and rises from there, which avoids a jump.
            if (stType.bPaused)
                stType.fGain = bFading ? 0.0f : 1.0f;
            else if (!bFading)
                stType.fGain = 1.0f;
            stType.bPaused = false;
            // Cancels a pause that was waiting for its fade to end.
            stType.bPauseAtFadeEnd = false;
            stType.fGainStep = fStep;
        }
    }
}

// ---------------------------------------------------------------------------
// Audio mode

bool SndManager::SetAudioMode(int32_t lMode)
{
    if (lMode != SND_C_AUDIO_MODE_MONO && lMode != SND_C_AUDIO_MODE_STEREO)
        return false;
    // The renderer decides first: when it refuses, the tools keep their mode and the graph stays
    // consistent.
    if (!m_pRenderer->SetAudioMode(static_cast<uint32_t>(lMode)))
        return false;
    m_stSlowMotion.SetAudioMode(static_cast<uint8_t>(lMode));
    m_stAdder.SetAudioMode(static_cast<uint8_t>(lMode));
    return true;
}

_SND_tdeAudioMode SndManager::GetAudioMode() const { return m_pRenderer->GetAudioMode(); }

// ---------------------------------------------------------------------------
// Client buffers

SndClientBuffer* SndManager::FindBuffer(int32_t lBuffer)
{
    for (SndClientBuffer& stBuffer : m_aBuffers)
        if (stBuffer.GetHandle() == lBuffer)
            return &stBuffer;
    return nullptr;
}

const SndClientBuffer* SndManager::FindClientBuffer(int32_t lBuffer) const
{
    // Shares the search above; FindBuffer changes nothing, so the cast does no harm.
    return const_cast<SndManager*>(this)->FindBuffer(lBuffer);
}

int32_t SndManager::CreateClientBuffer(const _SND_tdstClientBufferFormat* pFormat,
                                       const _SND_tdstClientBufferCallback* pCallbacks,
                                       const _SND_tdstClientBufferParam* pParameters, uint32_t* pulSize)
{
    // Set first, so a refused format leaves 0 for the caller.
    if (pulSize)
        *pulSize = 0;
    if (!SndClientBuffer::IsFormatValid(pFormat))
        return -1;
    const int32_t lHandle = m_lNextBuffer;
    // Handles stay positive when the counter runs out, like those of requests; DropPlayed relies
    // on this, since it takes a negative one to mean all.
    m_lNextBuffer = m_lNextBuffer == std::numeric_limits<int32_t>::max() ? 1 : m_lNextBuffer + 1;
    {
        SndToolRegionLock toolRegion;
        // The buffer joins the mix here and stays silent until data is queued.
        m_aBuffers.emplace_back(lHandle, *pFormat, pCallbacks, pParameters);
    }
    if (pulSize)
        *pulSize = SndClientBuffer::GetBufferingSize(*pFormat);
    return lHandle;
}

void SndManager::PauseClientBuffer(int32_t lBuffer, bool bPause)
{
    SndToolRegionLock toolRegion;
    if (SndClientBuffer* pBuffer = FindBuffer(lBuffer))
        pBuffer->SetPaused(bPause);
}

int32_t SndManager::FlushClientBuffer(int32_t lBuffer)
{
    SndToolRegionLock toolRegion;
    SndClientBuffer* pBuffer = FindBuffer(lBuffer);
    if (!pBuffer)
        return -1;
    // Data not yet played through is dropped without a callback. Reports already posted by the mix
    // are still delivered.
    pBuffer->Flush();
    return 0;
}

void SndManager::DestroyClientBuffer(int32_t lBuffer)
{
    {
        SndToolRegionLock toolRegion;
        std::erase_if(m_aBuffers, [lBuffer](const SndClientBuffer& stBuffer) { return stBuffer.GetHandle() == lBuffer; });
    }
    // Comes after the buffer has left the list, so no later mix can post a report for it.
    // Deliveries already pushed find fewer records and return.
    DropPlayed(lBuffer);
}

int32_t SndManager::QueueClientBuffer(int32_t lBuffer, const _SND_tdstClientBufferQueueBuffer* pData,
                                      uintptr_t ulUserData)
{
    SndToolRegionLock toolRegion;
    SndClientBuffer* pBuffer = FindBuffer(lBuffer);
    // Refused as well when the record has a size but no data.
    if (!pBuffer || !pData || !pBuffer->Queue(*pData, ulUserData))
        return -1;
    return 0;
}

void SndManager::SetClientBufferParam(int32_t lBuffer, const _SND_tdstClientBufferParam* pParameters)
{
    SndToolRegionLock toolRegion;
    if (SndClientBuffer* pBuffer = FindBuffer(lBuffer))
        pBuffer->SetParam(pParameters);
}

// ---------------------------------------------------------------------------
// Mixing, under the tool region on the mixing thread

void SndManager::MixVoices(float* pfOut, uint32_t ulNbFrames)
{
    const auto fFrames = static_cast<float>(ulNbFrames);
    for (SndVoice& stVoice : m_aVoices) {
        const ObjectType& stType = m_aTypes[static_cast<size_t>(stVoice.lType)];
        // Voices of a paused type are not mixed, so they keep their place for the resume.
        if (stType.bPaused)
            continue;
        // The gain at the block's end, so that the voice can ramp: from 1 with a step of -0.001
        // over 256 frames it reaches 0.744.
        const float fTo = std::clamp(stType.fGain + stType.fGainStep * fFrames, 0.0f, 1.0f);
        stVoice.Mix(pfOut, ulNbFrames, stType.fGain, fTo);
    }
    // Types advance only after all voices are mixed, so that voices sharing a type ramp between
    // the same two gains.
    for (ObjectType& stType : m_aTypes) {
        if (stType.bPaused || stType.fGainStep == 0.0f)
            continue;
        stType.fGain = std::clamp(stType.fGain + stType.fGainStep * fFrames, 0.0f, 1.0f);
        // Fully faded in: with the step at 0 later blocks skip this type.
        if (stType.fGain >= 1.0f)
            stType.fGainStep = 0.0f;
        else if (stType.fGain <= 0.0f && stType.bPauseAtFadeEnd) {
            // The fade-out is over and the pause takes effect. This leaves the same state as a
            // pause without a fade, from which PauseTypes picks the gain to resume with.
            stType.bPaused = true;
            stType.bPauseAtFadeEnd = false;
            stType.fGainStep = 0.0f;
            stType.fGain = 1.0f;
        }
    }
    // Client buffers have no type, so type gains and pauses do not touch them. PostPlayed only
    // queues the report, which keeps the game's callbacks out of the mix.
    for (SndClientBuffer& stBuffer : m_aBuffers)
        stBuffer.Mix(pfOut, ulNbFrames, &PostPlayed);
}
