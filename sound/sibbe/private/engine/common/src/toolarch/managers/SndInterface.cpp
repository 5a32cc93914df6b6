// The engine's C interface: every call runs under the sound region on the
// running engine, and answers its failure value before start-up, after a
// failed start-up and after shutdown. No exception leaves these frames.

#include "data/SndData.h"
#include "toolarch/managers/SndDeferredCallbackQueue.h"
#include "toolarch/managers/SndManager.h"

#include <sibbe/SndInterface.h>
#include <sibbe/SndThread.h>

#include <atomic>

namespace {

// True from a completed start-up until shutdown begins. It lets calls be refused without touching
// the regions.
std::atomic<bool> g_bStarted{false};
// Owns the engine. SndManager keeps a plain pointer to the same object, which is cleared before
// this one is reset.
std::unique_ptr<SndManager> g_pManager;

// Runs the work on the running engine under the sound region; the failure
// value otherwise.
template <class Result, class Work>
Result WithEngine(Result failure, Work&& work)
{
    // Tested before the lock, since the regions are set up by SND_fn_eInitSound and taken down
    // again by SND_fn_vDesInitSound.
    if (!g_bStarted.load(std::memory_order_acquire))
        return failure;
    try {
        SndSoundRegionLock soundRegion;
        // Asked again under the region: a shutdown may have finished between the flag's test and
        // the lock, and it clears this pointer while holding the region.
        SndManager* pManager = SndManager::Get();
        if (!pManager)
            return failure;
        return work(*pManager);
    } catch (...) {
        // An exception must not cross into C callers, so running out of memory, for example,
        // becomes the failure value.
        return failure;
    }
}

// For work without a result: the dummy 0 satisfies the form above and is thrown away, so a call
// without an engine simply does nothing.
template <class Work>
void WithEngine(Work&& work)
{
    WithEngine(0, [&](SndManager& rManager) {
        work(rManager);
        return 0;
    });
}

} // namespace

