/*
 * Keeps static root layers of scene nodes and hangs each Node's own layer nodes under the root
 * node of the same layer and type. Content goes in with AddChildToLayer, joins the shared tree on
 * Activate, and leaves it in Deactivate, Clear or the destructor. Init must have made the roots
 * before Activate can attach anything. The roots count the attached layer nodes that hold
 * children, and a generation number tells a Node whether its attachment belongs to the current
 * roots.
 */
#include <ozm_tavik/Node.h>

#include "core/Warning.h"

#include <nevra/Node.h>
#include <nevra/NodeVisitorRefresh.h>

#include <cinttypes>
#include <new>

namespace tavik {
namespace {

// Types 0 to 9 exist once in each numbered layer. A higher type is looked up in the one single
// layer instead, and the layer number passed with it is then ignored.
constexpr uint32_t kLastLayerType = 9;

nevra::Node* NewSceneNode()
{
    nevra::Node* node = nevra::Node::Create();
    if (!node)
        throw std::bad_alloc();
    return node;
}

// Whether `child` hangs directly under `parent`.
bool IsChildOf(const nevra::Node* child, const nevra::Node* parent)
{
    return child && parent && child->GetFather() == parent;
}

} // namespace

const ozm_base::Class Node::ms_class("Node", &Resource::ms_class, 0, nullptr);

std::array<std::unique_ptr<Node::RootLayer>, Node::kLayerCount> Node::ms_rootLayers;
std::unique_ptr<Node::RootLayer> Node::ms_rootSingleLayerNodes;
// Raised by Init for each new set of roots. A Node remembers the value it attached under; a
// mismatch means its attached flags speak of roots that are gone.
uint32_t Node::ms_rootGeneration = 0;
bool Node::ms_rootsRefreshed = false;
uint64_t Node::ms_refreshedChangeCount = 0;
uint32_t Node::ms_refreshedRootGeneration = 0;

// ---------------------------------------------------------------------------
// Layers

Node::LayerBase::LayerBase(uint32_t firstType, uint32_t lastType)
    : m_FirstType(firstType), m_LastType(lastType), m_Count(lastType - firstType + 1)
{
    // Room is taken first, so that the vector never has to grow while a fresh raw node has no
    // holder yet. Types 0 to 9 give a count of 10, with type 9 at index 9.
    m_Nodes.reserve(m_Count);
    for (uint32_t i = 0; i < m_Count; ++i)
        m_Nodes.emplace_back(NewSceneNode());
}

Node::LayerBase::~LayerBase()
{
    Clear();
}

nevra::Node* Node::LayerBase::GetNode(uint32_t type) const
{
    // Covers comes first because the unsigned subtraction would wrap for a type below m_FirstType.
    // The size test matters after Clear, when the range still stands but the vector is empty.
    if (!Covers(type) || type - m_FirstType >= m_Nodes.size())
        return nullptr;
    return m_Nodes[type - m_FirstType].Get();
}

void Node::LayerBase::Clear()
{
    m_Nodes.clear();
    m_Attached = false;
}

Node::RootLayer::RootLayer(uint32_t firstType, uint32_t lastType)
    : LayerBase(firstType, lastType), m_UsedCounts(GetCount(), 0)
{
}

Node::RootLayer::~RootLayer()
{
    // This has to run here: the base destructor only reaches LayerBase::Clear, which drops the
    // nodes without taking nested ones out of their parents.
    Clear();
}

uint32_t Node::RootLayer::GetUsedCount(uint32_t type) const
{
    return Covers(type) && type - GetFirstType() < m_UsedCounts.size() ? m_UsedCounts[type - GetFirstType()] : 0;
}

// Puts one type's root node under another's. Used counts stay separate: content under the child
// type does not raise the parent type's count.
void Node::RootLayer::Nest(uint32_t childType, uint32_t parentType)
{
    nevra::Node* child = GetNode(childType);
    nevra::Node* parent = GetNode(parentType);
    if (child && parent)
        parent->AddChild(child);
}

void Node::RootLayer::RaiseUsedCount(uint32_t type)
{
    if (!Covers(type) || type - GetFirstType() >= m_UsedCounts.size())
        return;
    // Counts filled layer nodes, not their children: two attached Nodes that each hang three
    // objects on this type make it 2.
    ++m_UsedCounts[type - GetFirstType()];
    m_Used = true;
}

void Node::RootLayer::LowerUsedCount(uint32_t type)
{
    if (!Covers(type) || type - GetFirstType() >= m_UsedCounts.size())
        return;
    uint32_t& count = m_UsedCounts[type - GetFirstType()];
    if (count == 0)
        return;
    if (--count != 0)
        return;
    // Another type may still be in use. With counts 1 and 2, lowering the first to 0 clears the
    // flag, then the scan finds the 2 and sets it again.
    m_Used = false;
    for (uint32_t other : m_UsedCounts)
        m_Used = m_Used || other != 0;
}

void Node::RootLayer::Clear()
{
    // A nested type node is held by its parent as well: take it out first,
    // so that nothing of this layer outlives it.
    for (uint32_t type = GetFirstType(); type <= GetLastType(); ++type) {
        nevra::Node* node = GetNode(type);
        if (node && node->GetFather())
            node->GetFather()->RemoveChild(node);
    }
    m_WorldTypes.clear();
    m_UsedCounts.assign(m_UsedCounts.size(), 0);
    m_Used = false;
    // Last, because the loop above finds the nodes through GetNode, which returns null once the
    // base has dropped them.
    LayerBase::Clear();
}

// ---------------------------------------------------------------------------
// Static root layers

void Node::Init()
{
    // A second Init starts from new, empty roots. Nodes attached to the old ones are not told;
    // they notice the new generation at their next Activate.
    DeInit();
    ++ms_rootGeneration;
    for (std::unique_ptr<RootLayer>& root : ms_rootLayers) {
        root = std::make_unique<RootLayer>(0, kLastLayerType);
        // World types receive the matrix of SetLayersWorldToNodeMatrix. Being nested below the
        // plain type, they keep that matrix off the plain type's other children.
        root->AddWorldType(LAYER_NODE_GEOMETRY_WORLD);
        root->AddWorldType(LAYER_NODE_OVERLAY_WORLD);
        root->Nest(LAYER_NODE_GEOMETRY_WORLD, LAYER_NODE_GEOMETRY);
        root->Nest(LAYER_NODE_OVERLAY_WORLD, LAYER_NODE_OVERLAY);
    }
    ms_rootSingleLayerNodes = std::make_unique<RootLayer>(kFirstSingleLayerNode, kLastSingleLayerNode);
    ms_rootSingleLayerNodes->AddWorldType(LAYER_NODE_LIGHT_WORLD);
    ms_rootSingleLayerNodes->Nest(LAYER_NODE_LIGHT_WORLD, LAYER_NODE_LIGHT);
}

// Leaves ms_rootGeneration as it is, so a matching generation alone does not prove that roots
// exist. The attachment checks therefore ask IsInitialized as well.
void Node::DeInit()
{
    for (std::unique_ptr<RootLayer>& root : ms_rootLayers)
        root.reset();
    ms_rootSingleLayerNodes.reset();
}

Node::RootLayer* Node::FindRootLayer(uint32_t layer, uint32_t type)
{
    if (type > kLastLayerType)
        return ms_rootSingleLayerNodes && ms_rootSingleLayerNodes->Covers(type) ? ms_rootSingleLayerNodes.get()
                                                                                 : nullptr;
    return layer < kLayerCount ? ms_rootLayers[layer].get() : nullptr;
}

nevra::Node* Node::GetRootLayerNode(uint32_t layer, LayerNodeType type)
{
    const RootLayer* root = FindRootLayer(layer, type);
    return root ? root->GetNode(type) : nullptr;
}

void Node::RootLayerAccept(uint32_t layer, LayerNodeType type, nevra::NodeVisitor* visitor)
{
    nevra::Node* node = GetRootLayerNode(layer, type);
    if (node && visitor)
        node->Accept(visitor);
}

bool Node::IsRootLayerUsed(uint32_t layer)
{
    return layer < kLayerCount && ms_rootLayers[layer] && ms_rootLayers[layer]->IsUsed();
}

bool Node::IsRootLayerEnable(uint32_t layer)
{
    return layer < kLayerCount && ms_rootLayers[layer] && ms_rootLayers[layer]->IsEnabled();
}

void Node::EnableRootLayer(uint32_t layer, bool enable)
{
    if (layer < kLayerCount && ms_rootLayers[layer])
        ms_rootLayers[layer]->SetEnabled(enable);
}

bool Node::IsRootLayerNodeUsed(uint32_t layer, LayerNodeType type)
{
    const RootLayer* root = FindRootLayer(layer, type);
    return root && root->GetUsedCount(type) != 0;
}

void Node::RefreshAllRoot()
{
    // A walk that ended with nothing changed since it started left every
    // root node up to date; until a tree changes or the roots are made
    // again, the next walk would find them all so and visit none.
    const uint64_t changes = nevra::Node::GetChangeCount();
    if (ms_rootsRefreshed && changes == ms_refreshedChangeCount && ms_rootGeneration == ms_refreshedRootGeneration)
        return;
    // Cleared before the walk, so that leaving early, by the return below or by an exception,
    // makes the next call walk again.
    ms_rootsRefreshed = false;
    nevra::NodeVisitorRefresh refresh;
    auto visit = [&refresh](const RootLayer* root) {
        if (!root)
            return;
        for (uint32_t type = root->GetFirstType(); type <= root->GetLastType(); ++type)
            if (nevra::Node* node = root->GetNode(type))
                refresh.VisitIfStale(node);
    };
    for (const std::unique_ptr<RootLayer>& root : ms_rootLayers)
        visit(root.get());
    visit(ms_rootSingleLayerNodes.get());
    // An object told of a refresh may have moved a node the walk had passed.
    if (nevra::Node::GetChangeCount() != changes)
        return;
    ms_rootsRefreshed = true;
    ms_refreshedChangeCount = changes;
    ms_refreshedRootGeneration = ms_rootGeneration;
}

void Node::SetLayersWorldToNodeMatrix(const oxa::Matrix44& matrix)
{
    auto apply = [&matrix](const RootLayer* root) {
        if (!root)
            return;
        for (uint32_t type : root->GetWorldTypes())
            if (nevra::Node* node = root->GetNode(type))
                node->SetLocalMatrix(matrix);
    };
    for (const std::unique_ptr<RootLayer>& root : ms_rootLayers)
        apply(root.get());
    apply(ms_rootSingleLayerNodes.get());
}

void Node::AddDefaultLight(nevra::Node* light)
{
    nevra::Node* parent = GetRootLayerNode(0, LAYER_NODE_LIGHT);
    if (!light || !parent)
        return;
    parent->AddChild(light);
    // Counted like one filled layer node. Detaching Nodes or removing their children does not take
    // this share back, so the light type stays used until the roots are made again.
    ms_rootSingleLayerNodes->RaiseUsedCount(LAYER_NODE_LIGHT);
}

// ---------------------------------------------------------------------------
// A node's layers

Node::Node()
{
    for (std::unique_ptr<Layer>& layer : m_Layers)
        layer = std::make_unique<Layer>(0, kLastLayerType);
    m_SingleLayer = std::make_unique<Layer>(kFirstSingleLayerNode, kLastSingleLayerNode);
    Load(nullptr);
    m_User = "Modeleur(e)";
}

Node::~Node()
{
    // The roots must not keep this node's layer nodes once it is gone.
    DetachLayers();
}

Node::Layer* Node::FindLayer(uint32_t layer, uint32_t type) const
{
    if (type > kLastLayerType)
        return m_SingleLayer && m_SingleLayer->Covers(type) ? m_SingleLayer.get() : nullptr;
    return layer < kLayerCount ? m_Layers[layer].get() : nullptr;
}

nevra::Node* Node::GetLayerNode(uint32_t layer, LayerNodeType type) const
{
    const Layer* found = FindLayer(layer, type);
    return found ? found->GetNode(type) : nullptr;
}

Node::RootLayer* Node::RootOf(uint32_t layerIndex) const
{
    // Index kLayerCount stands for the single layer, which lets Activate and DetachLayers handle
    // it in the same loop as the numbered ones.
    return layerIndex < kLayerCount ? ms_rootLayers[layerIndex].get() : ms_rootSingleLayerNodes.get();
}

bool Node::IsLayerOnCurrentRoots(const Layer& layer) const
{
    return layer.IsAttached() && m_RootGeneration == ms_rootGeneration && IsInitialized();
}

// May be called repeatedly: layers already attached to the current roots are passed over, so
// nothing is counted twice. Without roots the Node is only marked active, and a later call after
// Init does the attaching.
void Node::Activate()
{
    Resource::Activate();
    m_Active = true;
    if (!IsInitialized())
        return;
    if (m_RootGeneration != ms_rootGeneration) {
        // Attached under roots that are gone: nothing there to undo.
        for (std::unique_ptr<Layer>& layer : m_Layers)
            layer->SetAttached(false);
        m_SingleLayer->SetAttached(false);
        m_RootGeneration = ms_rootGeneration;
    }
    for (uint32_t index = 0; index <= kLayerCount; ++index) {
        Layer& layer = index < kLayerCount ? *m_Layers[index] : *m_SingleLayer;
        if (layer.IsAttached())
            continue;
        RootLayer* root = RootOf(index);
        for (uint32_t type = layer.GetFirstType(); type <= layer.GetLastType(); ++type) {
            nevra::Node* node = layer.GetNode(type);
            nevra::Node* parent = root->GetNode(type);
            if (!node || !parent)
                continue;
            // A layer node still held by roots made before the current ones
            // leaves them: hung twice, it would be cloned.
            if (nevra::Node* stale = node->GetFather())
                stale->RemoveChild(node);
            parent->AddChild(node);
            // Empty layer nodes are hung too but not counted; AddChildToLayer raises the count
            // when their first child arrives.
            if (node->GetChildrenCount() != 0)
                root->RaiseUsedCount(type);
        }
        layer.SetAttached(true);
    }
    // The matrix lands on the shared roots, so among several active Nodes the one activated last
    // sets it. Detaching does not reset it.
    SetLayersWorldToNodeMatrix(m_WorldToNodeMatrix);
}

void Node::Deactivate()
{
    Resource::Deactivate();
    m_Active = false;
    DetachLayers();
}

// Takes back the share this Node has in the root counts. When the roots were replaced or destroyed
// only the flags are reset, since newer roots hold no share of it.
void Node::DetachLayers()
{
    const bool onRoots = m_RootGeneration == ms_rootGeneration && IsInitialized();
    for (uint32_t index = 0; index <= kLayerCount; ++index) {
        Layer* layer = index < kLayerCount ? m_Layers[index].get() : m_SingleLayer.get();
        if (!layer || !layer->IsAttached())
            continue;
        layer->SetAttached(false);
        if (!onRoots)
            continue;
        RootLayer* root = RootOf(index);
        for (uint32_t type = layer->GetFirstType(); type <= layer->GetLastType(); ++type) {
            nevra::Node* node = layer->GetNode(type);
            nevra::Node* parent = root->GetNode(type);
            if (!IsChildOf(node, parent))
                continue;
            const bool holdsSomething = node->GetChildrenCount() != 0;
            parent->RemoveChild(node);
            if (holdsSomething)
                root->LowerUsedCount(type);
        }
    }
}

void Node::AddChildToLayer(uint32_t layer, LayerNodeType type, nevra::Node* child)
{
    Layer* found = FindLayer(layer, type);
    nevra::Node* node = found ? found->GetNode(type) : nullptr;
    if (!node) {
        TAVIK_WARNING("Node \"%s\": there is no layer %" PRIu32 " of type %" PRIu32 " to hang a node on.", GetName(),
                      layer, static_cast<uint32_t>(type));
        return;
    }
    if (!child)
        return;
    // Read before AddChild, as only the step from empty to filled raises the count: on an attached
    // layer, going from 0 to 1 child adds one, from 1 to 2 nothing. A layer not yet attached is
    // counted by Activate instead.
    const bool first = node->GetChildrenCount() == 0;
    node->AddChild(child);
    if (first && IsLayerOnCurrentRoots(*found))
        FindRootLayer(layer, type)->RaiseUsedCount(type);
}

void Node::RemoveChildFromLayer(uint32_t layer, LayerNodeType type, nevra::Node* child)
{
    Layer* found = FindLayer(layer, type);
    nevra::Node* node = found ? found->GetNode(type) : nullptr;
    // Only a child that hangs there counts: removing anything else must not
    // lower a count another child raised.
    if (!IsChildOf(child, node))
        return;
    node->RemoveChild(child);
    if (node->GetChildrenCount() == 0 && IsLayerOnCurrentRoots(*found))
        FindRootLayer(layer, type)->LowerUsedCount(type);
}

void Node::Clear()
{
    // Comes first, while the layer nodes can still be found under the roots and counted down.
    // Nothing refills the layers afterwards, so a later AddChildToLayer only warns.
    DetachLayers();
    for (std::unique_ptr<Layer>& layer : m_Layers)
        layer->Clear();
    m_SingleLayer->Clear();
    m_Orientations.clear();
    m_User.clear();
}

} // namespace tavik
