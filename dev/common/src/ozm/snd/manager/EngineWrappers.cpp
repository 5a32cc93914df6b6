/*
 * Gives callers the engine's event, request and client buffer functions as members of Manager, so
 * they need not call the C interface themselves. Each wrapper makes one engine call and hands back
 * its result unchanged. Nothing is tested on the way, neither pointers nor whether the engine was
 * started, so the engine function receives exactly what the caller gave. No wrapper touches the
 * manager's own state.
 */
#include <ozm_snd/Manager.h>

namespace snd {
namespace {

// Both request wrappers send this same value as the last argument, so a change here affects every
// request sent through them.
constexpr uint32_t kRequestLastArgument = 4095;

} // namespace

// The wrappers pass their arguments through; two of them fill in the
// request arguments callers do not choose.
_SND_tdstBlockEvent* Manager::SIBBE_fn_hGetSoundEventHandleFromEditorId(uint32_t editorId)
{
    return SND_fn_hGetSoundEventHandleFromEditorId(editorId);
}
void Manager::SIBBE_fn_vKillSoundObject(SND_tdhSoundObject object, int32_t type) { SND_fn_vKillSoundObject(object, type); }
uint32_t Manager::SIBBE_fn_ulGetNumberOfSoundEventGroup() { return SND_fn_ulGetNumberOfSoundEventGroup(); }
// The parameter points to rows of 65 characters, so the caller's array must have exactly that row
// width; an array with another width does not compile.
uint32_t Manager::SIBBE_fn_ulGetListOfSoundEventGroupName(char (*names)[65], uint32_t count)
{
    return SND_fn_ulGetListOfSoundEventGroupName(names, count);
}
uint32_t Manager::SIBBE_fn_ulGetNumberOfSoundEventInGroup(const char* group)
{
    return SND_fn_ulGetNumberOfSoundEventInGroup(group);
}
uint32_t Manager::SIBBE_fn_ulGetListOfSoundEventNameInGroup(const char* group, char (*names)[65], uint32_t count)
{
    return SND_fn_ulGetListOfSoundEventNameInGroup(group, names, count);
}
uint32_t Manager::SIBBE_fn_ulGetEditorIdFromSoundEventName(const char* name)
{
    return SND_fn_ulGetEditorIdFromSoundEventName(name);
}
// The new buffer's identifier can come back through result, apart from the returned value; both
// are passed on as the engine sets them.
int32_t Manager::SIBBE_fn_lCreateClientBuffer(_SND_tdstClientBufferFormat* format,
                                              _SND_tdstClientBufferCallback* callbacks,
                                              _SND_tdstClientBufferParam* parameters, uint32_t* result)
{
    return SND_fn_lCreateClientBuffer(format, callbacks, parameters, result);
}
void Manager::SIBBE_fn_vPauseClientBuffer(int32_t buffer) { SND_fn_vPauseClientBuffer(buffer); }
void Manager::SIBBE_fn_vResumeClientBuffer(int32_t buffer) { SND_fn_vResumeClientBuffer(buffer); }
int32_t Manager::SIBBE_fn_lFlushQueueClientBuffer(int32_t buffer) { return SND_fn_lFlushQueueClientBuffer(buffer); }
void Manager::SIBBE_fn_vDestroyClientBuffer(int32_t buffer) { SND_fn_vDestroyClientBuffer(buffer); }
int32_t Manager::SIBBE_fn_lQueueDataClientBuffer(int32_t buffer, _SND_tdstClientBufferQueueBuffer* data,
                                                 uintptr_t userData, int flag)
{
    return SND_fn_lQueueDataClientBuffer(buffer, data, userData, flag);
}
void Manager::SIBBE_fn_vSetParamClientBuffer(int32_t buffer, _SND_tdstClientBufferParam* parameters)
{
    SND_fn_vSetParamClientBuffer(buffer, parameters);
}
float Manager::SIBBE_fn_fGetLengthSoundEvent(_SND_tdstBlockEvent* event) { return SND_fn_fGetLengthSoundEvent(event); }
// Here the caller chooses the size of the name buffer and passes it along, unlike the list
// functions with their fixed rows.
int32_t Manager::SIBBE_fn_bGetSoundEventNameFromEditorId(uint32_t editorId, char* name, uint32_t size)
{
    return SND_fn_bGetSoundEventNameFromEditorId(editorId, name, size);
}
float Manager::SIBBE_fn_fGetPosSoundRequest(SND_tdhSoundRequest request) { return SND_fn_fGetPosSoundRequest(request); }
void Manager::SIBBE_fn_vStopSoundRequestWithFade(SND_tdhSoundRequest request, float seconds, _SND_tdeFadeType curve)
{
    SND_fn_vStopSoundRequestWithFade(request, seconds, curve);
}
void Manager::SIBBE_fn_vStopSoundRequest(SND_tdhSoundRequest request) { SND_fn_vStopSoundRequest(request); }
int32_t Manager::SIBBE_fn_bIsSoundRequestPlaying(SND_tdhSoundRequest request)
{
    return SND_fn_bIsSoundRequestPlaying(request);
}
// Same engine call as the fade-in variant below: this one equals passing a fadeIn of 0.0f and
// SND_kFadeLinear there.
SND_tdhSoundRequest Manager::SIBBE_fn_lSendSoundRequest(SND_tdhSoundObject object, int32_t type,
                                                        _SND_tdstBlockEvent* event, int32_t argument)
{
    return SND_fn_lSendSoundRequest(object, type, event, argument, 0.0f, SND_kFadeLinear, kRequestLastArgument);
}
SND_tdhSoundRequest Manager::SIBBE_fn_lSendSoundRequestWithFadeIn(SND_tdhSoundObject object, int32_t type,
                                                                  _SND_tdstBlockEvent* event, int32_t argument,
                                                                  float fadeIn, _SND_tdeFadeType curve)
{
    return SND_fn_lSendSoundRequest(object, type, event, argument, fadeIn, curve, kRequestLastArgument);
}

} // namespace snd