extern "C" {

// Answers 1 when the engine runs and 0 when it could not be created. The start-up record is not
// read.
int32_t SND_fn_eInitSound(_SND_tdstInitStruct*)
{
    // A second start-up succeeds without touching the running engine.
    if (g_bStarted.load(std::memory_order_acquire))
        return 1;
    // Leaves this thread holding the sound and tool regions until the graph
    // is in place, so that the mixing thread waits for it.
    SND_fn_vInitThreadSnd();
    try {
        g_pManager = SndManager::Create();
    } catch (...) {
        // A throwing creation ends in the same state as one that returned null, and shares the
        // clean-up below.
        g_pManager.reset();
    }
    if (!g_pManager) {
        // Both regions taken by SND_fn_vInitThreadSnd are left before the thread layer goes. The
        // flag was never set, so start-up may be tried again.
        QuitCriticalSectionTool();
        SND_fn_vQuitCriticalSectionThreadSnd();
        SND_fn_vDesInitThreadSnd();
        return 0;
    }
    // The pointer is set before the flag: a thread that sees the flag then finds the manager
    // behind it. The regions are left last, when calls and mixing can work on a finished engine.
    SndManager::SetCurrent(g_pManager.get());
    g_bStarted.store(true, std::memory_order_release);
    QuitCriticalSectionTool();
    SND_fn_vQuitCriticalSectionThreadSnd();
    return 1;
}

// Without a running engine this does nothing, so a repeated shutdown is harmless.
void SND_fn_vDesInitSound(void)
{
    if (!g_bStarted.load(std::memory_order_acquire))
        return;
    // The renderer region first: the output stops mixing without waiting.
    EnterCriticalSectionRenderer();
    SND_fn_vEnterCriticalSectionThreadSnd_();
    // Calls are turned away first, then the pointer goes, then the object. A call already waiting
    // for the sound region finds no manager once it gets in.
    g_bStarted.store(false, std::memory_order_release);
    SndManager::SetCurrent(nullptr);
    g_pManager.reset();
    // The queue is a static that outlives the engine. Pairs left in it would otherwise be run
    // after the next start-up.
    SndDeferredCallbackQueue::GetManagerQueue().Clear();
    SND_fn_vQuitCriticalSectionThreadSnd();
    QuitCriticalSectionRenderer();
    // Comes after both regions have been left, because it ends the layer they belong to.
    SND_fn_vDesInitThreadSnd();
}

void SND_fn_vSynchroSound(void)
{
    // Runs the manager's regular update, which calls the game's callbacks on this thread while the
    // sound region is held.
    WithEngine([](SndManager& rManager) { rManager.Synchro(); });
}

// Data: search directories, the project and its bank sets.

int32_t SND_fn_bInitDataLoadSnd(const char* project)
{
    // Answers 1 or 0; the 0 of a failed load is the same as that of a missing engine.
    return WithEngine(0, [&](SndManager& rManager) { return rManager.GetData().InitDataLoad(project) ? 1 : 0; });
}

void SND_fn_vSetMasterDirectory(const char* directory)
{
    WithEngine([&](SndManager& rManager) { rManager.GetData().GetSearchPath().SetMasterDirectory(directory); });
}

void SND_fn_vAddPartialDirectory(const char* directory)
{
    WithEngine([&](SndManager& rManager) { rManager.GetData().GetSearchPath().AddPartialDirectory(directory); });
}

void SND_fn_vRemovePartialDirectory(const char* directory)
{
    WithEngine([&](SndManager& rManager) { rManager.GetData().GetSearchPath().RemovePartialDirectory(directory); });
}

void SND_fn_vSetCurrentLanguage(const char* language)
{
    WithEngine([&](SndManager& rManager) { rManager.GetData().GetSearchPath().SetCurrentLanguage(language); });
}

int32_t SND_fn_bTestBankSetExist(const char* name)
{
    return WithEngine(0, [&](SndManager& rManager) { return rManager.GetData().TestBankSetExist(name) ? 1 : 0; });
}

// The mode is ignored: every command is asynchronous and deferred.
SND_tdhBankSetRequest SND_fn_hLoadBankSetASync(const char* name, int32_t)
{
    // Only queues the command. The handle is what SND_fn_eTestLoadBankSet takes to follow its
    // progress.
    return WithEngine(SndBankSetLoader::kInvalidHandle,
                      [&](SndManager& rManager) { return rManager.GetData().GetLoader().QueueLoad(name); });
}

SND_tdhBankSetRequest SND_fn_hUnLoadBankSetASync(const char* name, int32_t)
{
    // Its handle belongs with SND_fn_eTestUnLoadBankSet, not with the load test.
    return WithEngine(SndBankSetLoader::kInvalidHandle,
                      [&](SndManager& rManager) { return rManager.GetData().GetLoader().QueueUnload(name); });
}

void SND_fn_vCommitDeferredASyncBankSetCommands(void)
{
    WithEngine([](SndManager& rManager) { rManager.GetData().GetLoader().Commit(); });
}

void SND_fn_vSynchroASyncLoad(void)
{
    WithEngine([](SndManager& rManager) { rManager.GetData().GetLoader().Synchro(); });
}

// Without an engine a wait on these answers ends: failed.
int32_t SND_fn_eTestLoadBankSet(SND_tdhBankSetRequest handle)
{
    return WithEngine(SndBankSetLoader::kFailed,
                      [&](SndManager& rManager) { return rManager.GetData().GetLoader().TestLoad(handle); });
}

int32_t SND_fn_eTestUnLoadBankSet(SND_tdhBankSetRequest handle)
{
    return WithEngine(SndBankSetLoader::kFailed,
                      [&](SndManager& rManager) { return rManager.GetData().GetLoader().TestUnload(handle); });
}

// Microphone, volume lines and object types.

void SND_fn_vSetRetSoundMicros(const _SND_tdstAllRetSoundMicro* callbacks)
{
    WithEngine([&](SndManager& rManager) { rManager.SetRetSoundMicros(callbacks); });
}

int32_t SND_fn_lCreateSoundMicro(void)
{
    // -1 stands for no engine and also for a microphone that already exists.
    return WithEngine(-1, [](SndManager& rManager) { return rManager.CreateSoundMicro(); });
}

void SND_fn_vDestroySoundMicro(int32_t micro)
{
    WithEngine([&](SndManager& rManager) { rManager.DestroySoundMicro(micro); });
}

int32_t SND_fn_lAddSoundVolumeLine(void)
{
    return WithEngine(-1, [](SndManager& rManager) { return rManager.AddSoundVolumeLine(); });
}

void SND_fn_vSetSoundVolumeLine(int32_t line, float volume)
{
    // An unknown line is ignored by the manager; a known one changes the voices already playing
    // too.
    WithEngine([&](SndManager& rManager) { rManager.SetSoundVolumeLine(line, volume); });
}

int32_t SND_fn_lAddSoundObjectType(const _SND_tdstAllRetSoundObject* callbacks, int32_t volumeLine)
{
    // The line must have been added before: the manager refuses an unknown one with -1, as it does
    // null callbacks.
    return WithEngine(-1, [&](SndManager& rManager) { return rManager.AddSoundObjectType(callbacks, volumeLine); });
}

void SND_fn_vSetRetRollOffSoundObjectType(int32_t type, SND_tdpfnRetRollOff callback)
{
    WithEngine([&](SndManager& rManager) { rManager.SetRetRollOff(type, callback); });
}

void SND_fn_vSetDefaultSoundRollOff(const _SND_tdstRollOffParam* parameters)
{
    WithEngine([&](SndManager& rManager) { rManager.SetDefaultRollOff(parameters); });
}

// Requests. The fourth and last arguments carry nothing this engine uses.

SND_tdhSoundRequest SND_fn_lSendSoundRequest(SND_tdhSoundObject object, int32_t type, _SND_tdstBlockEvent* event,
                                             int32_t, float fadeIn, _SND_tdeFadeType, uint32_t)
{
    // -1 means that nothing was started; SND_fn_fGetPosSoundRequest recognises that value again.
    return WithEngine(-1, [&](SndManager& rManager) { return rManager.SendRequest(object, type, event, fadeIn); });
}

void SND_fn_vStopSoundRequest(SND_tdhSoundRequest request)
{
    // A fade of zero ends the request at once.
    WithEngine([&](SndManager& rManager) { rManager.StopRequest(request, 0.0f); });
}

void SND_fn_vStopSoundRequestWithFade(SND_tdhSoundRequest request, float seconds, _SND_tdeFadeType)
{
    // Zero or negative seconds end the request at once, as the call without a fade does.
    WithEngine([&](SndManager& rManager) { rManager.StopRequest(request, seconds); });
}

int32_t SND_fn_bIsSoundRequestPlaying(SND_tdhSoundRequest request)
{
    // A request that is fading out still counts as playing until its voice is finished.
    return WithEngine(0, [&](SndManager& rManager) { return rManager.IsRequestPlaying(request) ? 1 : 0; });
}

float SND_fn_fGetPosSoundRequest(SND_tdhSoundRequest request)
{
    // Decided before the engine is looked at, so an invalid request gives -1 even when none runs.
    // An unknown request, or a missing engine, gives -2.
    if (request == -1)
        return -1.0f;
    return WithEngine(-2.0f, [&](SndManager& rManager) { return rManager.GetRequestPosition(request); });
}

void SND_fn_vKillSoundObject(SND_tdhSoundObject object, int32_t type)
{
    // Ends the voices of this object under this type; the same object under another type plays on.
    WithEngine([&](SndManager& rManager) { rManager.KillObject(object, type); });
}

// Pauses. Fade curves other than the linear one act as it.

void SND_fn_vPauseSoundObject(SND_tdhSoundObject object, int32_t type)
{
    // The pause is remembered for the pair of object and type, so requests sent later for it start
    // paused as well.
    WithEngine([&](SndManager& rManager) { rManager.PauseObject(object, type, true); });
}

void SND_fn_vResumeSoundObject(SND_tdhSoundObject object, int32_t type)
{
    WithEngine([&](SndManager& rManager) { rManager.PauseObject(object, type, false); });
}

void SND_fn_vPauseSoundObjectType(int32_t type)
{
    // The flags are "all but this type" and "pause". A type of -1 acts on all types here too.
    WithEngine([&](SndManager& rManager) { rManager.PauseTypes(type, false, true, 0.0f); });
}

void SND_fn_vResumeSoundObjectType(int32_t type)
{
    WithEngine([&](SndManager& rManager) { rManager.PauseTypes(type, false, false, 0.0f); });
}

void SND_fn_vPauseAllSoundObjectTypes(void)
{
    // -1 names no single type and selects them all.
    WithEngine([](SndManager& rManager) { rManager.PauseTypes(-1, false, true, 0.0f); });
}

void SND_fn_vResumeAllSoundObjectTypes(void)
{
    WithEngine([](SndManager& rManager) { rManager.PauseTypes(-1, false, false, 0.0f); });
}

void SND_fn_vPauseAllSoundObjectTypesButOne(int32_t type)
{
    // With the first flag set the named type is left alone and the others are paused. For -1 the
    // flag has no effect and all types are paused.
    WithEngine([&](SndManager& rManager) { rManager.PauseTypes(type, true, true, 0.0f); });
}

void SND_fn_vResumeAllSoundObjectTypesButOne(int32_t type)
{
    WithEngine([&](SndManager& rManager) { rManager.PauseTypes(type, true, false, 0.0f); });
}

void SND_fn_vPauseSoundObjectTypeWithFade(int32_t type, float seconds, _SND_tdeFadeType)
{
    // The types keep sounding while their gain falls and pause at its end; zero or negative
    // seconds pause them at once.
    WithEngine([&](SndManager& rManager) { rManager.PauseTypes(type, false, true, seconds); });
}

void SND_fn_vResumeSoundObjectTypeWithFade(int32_t type, float seconds, _SND_tdeFadeType)
{
    // A type that is paused rises from silence; one still fading out turns round at its present
    // gain.
    WithEngine([&](SndManager& rManager) { rManager.PauseTypes(type, false, false, seconds); });
}

void SND_fn_vPauseAllSoundObjectTypesWithFade(float seconds, _SND_tdeFadeType)
{
    WithEngine([&](SndManager& rManager) { rManager.PauseTypes(-1, false, true, seconds); });
}

void SND_fn_vResumeAllSoundObjectTypesWithFade(float seconds, _SND_tdeFadeType)
{
    WithEngine([&](SndManager& rManager) { rManager.PauseTypes(-1, false, false, seconds); });
}

void SND_fn_vPauseAllSoundObjectTypesButOneWithFade(int32_t type, float seconds, _SND_tdeFadeType)
{
    WithEngine([&](SndManager& rManager) { rManager.PauseTypes(type, true, true, seconds); });
}

void SND_fn_vResumeAllSoundObjectTypesButOneWithFade(int32_t type, float seconds, _SND_tdeFadeType)
{
    WithEngine([&](SndManager& rManager) { rManager.PauseTypes(type, true, false, seconds); });
}

// Settings. Doppler and the effect are kept only.

void SND_fn_vSetSoundDopplerFactor(float factor)
{
    WithEngine([&](SndManager& rManager) { rManager.SetDopplerFactor(factor); });
}

void SND_fn_vSetSoundEffect(int32_t effect)
{
    WithEngine([&](SndManager& rManager) { rManager.SetEffect(effect); });
}

int32_t SND_bSetAudioMode(_SND_tdeAudioMode mode)
{
    // 0 is also the answer for modes other than mono and stereo, and when the renderer refuses the
    // change.
    return WithEngine(0, [&](SndManager& rManager) { return rManager.SetAudioMode(static_cast<int32_t>(mode)) ? 1 : 0; });
}

_SND_tdeAudioMode SND_tdeGetAudioMode(void)
{
    return WithEngine(SND_C_AUDIO_MODE_STEREO, [](SndManager& rManager) { return rManager.GetAudioMode(); });
}

// Events.

_SND_tdstBlockEvent* SND_fn_hGetSoundEventHandleFromEditorId(uint32_t editorId)
{
    // Tested here as well as in WithEngine, so that this case is reported; WithEngine would return
    // null silently.
    if (!g_bStarted.load(std::memory_order_acquire)) {
        SND_fn_vDisplayError(16, "ERROR: Cannot resolve event pointer with editor Id, project has not been initialized yet.");
        return nullptr;
    }
    // The result type is spelled out because nullptr alone would be deduced as std::nullptr_t.
    return WithEngine<_SND_tdstBlockEvent*>(
        nullptr, [&](SndManager& rManager) { return rManager.GetData().GetEventHandle(editorId); });
}

float SND_fn_fGetLengthSoundEvent(_SND_tdstBlockEvent* event)
{
    // -1 is the length given when no engine can be asked.
    return WithEngine(-1.0f, [&](SndManager& rManager) { return rManager.GetData().GetEventLength(event); });
}

uint32_t SND_fn_ulGetEditorIdFromSoundEventName(const char* name)
{
    // The unsigned 0 makes the deduced result a uint32_t, so that large IDs pass unchanged.
    return WithEngine(0u, [&](SndManager& rManager) { return rManager.GetData().GetEditorIdFromName(name); });
}

// The event listings are empty routines in this build.

uint32_t SND_fn_ulGetNumberOfSoundEventGroup(void) { return 0; }
// The caller's name array is left untouched; the count of 0 says that nothing was written.
uint32_t SND_fn_ulGetListOfSoundEventGroupName(char (*)[65], uint32_t) { return 0; }
uint32_t SND_fn_ulGetNumberOfSoundEventInGroup(const char*) { return 0; }
uint32_t SND_fn_ulGetListOfSoundEventNameInGroup(const char*, char (*)[65], uint32_t) { return 0; }
int32_t SND_fn_bGetSoundEventNameFromEditorId(uint32_t, char*, uint32_t) { return 0; }

// Client buffers.

int32_t SND_fn_lCreateClientBuffer(_SND_tdstClientBufferFormat* format, _SND_tdstClientBufferCallback* callbacks,
                                   _SND_tdstClientBufferParam* parameters, uint32_t* result)
{
    // Written before the engine is asked, so the caller reads 0 after any failure.
    if (result)
        *result = 0;
    return WithEngine(-1, [&](SndManager& rManager) {
        return rManager.CreateClientBuffer(format, callbacks, parameters, result);
    });
}

void SND_fn_vPauseClientBuffer(int32_t buffer)
{
    WithEngine([&](SndManager& rManager) { rManager.PauseClientBuffer(buffer, true); });
}

void SND_fn_vResumeClientBuffer(int32_t buffer)
{
    WithEngine([&](SndManager& rManager) { rManager.PauseClientBuffer(buffer, false); });
}

int32_t SND_fn_lFlushQueueClientBuffer(int32_t buffer)
{
    // 0 when the queue was emptied, -1 for an unknown buffer or no engine. The dropped data is not
    // reported as played.
    return WithEngine(-1, [&](SndManager& rManager) { return rManager.FlushClientBuffer(buffer); });
}

void SND_fn_vDestroyClientBuffer(int32_t buffer)
{
    // Reports of played data that still wait for this buffer are dropped with it.
    WithEngine([&](SndManager& rManager) { rManager.DestroyClientBuffer(buffer); });
}

int32_t SND_fn_lQueueDataClientBuffer(int32_t buffer, _SND_tdstClientBufferQueueBuffer* data, uintptr_t userData, int)
{
    // The samples are not copied: the memory behind the record must last until it is played,
    // flushed or its buffer destroyed.
    return WithEngine(-1, [&](SndManager& rManager) { return rManager.QueueClientBuffer(buffer, data, userData); });
}

void SND_fn_vSetParamClientBuffer(int32_t buffer, _SND_tdstClientBufferParam* parameters)
{
    // Null parameters bring back the defaults: factor 1, volume 0 and the centre pan.
    WithEngine([&](SndManager& rManager) { rManager.SetClientBufferParam(buffer, parameters); });
}

} // extern "C"
