/*
 * Exposes water effects as free functions over generic resource handles, for scripts and for C++
 * callers. Each function that takes a handle casts it to one of four tavik classes (water, state,
 * texture-aligned provider, interactive provider) and forwards to that object, so nothing is
 * stored here between calls. WaterGetTAOffsetProvider links the groups: it goes from a water
 * through its current state to the provider whose handle the WaterTAOffsetProvider functions take.
 * Side levels are checked here before they reach the provider. RegisterCommandsWater then
 * publishes a subset of the functions, mainly setters, by name.
 */
#include <ozm_aisdk/Warning.h>

#include <ozm_aisdk/CommandManager.h>
#include <ozm_aisdk/CommandTemplate.h>
#include <ozm_aisdk/Water.h>

#include <ozm_tavik/OffsetProviderTextureAligned.h>
#include <ozm_tavik/WaterResource.h>
#include <ozm_tavik/WaterStateData.h>

#include <cmath>

namespace ai {

namespace {

using tavik::InteractiveOffsetProvider;
using tavik::TextureAlignedOffsetProvider;

// The functions below use the results of these four casts without a check, so the precondition of
// each one is a handle to a resource of the class its helper casts to. A water handle passed where
// a state is expected breaks that contract, although both are plain ResPtr to the C++ compiler.
tavik::WaterResource* WaterOf(ResPtr& handle) { return handle.Cast<tavik::WaterResource>(); }
tavik::StateData* StateOf(ResPtr& handle) { return handle.Cast<tavik::StateData>(); }
TextureAlignedOffsetProvider* AlignedOf(ResPtr& handle) { return handle.Cast<TextureAlignedOffsetProvider>(); }
InteractiveOffsetProvider* InteractiveOf(ResPtr& handle) { return handle.Cast<InteractiveOffsetProvider>(); }

// A script's side level indexes the provider's five levels: any other is
// refused here, where the script can be told.
bool IsSideLevel(TextureAlignedOffsetProvider* provider, uint32_t level)
{
    // The level is unsigned, so this one comparison covers both ends: a -1 converted to uint32_t
    // becomes 4294967295 and is refused like any other large number. With five levels, 4 is
    // accepted and 5 is not.
    if (level < TextureAlignedOffsetProvider::kLevelCount)
        return true;
    // The warning names the provider and the highest usable level, which is the count less one, so
    // a script author sees the permitted range next to the number that was refused.
    AI_WARNING("The water provider \"%s\" has side levels 0 to %u; there is no level %u.", provider->GetName(),
               TextureAlignedOffsetProvider::kLevelCount - 1, level);
    return false;
}

} // namespace

const ozm_base::Class* WaterClass() { return tavik::WaterResource::GetStaticType(); }

// The enabled state is static in WaterResource, which is why this pair takes no handle: it is one
// switch for the class, not a setting of a single water.
void WaterSetGlobalEnabledState(bool enabled) { tavik::WaterResource::SetGlobalEnabledState(enabled); }
bool WaterGetGlobalEnabledState() { return tavik::WaterResource::GetGlobalEnabledState(); }

// This signal and the two after it are static in InteractiveOffsetProvider, so a listener connects
// once for the class and not per provider. The start signal has a type of its own, while move and
// end share ResourceSignal; a handler written for one of those two does not necessarily fit the
// start.
InteractiveOffsetProvider::StartSignal& WaterGetSignalStartOfInteraction()
{
    return InteractiveOffsetProvider::GetSignalStartOfInteraction();
}

InteractiveOffsetProvider::ResourceSignal& WaterGetSignalInteractionMove()
{
    return InteractiveOffsetProvider::GetSignalInteractionMove();
}

InteractiveOffsetProvider::ResourceSignal& WaterGetSignalEndOfInteraction()
{
    return InteractiveOffsetProvider::GetSignalEndOfInteraction();
}

// The tavik classes overload one name for both directions: with an argument the method sets the
// value, without one it returns it. The wrappers here split each such pair into Set and Get,
// because a command needs one unambiguous function address.
void WaterSetReflectionAlphaAtEdge(ResPtr& handle, float alpha) { WaterOf(handle)->ReflectionAlphaAtEdge(alpha); }
void WaterSetReflectionAlphaAtHorizon(ResPtr& handle, float alpha)
{
    WaterOf(handle)->ReflectionAlphaAtHorizon(alpha);
}
float WaterGetReflectionAlphaAtEdge(ResPtr& handle) { return WaterOf(handle)->ReflectionAlphaAtEdge(); }
float WaterGetReflectionAlphaAtHorizon(ResPtr& handle) { return WaterOf(handle)->ReflectionAlphaAtHorizon(); }
void WaterShowMasks(ResPtr& handle, bool show) { WaterOf(handle)->ShowMasks(show); }
void WaterStart(ResPtr& handle) { WaterOf(handle)->Start(); }
void WaterStop(ResPtr& handle) { WaterOf(handle)->Stop(); }

// Finds the provider in two steps, water to current state and state to provider, and either step
// may yield nothing. The caller then receives an empty handle, which must be tested before it is
// given to a WaterTAOffsetProvider function, since those use their cast unchecked.
ResPtr WaterGetTAOffsetProvider(ResPtr& handle)
{
    // The state is looked up anew on each call, so the answer belongs to the state that is current
    // now. Ask again after the water changes state instead of keeping the handle.
    const tavik::StateData* const state = WaterOf(handle)->GetCurrentState();
    TextureAlignedOffsetProvider* const provider = state ? state->GetOffsetProvider() : nullptr;
    return provider ? ResPtr(provider) : ResPtr();
}

void WaterStateSetRefreshRate(ResPtr& handle, float rate) { StateOf(handle)->RefreshRate(rate); }
float WaterStateGetRefreshRate(ResPtr& handle) { return StateOf(handle)->RefreshRate(); }

// The face arrives as a plain number because this function is registered as a command; the cast to
// FaceType happens inside. The matching getter takes FaceType directly and is not registered
// below.
void WaterStateSetBilerp(ResPtr& handle, uint32_t face, bool on)
{
    // The state looks the face up among its own: a number that names no face
    // finds none and changes nothing.
    StateOf(handle)->Bilerp(static_cast<FaceType>(face), on);
}

bool WaterStateGetBilerp(ResPtr& handle, FaceType face) { return StateOf(handle)->Bilerp(face); }

// The four pairs from here on forward plain provider-wide values unchanged. The factors further
// down are separate settings for the bottom centre, the bottom edge and the single side levels.
void WaterTAOffsetProviderSetHorizon(ResPtr& handle, float value) { AlignedOf(handle)->Horizon(value); }
float WaterTAOffsetProviderGetHorizon(ResPtr& handle) { return AlignedOf(handle)->Horizon(); }
void WaterTAOffsetProviderSetAmplitude(ResPtr& handle, float value) { AlignedOf(handle)->Amplitude(value); }
float WaterTAOffsetProviderGetAmplitude(ResPtr& handle) { return AlignedOf(handle)->Amplitude(); }
void WaterTAOffsetProviderSetFrequency(ResPtr& handle, float value) { AlignedOf(handle)->Frequency(value); }
float WaterTAOffsetProviderGetFrequency(ResPtr& handle) { return AlignedOf(handle)->Frequency(); }
void WaterTAOffsetProviderSetCycleTime(ResPtr& handle, float value) { AlignedOf(handle)->CycleTime(value); }
float WaterTAOffsetProviderGetCycleTime(ResPtr& handle) { return AlignedOf(handle)->CycleTime(); }

void WaterTAOffsetProviderSetBottomCenterAmplitudeFactor(ResPtr& handle, float value)
{
    AlignedOf(handle)->SetBottomCenterAmplitudeFactor(value);
}

float WaterTAOffsetProviderGetBottomCenterAmplitudeFactor(ResPtr& handle)
{
    return AlignedOf(handle)->GetBottomCenterAmplitudeFactor();
}

void WaterTAOffsetProviderSetBottomEdgeAmplitudeFactor(ResPtr& handle, float value)
{
    AlignedOf(handle)->SetBottomEdgeAmplitudeFactor(value);
}

float WaterTAOffsetProviderGetBottomEdgeAmplitudeFactor(ResPtr& handle)
{
    return AlignedOf(handle)->GetBottomEdgeAmplitudeFactor();
}

// A refused level produces the warning from IsSideLevel and leaves the provider as it was. For
// example, level 4 is stored, while level 5 only warns.
void WaterTAOffsetProviderSetLevelAmplitudeFactor(ResPtr& handle, uint32_t level, float value)
{
    TextureAlignedOffsetProvider* const provider = AlignedOf(handle);
    if (IsSideLevel(provider, level))
        provider->SetSideLevelAmplitudeFactor(level, value);
}

// A refused level reads as 0. A stored factor may be 0 as well, so the warning is what tells the
// two cases apart.
float WaterTAOffsetProviderGetLevelAmplitudeFactor(ResPtr& handle, uint32_t level)
{
    TextureAlignedOffsetProvider* const provider = AlignedOf(handle);
    return IsSideLevel(provider, level) ? provider->GetSideLevelAmplitudeFactor(level) : 0.0f;
}

// Uses the same level check as the amplitude factor, so both settings accept exactly the same
// level numbers.
void WaterTAOffsetProviderSetLevelFrequencyFactor(ResPtr& handle, uint32_t level, float value)
{
    TextureAlignedOffsetProvider* const provider = AlignedOf(handle);
    if (IsSideLevel(provider, level))
        provider->SetSideLevelFrequencyFactor(level, value);
}

// Returns 0 after a warning for a level the provider does not have, without asking the provider.
float WaterTAOffsetProviderGetLevelFrequencyFactor(ResPtr& handle, uint32_t level)
{
    TextureAlignedOffsetProvider* const provider = AlignedOf(handle);
    return IsSideLevel(provider, level) ? provider->GetSideLevelFrequencyFactor(level) : 0.0f;
}

// The position and strength go to the provider exactly as given; no range is applied here. This
// function is not among the commands registered below.
void WaterInteractiveOffsetProviderDrop(ResPtr& handle, float u, float v, float strength)
{
    InteractiveOf(handle)->Drop(u, v, strength);
}

void WaterInteractiveSetViscosity(ResPtr& handle, float value) { InteractiveOf(handle)->Viscosity(value); }
float WaterInteractiveGetViscosity(ResPtr& handle) { return InteractiveOf(handle)->Viscosity(); }
void WaterInteractiveSetNormalAdjust(ResPtr& handle, float value) { InteractiveOf(handle)->NormalAdjust(value); }
float WaterInteractiveGetNormalAdjust(ResPtr& handle) { return InteractiveOf(handle)->NormalAdjust(); }
void WaterInteractiveSetFrequency(ResPtr& handle, float value) { InteractiveOf(handle)->Frequency(value); }
float WaterInteractiveGetFrequency(ResPtr& handle) { return InteractiveOf(handle)->Frequency(); }
// Unlike the neighbouring settings this one is a whole, unsigned number, so a fraction cannot be
// expressed.
void WaterInteractiveSetUpdateRepeats(ResPtr& handle, uint32_t value) { InteractiveOf(handle)->UpdateRepeats(value); }
uint32_t WaterInteractiveGetUpdateRepeats(ResPtr& handle) { return InteractiveOf(handle)->UpdateRepeats(); }

// The value is handed over with its fraction, although the getter below drops it.
void WaterInteractiveSetStableThreshold(ResPtr& handle, float value)
{
    InteractiveOf(handle)->StableThreshold(value);
}

// Truncation goes towards zero: a provider threshold of 2.75 is returned as 2, and -2.75 as -2.
// Code that reads the value and sets it again therefore loses the fraction, so keep the original
// number if it has to be restored exactly.
float WaterInteractiveGetStableThreshold(ResPtr& handle)
{
    // The threshold is compared in whole units: it reads back without its
    // fraction.
    return std::trunc(InteractiveOf(handle)->StableThreshold());
}

void WaterInteractiveSetShadingAdjust(ResPtr& handle, float value) { InteractiveOf(handle)->ShadingAdjust(value); }
float WaterInteractiveGetShadingAdjust(ResPtr& handle) { return InteractiveOf(handle)->ShadingAdjust(); }
void WaterInteractiveSetDropVelocity(ResPtr& handle, float value) { InteractiveOf(handle)->DropVelocity(value); }
float WaterInteractiveGetDropVelocity(ResPtr& handle) { return InteractiveOf(handle)->DropVelocity(); }
void WaterInteractiveSetMaxDropRadius(ResPtr& handle, float value) { InteractiveOf(handle)->MaxDropRadius(value); }
float WaterInteractiveGetMaxDropRadius(ResPtr& handle) { return InteractiveOf(handle)->MaxDropRadius(); }

// Binds each command name to its function. The string is independent of the C++ identifier, so
// renaming a function does not rename its command, while changing the string breaks the scripts
// that use it. WaterGetGlobalEnabledState is the only getter registered here.
void RegisterCommandsWater()
{
    CommandManager::AddCommand(MakeCommand("WaterSetReflectionAlphaAtEdge", &WaterSetReflectionAlphaAtEdge));
    CommandManager::AddCommand(MakeCommand("WaterSetReflectionAlphaAtHorizon", &WaterSetReflectionAlphaAtHorizon));
    CommandManager::AddCommand(MakeCommand("WaterStateSetRefreshRate", &WaterStateSetRefreshRate));
    CommandManager::AddCommand(MakeCommand("WaterShowMasks", &WaterShowMasks));
    CommandManager::AddCommand(MakeCommand("WaterStop", &WaterStop));
    CommandManager::AddCommand(MakeCommand("WaterStart", &WaterStart));
    CommandManager::AddCommand(MakeCommand("WaterTAOffsetProviderSetHorizon", &WaterTAOffsetProviderSetHorizon));
    CommandManager::AddCommand(MakeCommand("WaterTAOffsetProviderSetAmplitude", &WaterTAOffsetProviderSetAmplitude));
    CommandManager::AddCommand(MakeCommand("WaterTAOffsetProviderSetFrequency", &WaterTAOffsetProviderSetFrequency));
    CommandManager::AddCommand(MakeCommand("WaterTAOffsetProviderSetCycleTime", &WaterTAOffsetProviderSetCycleTime));
    CommandManager::AddCommand(
        MakeCommand("WaterTAOffsetProviderSetLevelAmplitudeFactor", &WaterTAOffsetProviderSetLevelAmplitudeFactor));
    CommandManager::AddCommand(
        MakeCommand("WaterTAOffsetProviderSetLevelFrequencyFactor", &WaterTAOffsetProviderSetLevelFrequencyFactor));
    CommandManager::AddCommand(MakeCommand("WaterTAOffsetProviderSetBottomCenterAmplitudeFactor",
                                           &WaterTAOffsetProviderSetBottomCenterAmplitudeFactor));
    CommandManager::AddCommand(MakeCommand("WaterTAOffsetProviderSetBottomEdgeAmplitudeFactor",
                                           &WaterTAOffsetProviderSetBottomEdgeAmplitudeFactor));
    CommandManager::AddCommand(MakeCommand("WaterInteractiveSetViscosity", &WaterInteractiveSetViscosity));
    CommandManager::AddCommand(MakeCommand("WaterInteractiveSetNormalAdjust", &WaterInteractiveSetNormalAdjust));
    CommandManager::AddCommand(MakeCommand("WaterInteractiveSetFrequency", &WaterInteractiveSetFrequency));
    CommandManager::AddCommand(MakeCommand("WaterInteractiveSetUpdateRepeats", &WaterInteractiveSetUpdateRepeats));
    CommandManager::AddCommand(
        MakeCommand("WaterInteractiveSetStableThreshold", &WaterInteractiveSetStableThreshold));
    CommandManager::AddCommand(MakeCommand("WaterInteractiveSetShadingAdjust", &WaterInteractiveSetShadingAdjust));
    CommandManager::AddCommand(MakeCommand("WaterInteractiveSetDropVelocity", &WaterInteractiveSetDropVelocity));
    CommandManager::AddCommand(MakeCommand("WaterInteractiveSetMaxDropRadius", &WaterInteractiveSetMaxDropRadius));
    CommandManager::AddCommand(MakeCommand("WaterStateSetBilerp", &WaterStateSetBilerp));
    CommandManager::AddCommand(MakeCommand("WaterSetGlobalEnabledState", &WaterSetGlobalEnabledState));
    CommandManager::AddCommand(MakeCommand("WaterGetGlobalEnabledState", &WaterGetGlobalEnabledState));
}

} // namespace ai
