#pragma once

#include "system/SndAllocator.h"
#include "toolarch/managers/SndClientBuffer.h"
#include "toolarch/managers/SndVoice.h"
#include "toolarch/streams/SndStreamFeeder.h"
#include "toolarch/tools/SndAdderTool.h"
#include "toolarch/tools/SndSlowMotionTool.h"

#include <sibbe/AudioRenderer.h>
#include <sibbe/SndInterface.h>

#include <cstdint>
#include <memory>

// The running engine: its renderer and tool graph, volume lines, object types,
// the microphone, the table of loaded events and sample records, the request
// voices and the client buffers. One exists between a successful start-up and
// the shutdown. Every method runs under the sound region; those that change
// what the mix reads take the tool region themselves.
class SndData;

class SndManager final : private SndAdderTool::Source {
public:
    // Makes the renderer ({1, 16, 2, 44100}) and the graph; null when the
    // renderer cannot be made.
    static std::unique_ptr<SndManager> Create();
    // The running engine, or null.
    static SndManager* Get();
    static void SetCurrent(SndManager* pManager);

    ~SndManager();
    SndManager(const SndManager&) = delete;
    SndManager& operator=(const SndManager&) = delete;

    // The loaded events and sample records the requests may use. The records
    // stay where their owner keeps them until they are removed; removing a
    // sample ends the voices that play it.
    // A loaded bank names the sample its event plays (resource ids are only
    // unique within a bank); without one the event's resource is looked up
    // by id among every loaded sample.
    void AddLoadedEvent(const _SND_tdstBlockEvent* pEvent, const _SND_tdstBlockResourceMem* pSample = nullptr);
    void RemoveLoadedEvent(const _SND_tdstBlockEvent* pEvent);
    bool IsEventLoaded(const _SND_tdstBlockEvent* pEvent) const;
    void AddSampleMemory(const _SND_tdstBlockResourceMem* pSample);
    void RemoveSampleMemory(const _SND_tdstBlockResourceMem* pSample);
    const _SND_tdstBlockResourceMem* FindSampleMemory(uint32_t ulId) const;
    // Ends every request that plays the event.
    void StopEventRequests(uint32_t ulEditorId);

    // The project, its banks and the search directories.
    SndData& GetData() { return *m_pData; }
    CAudioRenderer& GetRenderer() { return *m_pRenderer; }

    // Synchronisation.
    void Synchro();

    // Microphone, lines, types.
    void SetRetSoundMicros(const _SND_tdstAllRetSoundMicro* pCallbacks);
    int32_t CreateSoundMicro();
    void DestroySoundMicro(int32_t lMicro);
    int32_t AddSoundVolumeLine();
    void SetSoundVolumeLine(int32_t lLine, float fVolume);
    int32_t AddSoundObjectType(const _SND_tdstAllRetSoundObject* pCallbacks, int32_t lLine);
    void SetRetRollOff(int32_t lType, SND_tdpfnRetRollOff pfnRollOff);
    void SetDefaultRollOff(const _SND_tdstRollOffParam* pParameters);

    // Requests.
    int32_t SendRequest(SND_tdhSoundObject hObject, int32_t lType, const _SND_tdstBlockEvent* pEvent, float fFadeIn);
    void StopRequest(int32_t lRequest, float fFade);
    bool IsRequestPlaying(int32_t lRequest);
    float GetRequestPosition(int32_t lRequest);
    void KillObject(SND_tdhSoundObject hObject, int32_t lType);

    // Pauses: of one object, or of the types the predicate keeps.
    void PauseObject(SND_tdhSoundObject hObject, int32_t lType, bool bPause);
    // lType -1: every type; bAllBut: every type but lType.
    void PauseTypes(int32_t lType, bool bAllBut, bool bPause, float fFade);

    // Settings.
    void SetDopplerFactor(float fFactor) { m_fDopplerFactor = fFactor; }
    void SetEffect(int32_t lEffect) { m_lEffect = lEffect; }
    bool SetAudioMode(int32_t lMode);
    _SND_tdeAudioMode GetAudioMode() const;

