/*
 * Answers the sound engine's C interface with scripted results and logs each call, so that code
 * linked against it can be driven without any sound being played. Each SND function first records
 * its name and arguments through REC, then replies from the fields of the single RecordingEngine.
 * What a caller hands in, such as callback tables, formats and queued data, is copied into those
 * fields, from where it can be inspected or called back. Reset restores the default answers and
 * belongs before each use, since the one instance keeps its state for the whole process.
 */
#include <ozm_snd_recorder/RecordingEngine.h>

namespace snd_test {

// The instance is made on the first call and then shared, so the C functions and the code that
// scripts them see the same fields.
RecordingEngine& RecordingEngine::Get()
{
    // Never destroyed: a manager may shut the engine down from an exit handler.
    static RecordingEngine* engine = new RecordingEngine;
    return *engine;
}

void RecordingEngine::Reset()
{
    // The mutex is not recursive: calling Calls or Take from here would lock it twice.
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Calls.clear();
    m_KeepCalls = true;
    initResult = 1;
    dataLoadResult = 1;
    audioMode = 0;
    // Micros, volume lines and object types all draw from this counter: after a reset, a micro, a
    // line and a type created in that order get 100, 101 and 102.
    nextId = 100;
    knownBankSets.clear();
    bankSetHandles.clear();
    // Bank set handles count from their own start, so they stay apart from the first 900 ids given
    // out by nextId.
    nextBankSetHandle = 1000;
    loadBusyTests.clear();
    unloadBusyTests.clear();
    // This is the answer to a sound request once requestResults is empty; entries in that queue go
    // first.
    requestResult = 7;
    requestResults.clear();
    playing.clear();
    positions.clear();
    eventHandle = 0;
    eventLength = -1.0f;
    eventName.clear();
    microCallbacks = {};
    objectCallbacks.clear();
    rollOffCallbacks.clear();
    programDirectory.clear();
    initInstance = initWindow = 0;
    clientBufferHandle = 3;
    clientBufferSize = 0;
    clientBufferQueueResult = 0;
    keepQueuedSamples = true;
    clientBufferFormat = {};
    clientBufferCallback = {};
    clientBufferParams.clear();
    clientBufferQueue.clear();
}

std::vector<std::string> RecordingEngine::Calls()
{
    // The log is copied under the lock, so the caller can walk the result while further calls are
    // being recorded.
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Calls;
}

std::vector<std::string> RecordingEngine::Take()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    std::vector<std::string> calls;
    // Swapping with an empty vector hands the log over and clears it in one step under the lock,
    // so no call is lost or seen twice between two Takes.
    calls.swap(m_Calls);
    return calls;
}

std::vector<std::string> RecordingEngine::CallsStartingWith(const std::string& prefix)
{
    std::vector<std::string> found;
    // This works on the copy from Calls and must not hold m_Mutex itself, because Calls locks it.
    for (const std::string& call : Calls()) {
        // A call shorter than the prefix compares unequal, and an empty prefix matches every call.
        // The match is on text alone, so a function's name also finds longer names that begin with
        // it.
        if (call.compare(0, prefix.size(), prefix) == 0)
            found.push_back(call);
    }
    return found;
}

} // namespace snd_test

namespace {

snd_test::RecordingEngine& E() { return snd_test::RecordingEngine::Get(); }

uint32_t BankSetHandle(const char* name)
{
    // A null name is looked up as the empty string.
    auto found = E().bankSetHandles.find(name ? name : "");
    // A name found in bankSetHandles keeps its handle. Any other name gets a new one each time and
    // is not remembered, so loading and then unloading it gives, for example, 1000 and 1001.
    // Register the name first when both must share a handle.
    return found != E().bankSetHandles.end() ? found->second : E().nextBankSetHandle++;
}

// Counts a scripted busy answer down; true while one is left.
bool Busy(std::map<uint32_t, int>& counts, uint32_t handle)
{
    // A handle without an entry is not busy. With a count of 2 the answers are true, true, then
    // false from there on, which lets a polling loop be run for a known number of turns.
    auto found = counts.find(handle);
    if (found == counts.end() || found->second <= 0)
        return false;
    --found->second;
    return true;
}

} // namespace

