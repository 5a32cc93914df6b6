#pragma once

#include <ozm_aisdk/ResPtr.h>

#include <base/ContainerAllocator.h>

#include <cstdint>

namespace ai {

// The layers of a node's scene (tavik::TextureBox), reached by handle. Each
// function casts the handle to tavik::TextureBox unless it says otherwise,
// so a missing resource or one of another class raises the handle's error
// before anything changes.

const ozm_base::Class* LayerClass();

// Any geometry: the same as GeometrySetVisibility and GeometryIsVisible.
void LayerSetVisible(ResPtr& handle, bool visible);
bool LayerIsVisible(ResPtr& handle);

// Switches the layer to `state`. A layer going from one specific state to
// another passes through its default state first: "state_ls_default" for
// the states named "state_ls...", when the layer has it, and
// "state_default" otherwise; only the default states are entered with the
// faces hidden first. The node's default layer, "layer_default", carries
// the z-boxes and layer masks of the current context along (their light-set
// states named without "ls_"). A z-box or layer mask handed to this
// function is left alone: it only follows the default layer.
void LayerSetState(ResPtr& handle, const oxa::BasicString& state);
// Appends the layer's state names, in name order.
void LayerEnumerateStates(ResPtr& handle, oxa::List<oxa::BasicString>& out);
const char* LayerGetCurrentStateName(ResPtr& handle);
const char* LayerGetName(ResPtr& handle);
void LayerMaskShow(ResPtr& handle, bool show);
bool LayerIsLayerExtractMask(ResPtr& handle);
void LayerSetFaceVisibility(ResPtr& handle, uint32_t face, bool visible);
void LayerSetSliceVisibility(ResPtr& handle, uint32_t face, uint32_t first, uint32_t second, bool visible);

// The one layer-mask blend setting of the texture-box renderer. Before the
// rendering module has made its renderer there is no setting: the setter is
// refused with a warning and the getter answers false.
void LayerMaskUseOldBlendMode(bool useOld);
bool LayerMaskIsUsingOldBlendMode();

// Adds the layer commands to the command manager.
void RegisterCommandsLayer();

} // namespace ai
