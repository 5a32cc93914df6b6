/*
 * Ties a scene-graph node to a resource, so that activating the resource hangs the node in a layer
 * of the nearest Context's scene root and deactivating takes it out. The layer is found from
 * m_LayerIndex and m_LayerNodeType both when attaching and when detaching, so the setters change
 * these only while the node is detached. They ask NodeFather first whether the node hangs
 * anywhere, and attach again only if it did.
 */
#include <ozm_tavik/NevraNodeResource.h>

#include <ozm_tavik/Context.h>

#include "core/Warning.h"

#include <nevra/Node.h>

#include <cmath>
#include <new>
#include <numbers>

namespace tavik {
namespace {

// Applies to each component: a position this close to the origin has no usable direction.
constexpr float kOrientationEpsilon = 0.0001f;

} // namespace

const ozm_base::Class NevraNodeResource::ms_class("NevraNodeResource", &Resource::ms_class, 0, nullptr);

NevraNodeResource::NevraNodeResource() = default;

// Fills m_Node although const, and throws rather than answering null, so callers need no check.
nevra::Node* NevraNodeResource::MakeNode() const
{
    m_Node = nevra::Node::Create();
    if (!m_Node)
        throw std::bad_alloc();
    return m_Node.Get();
}

nevra::Node* NevraNodeResource::NodeFather() const
{
    // A resource without a node has no father, and no node is made just to find out.
    return m_Node ? m_Node->GetFather() : nullptr;
}

NevraNodeResource::~NevraNodeResource()
{
    // A resource destroyed while active must not leave its node drawn (and
    // counted) in a layer it can no longer leave.
    try {
        DetachFromParent();
    } catch (...) {
    }
}

void NevraNodeResource::Activate()
{
    Resource::Activate();
    AttachToParent();
}

void NevraNodeResource::Deactivate()
{
    Resource::Deactivate();
    DetachFromParent();
}

const oxa::Matrix44& NevraNodeResource::GetLocalMatrix() const
{
    return *GetNode()->GetLocalMatrix();
}

void NevraNodeResource::SetLocalMatrix(const oxa::Matrix44& matrix)
{
    nevra::Node* node = GetNode();
    node->SetLocalMatrix(matrix);
    m_SignalLocalMatrixChanged.Emit(this, *node->GetLocalMatrix());
}

// Derives the angles, in radians, from the direction of the node's translation, not from its
// rotation. For (3, 0, 4) the length is 5, so pitch is asin(0.8), about 0.927, and yaw is
// atan2(-0.6, 0), or -pi/2, which becomes 3pi/2. A position at the origin gives zero for both.
void NevraNodeResource::GetOrientation(float& pitch, float& yaw) const
{
    oxa::Vector3 position;
    GetLocalMatrix().GetTranslation(position);
    if (std::fabs(position.x) <= kOrientationEpsilon && std::fabs(position.y) <= kOrientationEpsilon &&
        std::fabs(position.z) <= kOrientationEpsilon) {
        pitch = 0.0f;
        yaw = 0.0f;
        return;
    }
    const float length = std::sqrt(position.x * position.x + position.y * position.y + position.z * position.z);
    const float x = position.x / length;
    const float y = position.y / length;
    const float z = position.z / length;
    constexpr float halfPi = std::numbers::pi_v<float> / 2.0f;
    // Rounding can carry z just past 1, where asin gives NaN, so the poles are set directly.
    if (z >= 1.0f)
        pitch = halfPi;
    else if (z <= -1.0f)
        pitch = -halfPi;
    else
        pitch = std::asin(z);
    yaw = std::atan2(-x, y);
    if (yaw < 0.0f)
        yaw += 2.0f * std::numbers::pi_v<float>;
}

void NevraNodeResource::SetLayerNodeType(Node::LayerNodeType type)
{
    if (type == m_LayerNodeType)
        return;
    // Detaching comes before the assignment because it looks for the node under the old type. With
    // LAYER_NODE_NONE as the new type, the node stays detached.
    const bool hanging = NodeFather() != nullptr;
    if (hanging)
        DetachFromParent();
    m_LayerNodeType = type;
    if (hanging)
        AttachToParent();
}

void NevraNodeResource::SetLayerIndex(uint32_t index)
{
    if (index == m_LayerIndex)
        return;
    const bool hanging = NodeFather() != nullptr;
    if (hanging)
        DetachFromParent();
    m_LayerIndex = index;
    if (hanging)
        AttachToParent();
    // Also emitted when the node hangs nowhere, but not when the index stays the same.
    m_SignalLayerIndexChanged.Emit(this, m_LayerIndex);
}

void NevraNodeResource::AttachToParent()
{
    if (m_LayerNodeType == Node::LAYER_NODE_NONE)
        return;
    Context* context = GetParentContext();
    Node* root = context ? context->GetNode() : nullptr;
    if (!root) {
        TAVIK_WARNING("The scene resource \"%s\" has no context scene root to hang its node on.", GetName());
        return;
    }
    // Attaching again changes nothing: a node hung twice would be cloned.
    if (NodeFather() && NodeFather() == root->GetLayerNode(m_LayerIndex, m_LayerNodeType))
        return;
    root->AddChildToLayer(m_LayerIndex, m_LayerNodeType, GetNode());
}

void NevraNodeResource::DetachFromParent()
{
    nevra::Node* father = NodeFather();
    if (!father)
        return;
    Context* context = m_LayerNodeType == Node::LAYER_NODE_NONE ? nullptr : GetParentContext();
    Node* root = context ? context->GetNode() : nullptr;
    if (root)
        root->RemoveChildFromLayer(m_LayerIndex, m_LayerNodeType, m_Node.Get());
    // Type 17, or a node that is not where the layer says: take it from
    // wherever it hangs.
    if (m_Node->GetFather() == father)
        father->RemoveChild(m_Node.Get());
}

// Null and the node already held are ignored. The old node's local matrix is not copied over, and
// m_SignalLocalMatrixChanged is not emitted.
void NevraNodeResource::Set(nevra::Node* node)
{
    if (!node || node == m_Node.Get())
        return;
    // The new node takes the old one's place in the scene.
    nevra::Node* father = NodeFather();
    // The father is remembered before detaching, since the old node no longer tells afterwards
    // where it hung.
    if (father)
        DetachFromParent();
    m_Node = node;
    if (!father)
        return;
    if (m_LayerNodeType == Node::LAYER_NODE_NONE)
        father->AddChild(m_Node.Get());
    else
        AttachToParent();
}

// Links the scene nodes only; the resource tree and its ownership are not touched.
void NevraNodeResource::AddChild(NevraNodeResource* child)
{
    if (child && child != this)
        GetNode()->AddChild(child->GetNode());
}

void NevraNodeResource::RemoveChild(NevraNodeResource* child)
{
    if (child)
        GetNode()->RemoveChild(child->GetNode());
}

// The search starts at the parent, so a resource is never its own context, and the nearest one
// wins.
Context* NevraNodeResource::GetParentContext() const
{
    for (Resource* ancestor = GetParent(); ancestor; ancestor = ancestor->GetParent()) {
        if (ancestor->IsInstanceOf(Context::GetStaticType()))
            return static_cast<Context*>(ancestor);
    }
    return nullptr;
}

} // namespace tavik
