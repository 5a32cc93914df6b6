/*
 * Controls the intensity of light sets, either by a colour set directly or by an interpolator
 * connected to the set. Playback calls go to the light set, which passes them to its interpolator,
 * so LightsetConnect comes before play, pause, stop or loop. Each function resolves its handle
 * again and keeps nothing between calls.
 */
#include <ozm_aisdk/CommandManager.h>
#include <ozm_aisdk/CommandTemplate.h>
#include <ozm_aisdk/Lightset.h>

#include <ozm_tavik/Interpolator.h>

namespace ai {

namespace {

tavik::LightsetResource* LightsetOf(ResPtr& handle) { return handle.Cast<tavik::LightsetResource>(); }

} // namespace

const ozm_base::Class* LightsetClass() { return tavik::LightsetResource::GetStaticType(); }

tavik::LightsetResource::IntensitySignal& LightsetGetSignalIntensityChanged(ResPtr& handle)
{
    return LightsetOf(handle)->GetSignalIntensityChanged();
}

// The three channels are packed as red, green, blue in x, y, z order; no range is enforced here,
// so values reach the light set as given.
void LightsetSetIntensity(ResPtr& handle, float red, float green, float blue)
{
    LightsetOf(handle)->SetIntensity(oxa::Vector3(red, green, blue));
}

// Returns a reference to a three-part value, whereas the current intensity below is written as
// four parts into the caller's vector. The two are separate queries on the light set and need not
// agree.
const oxa::Vector3& LightsetGetIntensity(ResPtr& handle) { return LightsetOf(handle)->GetIntensity(); }
void LightsetGetCurrentIntensity(ResPtr& handle, oxa::Vector4& out) { LightsetOf(handle)->GetCurrentIntensity(out); }

void LightsetConnect(ResPtr& handle, ResPtr& interpolator)
{
    // The light set's handle is resolved before the interpolator's, and the connection is made
    // once both have been cast.
    tavik::LightsetResource* const lightset = LightsetOf(handle);
    lightset->ConnectToInterpolator(interpolator.Cast<tavik::Interpolator>());
}

void LightsetDisconnect(ResPtr& handle) { LightsetOf(handle)->DisconnectFromInterpolator(); }
bool LightsetIsConnected(ResPtr& handle) { return LightsetOf(handle)->IsConnectedToInterpolator(); }
void LightsetPlay(ResPtr& handle) { LightsetOf(handle)->InterpolatorPlay(); }
void LightsetPause(ResPtr& handle) { LightsetOf(handle)->InterpolatorPause(); }
void LightsetStop(ResPtr& handle) { LightsetOf(handle)->InterpolatorStop(); }
void LightsetLoop(ResPtr& handle, bool loop) { LightsetOf(handle)->InterpolatorLoop(loop); }

void LightsetGetInterpolator(ResPtr& handle, ResPtr& out)
{
    tavik::Interpolator* const interpolator = LightsetOf(handle)->GetInterpolator();
    // With no interpolator connected, out is overwritten with an empty handle, so a caller never
    // keeps a stale one from an earlier call.
    out = interpolator ? ResPtr(interpolator) : ResPtr();
}

void RegisterCommandsLightset()
{
    CommandManager::AddCommand(MakeCommand("LightsetSetIntensity", &LightsetSetIntensity));
    CommandManager::AddCommand(MakeCommand("LightsetConnect", &LightsetConnect));
    CommandManager::AddCommand(MakeCommand("LightsetDisconnect", &LightsetDisconnect));
    CommandManager::AddCommand(MakeCommand("LightsetIsConnected", &LightsetIsConnected));
    CommandManager::AddCommand(MakeCommand("LightsetPlay", &LightsetPlay));
    CommandManager::AddCommand(MakeCommand("LightsetPause", &LightsetPause));
    CommandManager::AddCommand(MakeCommand("LightsetStop", &LightsetStop));
    CommandManager::AddCommand(MakeCommand("LightsetLoop", &LightsetLoop));
}

} // namespace ai