// This has to be a macro, because __func__ must expand inside the calling function to give that
// function's name. __VA_OPT__ drops the comma when there are no arguments, so REC() is valid too.
#define REC(...) E().Record(__func__ __VA_OPT__(, ) __VA_ARGS__)

extern "C" {

int32_t SND_fn_eInitSound(_SND_tdstInitStruct* init)
{
    REC();
    // A null record is logged like any other call and leaves the fields as they were.
    if (init) {
        E().initInstance = init->hInstance;
        E().initWindow = init->hWindow;
        // A std::string cannot be assigned from a null pointer, so a missing directory is stored
        // as empty.
        E().programDirectory = init->szProgramDirectory ? init->szProgramDirectory : "";
    }
    return E().initResult;
}
void SND_fn_vDesInitSound(void) { REC(); }
void SND_fn_vSynchroSound(void) { REC(); }
int32_t SND_fn_bInitDataLoadSnd(const char* project)
{
    REC(project);
    return E().dataLoadResult;
}
void SND_fn_vSetMasterDirectory(const char* directory) { REC(directory); }
void SND_fn_vAddPartialDirectory(const char* directory) { REC(directory); }
void SND_fn_vRemovePartialDirectory(const char* directory) { REC(directory); }
void SND_fn_vSetCurrentLanguage(const char* language) { REC(language); }

int32_t SND_fn_bTestBankSetExist(const char* name)
{
    REC(name);
    // The null check comes first, because count would build a std::string from the name.
    return name && E().knownBankSets.count(name) ? 1 : 0;
}
SND_tdhBankSetRequest SND_fn_hLoadBankSetASync(const char* name, int32_t mode)
{
    REC(name, mode);
    return BankSetHandle(name);
}
SND_tdhBankSetRequest SND_fn_hUnLoadBankSetASync(const char* name, int32_t mode)
{
    REC(name, mode);
    return BankSetHandle(name);
}
void SND_fn_vCommitDeferredASyncBankSetCommands(void) { REC(); }
void SND_fn_vSynchroASyncLoad(void) { REC(); }
int32_t SND_fn_eTestLoadBankSet(SND_tdhBankSetRequest handle)
{
    REC(handle);
    // Loading and unloading have separate counts, so the same handle can be busy for one and done
    // for the other. Each query uses up one busy answer.
    return Busy(E().loadBusyTests, handle) ? SND_kBankSetLoading : 0;
}
int32_t SND_fn_eTestUnLoadBankSet(SND_tdhBankSetRequest handle)
{
    REC(handle);
    return Busy(E().unloadBusyTests, handle) ? SND_kBankSetUnloading : 0;
}

void SND_fn_vSetRetSoundMicros(const _SND_tdstAllRetSoundMicro* callbacks)
{
    REC();
    // The table is copied, so the callbacks can still be called after the caller's structure is
    // gone.
    if (callbacks)
        E().microCallbacks = *callbacks;
}
int32_t SND_fn_lCreateSoundMicro(void)
{
    REC();
    return E().nextId++;
}
void SND_fn_vDestroySoundMicro(int32_t micro) { REC(micro); }
int32_t SND_fn_lAddSoundVolumeLine(void)
{
    REC();
    return E().nextId++;
}
void SND_fn_vSetSoundVolumeLine(int32_t line, float volume) { REC(line, volume); }
int32_t SND_fn_lAddSoundObjectType(const _SND_tdstAllRetSoundObject* callbacks, int32_t volumeLine)
{
    REC(volumeLine);
    // The id is taken before the null check, so a type without callbacks still gets its own number
    // but no entry in objectCallbacks.
    const int32_t type = E().nextId++;
    if (callbacks)
        E().objectCallbacks[type] = *callbacks;
    return type;
}
void SND_fn_vSetRetRollOffSoundObjectType(int32_t type, SND_tdpfnRetRollOff callback)
{
    REC(type);
    E().rollOffCallbacks[type] = callback;
}
void SND_fn_vSetDefaultSoundRollOff(const _SND_tdstRollOffParam* p)
{
    // A null parameter block is recorded as a call without arguments, which tells it apart in the
    // log from one with four values.
    if (p)
        REC(p->fSaturationDistance, p->fTransitToLinearDistance, p->fInaudibleDistance, p->fBackgroundVolume);
    else
        REC();
}

SND_tdhSoundRequest SND_fn_lSendSoundRequest(SND_tdhSoundObject object, int32_t type, _SND_tdstBlockEvent* event,
                                             int32_t argument, float fadeIn, _SND_tdeFadeType curve, uint32_t last)
{
    REC(object, type, event, argument, fadeIn, curve, last);
    // Queued results are used up front first: with 3 and 4 in the queue, three requests return 3,
    // 4 and then requestResult.
    if (E().requestResults.empty())
        return E().requestResult;
    const SND_tdhSoundRequest result = E().requestResults.front();
    E().requestResults.pop_front();
    return result;
}
void SND_fn_vStopSoundRequest(SND_tdhSoundRequest request) { REC(request); }
void SND_fn_vStopSoundRequestWithFade(SND_tdhSoundRequest request, float seconds, _SND_tdeFadeType curve)
{
    REC(request, seconds, curve);
}
int32_t SND_fn_bIsSoundRequestPlaying(SND_tdhSoundRequest request)
{
    REC(request);
    const auto found = E().playing.find(request);
    // A request with no entry counts as playing, so a sound goes on until its entry in the map is
    // set to 0. Stopping the request does not change that answer.
    return found != E().playing.end() ? found->second : 1;
}
float SND_fn_fGetPosSoundRequest(SND_tdhSoundRequest request)
{
    REC(request);
    const auto found = E().positions.find(request);
    // Without an entry the position is a fixed 1.5 and does not advance with time.
    return found != E().positions.end() ? found->second : 1.5f;
}
void SND_fn_vKillSoundObject(SND_tdhSoundObject object, int32_t type) { REC(object, type); }

void SND_fn_vPauseSoundObject(SND_tdhSoundObject object, int32_t type) { REC(object, type); }
void SND_fn_vResumeSoundObject(SND_tdhSoundObject object, int32_t type) { REC(object, type); }
void SND_fn_vPauseSoundObjectType(int32_t type) { REC(type); }
void SND_fn_vResumeSoundObjectType(int32_t type) { REC(type); }
void SND_fn_vPauseAllSoundObjectTypes(void) { REC(); }
void SND_fn_vResumeAllSoundObjectTypes(void) { REC(); }
void SND_fn_vPauseAllSoundObjectTypesButOne(int32_t type) { REC(type); }
void SND_fn_vResumeAllSoundObjectTypesButOne(int32_t type) { REC(type); }
void SND_fn_vPauseSoundObjectTypeWithFade(int32_t type, float seconds, _SND_tdeFadeType curve) { REC(type, seconds, curve); }
void SND_fn_vResumeSoundObjectTypeWithFade(int32_t type, float seconds, _SND_tdeFadeType curve) { REC(type, seconds, curve); }
void SND_fn_vPauseAllSoundObjectTypesWithFade(float seconds, _SND_tdeFadeType curve) { REC(seconds, curve); }
void SND_fn_vResumeAllSoundObjectTypesWithFade(float seconds, _SND_tdeFadeType curve) { REC(seconds, curve); }
void SND_fn_vPauseAllSoundObjectTypesButOneWithFade(int32_t type, float seconds, _SND_tdeFadeType curve)
{
    REC(type, seconds, curve);
}
void SND_fn_vResumeAllSoundObjectTypesButOneWithFade(int32_t type, float seconds, _SND_tdeFadeType curve)
{
    REC(type, seconds, curve);
}

void SND_fn_vSetSoundDopplerFactor(float factor) { REC(factor); }
void SND_fn_vSetSoundEffect(int32_t effect) { REC(effect); }
int32_t SND_bSetAudioMode(_SND_tdeAudioMode mode)
{
    REC(mode);
    // The mode is kept so that SND_tdeGetAudioMode returns what was last set.
    E().audioMode = mode;
    return 1;
}
_SND_tdeAudioMode SND_tdeGetAudioMode(void)
{
    REC();
    return static_cast<_SND_tdeAudioMode>(E().audioMode);
}

_SND_tdstBlockEvent* SND_fn_hGetSoundEventHandleFromEditorId(uint32_t editorId)
{
    REC(editorId);
    // The scripted integer is returned as a pointer for any editor id, and 0 gives null. It serves
    // only as a handle and is never dereferenced here.
    return reinterpret_cast<_SND_tdstBlockEvent*>(E().eventHandle);
}
float SND_fn_fGetLengthSoundEvent(_SND_tdstBlockEvent* event)
{
    REC(event);
    return E().eventLength;
}
uint32_t SND_fn_ulGetEditorIdFromSoundEventName(const char* name)
{
    REC(name);
    return 0;
}
uint32_t SND_fn_ulGetNumberOfSoundEventGroup(void)
{
    REC();
    return 0;
}
uint32_t SND_fn_ulGetListOfSoundEventGroupName(char (*names)[65], uint32_t count)
{
    REC(names, count);
    return 0;
}
uint32_t SND_fn_ulGetNumberOfSoundEventInGroup(const char* group)
{
    REC(group);
    return 0;
}
uint32_t SND_fn_ulGetListOfSoundEventNameInGroup(const char* group, char (*names)[65], uint32_t count)
{
    REC(group, names, count);
    return 0;
}
int32_t SND_fn_bGetSoundEventNameFromEditorId(uint32_t editorId, char* name, uint32_t size)
{
    // The cast logs the buffer's address rather than its text, as the buffer need not hold a
    // string before it is filled.
    REC(editorId, static_cast<const void*>(name), size);
    // A size of 0 must leave here, since size - 1 below would wrap around to the largest unsigned
    // value.
    if (!name || size == 0 || E().eventName.empty())
        return 0;
    const std::string& text = E().eventName;
    // One byte is kept for the terminator: a size of 5 cuts "door_open" to "door", and the result
    // is still 1.
    const size_t length = text.size() < size - 1 ? text.size() : size - 1;
    text.copy(name, length);
    name[length] = '\0';
    return 1;
}

int32_t SND_fn_lCreateClientBuffer(_SND_tdstClientBufferFormat* format, _SND_tdstClientBufferCallback* callbacks,
                                   _SND_tdstClientBufferParam* parameters, uint32_t* result)
{
    REC(format, callbacks, parameters, result);
    if (format)
        E().clientBufferFormat = *format;
    if (callbacks)
        E().clientBufferCallback = *callbacks;
    // Parameters given at creation and those set later go into the same list, in the order of the
    // calls.
    if (parameters)
        E().clientBufferParams.push_back(*parameters);
    if (result)
        *result = E().clientBufferSize;
    // Each creation returns the same handle until clientBufferHandle is changed.
    return E().clientBufferHandle;
}
void SND_fn_vPauseClientBuffer(int32_t buffer) { REC(buffer); }
void SND_fn_vResumeClientBuffer(int32_t buffer) { REC(buffer); }
int32_t SND_fn_lFlushQueueClientBuffer(int32_t buffer)
{
    // Flushing is only logged; clientBufferQueue keeps its entries.
    REC(buffer);
    return 0;
}
void SND_fn_vDestroyClientBuffer(int32_t buffer) { REC(buffer); }
int32_t SND_fn_lQueueDataClientBuffer(int32_t buffer, _SND_tdstClientBufferQueueBuffer* data, uintptr_t userData, int flag)
{
    REC(buffer, data, userData, flag);
    if (data) {
        snd_test::RecordingEngine::QueuedClientBuffer queued;
        queued.voice = buffer;
        queued.size = data->ulSize;
        queued.data = data->pvData;
        queued.userData = userData;
        // The raw pointer is stored as given and may go stale once the caller reuses its buffer,
        // so the bytes are copied as well. Clearing keepQueuedSamples saves that copy and leaves
        // samples empty.
        if (E().keepQueuedSamples && data->pvData) {
            const auto* bytes = static_cast<const uint8_t*>(data->pvData);
            queued.samples.assign(bytes, bytes + data->ulSize);
        }
        E().clientBufferQueue.push_back(std::move(queued));
    }
    // The entry has been stored by now, whatever result is scripted.
    return E().clientBufferQueueResult;
}
void SND_fn_vSetParamClientBuffer(int32_t buffer, _SND_tdstClientBufferParam* parameters)
{
    REC(buffer, parameters);
    if (parameters)
        E().clientBufferParams.push_back(*parameters);
}

} // extern "C"
