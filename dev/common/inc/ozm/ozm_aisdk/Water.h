#pragma once

#include <ozm_aisdk/ResPtr.h>

#include <ozm_tavik/FaceType.h>
#include <ozm_tavik/InteractiveWaterOffsetProvider.h>

#include <cstdint>

namespace ai {

// The framework's water surfaces, their states and the two offset providers
// that move them, reached by handle. Each function casts the handle to the
// class it acts on first (tavik::WaterResource, tavik::StateData,
// tavik::TextureAlignedOffsetProvider or tavik::InteractiveOffsetProvider),
// so a missing resource or one of another class raises the handle's error
// before anything changes.

using FaceType = tavik::FaceType;

const ozm_base::Class* WaterClass();

// The switch that turns every water surface off: while it is off no surface
// changes state.
void WaterSetGlobalEnabledState(bool enabled);
bool WaterGetGlobalEnabledState();

// The interactive providers' class-wide signals; the first argument is the
// provider that emits. A click on the water starts an interaction with the
// permission true and the provider's drop velocity (its whole part): a slot
// that sets the permission false takes neither the click nor the drop.
tavik::InteractiveOffsetProvider::StartSignal& WaterGetSignalStartOfInteraction();
tavik::InteractiveOffsetProvider::ResourceSignal& WaterGetSignalInteractionMove();
tavik::InteractiveOffsetProvider::ResourceSignal& WaterGetSignalEndOfInteraction();

// Water surfaces.
void WaterSetReflectionAlphaAtEdge(ResPtr& handle, float alpha);
void WaterSetReflectionAlphaAtHorizon(ResPtr& handle, float alpha);
float WaterGetReflectionAlphaAtEdge(ResPtr& handle);
float WaterGetReflectionAlphaAtHorizon(ResPtr& handle);
void WaterShowMasks(ResPtr& handle, bool show);
void WaterStart(ResPtr& handle);
void WaterStop(ResPtr& handle);
// The texture-aligned provider of the surface's current state; an empty
// handle when the surface has no current state or the state no such
// provider.
ResPtr WaterGetTAOffsetProvider(ResPtr& handle);

// Water states.
void WaterStateSetRefreshRate(ResPtr& handle, float rate);
float WaterStateGetRefreshRate(ResPtr& handle);
// Nothing for a face the state has no water on; such a face reads false.
void WaterStateSetBilerp(ResPtr& handle, uint32_t face, bool on);
bool WaterStateGetBilerp(ResPtr& handle, FaceType face);

// Texture-aligned providers. A side level is 0 to 4: another is refused
// with a warning, its getters answering 0.
void WaterTAOffsetProviderSetHorizon(ResPtr& handle, float value);
float WaterTAOffsetProviderGetHorizon(ResPtr& handle);
void WaterTAOffsetProviderSetAmplitude(ResPtr& handle, float value);
float WaterTAOffsetProviderGetAmplitude(ResPtr& handle);
void WaterTAOffsetProviderSetFrequency(ResPtr& handle, float value);
float WaterTAOffsetProviderGetFrequency(ResPtr& handle);
void WaterTAOffsetProviderSetCycleTime(ResPtr& handle, float value);
float WaterTAOffsetProviderGetCycleTime(ResPtr& handle);
void WaterTAOffsetProviderSetBottomCenterAmplitudeFactor(ResPtr& handle, float value);
float WaterTAOffsetProviderGetBottomCenterAmplitudeFactor(ResPtr& handle);
void WaterTAOffsetProviderSetBottomEdgeAmplitudeFactor(ResPtr& handle, float value);
float WaterTAOffsetProviderGetBottomEdgeAmplitudeFactor(ResPtr& handle);
void WaterTAOffsetProviderSetLevelAmplitudeFactor(ResPtr& handle, uint32_t level, float value);
float WaterTAOffsetProviderGetLevelAmplitudeFactor(ResPtr& handle, uint32_t level);
void WaterTAOffsetProviderSetLevelFrequencyFactor(ResPtr& handle, uint32_t level, float value);
float WaterTAOffsetProviderGetLevelFrequencyFactor(ResPtr& handle, uint32_t level);

// Interactive providers. Viscosity, stable threshold and drop velocity are
// kept in whole 1/256 units (the value × 256 truncated toward zero); the
// stable threshold reads back as a whole number.
// A drop at (u, v), each in [0, 1) across the provider's grid; a cell that
// is not water takes none.
void WaterInteractiveOffsetProviderDrop(ResPtr& handle, float u, float v, float strength);
void WaterInteractiveSetViscosity(ResPtr& handle, float value);
float WaterInteractiveGetViscosity(ResPtr& handle);
void WaterInteractiveSetNormalAdjust(ResPtr& handle, float value);
float WaterInteractiveGetNormalAdjust(ResPtr& handle);
// Also sets the update period to 1000 / frequency milliseconds.
void WaterInteractiveSetFrequency(ResPtr& handle, float value);
float WaterInteractiveGetFrequency(ResPtr& handle);
void WaterInteractiveSetUpdateRepeats(ResPtr& handle, uint32_t value);
uint32_t WaterInteractiveGetUpdateRepeats(ResPtr& handle);
void WaterInteractiveSetStableThreshold(ResPtr& handle, float value);
float WaterInteractiveGetStableThreshold(ResPtr& handle);
// Also rebuilds the provider's shading table.
void WaterInteractiveSetShadingAdjust(ResPtr& handle, float value);
float WaterInteractiveGetShadingAdjust(ResPtr& handle);
void WaterInteractiveSetDropVelocity(ResPtr& handle, float value);
float WaterInteractiveGetDropVelocity(ResPtr& handle);
void WaterInteractiveSetMaxDropRadius(ResPtr& handle, float value);
float WaterInteractiveGetMaxDropRadius(ResPtr& handle);

// Adds the water commands to the command manager.
void RegisterCommandsWater();

} // namespace ai
