#pragma once

#include <ozm_aisdk/ResPtr.h>

#include <ozm_tavik/NevraNodeResource.h>
#include <ozm_tavik/Node.h>

#include <base/Matrix44.h>

#include <cstdint>

namespace nevra {
class Node;
}

namespace ai {

// Where a scene node hangs in its context's layers; LAYER_NODE_NONE (17)
// puts it in no layer at all.
using LayerNodeType = tavik::Node::LayerNodeType;

// The framework's scene-node resources reached by handle: each function
// casts the handle to tavik::NevraNodeResource (or the class it names), so a
// missing resource or one of another class raises the handle's error before
// anything changes.

const ozm_base::Class* NevraNodeClass();
uint32_t NevraNodeGetNumberOfLayers();
// The root layers' enabled flags, shared by every context.
bool NevraNodeIsLayerIndexEnable(uint32_t layer);
void NevraNodeEnableLayerIndex(uint32_t layer, bool enable);

tavik::NevraNodeResource::LocalMatrixSignal& NevraNodeGetSignalLocalMatrixChanged(const ResPtr& handle);
tavik::NevraNodeResource::LayerIndexSignal& NevraNodeGetSignalChangeLayerIndex(const ResPtr& handle);

const oxa::Matrix44& NevraNodeGetLocalMatrix(const ResPtr& handle);
// The node's own matrix, as the local one: logic has always read it so.
const oxa::Matrix44& NevraNodeGetGlobalMatrix(const ResPtr& handle);
void NevraNodeSetLocalMatrix(const ResPtr& handle, const oxa::Matrix44& matrix);
// Places the node `distance` away from its parent's origin in the direction
// of pitch and yaw (degrees), scaled uniformly:
// Rz(yaw) * Rx(pitch) * T(0, distance, 0) * S(scale).
void NevraNodeSetTransform(const ResPtr& handle, float pitch, float yaw, float distance, float scale);
// The pitch and yaw (radians) of the direction to the node's position.
void NevraNodeGetOrientation(const ResPtr& handle, float& pitch, float& yaw);
// The current context's world-to-node matrix; the identity without one.
const oxa::Matrix44& NevraNodeWorldToNodeMatrix();
nevra::Node* NevraNodeGetNode(const ResPtr& handle);

uint32_t NevraNodeGetLayerIndex(const ResPtr& handle);
void NevraNodeSetLayerIndex(const ResPtr& handle, uint32_t layer);
LayerNodeType NevraNodeGetLayerNodeType(const ResPtr& handle);
void NevraNodeSetLayerNodeType(const ResPtr& handle, LayerNodeType type);
// Takes the node out of its layer (layer node type 17).
void NevraNodeDetach(const ResPtr& handle);
// The same for a geometry only.
void NevraNodeDetachFromLayer(ResPtr& handle);
// Takes the child out of its layer and hangs it below the parent's node.
void NevraNodeAttach(const ResPtr& parent, const ResPtr& child);
// Layer index, then the geometry's layer node type, then hangs the node in
// that layer, once.
void NevraNodeAttachToLayer(ResPtr& handle, uint32_t layer, LayerNodeType type);

// Bare scene-graph nodes. A child that has a parent already is hung as a
// copy (the scene graph's rule).
void NevraNodePtrAttach(nevra::Node* parent, nevra::Node* child);
// Nothing for a node without a parent.
void NevraNodePtrDetach(nevra::Node* node);
void NevraNodePtrClearAllChild(nevra::Node* node);

// Adds the scene-node commands to the command manager.
void RegisterCommandsNevraNode();

} // namespace ai
