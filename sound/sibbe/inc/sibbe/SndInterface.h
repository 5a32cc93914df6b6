#pragma once

// The sound engine's C interface. Widths: every "long" is 32-bit, except the
// values that carry addresses: sound objects (the game's instance addresses),
// user data and the init structure's words are pointer-sized. Request, line,
// type and client-buffer handles are int32_t; -1 is a failure or no handle.

#include <sibbe/SndBankRecords.h>
#include <sibbe/SndFormat.h>

#include <cstdint>

extern "C" {

typedef intptr_t SND_tdhSoundObject;
typedef int32_t SND_tdhSoundRequest;
typedef uint32_t SND_tdhBankSetRequest;

// Fade curves; every other value acts as the linear one.
typedef enum _SND_tdeFadeType { SND_kFadeLinear = 0 } _SND_tdeFadeType;

// Async bank-set states: the layer waits on the busy ones; a load that
// ends failed left the set without its banks.
enum { SND_kBankSetDone = 0, SND_kBankSetUnloading = 1, SND_kBankSetLoading = 2, SND_kBankSetFailed = 3 };

typedef struct _SND_tdstInitStruct {
    intptr_t hInstance;
    intptr_t hWindow;
    const char* szProgramDirectory;
} _SND_tdstInitStruct;

// -1 marks a value that is not given.
typedef struct _SND_tdstRollOffParam {
    float fSaturationDistance;
    float fTransitToLinearDistance;
    float fInaudibleDistance;
    float fBackgroundVolume;
} _SND_tdstRollOffParam;

typedef void (*SND_tdpfnRetMicroVector)(int32_t micro, float* vector3);
typedef struct _SND_tdstAllRetSoundMicro {
    SND_tdpfnRetMicroVector pfnGetPosition;
    SND_tdpfnRetMicroVector pfnGetSpeed;
    SND_tdpfnRetMicroVector pfnGetNormal;
    SND_tdpfnRetMicroVector pfnGetTangent;
} _SND_tdstAllRetSoundMicro;

typedef void (*SND_tdpfnRetObjectVector)(SND_tdhSoundObject object, float* vector3);
typedef void (*SND_tdpfnRetObjectInfo)(SND_tdhSoundObject object, intptr_t unused, float* pitch, int32_t* pan,
                                       float* volume);
typedef int32_t (*SND_tdpfnRetObjectTwo)(SND_tdhSoundObject object, intptr_t argument);
typedef int32_t (*SND_tdpfnRetObjectThree)(SND_tdhSoundObject object, intptr_t argument1, intptr_t argument2);
typedef void (*SND_tdpfnObjectNotify)(SND_tdhSoundObject object, intptr_t argument);
typedef void (*SND_tdpfnEngineDefault)(void);

// The ten callbacks of a sound-object type, in the engine's order. The
// engine gives the later ones no name the layer needs: they are numbered.
typedef struct _SND_tdstAllRetSoundObject {
    SND_tdpfnRetObjectVector pfnGetPosition;
    SND_tdpfnRetObjectVector pfnGetSpeed;
    SND_tdpfnRetObjectInfo pfnGetInfo;
    SND_tdpfnRetObjectTwo pfnCallback4;
    SND_tdpfnRetObjectThree pfnCallback5;
    SND_tdpfnEngineDefault pfnCallback6;  // null: the engine's own
    SND_tdpfnRetObjectTwo pfnCallback7;
    SND_tdpfnObjectNotify pfnCallback8;
    SND_tdpfnObjectNotify pfnCallback9;
    SND_tdpfnObjectNotify pfnCallback10;
} _SND_tdstAllRetSoundObject;

typedef int32_t (*SND_tdpfnRetRollOff)(SND_tdhSoundObject object, _SND_tdstRollOffParam* parameters);

// Client buffers: voices that play samples the game queues itself.
// The format: type 1 (plain samples), 8 (unsigned) or 16 (signed) bits,
// 1 or 2 interleaved channels, 8000 to 96000 samples per second.
typedef struct _SND_tdstClientBufferFormat {
    uint32_t ulType;
    uint32_t ulBitsPerSample;
    uint32_t ulNbChannels;
    uint32_t ulSamplesPerSecond;
} _SND_tdstClientBufferFormat;

// One queued buffer: its size in bytes and its samples, which stay untouched
// until the engine reports them played.
typedef struct _SND_tdstClientBufferQueueBuffer {
    uint32_t ulSize;
    const void* pvData;
} _SND_tdstClientBufferQueueBuffer;

// Called on the mixing thread, outside the graph's lock, once a queued buffer
// has been played: (voice handle, the buffer's record, its user data).
typedef void (*SND_tdpfnClientBufferPlayed)(int32_t buffer, _SND_tdstClientBufferQueueBuffer* data,
                                            uintptr_t userData);
enum { SND_kClientBufferCallbackPlayed = 2 };
typedef struct _SND_tdstClientBufferCallback {
    int32_t eType;  // SND_kClientBufferCallbackPlayed, or no callback
    SND_tdpfnClientBufferPlayed pfnPlayed;
    uintptr_t ulWord2;
    uintptr_t ulWord3;
} _SND_tdstClientBufferCallback;

// Null parameters mean factor 1, 0 dB and pan 64.
typedef struct _SND_tdstClientBufferParam {
    float fFactor;   // scales the playing rate
    float fVolume;   // dB
    uint8_t ucPan;   // 0 to 127, 64 the centre
} _SND_tdstClientBufferParam;

// Start-up, data and synchronisation.
int32_t SND_fn_eInitSound(_SND_tdstInitStruct* init);
void SND_fn_vDesInitSound(void);
void SND_fn_vSynchroSound(void);
int32_t SND_fn_bInitDataLoadSnd(const char* project);
void SND_fn_vSetMasterDirectory(const char* directory);
void SND_fn_vAddPartialDirectory(const char* directory);
void SND_fn_vRemovePartialDirectory(const char* directory);
void SND_fn_vSetCurrentLanguage(const char* language);

// Bank sets.
int32_t SND_fn_bTestBankSetExist(const char* name);
SND_tdhBankSetRequest SND_fn_hLoadBankSetASync(const char* name, int32_t mode);
SND_tdhBankSetRequest SND_fn_hUnLoadBankSetASync(const char* name, int32_t mode);
void SND_fn_vCommitDeferredASyncBankSetCommands(void);
void SND_fn_vSynchroASyncLoad(void);
int32_t SND_fn_eTestLoadBankSet(SND_tdhBankSetRequest handle);
int32_t SND_fn_eTestUnLoadBankSet(SND_tdhBankSetRequest handle);

// Microphone, volume lines and object types.
void SND_fn_vSetRetSoundMicros(const _SND_tdstAllRetSoundMicro* callbacks);
int32_t SND_fn_lCreateSoundMicro(void);
void SND_fn_vDestroySoundMicro(int32_t micro);
int32_t SND_fn_lAddSoundVolumeLine(void);
void SND_fn_vSetSoundVolumeLine(int32_t line, float volume);
int32_t SND_fn_lAddSoundObjectType(const _SND_tdstAllRetSoundObject* callbacks, int32_t volumeLine);
void SND_fn_vSetRetRollOffSoundObjectType(int32_t type, SND_tdpfnRetRollOff callback);
void SND_fn_vSetDefaultSoundRollOff(const _SND_tdstRollOffParam* parameters);

// Requests.
SND_tdhSoundRequest SND_fn_lSendSoundRequest(SND_tdhSoundObject object, int32_t type, _SND_tdstBlockEvent* event,
                                             int32_t argument, float fadeIn, _SND_tdeFadeType curve, uint32_t last);
void SND_fn_vStopSoundRequest(SND_tdhSoundRequest request);
void SND_fn_vStopSoundRequestWithFade(SND_tdhSoundRequest request, float seconds, _SND_tdeFadeType curve);
int32_t SND_fn_bIsSoundRequestPlaying(SND_tdhSoundRequest request);
float SND_fn_fGetPosSoundRequest(SND_tdhSoundRequest request);
void SND_fn_vKillSoundObject(SND_tdhSoundObject object, int32_t type);

// Pause.
void SND_fn_vPauseSoundObject(SND_tdhSoundObject object, int32_t type);
void SND_fn_vResumeSoundObject(SND_tdhSoundObject object, int32_t type);
void SND_fn_vPauseSoundObjectType(int32_t type);
void SND_fn_vResumeSoundObjectType(int32_t type);
void SND_fn_vPauseAllSoundObjectTypes(void);
void SND_fn_vResumeAllSoundObjectTypes(void);
void SND_fn_vPauseAllSoundObjectTypesButOne(int32_t type);
void SND_fn_vResumeAllSoundObjectTypesButOne(int32_t type);
void SND_fn_vPauseSoundObjectTypeWithFade(int32_t type, float seconds, _SND_tdeFadeType curve);
void SND_fn_vResumeSoundObjectTypeWithFade(int32_t type, float seconds, _SND_tdeFadeType curve);
void SND_fn_vPauseAllSoundObjectTypesWithFade(float seconds, _SND_tdeFadeType curve);
void SND_fn_vResumeAllSoundObjectTypesWithFade(float seconds, _SND_tdeFadeType curve);
void SND_fn_vPauseAllSoundObjectTypesButOneWithFade(int32_t type, float seconds, _SND_tdeFadeType curve);
void SND_fn_vResumeAllSoundObjectTypesButOneWithFade(int32_t type, float seconds, _SND_tdeFadeType curve);

// Settings.
void SND_fn_vSetSoundDopplerFactor(float factor);
void SND_fn_vSetSoundEffect(int32_t effect);
int32_t SND_bSetAudioMode(_SND_tdeAudioMode mode);
_SND_tdeAudioMode SND_tdeGetAudioMode(void);

// Events and their listings.
_SND_tdstBlockEvent* SND_fn_hGetSoundEventHandleFromEditorId(uint32_t editorId);
float SND_fn_fGetLengthSoundEvent(_SND_tdstBlockEvent* event);
uint32_t SND_fn_ulGetEditorIdFromSoundEventName(const char* name);
uint32_t SND_fn_ulGetNumberOfSoundEventGroup(void);
uint32_t SND_fn_ulGetListOfSoundEventGroupName(char (*names)[65], uint32_t count);
uint32_t SND_fn_ulGetNumberOfSoundEventInGroup(const char* group);
uint32_t SND_fn_ulGetListOfSoundEventNameInGroup(const char* group, char (*names)[65], uint32_t count);
int32_t SND_fn_bGetSoundEventNameFromEditorId(uint32_t editorId, char* name, uint32_t size);

// Client buffers.
int32_t SND_fn_lCreateClientBuffer(_SND_tdstClientBufferFormat* format, _SND_tdstClientBufferCallback* callbacks,
                                   _SND_tdstClientBufferParam* parameters, uint32_t* result);
void SND_fn_vPauseClientBuffer(int32_t buffer);
void SND_fn_vResumeClientBuffer(int32_t buffer);
int32_t SND_fn_lFlushQueueClientBuffer(int32_t buffer);
void SND_fn_vDestroyClientBuffer(int32_t buffer);
int32_t SND_fn_lQueueDataClientBuffer(int32_t buffer, _SND_tdstClientBufferQueueBuffer* data, uintptr_t userData,
                                      int flag);
void SND_fn_vSetParamClientBuffer(int32_t buffer, _SND_tdstClientBufferParam* parameters);

} // extern "C"
