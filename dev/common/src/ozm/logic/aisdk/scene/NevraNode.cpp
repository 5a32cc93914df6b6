/*
 * Places scene nodes, and hangs them either on a render layer or below another node. Most
 * functions take a ResPtr handle and work on the node resource; the Ptr functions work on raw
 * engine nodes and leave layer settings untouched. A node's layer is described by an index and a
 * node type, and setting the type to LAYER_NODE_NONE is how a node is taken off its layer. The
 * switches for root layers are static and therefore shared by all nodes.
 */
#include <ozm_aisdk/CommandManager.h>
#include <ozm_aisdk/CommandTemplate.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/NevraNode.h>

#include <ozm_tavik/Context.h>
#include <ozm_tavik/ResourceManager.h>

#include <nevra/Node.h>

#include <base/MathUtil.h>

#include <cmath>

namespace ai {

namespace {

// Degrees to radians in single precision, as placements have always been
// computed.

tavik::NevraNodeResource* NodeOf(const ResPtr& handle)
{
    // Resolving a handle caches the resource it found; the name stays.
    return const_cast<ResPtr&>(handle).Cast<tavik::NevraNodeResource>();
}

} // namespace

const ozm_base::Class* NevraNodeClass() { return tavik::NevraNodeResource::GetStaticType(); }
uint32_t NevraNodeGetNumberOfLayers() { return tavik::Node::GetNumberOfLayers(); }
bool NevraNodeIsLayerIndexEnable(uint32_t layer) { return tavik::Node::IsRootLayerEnable(layer); }
void NevraNodeEnableLayerIndex(uint32_t layer, bool enable) { tavik::Node::EnableRootLayer(layer, enable); }

tavik::NevraNodeResource::LocalMatrixSignal& NevraNodeGetSignalLocalMatrixChanged(const ResPtr& handle)
{
    return NodeOf(handle)->m_SignalLocalMatrixChanged;
}

tavik::NevraNodeResource::LayerIndexSignal& NevraNodeGetSignalChangeLayerIndex(const ResPtr& handle)
{
    return NodeOf(handle)->m_SignalLayerIndexChanged;
}

const oxa::Matrix44& NevraNodeGetLocalMatrix(const ResPtr& handle) { return NodeOf(handle)->GetLocalMatrix(); }
const oxa::Matrix44& NevraNodeGetGlobalMatrix(const ResPtr& handle) { return NodeOf(handle)->GetLocalMatrix(); }

void NevraNodeSetLocalMatrix(const ResPtr& handle, const oxa::Matrix44& matrix)
{
    NodeOf(handle)->SetLocalMatrix(matrix);
}

// Builds the local matrix from scratch, so whatever transform the node had before is replaced, not
// added to. Angles are in degrees.
void NevraNodeSetTransform(const ResPtr& handle, float pitch, float yaw, float distance, float scale)
{
    tavik::NevraNodeResource* const node = NodeOf(handle);
    const float a = pitch * oxa::MATH_DEGREES_TO_RADIANS;
    const float b = yaw * oxa::MATH_DEGREES_TO_RADIANS;
    const float ca = std::cos(a);
    const float sa = std::sin(a);
    const float cb = std::cos(b);
    const float sb = std::sin(b);
    // The scale sits on the diagonal and the last entry stays 1, so all three axes scale alike.
    const oxa::Matrix44 scaling(scale, 0, 0, 0, 0, scale, 0, 0, 0, 0, scale, 0, 0, 0, 0, 1);
    // The distance is an offset along the Y axis, which the rotations then swing to its final
    // direction.
    const oxa::Matrix44 translation(1, 0, 0, 0, 0, 1, 0, distance, 0, 0, 1, 0, 0, 0, 0, 1);
    const oxa::Matrix44 aroundX(1, 0, 0, 0, 0, ca, -sa, 0, 0, sa, ca, 0, 0, 0, 0, 1);
    const oxa::Matrix44 aroundZ(cb, -sb, 0, 0, sb, cb, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1);
    // Read from the right: scale, move out, tilt by pitch around X, turn by yaw around Z. Scaling
    // comes first so that it does not stretch the distance: with scale 2 and distance 10, the
    // point (0, 1, 0) moves to (0, 12, 0), not to (0, 22, 0). With pitch 0, yaw 90 and distance 10
    // the node's origin lands at about (-10, 0, 0); with pitch 90 and yaw 0, at about (0, 0, 10).
    node->SetLocalMatrix(aroundZ * (aroundX * (translation * scaling)));
}

void NevraNodeGetOrientation(const ResPtr& handle, float& pitch, float& yaw)
{
    NodeOf(handle)->GetOrientation(pitch, yaw);
}

// The matrix belongs to the node of the current context. If the manager, the context or its node
// is absent, the identity is returned, so callers get a usable reference at any time, but cannot
// tell this case from a real identity.
const oxa::Matrix44& NevraNodeWorldToNodeMatrix()
{
    const tavik::ResourceManager* const manager = tavik::ResourceManager::GetSingletonInstanceFast();
    const tavik::Context* const context = manager ? manager->GetCurrentContext() : nullptr;
    const tavik::Node* const node = context ? context->GetNode() : nullptr;
    return node ? node->GetWorldToNodeMatrix() : oxa::Matrix44::Identity;
}

nevra::Node* NevraNodeGetNode(const ResPtr& handle) { return NodeOf(handle)->GetNode(); }
uint32_t NevraNodeGetLayerIndex(const ResPtr& handle) { return NodeOf(handle)->GetLayerIndex(); }
void NevraNodeSetLayerIndex(const ResPtr& handle, uint32_t layer) { NodeOf(handle)->SetLayerIndex(layer); }
LayerNodeType NevraNodeGetLayerNodeType(const ResPtr& handle) { return NodeOf(handle)->GetLayerNodeType(); }
void NevraNodeSetLayerNodeType(const ResPtr& handle, LayerNodeType type) { NodeOf(handle)->SetLayerNodeType(type); }
// Changes the type on the node resource itself, while NevraNodeDetachFromLayer goes through the
// geometry function, as NevraNodeAttachToLayer does.
void NevraNodeDetach(const ResPtr& handle) { NodeOf(handle)->SetLayerNodeType(tavik::Node::LAYER_NODE_NONE); }
void NevraNodeDetachFromLayer(ResPtr& handle) { GeometrySetLayerNodeType(handle, tavik::Node::LAYER_NODE_NONE); }

void NevraNodeAttach(const ResPtr& parent, const ResPtr& child)
{
    tavik::NevraNodeResource* const parentNode = NodeOf(parent);
    tavik::NevraNodeResource* const childNode = NodeOf(child);
    // The child leaves its layer before it gets a parent; otherwise it could hang from the layer
    // and from the parent at once. Both handles are resolved above, ahead of this first change.
    childNode->SetLayerNodeType(tavik::Node::LAYER_NODE_NONE);
    parentNode->GetNode()->AddChild(childNode->GetNode());
}

void NevraNodeAttachToLayer(ResPtr& handle, uint32_t layer, LayerNodeType type)
{
    tavik::NevraNodeResource* const node = NodeOf(handle);
    // The index is set before the type, so that the type change already applies to the requested
    // layer.
    node->SetLayerIndex(layer);
    GeometrySetLayerNodeType(handle, type);
    // The layer moves re-attach a node that already hung somewhere; the
    // resource's attachment hangs it once, never a copy.
    node->AttachToParent();
}

void NevraNodePtrAttach(nevra::Node* parent, nevra::Node* child) { parent->AddChild(child); }

void NevraNodePtrDetach(nevra::Node* node)
{
    // A node without a father is left alone, so detaching twice does no harm.
    if (nevra::Node* const father = node->GetFather())
        father->RemoveChild(node);
}

void NevraNodePtrClearAllChild(nevra::Node* node)
{
    // The first child is taken each time, because removal shifts the remaining ones; counting an
    // index upwards would skip every second child. The loop ends when the count reaches zero, so a
    // node without children is left as it is.
    while (node->GetChildrenCount() != 0)
        node->RemoveChild(node->GetChild(0));
}

// Scripts get the handle-based functions alone; those that take or return raw node pointers are
// not registered.
void RegisterCommandsNevraNode()
{
    CommandManager::AddCommand(MakeCommand("NevraNodeSetTransform", &NevraNodeSetTransform));
    CommandManager::AddCommand(MakeCommand("NevraNodeSetLayerIndex", &NevraNodeSetLayerIndex));
    CommandManager::AddCommand(MakeCommand("NevraNodeIsLayerIndexEnable", &NevraNodeIsLayerIndexEnable));
    CommandManager::AddCommand(MakeCommand("NevraNodeEnableLayerIndex", &NevraNodeEnableLayerIndex));
    CommandManager::AddCommand(MakeCommand("NevraNodeGetNumberOfLayers", &NevraNodeGetNumberOfLayers));
    CommandManager::AddCommand(MakeCommand("NevraNodeAttach", &NevraNodeAttach));
}

} // namespace ai