    // Client buffers.
    int32_t CreateClientBuffer(const _SND_tdstClientBufferFormat* pFormat,
                               const _SND_tdstClientBufferCallback* pCallbacks,
                               const _SND_tdstClientBufferParam* pParameters, uint32_t* pulSize);
    void PauseClientBuffer(int32_t lBuffer, bool bPause);
    int32_t FlushClientBuffer(int32_t lBuffer);
    void DestroyClientBuffer(int32_t lBuffer);
    int32_t QueueClientBuffer(int32_t lBuffer, const _SND_tdstClientBufferQueueBuffer* pData, uintptr_t ulUserData);
    void SetClientBufferParam(int32_t lBuffer, const _SND_tdstClientBufferParam* pParameters);

    // What the tests and the settings calls read back.
    float GetDopplerFactor() const { return m_fDopplerFactor; }
    int32_t GetEffect() const { return m_lEffect; }
    const _SND_tdstRollOffParam& GetDefaultRollOff() const { return m_stDefaultRollOff; }
    const SndClientBuffer* FindClientBuffer(int32_t lBuffer) const;

private:
    struct ObjectType {
        _SND_tdstAllRetSoundObject stCallbacks;
        int32_t lLine;
        SND_tdpfnRetRollOff pfnRollOff = nullptr;
        // A pause fades the type's gain; the type pauses when it reaches 0.
        bool bPaused = false;
        bool bPauseAtFadeEnd = false;
        float fGain = 1.0f;
        float fGainStep = 0.0f; // per output frame
    };
    struct PausedObject {
        SND_tdhSoundObject hObject;
        int32_t lType;
    };

    explicit SndManager(CAudioRenderer* pRenderer);

    void MixVoices(float* pfOut, uint32_t ulNbFrames) override;
    // Decodes the streamed samples' next frames into their rings and reports
    // the rings that ran dry.
    void FillStreams();

    bool IsType(int32_t lType) const { return lType >= 0 && static_cast<size_t>(lType) < m_aTypes.size(); }
    bool IsObjectPaused(SND_tdhSoundObject hObject, int32_t lType) const;
    float GetLineVolume(int32_t lType) const;
    SndVoice* FindVoice(int32_t lRequest);
    int32_t NextRequestHandle();
    // Asks the object's info callback and clamps what it answers.
    void ReadObjectInfo(SndVoice& stVoice) const;
    void StopVoices(SND_tdhSoundObject hObject, int32_t lType, const uint32_t* pulEditorId);
    SndClientBuffer* FindBuffer(int32_t lBuffer);

    CAudioRenderer* m_pRenderer;
    std::unique_ptr<SndData> m_pData;
    SndAdderTool m_stAdder;
    SndSlowMotionTool m_stSlowMotion;

    struct LoadedEvent {
        const _SND_tdstBlockEvent* pEvent;
        const _SND_tdstBlockResourceMem* pSample;
    };
    const LoadedEvent* FindLoadedEvent(const _SND_tdstBlockEvent* pEvent) const;

    SndVector<LoadedEvent> m_aEvents;
    SndVector<const _SND_tdstBlockResourceMem*> m_apSamples;

    SndVector<float> m_afLines;
    SndVector<ObjectType> m_aTypes;
    _SND_tdstAllRetSoundMicro m_stMicro{};
    bool m_bMicroCreated = false;
    _SND_tdstRollOffParam m_stDefaultRollOff{-1.0f, -1.0f, -1.0f, -1.0f};
    float m_fDopplerFactor = 1.0f;
    int32_t m_lEffect = 0;

    SndVector<SndVoice> m_aVoices;
    // Fills the rings of the voices' streamed samples, also while the game's
    // thread is away.
    SndStreamFeeder m_stFeeder;
    SndVector<PausedObject> m_aPausedObjects;
    int32_t m_lNextRequest = 1;

    SndVector<SndClientBuffer> m_aBuffers;
    int32_t m_lNextBuffer = 1;
};
